#include "toolkit/TSortGrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFont>
#include <QHeaderView>
#include <QItemSelection>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <numeric>
#include <string_view>
#include <type_traits>

#include "toolkit/Desktop.h"
#include "toolkit/SortGridModel.h"
#include "toolkit/SortKinds.h"

namespace tarvil {

namespace {

constexpr int kRowHeight = 18;

// Held for the length of a sort so that the cursor comes back whatever happens.
class BusyCursor {
 public:
  BusyCursor() : desktop_(TheDesktop()) { desktop_.BeginBusyCursor(); }
  ~BusyCursor() { desktop_.EndBusyCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  Desktop& desktop_;
};

char16_t FoldAZ(char16_t c) {
  return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

// A text's sort key: four code units packed into one integer (so that most comparisons
// stay beside the row number in memory) with the whole text behind them for ties. The
// four are taken after the prefix that every text of the column shares. Without case
// sensitivity the letters a to z are folded as they are read, so no text is copied.
struct TextKey {
  quint64 head;
  std::u16string_view text;
  bool fold;
  bool operator<(const TextKey& o) const {
    if (head != o.head) return head < o.head;
    if (!fold) return text < o.text;
    const size_t n = std::min(text.size(), o.text.size());
    for (size_t i = 0; i < n; ++i) {
      char16_t a = FoldAZ(text[i]), b = FoldAZ(o.text[i]);
      if (a != b) return a < b;
    }
    return text.size() < o.text.size();
  }
};

// The texts are copied into one buffer first: ties are read from there, close together,
// instead of from strings spread over the heap.
std::vector<TextKey> TextKeys(const std::vector<QString>& texts, bool fold,
                              std::u16string& buffer) {
  auto unit = [fold](char16_t c) { return fold ? FoldAZ(c) : c; };
  size_t total = 0;
  for (const QString& t : texts) total += size_t(t.size());
  buffer.clear();
  buffer.reserve(total);
  for (const QString& t : texts)
    buffer.append(reinterpret_cast<const char16_t*>(t.utf16()), size_t(t.size()));
  std::vector<std::u16string_view> views;
  views.reserve(texts.size());
  size_t at = 0;
  for (const QString& t : texts) {
    views.emplace_back(buffer.data() + at, size_t(t.size()));
    at += size_t(t.size());
  }
  size_t common = views.empty() ? 0 : views[0].size();
  for (const auto& v : views) {
    common = std::min(common, v.size());
    size_t i = 0;
    while (i < common && unit(v[i]) == unit(views[0][i])) ++i;
    common = i;
  }
  std::vector<TextKey> keys;
  keys.reserve(views.size());
  for (const auto& v : views) {
    quint64 head = 0;
    for (size_t i = 0; i < 4; ++i)
      head = (head << 16) | (common + i < v.size() ? quint64(unit(v[common + i])) : 0);
    keys.push_back({head, v, fold});
  }
  return keys;
}

bool NoModifierKeys(Qt::KeyboardModifiers m) {
  return !(m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

// The fixed row 0, drawn by a header view: its section borders resize the columns, and its
// mouse events go to the grid's sort rules.
class GridHeader : public QHeaderView {
 public:
  explicit GridHeader(TSortGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {}

  // Whether a press at x grabs a column border, decided as the header itself decides it:
  // within the grip margin of a section's right edge, or of its left edge when a visible
  // section lies before it.
  bool OnHandle(int x) const {
    int visual = visualIndexAt(x);
    if (visual == -1) return false;
    int logical = logicalIndex(visual);
    int pos = sectionViewportPosition(logical);
    int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    if (x < pos + grip) {
      while (--visual >= 0)
        if (!isSectionHidden(logicalIndex(visual)))
          return sectionResizeMode(logicalIndex(visual)) == Interactive;
      return false;
    }
    if (x > pos + sectionSize(logical) - grip) return sectionResizeMode(logical) == Interactive;
    return false;
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    bool handle = e->button() == Qt::LeftButton && OnHandle(e->position().toPoint().x());
    Guarded([&] { grid_->HeaderPress(e, handle); });
    QHeaderView::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    QHeaderView::mouseReleaseEvent(e);
    Guarded([&] { grid_->HeaderRelease(e); });
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    bool handle = e->button() == Qt::LeftButton && OnHandle(e->position().toPoint().x());
    QHeaderView::mouseDoubleClickEvent(e);
    Guarded([&] { grid_->HeaderDoubleClick(e, handle); });
  }

 private:
  TSortGrid* grid_;
};

TSortGrid::TSortGrid(QWidget* parent)
    : QTableView(parent), model_(new SortGridModel(this)), header_(new GridHeader(this)) {
  setHorizontalHeader(header_);
  setModel(model_);

  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSize(8);
  f.setStyleHint(QFont::SansSerif);
  setFont(f);
  // The palette's own text colour: black on the light default, light under a dark theme.

  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

  header_->setSectionsClickable(false);  // a press must not select a column
  header_->setHighlightSections(false);
  header_->setStretchLastSection(false);
  header_->setSectionResizeMode(QHeaderView::Interactive);
  header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
  header_->setMinimumSectionSize(8);
  header_->setFixedHeight(kRowHeight);
  connect(header_, &QHeaderView::sectionResized, this, [this] {
    if (headerPressed_) headerResizing_ = true;
  });

  setShowGrid(true);
  setGridStyle(Qt::SolidLine);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setTabKeyNavigation(false);
  setCornerButtonEnabled(false);
  setDragEnabled(false);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalScrollBar()->setTracking(true);
  horizontalScrollBar()->setTracking(true);
  SetScrollBars(ScrollBars::Both);

  viewport()->installEventFilter(this);
  header_->viewport()->installEventFilter(this);

  connect(model_, &QAbstractItemModel::modelReset, this, [this] { RestoreCursor(); });
  header_->setVisible(model_->Fixed() > 0);
  cursorRow_ = model_->Fixed();
  RestoreCursor();
}

TSortGrid::~TSortGrid() = default;

int TSortGrid::RowCount() const {
  return model_->GridRows();
}

void TSortGrid::SetRowCount(int rows) {
  rows = std::max(rows, 1);
  cursorRow_ = std::min(cursorRow_, rows - 1);
  model_->SetGridRows(rows);
  header_->setVisible(model_->Fixed() > 0);
  if (!currentIndex().isValid() && !model_->InBulk()) RestoreCursor();
}

int TSortGrid::ColCount() const {
  return model_->Cols();
}

void TSortGrid::SetColCount(int cols) {
  model_->SetCols(cols);
  cursorCol_ = std::min(cursorCol_, model_->Cols() - 1);
}

int TSortGrid::FixedRows() const {
  return model_->Fixed();
}

void TSortGrid::SetFixedRows(int rows) {
  model_->SetFixed(rows);
  cursorRow_ = std::max(cursorRow_, model_->Fixed());
  header_->setVisible(model_->Fixed() > 0);
}

QString TSortGrid::Cell(int col, int row) const {
  return model_->Cell(col, row);
}

void TSortGrid::SetCell(int col, int row, const QString& text) {
  model_->SetCell(col, row, text);
}

QByteArray TSortGrid::CellBytes(int row) const {
  return model_->Bytes(row);
}

void TSortGrid::SetCellBytes(int row, const QByteArray& bytes, const QString& shown) {
  model_->SetBytes(row, bytes, shown);
}

void TSortGrid::AppendRow(const QByteArray& nameBytes, const QString& name, const QString& c1,
                          const QString& c2, const QString& c3) {
  SortGridModel::Row row;
  // Empty bytes stand for the name's own UTF-8, so that valid names cost no second copy.
  row.ownBytes = !nameBytes.isEmpty();
  if (row.ownBytes) row.nameBytes = nameBytes;
  row.cells.append(name);
  row.cells.append(c1);
  row.cells.append(c2);
  row.cells.append(c3);
  model_->Append(std::move(row));
  if (!model_->InBulk() && !currentIndex().isValid()) RestoreCursor();
}

void TSortGrid::SetRowSource(SortGridModel::RowSource source) {
  model_->SetRowSource(std::move(source));
}

void TSortGrid::AppendSourceRows(int count) {
  model_->AppendSourceRows(count);
  if (!model_->InBulk() && !currentIndex().isValid()) RestoreCursor();
}

void TSortGrid::BeginUpdate() {
  model_->BeginBulk();
}

void TSortGrid::ReserveRows(int rows) {
  model_->Reserve(rows);
}

void TSortGrid::EndUpdate() {
  model_->EndBulk();
  header_->setVisible(model_->Fixed() > 0);
  if (!model_->InBulk() && !currentIndex().isValid()) RestoreCursor();
}

int TSortGrid::ColWidth(int col) const {
  return columnWidth(col);
}

void TSortGrid::SetColWidth(int col, int width) {
  setColumnWidth(col, width);
}

void TSortGrid::SetScrollBars(ScrollBars bars) {
  scrollBars_ = bars;
  // With the vertical bar alone it is always there, so that the client width that the
  // columns are fitted to does not change when the rows outgrow the view.
  if (bars == ScrollBars::Vertical) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  } else {
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }
}

TSortGrid::ScrollBars TSortGrid::GetScrollBars() const {
  return scrollBars_;
}

int TSortGrid::ClientWidth() const {
  if (isVisible()) return viewport()->width();
  // A hidden scroll area has not laid out its viewport yet; work it out the same way, so
  // that column widths can be fitted before the window first shows.
  int width = contentsRect().width();
  if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
    width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
  return std::max(width, 0);
}

QModelIndex TSortGrid::ModelIndex(int gridRow, int col) const {
  return model_->index(gridRow - model_->Fixed(), col);
}

int TSortGrid::SelectionTop() const {
  int top = -1;
  for (const QItemSelectionRange& r : selectionModel()->selection())
    if (top < 0 || r.top() < top) top = r.top();
  return top < 0 ? CursorRow() : top + model_->Fixed();
}

int TSortGrid::SelectionBottom() const {
  int bottom = -1;
  for (const QItemSelectionRange& r : selectionModel()->selection())
    bottom = std::max(bottom, r.bottom());
  return bottom < 0 ? CursorRow() : bottom + model_->Fixed();
}

void TSortGrid::SetSelection(int top, int bottom) {
  int first = model_->Fixed(), last = model_->GridRows() - 1;
  if (last < first) return;
  if (top > bottom) std::swap(top, bottom);
  top = std::clamp(top, first, last);
  bottom = std::clamp(bottom, first, last);
  cursorRow_ = top;
  selectionModel()->setCurrentIndex(ModelIndex(top, cursorCol_), QItemSelectionModel::NoUpdate);
  QItemSelection sel(ModelIndex(top, 0), ModelIndex(bottom, model_->Cols() - 1));
  selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

int TSortGrid::CursorRow() const {
  QModelIndex i = currentIndex();
  return i.isValid() ? i.row() + model_->Fixed() : -1;
}

void TSortGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (current.isValid()) {
    cursorRow_ = current.row() + model_->Fixed();
    cursorCol_ = current.column();
  }
}

void TSortGrid::SelectSingleRow(int row) {
  QModelIndex i = ModelIndex(row, std::clamp(cursorCol_, 0, model_->Cols() - 1));
  if (!i.isValid()) return;
  selectionModel()->setCurrentIndex(
      i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TSortGrid::RestoreCursor() {
  // A reset loses the view's current row; the grid always has one while it has rows
  // below the fixed one.
  int first = model_->Fixed(), last = model_->GridRows() - 1;
  if (last < first) return;
  // The captions alone (an empty archive): a heading, never drawn as a selected row.
  if (CaptionsOnly()) {
    selectionModel()->clear();
    return;
  }
  int row = std::clamp(cursorRow_, first, last);
  cursorRow_ = row;
  SelectSingleRow(row);
}

bool TSortGrid::CaptionsOnly() const {
  return model_->Fixed() == 0 && model_->GridRows() == 1;
}

QItemSelectionModel::SelectionFlags TSortGrid::selectionCommand(const QModelIndex& index,
                                                                const QEvent* event) const {
  if (CaptionsOnly()) return QItemSelectionModel::NoUpdate;
  return QTableView::selectionCommand(index, event);
}

void TSortGrid::MouseToCell(int x, int y, int& col, int& row) const {
  col = row = -1;
  QPoint p(x, y);
  if (model_->Fixed() > 0 && header_->isVisible() && header_->geometry().contains(p)) {
    int c = header_->logicalIndexAt(header_->viewport()->mapFrom(this, p).x());
    if (c >= 0) {
      col = c;
      row = 0;
    }
    return;
  }
  if (!viewport()->geometry().contains(p)) return;
  QModelIndex i = indexAt(p - viewport()->pos());
  if (!i.isValid()) return;
  col = i.column();
  row = i.row() + model_->Fixed();
}

bool TSortGrid::Focused() const {
  return hasFocus();
}

void TSortGrid::SetNameFilter(const QString& text) {
  if (text.isEmpty() && !model_->Filtered()) return;
  const int underlying = model_->Underlying(cursorRow_);
  model_->SetFilter(text.isEmpty() ? std::nullopt : std::optional<NameFilter>(std::in_place, text));
  cursorRow_ = std::max(model_->GridRowOf(underlying), model_->Fixed());
  RestoreCursor();
  const QModelIndex current = currentIndex();
  if (current.isValid()) scrollTo(current);
}

bool TSortGrid::Filtered() const {
  return model_->Filtered();
}

void TSortGrid::SortColumn(int col, bool descending) {
  const int first = model_->Fixed();
  const int n = model_->GridRows() - first;
  if (n < 2 || col < 0 || col >= model_->Cols()) return;
  BusyCursor busy;

  const auto& rows = model_->Rows();
  std::vector<QString> texts;
  texts.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    texts.push_back(model_->RowCell(rows[size_t(model_->Underlying(first + i))], col));
  }

  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  // Each kind's values are read once, then (value, row) pairs are sorted: the values sit
  // beside the row numbers, so the merge runs through memory in order. The stable sort
  // with the comparison turned round keeps equal rows in place when descending too.
  auto sortBy = [&](const auto& keys) {
    using Key = typename std::decay_t<decltype(keys)>::value_type;
    std::vector<std::pair<Key, int>> items;
    items.reserve(size_t(n));
    for (int i = 0; i < n; ++i) items.emplace_back(keys[size_t(i)], i);
    if (descending)
      std::stable_sort(items.begin(), items.end(),
                       [](const auto& a, const auto& b) { return b.first < a.first; });
    else
      std::stable_sort(items.begin(), items.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < n; ++i) order[size_t(i)] = items[size_t(i)].second;
  };
  auto readAll = [&](auto&& parse, auto& keys) {
    keys.reserve(size_t(n));
    for (const QString& t : texts) {
      auto v = parse(t);
      if (!v) return false;
      keys.push_back(*v);
    }
    return true;
  };

  sortgrid::CellParser parser;
  std::vector<double> numbers;
  std::vector<qint64> dateTimes;
  std::vector<int> times;
  if (readAll([&](const QString& t) { return parser.Number(t); }, numbers)) {
    sortBy(numbers);
  } else if (readAll([&](const QString& t) { return parser.DateTime(t); }, dateTimes)) {
    sortBy(dateTimes);
  } else if (readAll([&](const QString& t) { return parser.Time(t); }, times)) {
    sortBy(times);
  } else {
    std::u16string buffer;
    sortBy(TextKeys(texts, !CaseSensitive, buffer));  // by UTF-16 code unit, a prefix first
  }

  // The rows shown trade places among themselves; rows a filter hides keep theirs.
  std::vector<int> newOrder(model_->Rows().size() - size_t(first));
  std::iota(newOrder.begin(), newOrder.end(), first);
  int newCursor = cursorRow_;
  for (int i = 0; i < n; ++i) {
    newOrder[size_t(model_->Underlying(first + i) - first)] =
        model_->Underlying(first + order[size_t(i)]);
    if (first + order[size_t(i)] == cursorRow_) newCursor = first + i;
  }
  int hscroll = horizontalScrollBar()->value();
  cursorRow_ = newCursor;
  model_->Permute(first, newOrder);  // the reset puts the cursor back on cursorRow_
  if (!model_->InBulk()) {
    horizontalScrollBar()->setValue(hscroll);
    scrollTo(ModelIndex(cursorRow_, std::clamp(cursorCol_, 0, model_->Cols() - 1)));
    horizontalScrollBar()->setValue(hscroll);
  }
}

bool TSortGrid::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ContextMenu && !deliveringMenu_ && mouseDown_) {
    auto* e = static_cast<QContextMenuEvent*>(event);
    if (e->reason() == QContextMenuEvent::Mouse) {
      pendingMenu_ =
          PendingMenu{qobject_cast<QWidget*>(watched), e->pos(), e->globalPos(), e->modifiers()};
      return true;
    }
  }
  return QTableView::eventFilter(watched, event);
}

void TSortGrid::ReleaseDone() {
  if (!pendingMenu_ || mouseDown_) return;
  PendingMenu menu = *pendingMenu_;
  pendingMenu_.reset();
  if (!menu.target) return;
  QContextMenuEvent e(QContextMenuEvent::Mouse, menu.pos, menu.globalPos, menu.modifiers);
  deliveringMenu_ = true;
  QCoreApplication::sendEvent(menu.target, &e);
  deliveringMenu_ = false;
}

void TSortGrid::mousePressEvent(QMouseEvent* event) {
  mouseDown_ = true;
  heldPress_.reset();
  const QModelIndex at = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && at.isValid() &&
      selectionModel()->isRowSelected(at.row(), {})) {
    setFocus(Qt::MouseFocusReason);
    heldPress_.reset(static_cast<QMouseEvent*>(event->clone()));
    return;
  }
  Guarded([&] { QTableView::mousePressEvent(event); });
}

void TSortGrid::mouseMoveEvent(QMouseEvent* event) {
  if (heldPress_) {
    if ((event->buttons() & Qt::LeftButton) &&
        (event->position() - heldPress_->position()).manhattanLength() >=
            QApplication::startDragDistance()) {
      heldPress_.reset();
      mouseDown_ = false;
      Guarded([&] { emit DragRows(); });
    }
    return;
  }
  QTableView::mouseMoveEvent(event);
}

void TSortGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->buttons() == Qt::NoButton) mouseDown_ = false;
  if (heldPress_) {
    // No drag came of it: the press is a click on the row after all.
    std::unique_ptr<QMouseEvent> press = std::move(heldPress_);
    Guarded([&] { QTableView::mousePressEvent(press.get()); });
  }
  Guarded([&] {
    QTableView::mouseReleaseEvent(event);
    QPoint p = viewport()->mapTo(this, event->position().toPoint());
    emit MouseUp(event->button(), event->modifiers(), p.x(), p.y());
  });
  Guarded([&] { ReleaseDone(); });
}

void TSortGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  mouseDown_ = true;
  Guarded([&] {
    QTableView::mouseDoubleClickEvent(event);
    emit DblClick();
  });
}

void TSortGrid::HeaderPress(QMouseEvent* event, bool onHandle) {
  mouseDown_ = true;
  setFocus(Qt::MouseFocusReason);
  if (!headerPressed_) headerResizing_ = onHandle;
  headerPressed_ = true;
  (void)event;
}

void TSortGrid::HeaderDoubleClick(QMouseEvent* event, bool onHandle) {
  // The double click stands for the second press: its release sorts once more.
  HeaderPress(event, onHandle);
  emit DblClick();
}

void TSortGrid::HeaderRelease(QMouseEvent* event) {
  const QPoint local = event->position().toPoint();
  const bool pressedHere = headerPressed_ && !headerResizing_;
  if (event->buttons() == Qt::NoButton) headerPressed_ = headerResizing_ = mouseDown_ = false;

  const int col =
      header_->viewport()->rect().contains(local) ? header_->logicalIndexAt(local.x()) : -1;
  if (pressedHere && col >= 0 && ClickSorting && model_->Fixed() >= 1 &&
      NoModifierKeys(event->modifiers()) && Focused()) {
    Guarded([&] { SortColumn(col, event->button() == Qt::RightButton); });
  }
  QPoint p = header_->viewport()->mapTo(this, local);
  emit MouseUp(event->button(), event->modifiers(), p.x(), p.y());
  ReleaseDone();
}

}  // namespace tarvil
