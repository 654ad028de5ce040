// The grid's rows behind TSortGrid: plain structs in one vector, grid row 0 first. While
// row 0 is fixed it is shown by the view's header and the model's rows start at grid row 1.
#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QString>
#include <QVarLengthArray>
#include <algorithm>
#include <functional>
#include <vector>

namespace tarvil {

class SortGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  struct Row {
    QByteArray nameBytes;  // column 0's bytes; empty with ownBytes false = the text's UTF-8
    bool ownBytes = false;
    QVarLengthArray<QString, 4> cells;  // may be shorter than the column count
  };

  explicit SortGridModel(QObject* parent = nullptr);

  // Grid-level access (grid rows, header row included).
  int GridRows() const { return int(rows_.size()); }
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

  // Reorders the grid rows from `first` on: newOrder[i] is the old grid row that goes to
  // grid row first + i.
  void Permute(int first, const std::vector<int>& newOrder);

  const std::vector<Row>& Rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  void Reset(const std::function<void()>& change);
  void NotifyCell(int col, int row);

  std::vector<Row> rows_;
  int cols_ = 5;
  int fixed_ = 0;
  int bulk_ = 0;
  bool bulkChanged_ = false;
};

}  // namespace tarvil
