/*
 * Carries out the program's requests to the desktop: message boxes, file dialogs, the busy cursor,
 * dragging files and starting other programs. Notice, Confirm and ErrorReport build a box with the
 * matching Make function, run it modally and let it go; Confirm then reads the answer from the
 * closed box through ConfirmAnswer, which relies on the object names MakeConfirmBox gave the
 * buttons. OpenFileDialog turns its settings into a Qt dialog, with QtFileFilter translating the
 * filter. The state kept between calls is the title and the depth of the busy cursor.
 */
#include "toolkit/QtDesktop.h"

#include "toolkit/DesktopApps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDrag>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QUrl>

namespace tarvil {

namespace {
// The boxes' own words, translated like the window's.
QString BoxText(const char* text) {
  // The context must be the one given to QT_TRANSLATE_NOOP at the calls; with another, the lookup
  // would find nothing and return the English text.
  return QCoreApplication::translate("tarvil::QtDesktop", text);
}
}  // namespace

std::unique_ptr<QMessageBox> MakeNoticeBox(const QString& title, const QString& text) {
  auto box = std::make_unique<QMessageBox>();
  box->setWindowTitle(title);
  box->setIcon(QMessageBox::NoIcon);
  box->setText(text);
  // Without this Qt guesses the format, and a message or file name that looks like markup would be
  // rendered instead of shown as written.
  box->setTextFormat(Qt::PlainText);
  box->setStandardButtons(QMessageBox::Ok);
  box->button(QMessageBox::Ok)->setText(BoxText(QT_TRANSLATE_NOOP("tarvil::QtDesktop", "OK")));
  // A short notice would be narrower than its title, which the window manager then cuts
  // ("Tarvil A... anager"): the box is kept wide enough for the title and its frame buttons.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
    const int wide =
        QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title) + 140;
    // The spacer takes a new last row across all columns and has no height, so it sets a minimum
    // width without moving the text or the button.
    grid->addItem(new QSpacerItem(wide, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  return box;
}

std::unique_ptr<QMessageBox> MakeErrorBox(const QString& title, const QString& message) {
  // The full stop is added here, so messages are passed without one.
  auto box = MakeNoticeBox(title, message + QLatin1Char('.'));
  box->setIcon(QMessageBox::Critical);
  return box;
}

std::unique_ptr<QMessageBox> MakeConfirmBox(const QString& text, Desktop::Buttons buttons) {
  auto box = std::make_unique<QMessageBox>();
  box->setWindowTitle(BoxText(QT_TRANSLATE_NOOP("tarvil::QtDesktop", "Confirm")));
  box->setIcon(QMessageBox::Question);
  box->setText(text);
  box->setTextFormat(Qt::PlainText);
  // One role for all of them: the button box keeps the order they are added in, where
  // distinct roles would be rearranged after the desktop's habit.
  QPushButton* yes = box->addButton(BoxText(QT_TRANSLATE_NOOP("tarvil::QtDesktop", "&Yes")),
                                    QMessageBox::ActionRole);
  QPushButton* no = box->addButton(BoxText(QT_TRANSLATE_NOOP("tarvil::QtDesktop", "&No")),
                                   QMessageBox::ActionRole);
  // ConfirmAnswer tells the buttons apart by these names, because the captions are translated and
  // all the roles are equal.
  yes->setObjectName(QStringLiteral("yes"));
  no->setObjectName(QStringLiteral("no"));
  QPushButton* escape = no;
  if (buttons == Desktop::Buttons::YesNoCancel) {
    QPushButton* cancel = box->addButton(BoxText(QT_TRANSLATE_NOOP("tarvil::QtDesktop", "Cancel")),
                                         QMessageBox::ActionRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    escape = cancel;
  }
  box->setDefaultButton(yes);
  // Qt cannot work out an Escape button from equal action roles, so it is named: Cancel when there
  // is one, otherwise No. Closing the window counts as the same button.
  box->setEscapeButton(escape);
  return box;
}

Desktop::Answer ConfirmAnswer(const QMessageBox& box) {
  QAbstractButton* b = box.clickedButton();
  // A box that was closed without a click, or never run, answers as its Escape button would; with
  // neither button the answer is No.
  if (b == nullptr) b = box.escapeButton();
  QString name = b ? b->objectName() : QString();
  if (name == QLatin1String("yes")) return Desktop::Answer::Yes;
  if (name == QLatin1String("cancel")) return Desktop::Answer::Cancel;
  return Desktop::Answer::No;
}

// The parts are taken in pairs of description and patterns: "Text|*.txt;*.log" becomes "Text
// (*.txt *.log)". An empty filter gives an empty string.
QString QtFileFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : patterns) p = p.trimmed();
    const QString list = patterns.join(QLatin1Char(' '));
    // A description that already shows its patterns in parentheses ("ZIP Files (*.ZIP)") is
    // shown once: as it is when they are the patterns (the dialog matches without regard to
    // case), with the real ones in their place otherwise.
    QString description = parts[i];
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    if (open >= 0 && description.endsWith(QLatin1Char(')'))) {
      // The text between the parentheses: in "ZIP Files (*.ZIP)" the "(" is at 10 and the size is
      // 17, so 5 characters from 11 on, "*.ZIP". A list shown with ";" differs from the joined one
      // and is replaced.
      const QString shown = description.mid(open + 1, description.size() - open - 2).simplified();
      if (QString::compare(shown, list, Qt::CaseInsensitive) == 0) {
        out << description;
        continue;
      }
      description = description.left(open).trimmed();
    }
    out << description + QStringLiteral(" (") + list + QLatin1Char(')');
  }
  // A last part without a partner is passed on as it is, so a bare "*.txt" still works as a
  // filter.
  if (parts.size() % 2 == 1 && !parts.last().isEmpty()) out << parts.last();
  return out.join(QStringLiteral(";;"));
}

const QStringList& TextEditorCandidates() {
  static const QStringList editors = {QStringLiteral("gnome-text-editor"),
                                      QStringLiteral("gedit"),
                                      QStringLiteral("kate"),
                                      QStringLiteral("kwrite"),
                                      QStringLiteral("mousepad"),
                                      QStringLiteral("pluma"),
                                      QStringLiteral("xed"),
                                      QStringLiteral("featherpad"),
                                      QStringLiteral("leafpad")};
  return editors;
}

QtDesktop::QtDesktop(QString title) : title_(std::move(title)) {}

QString QtDesktop::Title() const {
  // Looked up at each call, so a display name set after construction is still used.
  return title_.isEmpty() ? QGuiApplication::applicationDisplayName() : title_;
}

void QtDesktop::Notice(const QString& text) {
  MakeNoticeBox(Title(), text)->exec();
}

Desktop::Answer QtDesktop::Confirm(const QString& text, Buttons buttons) {
  auto box = MakeConfirmBox(text, buttons);
  box->exec();
  return ConfirmAnswer(*box);
}

void QtDesktop::ErrorReport(const QString& message) {
  MakeErrorBox(Title(), message)->exec();
}

std::optional<QString> QtDesktop::OpenFileDialog(QWidget* parent, const OpenFileSettings& s) {
  QFileDialog dialog(parent, s.title);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (s.saveAs) {
    // The caller asks about a file that exists in its own words.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt would otherwise put its own overwrite question before the caller's.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  }
  // Choosing a folder takes precedence: fileMustExist and the filter are then not used.
  if (s.chooseFolder) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
  } else {
    dialog.setFileMode(s.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(QtFileFilter(s.filter));
  }
  // A name typed without a folder is taken in the folder the dialog shows.
  if (!s.initialFolder.isEmpty()) {
    dialog.setDirectory(s.initialFolder);
    // Only the last part of the name is selected, so that a folder in initialName cannot override
    // initialFolder. Without an initial folder the name is passed whole, to keep its folder part.
    if (!s.initialName.isEmpty()) dialog.selectFile(QFileInfo(s.initialName).fileName());
  } else if (!s.initialName.isEmpty()) {
    dialog.selectFile(s.initialName);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  // The first file is enough, since none of the modes set above allows several. A cancelled dialog
  // has already returned nullopt.
  return QFileInfo(files.first()).absoluteFilePath();
}

int QtDesktop::ShowModal(QDialog* dialog) {
  return dialog->exec();
}

// Qt keeps override cursors on a stack, so calls may nest, and each needs its own EndBusyCursor
// before the former cursor returns.
void QtDesktop::BeginBusyCursor() {
  ++busyDepth_;
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtDesktop::EndBusyCursor() {
  // An EndBusyCursor too many is ignored; it would otherwise take away an override cursor set
  // elsewhere.
  if (busyDepth_ == 0) return;
  --busyDepth_;
  QApplication::restoreOverrideCursor();
}

void QtDesktop::ProcessEvents() {
  QCoreApplication::processEvents();
}

bool QtDesktop::OpenWithAssociatedProgram(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktop::StartProgram(const QString& program, const QStringList& arguments) {
  // True means only that the program was started. It runs on its own, outlives this one, and its
  // exit code is not seen.
  return QProcess::startDetached(program, arguments);
}

bool QtDesktop::DragFiles(QWidget* source, const QStringList& paths) {
  QList<QUrl> urls;
  for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
  // The drag takes ownership of the data in setMimeData.
  auto* data = new QMimeData;
  data->setUrls(urls);
  auto* drag = new QDrag(source);  // deleted with its source or by Qt once it has ended
  drag->setMimeData(data);
  // Runs until the drop or its cancelling. Copy is the only action offered, so a target is never
  // told to move the files; false means that nothing accepted them.
  return drag->exec(Qt::CopyAction, Qt::CopyAction) != Qt::IgnoreAction;
}

// The order of the candidates is the order of preference: the first one installed wins, as a full
// path. Empty when none is found.
QString QtDesktop::TextEditor() {
  for (const QString& name : TextEditorCandidates()) {
    QString path = QStandardPaths::findExecutable(name);
    if (!path.isEmpty()) return path;
  }
  return {};
}

QList<Desktop::Application> QtDesktop::ApplicationsFor(const QString& mimeType) {
  QList<Application> apps;
  // The order of ForType is kept, so the default application stays first.
  for (const desktopapps::App& a : desktopapps::ForType(mimeType.toStdString()))
    apps.append({QString::fromStdString(a.id), QString::fromStdString(a.name)});
  return apps;
}

bool QtDesktop::OpenWithApplication(const QString& id, const QString& path) {
  std::string error;
  // The caller learns only whether the launch succeeded; the reason in error is not passed on.
  return desktopapps::Launch(id.toStdString(), path.toLocal8Bit().toStdString(), &error);
}

}  // namespace tarvil
