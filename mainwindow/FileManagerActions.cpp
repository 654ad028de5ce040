#include "mainwindow/FileManagerActions.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs/EntryPasswordDialog.h"
#include "dialogs/msgunit.h"
#include "mainwindow/EngineMessages.h"
#include "mainwindow/ExtractHere.h"
#include "mainwindow/Progress.h"
#include "mainwindow/mainunit.h"
#include "rtl/FileSystem.h"
#include "toolkit/Desktop.h"

namespace tarvil {

namespace {

QString Text(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString FileName(const QString& path) {
  return QFileInfo(path).fileName();
}

}  // namespace

// The archive component's own notices become lines of the closing notice.
class FileManagerActions::Notices : public Notifier {
 public:
  explicit Notices(FileManagerActions& owner) : owner_(owner) {}
  void ShowNotice(const std::string& text) override {
    owner_.problems_ << FileName(owner_.current_) + ": " + Text(text);
    owner_.failed_ = true;
  }

 private:
  FileManagerActions& owner_;
};

std::optional<FileManagerActions::Mode> FileManagerActions::ModeOf(const QString& option) {
  if (option == QLatin1String("--extract-here")) return Mode::ExtractHere;
  if (option == QLatin1String("--extract-to")) return Mode::ExtractTo;
  if (option == QLatin1String("--compress")) return Mode::Compress;
  return std::nullopt;
}

FileManagerActions::FileManagerActions()
    : notices_(std::make_unique<Notices>(*this)), progress_(new TMsgform()) {
  archiver_.SetNotifier(notices_.get());
  archiver_.Verbose = true;
  archiver_.OnProgress = [this](TArchiver*, ProgressType type, const std::string& name,
                                int32_t size) { ShowEngineProgress(*progress_, type, name, size); };
  archiver_.OnMessage = [this](TArchiver*, int32_t code, const std::string& text) {
    Message(code, text);
  };
  archiver_.OnPassword = [this](TArchiver*, const std::string& entry, bool retry,
                                std::string& password) { return Password(entry, retry, password); };
  progress_->IsBusy = [this] { return archiver_.Busy(); };
  progress_->IsExtractBusy = [this] { return archiver_.ExtractBusy(); };
  progress_->RequestCancel = [this] {
    archiver_.CancelRequested = true;
    cancelled_ = true;
  };
}

FileManagerActions::~FileManagerActions() {
  archiver_.SetNotifier(nullptr);
  delete password_;
  delete progress_;
}

int FileManagerActions::Run(Mode mode, const QStringList& given) {
  QStringList files;
  for (const QString& f : given) files << QFileInfo(f).absoluteFilePath();
  if (files.isEmpty()) {
    // Started from the launcher's menu rather than on files: the file is asked for.
    Desktop::OpenFileSettings s;
    s.title = mode == Mode::Compress ? tr("Compress") : tr("Extract");
    if (mode != Mode::Compress) s.filter = tr("ZIP Files (*.ZIP)") + "|*.zip";
    s.initialFolder = QDir::homePath();
    const std::optional<QString> chosen = TheDesktop().OpenFileDialog(nullptr, s);
    if (!chosen) return 0;
    files << *chosen;
  }
  EnsureTempDir();
  switch (mode) {
    case Mode::ExtractHere:
      for (const QString& archive : files)
        if (!cancelled_) ExtractArchive(archive, QString());
      break;
    case Mode::ExtractTo: {
      Desktop::OpenFileSettings s;
      s.title = tr("Extract to");
      s.initialFolder = QFileInfo(files.first()).absolutePath();
      s.chooseFolder = true;
      const std::optional<QString> folder = TheDesktop().OpenFileDialog(nullptr, s);
      if (!folder) return 0;
      for (const QString& archive : files)
        if (!cancelled_) ExtractArchive(archive, *folder);
      break;
    }
    case Mode::Compress:
      Compress(files);
      break;
  }
  ShowOutcome();
  return failed_ ? 1 : 0;
}

void FileManagerActions::ExtractArchive(const QString& archive, const QString& folder) {
  current_ = archive;
  if (!rtl::FileExists(PathBytes(archive))) {
    problems_ << TMainform::tr("ERROR - file not found (%1).").arg(archive);
    failed_ = true;
    return;
  }
  try {
    archiver_.NameEncoding.clear();
    archiver_.SetZipFilename(PathBytes(archive));
  } catch (const std::exception& e) {
    problems_ << tr("%1: ERROR - file is not a valid ZIP archive.").arg(FileName(archive));
    failed_ = true;
    return;
  }
  if (archiver_.EntryCount() == 0) {
    problems_ << tr("%1: ERROR - no files to extract.").arg(FileName(archive));
    failed_ = true;
    return;
  }
  HereTarget target{folder, folder, false};
  if (folder.isEmpty()) {
    const std::optional<HereTarget> settled =
        SettleExisting(ExtractHereTarget(archive, archiver_.DirEntries()), archive);
    if (!settled) return;
    target = *settled;
  }
  if (target.newFolder && !rtl::DirectoryExists(PathBytes(target.baseDir))) {
    try {
      rtl::CreateDir(PathBytes(target.baseDir));
    } catch (const std::exception& e) {
      problems_ << tr("%1: ERROR - unable to create %2 (%3).")
                       .arg(FileName(archive), target.baseDir, QString::fromUtf8(e.what()));
      failed_ = true;
      return;
    }
  }
  archiver_.FSpecArgs.clear();
  archiver_.ExtrBaseDir = PathBytes(target.baseDir);
  archiver_.ExtrOptions = ExtrOpts{ExtrDirNames};  // what exists is kept
  archiver_.CancelRequested = false;
  kept_ = 0;
  locked_ = 0;
  declined_ = false;
  progress_->setWindowTitle(tr("Extracting %1").arg(FileName(archive)));
  progress_->Memo1->clear();
  progress_->show();
  BeginExtractProgress(*progress_, archiver_, {});
  try {
    archiver_.ExtractFiles();
  } catch (const std::exception&) {
    problems_ << tr("%1: ERROR: unable to extract the selected file(s).").arg(FileName(archive));
    failed_ = true;
  }
  progress_->EndOperation();
  progress_->hide();
  if (kept_ > 0)
    problems_ << FileName(archive) + ": " +
                     tr("%1 files were skipped: they exist already").arg(kept_);
  if (locked_ > 0) {
    problems_ << FileName(archive) + ": " +
                     tr("%1 encrypted files were skipped: no password was given").arg(locked_);
    failed_ = true;
  }
}

void FileManagerActions::Compress(const QStringList& files) {
  const QFileInfo first(files.first());
  Desktop::OpenFileSettings s;
  s.title = tr("Compress");
  s.filter = tr("ZIP Files (*.ZIP)") + "|*.zip";
  s.initialFolder = first.absolutePath();
  s.initialName = first.absolutePath() + "/" + first.fileName() + ".zip";
  s.fileMustExist = false;
  s.saveAs = true;
  std::optional<QString> chosen = TheDesktop().OpenFileDialog(nullptr, s);
  if (!chosen) return;
  QString name = *chosen;
  if (!name.endsWith(".zip", Qt::CaseInsensitive)) name += ".zip";
  current_ = name;
  if (files.contains(name)) {
    problems_ << tr("ERROR - %1 cannot be added to itself.").arg(FileName(name));
    failed_ = true;
    return;
  }
  if (rtl::FileExists(PathBytes(name)) &&
      TheDesktop().Confirm(tr("%1 exists already. Add the files to it?").arg(name),
                           Desktop::Buttons::YesNo) != Desktop::Answer::Yes)
    return;
  try {
    archiver_.SetZipFilename(PathBytes(name));
  } catch (const std::exception&) {
    problems_ << tr("%1: ERROR - file is not a valid ZIP archive.").arg(FileName(name));
    failed_ = true;
    return;
  }
  archiver_.FSpecArgs.clear();
  for (const QString& f : files) archiver_.FSpecArgs.push_back(PathBytes(f));
  archiver_.AddOptions = AddOpts{AddDirNames, AddRecurseDirs};
  archiver_.CancelRequested = false;
  progress_->setWindowTitle(tr("Compressing into %1").arg(FileName(name)));
  progress_->Memo1->clear();
  progress_->show();
  BeginAddProgress(*progress_, archiver_.FSpecArgs, true);
  try {
    archiver_.AddFiles();
  } catch (const std::exception&) {
    problems_ << tr("ERROR - unable to add the selected files to the current archive.");
    failed_ = true;
  }
  progress_->EndOperation();
  progress_->hide();
}

void FileManagerActions::Message(int32_t code, const std::string& message) {
  const QString text = Text(message);
  progress_->Memo1->appendPlainText(text);
  const MessageKind kind = archiver_.LastMessageKind();
  if (code > 0 && declined_ && kind == MessageKind::NoPassword) {
    ++locked_;
    return;
  }
  if (code > 0) {
    problems_ << FileName(current_) + ": " + ShownEngineMessage(archiver_, code, message);
    failed_ = true;
  } else if (IsKept(kind)) {
    ++kept_;
  }
}

bool FileManagerActions::Password(const std::string& entry, bool retry, std::string& password) {
  if (password_ == nullptr) password_ = new EntryPasswordDialog();
  password_->Prepare(Text(entry), retry);
  if (TheDesktop().ShowModal(password_) != QDialog::Accepted) {
    password_->TakePassword();
    declined_ = true;
    return false;
  }
  const QByteArray bytes = password_->TakePassword().toUtf8();
  password.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
  return true;
}

void FileManagerActions::ShowOutcome() {
  if (problems_.isEmpty()) return;
  // One notice however many there were; a long list is cut short.
  constexpr int kShown = 20;
  QStringList lines = problems_.mid(0, kShown);
  if (problems_.size() > kShown)
    lines << TMainform::tr("... and %1 more").arg(problems_.size() - kShown);
  TheDesktop().Notice(lines.join('\n'));
}

}  // namespace tarvil
