// The grid's rows behind TSortGrid: plain structs in one vector, grid row 0 first. While
// row 0 is fixed it is shown by the view's header and the model's rows start at grid row 1.
//
// A filter may hide rows below row 0: grid rows then count only the rows shown (row 0
// always shows), while every row stays in the vector underneath, so that a sort reorders
// them all and clearing the filter brings each back where the sort put it.
#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QList>
#include <QString>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "toolkit/NameFilter.h"

namespace tarvil {

class SortGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  struct Row {
    QByteArray nameBytes;  // column 0's bytes; empty with ownBytes false = the text's UTF-8
    bool ownBytes = false;
    int source = -1;       // >= 0 with no cells: the row is that row of the RowSource
    QList<QString> cells;  // may be shorter than the column count
  };

  // Rows whose texts another list holds (the archive's entry list): cell(source, col) gives
  // a cell's text and bytes(source) column 0's bytes (empty: the text's own UTF-8), asked
  // each time the row is drawn, sorted or filtered, so that a million rows cost no texts.
  struct RowSource {
    std::function<QString(int source, int col)> cell;
    std::function<QByteArray(int source)> bytes;
  };
  void SetRowSource(RowSource source) { source_ = std::move(source); }
  // Appends the source's rows 0 to count - 1 (inside a bulk change).
  void AppendSourceRows(int count);
  // A cell of a row of Rows(), shown or not.
  QString RowCell(const Row& row, int col) const;

  explicit SortGridModel(QObject* parent = nullptr);

  // Grid-level access (grid rows as shown, header row included).
  int GridRows() const { return filter_ ? 1 + int(shown_.size()) : int(rows_.size()); }
  void SetGridRows(int rows);
  int Cols() const { return cols_; }
  void SetCols(int cols);
  int Fixed() const { return fixed_; }
  void SetFixed(int fixed);

  QString Cell(int col, int row) const;
  void SetCell(int col, int row, const QString& text);
  QByteArray Bytes(int row) const;
  void SetBytes(int row, const QByteArray& bytes, const QString& shown);
  void Append(Row&& row);
  void Reserve(int rows) { rows_.reserve(static_cast<size_t>(rows)); }

  // Inside a bulk change the view hears nothing until the end, then one reset.
  void BeginBulk();
  void EndBulk();
  bool InBulk() const { return bulk_ > 0; }

  // Reorders the rows underneath from `first` on: newOrder[i] is the index in Rows() of the
  // row that goes to index first + i. A filter on must show the same places afterwards.
  void Permute(int first, const std::vector<int>& newOrder);

  // Every row, shown or not, grid row 0 first.
  const std::vector<Row>& Rows() const { return rows_; }

  // Shows only the rows below row 0 whose column-0 text the filter accepts; nothing
  // removes the filter.
  void SetFilter(std::optional<NameFilter> filter);
  bool Filtered() const { return filter_.has_value(); }
  // A shown grid row's index in Rows(), and back (-1 for a row the filter hides).
  int Underlying(int gridRow) const;
  int GridRowOf(int underlying) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  void Reset(const std::function<void()>& change);
  void NotifyCell(int col, int row);
  void Refilter();
  QString ShownName(const Row& r) const { return RowCell(r, 0); }
  void Materialize(Row& r) const;

  std::vector<Row> rows_;
  RowSource source_;
  std::optional<NameFilter> filter_;
  std::vector<int> shown_;  // indices in rows_ of the shown rows below row 0, ascending
  int cols_ = 5;
  int fixed_ = 0;
  int bulk_ = 0;
  bool bulkChanged_ = false;
};

}  // namespace tarvil
