#include "mainwindow/FolderView.h"

#include <QAction>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "mainwindow/EntryEdits.h"
#include "mainwindow/FolderRows.h"
#include "mainwindow/UserSettings.h"
#include "mainwindow/mainunit.h"
#include "rtl/FileSystem.h"
#include "toolkit/Desktop.h"
#include "toolkit/TSortGrid.h"

namespace tarvil {

namespace {

QString Text(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

constexpr int kFolderRole = Qt::UserRole;

}  // namespace

FolderView::FolderView(TMainform& form, EntryEdits& edits)
    : QObject(&form), form_(form), edits_(edits) {
  SetShownFolder(std::string());
  TSortGrid* grid = form.StringGrid1;
  auto* box = qobject_cast<QBoxLayout*>(form.centralWidget()->layout());
  const int at = box->indexOf(grid);

  PathBar = new QWidget(form.centralWidget());
  PathBar->setObjectName("FolderPathBar");
  auto* bar = new QHBoxLayout(PathBar);
  bar->setContentsMargins(2, 1, 2, 1);
  UpButton = new QToolButton(PathBar);
  UpButton->setText(QStringLiteral(".."));
  UpButton->setToolTip(tr("Up one folder (Backspace)"));
  UpButton->setAutoRaise(true);
  PathLabel = new QLabel(PathBar);
  PathLabel->setTextFormat(Qt::PlainText);
  bar->addWidget(UpButton);
  bar->addWidget(PathLabel, 1);
  PathBar->hide();

  auto* splitter = new QSplitter(Qt::Horizontal, form.centralWidget());
  splitter->setObjectName("FolderSplitter");
  splitter->setChildrenCollapsible(false);
  Tree = new QTreeWidget(splitter);
  Tree->setObjectName("FolderTree");
  Tree->setHeaderHidden(true);
  Tree->setColumnCount(1);
  Tree->setMinimumWidth(120);
  Tree->hide();
  splitter->addWidget(Tree);
  splitter->addWidget(grid);
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({170, 430});
  box->insertWidget(at, PathBar);
  box->insertWidget(at + 1, splitter, 1);

  Folders = new QAction(tr("&Folders"), &form);
  Folders->setObjectName("Folders1");
  Folders->setCheckable(true);
  Folders->setChecked(settings::FolderView());

  connect(Folders, &QAction::toggled, this, [this](bool on) { Guarded([&] { Toggle(on); }); });
  connect(UpButton, &QToolButton::clicked, this, [this] { Guarded([this] { Up(); }); });
  connect(Tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    Guarded([&] { AddChildren(item, item->data(0, kFolderRole).toInt()); });
  });
  connect(Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item == nullptr || filling_) return;
    Guarded([&] { ShowFolder(item->data(0, kFolderRole).toInt()); });
  });
  grid->viewport()->installEventFilter(this);
  grid->installEventFilter(this);
}

bool FolderView::On() const {
  return Folders->isChecked();
}

std::string FolderView::Shown() const {
  return On() ? index_.Shown(current_) : std::string();
}

void FolderView::Toggle(bool on) {
  settings::SetFolderView(on);
  Tree->setVisible(on);
  PathBar->setVisible(on);
  if (on) {
    ArchiveListed();
  } else {
    edits_.CurrentFolder.clear();
    SetShownFolder(std::string());
    folderRows_.clear();
    form_.FillGrid();
    form_.SizeHeaders();
  }
}

void FolderView::ArchiveListed() {
  Tree->setVisible(On());
  PathBar->setVisible(On());
  if (!On()) return;
  const std::string shown = index_.Count() > 0 ? index_.Shown(current_) : std::string();
  // An archive erased or not made yet lists nothing, whatever the component still holds.
  static const std::vector<ZipDirEntry> none;
  entries_ = rtl::FileExists(form_.Archiver1.ZipFilename()) ? &form_.Archiver1.DirEntries() : &none;
  index_.Build(*entries_);
  const int kept = index_.Find(shown);
  current_ = kept >= 0 ? kept : index_.Top();
  FillTree();
  ShowFolder(current_);
}

void FolderView::FillTree() {
  filling_ = true;
  Tree->clear();
  items_.clear();
  auto* top = new QTreeWidgetItem(Tree, {tr("(top)")});
  top->setData(0, kFolderRole, index_.Top());
  items_[index_.Top()] = top;
  AddChildren(top, index_.Top());
  top->setExpanded(true);
  filling_ = false;
}

void FolderView::AddChildren(QTreeWidgetItem* item, int id) {
  if (item->childCount() > 0 || index_.At(id).folders.empty()) return;
  const bool wasFilling = filling_;
  filling_ = true;
  for (int sub : index_.At(id).folders) {
    QString name = Text(index_.At(sub).name);
    name.chop(1);
    auto* child = new QTreeWidgetItem(item, {name});
    child->setData(0, kFolderRole, sub);
    if (!index_.At(sub).folders.empty())
      child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    items_[sub] = child;
  }
  filling_ = wasFilling;
}

void FolderView::ShowFolder(int id) {
  current_ = id;
  FillFolderRows(*form_.StringGrid1, *entries_, index_, id, &folderRows_,
                 form_.Archiver1.PackedSizesKnown());
  const std::string shown = index_.Shown(id);
  edits_.CurrentFolder = shown;
  SetShownFolder(shown);
  PathLabel->setText(QStringLiteral("/") + Text(shown));
  UpButton->setEnabled(id != index_.Top());
  // The tree follows: the folder's item, its parents' children made first.
  std::vector<int> chain;
  for (int at = id; at >= 0; at = index_.At(at).parent) chain.push_back(at);
  filling_ = true;
  for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
    auto item = items_.find(*at);
    if (item == items_.end()) break;
    AddChildren(item->second, *at);
    if (*at != id) item->second->setExpanded(true);
    if (*at == id) Tree->setCurrentItem(item->second);
  }
  filling_ = false;
}

bool FolderView::Open(const std::string& shown) {
  const int id = index_.Find(shown);
  if (!On() || id < 0) return false;
  ShowFolder(id);
  return true;
}

void FolderView::Up() {
  if (!On() || current_ == index_.Top()) return;
  ShowFolder(index_.At(current_).parent);
}

int FolderView::SelectedFolderRow() const {
  const TSortGrid& grid = *form_.StringGrid1;
  if (!On() || grid.FixedRows() == 0) return -1;
  const int row = grid.SelectionTop();
  if (row < grid.FixedRows() || row >= grid.RowCount() || row != grid.SelectionBottom()) return -1;
  auto found = folderRows_.find(grid.CellBytes(row).toStdString());
  return found == folderRows_.end() ? -1 : found->second;
}

std::vector<std::string> FolderView::Expand(const std::vector<std::string>& names) const {
  if (!On() || folderRows_.empty()) return names;
  std::vector<std::string> out;
  const std::vector<ZipDirEntry>& entries = *entries_;
  for (const std::string& name : names) {
    auto folder = folderRows_.find(name);
    if (folder == folderRows_.end()) {
      out.push_back(name);
      continue;
    }
    for (int i : index_.EntriesBelow(folder->second))
      out.push_back(entries[static_cast<size_t>(i)].FileName);
  }
  return out;
}

void FolderView::FitColumns() {
  // The window's own fitting gives the name column the width of the whole window's; beside
  // the tree it gives up what the date column needs.
  TSortGrid& grid = *form_.StringGrid1;
  const int others = grid.ColWidth(1) + grid.ColWidth(2);
  const int date = std::max(grid.ColWidth(3), 110);
  grid.SetColWidth(0, std::max(120, grid.ClientWidth() - others - date));
  grid.SetColWidth(3, std::max(date, grid.ClientWidth() - others - grid.ColWidth(0)));
}

bool FolderView::eventFilter(QObject* watched, QEvent* event) {
  if (!On()) return false;
  const QEvent::Type type = event->type();
  if (type == QEvent::Resize && watched == form_.StringGrid1) {
    // After the window's fitting, which runs on the same event.
    QTimer::singleShot(0, this, [this] {
      Guarded([this] {
        if (On()) FitColumns();
      });
    });
    return false;
  }
  if (type == QEvent::MouseButtonDblClick && watched == form_.StringGrid1->viewport()) {
    const int folder = SelectedFolderRow();
    if (folder < 0 || form_.EngineRunning()) return false;
    Guarded([&] { ShowFolder(folder); });
    return true;
  }
  if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) &&
      watched == form_.StringGrid1) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                       key->modifiers() == Qt::NoModifier && SelectedFolderRow() >= 0;
    const bool up = key->key() == Qt::Key_Backspace && key->modifiers() == Qt::NoModifier;
    if (!enter && !up) return false;
    // Taken before the window's shortcuts see it (Enter would view the row).
    event->accept();
    if (type == QEvent::KeyPress && !form_.EngineRunning())
      Guarded([&] { enter ? ShowFolder(SelectedFolderRow()) : Up(); });
    return true;
  }
  return false;
}

}  // namespace tarvil
