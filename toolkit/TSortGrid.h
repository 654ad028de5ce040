// TSortGrid: the listing's string grid, with click sorting. Rows and columns are counted as
// the grid shows them: row 0 is the top row (the header captions), which is the one fixed
// row while FixedRows() is 1 and an ordinary, selectable row while it is 0. A model/view
// pair underneath holds 100,000 rows without strain.
//
// Column 0 keeps, beside each cell's shown text, the bytes it stands for (an entry's stored
// name), so that commands hand the engine the exact bytes even when the text shows
// replacement characters.
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/SortGridModel.h"

namespace tarvil {

class TSortGrid : public QTableView {
  Q_OBJECT

 public:
  explicit TSortGrid(QWidget* parent = nullptr);
  ~TSortGrid() override;

  int RowCount() const;
  void SetRowCount(int rows);  // at least 1; setting 1 also drops the fixed row
  int ColCount() const;
  void SetColCount(int cols);
  int FixedRows() const;
  void SetFixedRows(int rows);  // 0 or 1; 1 needs a row below it, else it stays 0

  QString Cell(int col, int row) const;
  void SetCell(int col, int row, const QString& text);
  // The bytes behind a column-0 cell; SetCell sets them to the text's UTF-8.
  QByteArray CellBytes(int row) const;
  void SetCellBytes(int row, const QByteArray& bytes, const QString& shown);

  // Appends one row of cells (fast path for filling); column 0's bytes are given, or empty
  // when they are the name's own UTF-8.
  void AppendRow(const QByteArray& nameBytes, const QString& name, const QString& c1,
                 const QString& c2, const QString& c3);
  // Rows read from another list when drawn, sorted or filtered (SortGridModel::RowSource):
  // AppendSourceRows(n) appends that list's rows 0 to n - 1, which hold no texts of their own.
  void SetRowSource(SortGridModel::RowSource source);
  void AppendSourceRows(int count);
  // Brackets a bulk change so that the view is told once.
  void BeginUpdate();
  void EndUpdate();
  // Makes room for this many grid rows ahead of a bulk fill.
  void ReserveRows(int rows);

  int ColWidth(int col) const;
  void SetColWidth(int col, int width);

  enum class ScrollBars { Vertical, Both };
  void SetScrollBars(ScrollBars bars);
  ScrollBars GetScrollBars() const;
  int ClientWidth() const;  // the width of the cell area, scroll bar excluded

  // The selection's top and bottom rows, in grid rows (the one contiguous selection).
  int SelectionTop() const;
  int SelectionBottom() const;
  void SetSelection(int top, int bottom);
  int CursorRow() const;

  // Grid column and row under a point given in the grid widget's own coordinates (the
  // header row included); -1 outside the cells.
  void MouseToCell(int x, int y, int& col, int& row) const;
  bool Focused() const;

  // Shows only the entry rows whose column-0 text the filter accepts (NameFilter); an
  // empty text shows every row again. Every grid row above then counts the rows shown; the
  // cursor stays on its row while that row still shows.
  void SetNameFilter(const QString& text);
  bool Filtered() const;

  bool ClickSorting = true;
  bool CaseSensitive = false;

  // Sorts the entry rows by one column (the kind rules of the listing), stable, keeping
  // the cursor row; the header row never moves. Fewer than two entry rows: nothing.
  // Numbers, dates and times are read in QLocale(): the system's locale, unless
  // QLocale::setDefault has chosen another (tests pin one that way). The busy cursor is
  // shown through TheDesktop() while it runs.
  void SortColumn(int col, bool descending);

 signals:
  // After the grid's own handling of a release (and any sort it started), anywhere over
  // the grid, header row included; x and y in the grid widget's own coordinates.
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void DblClick();
  // The left button, pressed on a row of the selection, moved the start-drag distance:
  // the selected rows are to be dragged. A press on any other row drags a selection as
  // before.
  void DragRows();

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyboardSearch(const QString&) override {}  // no type-to-find: the usual keys only

 private:
  friend class GridHeader;
  void HeaderPress(QMouseEvent* event, bool onHandle);
  void HeaderRelease(QMouseEvent* event);
  void HeaderDoubleClick(QMouseEvent* event, bool onHandle);
  void RestoreCursor();
  // Only the caption row is left (fixed rows 0): it is not selectable.
  bool CaptionsOnly() const;
  void ReleaseDone();
  void SelectSingleRow(int row);
  QModelIndex ModelIndex(int gridRow, int col) const;

  SortGridModel* model_;
  class GridHeader* header_;
  ScrollBars scrollBars_ = ScrollBars::Both;
  int cursorRow_ = -1;  // grid row; kept across model resets
  int cursorCol_ = 0;
  bool headerPressed_ = false;   // a press (or double click) began on the header
  bool headerResizing_ = false;  // ... and it grabbed a column border
  bool mouseDown_ = false;
  // A context menu asked for by a press waits for the release, so that it comes after
  // MouseUp as on the platform the listing was made for (handlers of MouseUp decide
  // whether the window has a context menu).
  struct PendingMenu {
    QPointer<QWidget> target;
    QPoint pos, globalPos;
    Qt::KeyboardModifiers modifiers;
  };
  std::optional<PendingMenu> pendingMenu_;
  bool deliveringMenu_ = false;
  // A press on a selected row waits here: a move starts a drag of the rows, a release
  // without one is a click as usual.
  std::unique_ptr<QMouseEvent> heldPress_;
};

// The sort's cell kinds and comparison, public so that they can be tested and fuzzed alone.
namespace sortgrid {
enum class Kind { Numeric, DateTime, Time, Text };
Kind DetectKind(const std::vector<QString>& cells);
// <0, 0, >0; cells that fail to convert compare equal.
int Compare(Kind kind, const QString& a, const QString& b, bool caseSensitive);
}  // namespace sortgrid

}  // namespace tarvil
