/*
 * Serves a grid of text rows to Qt's views, with an optional fixed first row as the header and an
 * optional name filter. Three numberings meet here: places in rows_, grid rows (the rows left by
 * the filter, header included) and view rows (grid rows less fixed_). Underlying and GridRowOf
 * convert between the first two through shown_. A row either asks source_ for its text or holds
 * its own cells. Between BeginBulk and EndBulk changes are made without signals, and the outermost
 * EndBulk reports them in one reset.
 */
#include "toolkit/SortGridModel.h"

#include <functional>

namespace tarvil {

namespace {}  // namespace

SortGridModel::SortGridModel(QObject* parent) : QAbstractTableModel(parent) {
  rows_.resize(5);
  cols_ = 5;
  fixed_ = 1;
}

// The change must run between the begin and end signals, or views would read rows that no longer
// match their indexes. In a bulk it is only noted, and shown_ is not brought up to date until
// EndBulk.
void SortGridModel::Reset(const std::function<void()>& change) {
  if (bulk_ > 0) {
    change();
    bulkChanged_ = true;
    return;
  }
  beginResetModel();
  change();
  if (filter_) Refilter();
  endResetModel();
}

void SortGridModel::BeginBulk() {
  if (bulk_++ == 0) bulkChanged_ = false;
}

void SortGridModel::EndBulk() {
  // Bulks nest: after two BeginBulk calls the first EndBulk does nothing more than count. One
  // without a BeginBulk is ignored.
  if (bulk_ == 0 || --bulk_ > 0) return;
  if (bulkChanged_) {
    beginResetModel();
    if (filter_) Refilter();
    endResetModel();
  }
}

void SortGridModel::SetGridRows(int rows) {
  rows = std::max(rows, 1);
  // With a filter on, the count is of every row underneath (in practice: back to 1).
  if (rows == int(rows_.size())) {
    // A single row cannot be fixed, since no row would be left for the body.
    if (rows == 1 && fixed_ != 0) SetFixed(0);
    return;
  }
  int newFixed = rows == 1 ? 0 : fixed_;
  if (bulk_ > 0 || filter_ || newFixed != fixed_) {
    Reset([&] {
      rows_.resize(rows);
      fixed_ = newFixed;
    });
    return;
  }
  int old = GridRows();
  if (rows > old) {
    // View rows leave out the fixed one: growing from 5 to 8 rows with one fixed inserts view rows
    // 4 to 6. Shrinking from 8 to 5 removes the same range.
    beginInsertRows({}, old - fixed_, rows - 1 - fixed_);
    rows_.resize(rows);
    endInsertRows();
  } else {
    beginRemoveRows({}, rows - fixed_, old - 1 - fixed_);
    rows_.resize(rows);
    endRemoveRows();
  }
}

void SortGridModel::SetCols(int cols) {
  cols = std::max(cols, 1);
  if (cols == cols_) return;
  Reset([&] {
    // Only narrowing touches the rows. After widening, rows may hold fewer cells than cols_, and
    // RowCell gives an empty text for those missing.
    if (cols < cols_)
      for (Row& r : rows_)
        if (r.cells.size() > cols) r.cells.resize(cols);
    cols_ = cols;
  });
}

void SortGridModel::SetFixed(int fixed) {
  // One fixed row at most, and never all of the rows.
  fixed = std::clamp(fixed, 0, std::min(1, int(rows_.size()) - 1));
  if (fixed == fixed_) return;
  Reset([&] { fixed_ = fixed; });
}

QString SortGridModel::RowCell(const Row& r, int col) const {
  // Such a row stores no text: the source is asked each time, so it must stay valid as long as
  // these rows exist.
  if (r.source >= 0 && r.cells.isEmpty())
    return source_.cell ? source_.cell(r.source, col) : QString();
  return col < r.cells.size() ? r.cells[col] : QString();
}

void SortGridModel::Materialize(Row& r) const {
  if (r.source < 0 || !r.cells.isEmpty()) return;
  for (int col = 0; col < cols_; ++col) r.cells.append(RowCell(r, col));
  r.nameBytes = source_.bytes ? source_.bytes(r.source) : QByteArray();
  // Without bytes from the source, Bytes falls back to the UTF-8 of the first cell.
  r.ownBytes = !r.nameBytes.isEmpty();
  r.source = -1;
}

void SortGridModel::AppendSourceRows(int count) {
  auto append = [&] {
    rows_.reserve(rows_.size() + size_t(count));
    for (int i = 0; i < count; ++i) {
      Row row;
      // Source rows are numbered from 0 in each call, whatever rows_ already holds: after a header
      // alone, source row 0 lands at place 1.
      row.source = i;
      rows_.push_back(std::move(row));
    }
    if (filter_) Refilter();
  };
  if (bulk_ > 0) {
    append();
    bulkChanged_ = true;
    return;
  }
  Reset(append);
}

QString SortGridModel::Cell(int col, int row) const {
  if (row < 0 || row >= GridRows() || col < 0 || col >= cols_) return {};
  return RowCell(rows_[size_t(Underlying(row))], col);
}

void SortGridModel::NotifyCell(int col, int row) {
  if (bulk_ > 0) {
    bulkChanged_ = true;
    return;
  }
  // Takes a grid row. With one fixed row, grid row 0 is the header and has no model index, while
  // grid row 3 is view row 2.
  if (row < fixed_) {
    emit headerDataChanged(Qt::Horizontal, col, col);
  } else {
    QModelIndex i = index(row - fixed_, col);
    emit dataChanged(i, i);
  }
}

void SortGridModel::SetCell(int col, int row, const QString& text) {
  if (row < 0 || row >= GridRows() || col < 0 || col >= cols_) return;
  Row& r = rows_[size_t(Underlying(row))];
  Materialize(r);
  if (r.cells.size() <= col) r.cells.resize(col + 1);
  r.cells[col] = text;
  // Column 0 is the name: bytes kept for the old one would no longer fit, so Bytes goes back to
  // encoding the new text.
  if (col == 0) {
    r.ownBytes = false;
    r.nameBytes.clear();
  }
  NotifyCell(col, row);
}

QByteArray SortGridModel::Bytes(int row) const {
  if (row < 0 || row >= GridRows()) return {};
  const Row& r = rows_[size_t(Underlying(row))];
  if (r.source >= 0 && r.cells.isEmpty()) {
    QByteArray bytes = source_.bytes ? source_.bytes(r.source) : QByteArray();
    return bytes.isEmpty() ? RowCell(r, 0).toUtf8() : bytes;
  }
  if (r.ownBytes) return r.nameBytes;
  return r.cells.isEmpty() ? QByteArray() : r.cells[0].toUtf8();
}

void SortGridModel::SetBytes(int row, const QByteArray& bytes, const QString& shown) {
  if (row < 0 || row >= GridRows()) return;
  Row& r = rows_[size_t(Underlying(row))];
  Materialize(r);
  if (r.cells.isEmpty()) r.cells.resize(1);
  r.cells[0] = shown;
  r.nameBytes = bytes;
  // Set even when bytes is empty, so that Bytes returns exactly what was given rather than the
  // encoded shown text.
  r.ownBytes = true;
  NotifyCell(0, row);
}

void SortGridModel::Append(Row&& row) {
  if (row.cells.size() > cols_) row.cells.resize(cols_);
  if (bulk_ > 0) {
    rows_.push_back(std::move(row));
    bulkChanged_ = true;
    return;
  }
  const bool shows = !filter_ || rows_.empty() || filter_->Matches(ShownName(row));
  if (!shows) {
    // A row the filter hides changes nothing in the views, so no signal is sent.
    rows_.push_back(std::move(row));
    return;
  }
  int at = GridRows() - fixed_;
  beginInsertRows({}, at, at);
  rows_.push_back(std::move(row));
  // The new place is the highest, so shown_ stays ascending. Place 0 is never listed in it.
  if (filter_ && rows_.size() > 1) shown_.push_back(int(rows_.size()) - 1);
  endInsertRows();
}

// newOrder[k] is the old place in rows_ of the row that goes to first + k: with first 1 and {3, 1,
// 2}, rows A, B, C become C, A, B. It must name each place of that range once, as a row is moved
// out when it is read.
void SortGridModel::Permute(int first, const std::vector<int>& newOrder) {
  auto move = [&] {
    std::vector<Row> moved;
    moved.reserve(newOrder.size());
    for (int old : newOrder) moved.push_back(std::move(rows_[size_t(old)]));
    for (size_t i = 0; i < moved.size(); ++i) rows_[size_t(first) + i] = std::move(moved[i]);
  };
  // The sort moves rows only among the places of the rows shown, so the filter's places
  // stay as they are.
  if (bulk_ > 0 || !filter_) {
    Reset(move);
    return;
  }
  beginResetModel();
  move();
  endResetModel();
}

void SortGridModel::SetFilter(std::optional<NameFilter> filter) {
  if (!filter && !filter_) return;
  // Typing on narrows the rows already shown: only they need to be matched again.
  const bool narrows = bulk_ == 0 && filter && filter_ && filter->Narrows(*filter_);
  auto apply = [&] {
    filter_ = std::move(filter);
    if (!filter_) {
      shown_.clear();
      shown_.shrink_to_fit();
    } else if (narrows) {
      std::erase_if(shown_, [&](int i) { return !filter_->Matches(ShownName(rows_[size_t(i)])); });
    } else {
      Refilter();
    }
  };
  if (bulk_ > 0) {
    apply();
    bulkChanged_ = true;
    return;
  }
  beginResetModel();
  apply();
  endResetModel();
}

// Needs filter_ to be set. Place 0 is skipped because it is shown whatever its text; going upwards
// leaves shown_ ascending, as GridRowOf needs.
void SortGridModel::Refilter() {
  shown_.clear();
  for (size_t i = 1; i < rows_.size(); ++i)
    if (filter_->Matches(ShownName(rows_[i]))) shown_.push_back(int(i));
}

// With shown_ {2, 5}, grid row 0 is place 0, grid row 2 is place 5 and grid row 3 gives -1.
int SortGridModel::Underlying(int gridRow) const {
  if (!filter_ || gridRow <= 0) return gridRow;
  const auto i = size_t(gridRow - 1);
  return i < shown_.size() ? shown_[i] : -1;
}

// The reverse, by binary search: with shown_ {2, 5}, place 5 is grid row 2, and the hidden place 4
// gives -1.
int SortGridModel::GridRowOf(int underlying) const {
  if (!filter_ || underlying <= 0) return underlying;
  auto it = std::lower_bound(shown_.begin(), shown_.end(), underlying);
  return it != shown_.end() && *it == underlying ? 1 + int(it - shown_.begin()) : -1;
}

int SortGridModel::rowCount(const QModelIndex& parent) const {
  // A table's cells have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : GridRows() - fixed_;
}

int SortGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : cols_;
}

QVariant SortGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return Cell(index.column(), index.row() + fixed_);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
    default:
      return {};
  }
}

QVariant SortGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  switch (role) {
    case Qt::DisplayRole:
      // Without a fixed row the header is empty, where Qt's default would show column numbers.
      return fixed_ > 0 ? Cell(section, 0) : QString();
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
    default:
      return {};
  }
}

Qt::ItemFlags SortGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace tarvil
