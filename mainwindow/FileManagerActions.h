// The file manager's actions: tarvil --extract-here, --extract-to and --compress, each on
// the files the file manager hands over. No main window: only the progress dialog (with
// Cancel), the questions that must be asked, and one closing notice when something went
// wrong or was left out; when all went well it ends silently, as file managers' own actions
// do. Run answers the exit status: 0, or 1 when something failed.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "archive/Archiver.h"

namespace tarvil {

class TMsgform;
class EntryPasswordDialog;

class FileManagerActions : public QObject {
  Q_OBJECT

 public:
  enum class Mode { ExtractHere, ExtractTo, Compress };
  // The mode a command-line option names (--extract-here ...), if any.
  static std::optional<Mode> ModeOf(const QString& option);

  FileManagerActions();
  ~FileManagerActions() override;

  int Run(Mode mode, const QStringList& files);

  // The dialogs it shows, for tests.
  TMsgform* Progress() const { return progress_; }

 private:
  // Extracts one archive: "here" by the Extract Here rule, or into folder.
  void ExtractArchive(const QString& archive, const QString& folder);
  void Compress(const QStringList& files);
  void Message(int32_t code, const std::string& text);
  bool Password(const std::string& entry, bool retry, std::string& password);
  void ShowOutcome();

  class Notices;
  TArchiver archiver_;
  std::unique_ptr<Notices> notices_;
  TMsgform* progress_;
  EntryPasswordDialog* password_ = nullptr;
  QString current_;        // the archive worked on, as its problems name it
  QStringList problems_;   // the closing notice's lines
  int kept_ = 0;           // files left alone because they exist
  int locked_ = 0;         // encrypted files skipped for want of a password
  bool declined_ = false;  // the password prompt was cancelled
  bool failed_ = false;
  bool cancelled_ = false;
};

}  // namespace tarvil
