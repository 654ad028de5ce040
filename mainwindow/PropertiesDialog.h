// Properties of one entry and of the archive as a whole: the stored and the decoded name,
// sizes and ratio, method and level, CRC-32, encryption, the times, attributes and Unix
// mode, the host that made it and its comment; the archive's entries, sizes, comment,
// Zip64 records and the length of a self-extracting program in front. For an archive of
// another format: its format, and "unknown" where the format tells nothing.
#pragma once

#include <QDialog>

class QFormLayout;
class QGroupBox;

namespace tarvil {

class TArchiver;

class PropertiesDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PropertiesDialog(QWidget* parent = nullptr);

  // entry: an index into the archiver's entries, or -1 for the archive alone.
  void Fill(const TArchiver& archiver, int entry);
  // The value shown for a label ("" when there is no such row), for tests.
  QString Value(const QString& label) const;

  QGroupBox* EntryBox = nullptr;
  QGroupBox* ArchiveBox = nullptr;

 private:
  void Row(QFormLayout* form, const QString& label, const QString& value);
  QFormLayout* entryForm_ = nullptr;
  QFormLayout* archiveForm_ = nullptr;
};

}  // namespace tarvil
