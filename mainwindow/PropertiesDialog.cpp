/*
 * Formats an archive's records as label and value rows in two group boxes, one for an entry and
 * one for the whole archive. Fill empties both forms, reads the ZIP's own records again from disk,
 * pairs them with the archiver's entries and adds the rows through Row, using the small text
 * helpers at the top. Value searches the same forms by label. The dialog can be filled again for
 * another entry or archive, since no row outlives the next Fill.
 */
#include "mainwindow/PropertiesDialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "archive/ArchiveDetails.h"
#include "archive/Archiver.h"

namespace tarvil {

namespace {

QString Text(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Stored bytes as they are where they are UTF-8 text, with other bytes as \xNN.
QString StoredText(const std::string& bytes) {
  QString out;
  const QString decoded = Text(bytes);
  // Invalid UTF-8 decodes to replacement characters, which do not encode back to the same bytes,
  // so this comparison finds it. The bytes 61 82 then read as "a\x82".
  if (decoded.toUtf8() == QByteArray::fromStdString(bytes)) return decoded;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7f)
      out += QChar(c);
    else
      out += QStringLiteral("\\x%1").arg(c, 2, 16, QChar('0'));
  }
  return out;
}

QString Bytes(uint64_t n) {
  return QLocale().toString(static_cast<qulonglong>(n));
}

// Gives the share saved, rounded to a whole percent: 1000 bytes packed to 250 gives 75%. The first
// test avoids a division by zero and keeps the unsigned subtraction from wrapping when packing
// made the data larger.
QString Ratio(uint64_t compressed, uint64_t size) {
  if (size == 0 || compressed >= size) return QStringLiteral("0%");
  return QStringLiteral("%1%").arg(
      static_cast<int>((size - compressed) * 100.0 / static_cast<double>(size) + 0.5));
}

// Unpacks the date from the upper 16 bits and the time from the lower 16, where seconds are stored
// halved. 0x586F53CA is 15 March 2024, 10:30:20. A value that is no real date, such as 0 with its
// month 0, is shown as eight hex digits instead.
QString DosTime(uint32_t dos) {
  const QDate date(1980 + static_cast<int>(dos >> 25), static_cast<int>((dos >> 21) & 15u),
                   static_cast<int>((dos >> 16) & 31u));
  const QTime time(static_cast<int>((dos >> 11) & 31u), static_cast<int>((dos >> 5) & 63u),
                   static_cast<int>((dos & 31u) * 2));
  if (!date.isValid() || !time.isValid()) return QStringLiteral("%1").arg(dos, 8, 16, QChar('0'));
  return QLocale().toString(QDateTime(date, time), QLocale::ShortFormat);
}

QString UnixTime(int64_t t) {
  return QLocale().toString(QDateTime::fromSecsSinceEpoch(t), QLocale::ShortFormat);
}

// The top four of the 16 mode bits pick the kind letter, the low nine the permission letters.
// Octal 100644 gives "-rw-r--r-- (0644)". The three bits between them show only in the octal part,
// so 104755 reads "-rwxr-xr-x (4755)".
QString UnixMode(uint32_t mode) {
  const char kinds[] = "?pc?d?b?-?l?s???";
  QString text{QChar(kinds[(mode >> 12) & 15u])};
  const char* rwx = "rwxrwxrwx";
  for (int bit = 8; bit >= 0; --bit) text += (mode >> bit) & 1u ? QChar(rwx[8 - bit]) : QChar('-');
  return QStringLiteral("%1 (%2)").arg(text).arg(mode & 07777u, 4, 8, QChar('0'));
}

// Bits without a name here are passed over, so a value of 0x08 alone reads "none".
QString DosAttributes(uint32_t attrs) {
  QStringList names;
  if (attrs & 0x01u) names << PropertiesDialog::tr("read-only");
  if (attrs & 0x02u) names << PropertiesDialog::tr("hidden");
  if (attrs & 0x04u) names << PropertiesDialog::tr("system");
  if (attrs & 0x10u) names << PropertiesDialog::tr("folder");
  if (attrs & 0x20u) names << PropertiesDialog::tr("archive");
  return names.isEmpty() ? PropertiesDialog::tr("none") : names.join(", ");
}

}  // namespace

PropertiesDialog::PropertiesDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("PropertiesDialog");
  setWindowTitle(tr("Properties"));
  auto* layout = new QVBoxLayout(this);
  EntryBox = new QGroupBox(tr("Entry"), this);
  entryForm_ = new QFormLayout(EntryBox);
  ArchiveBox = new QGroupBox(tr("Archive"), this);
  archiveForm_ = new QFormLayout(ArchiveBox);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(tr("Close"));
  // Close has the reject role in a button box, so rejected is the signal it raises.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(EntryBox);
  layout->addWidget(ArchiveBox);
  layout->addWidget(buttons);
}

void PropertiesDialog::Row(QFormLayout* form, const QString& label, const QString& value) {
  auto* shown = new QLabel(value);
  shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Names and comments come from the archive; as plain text, a name such as "<b>x" is shown
  // literally and not taken for markup.
  shown->setTextFormat(Qt::PlainText);
  shown->setWordWrap(true);
  shown->setMinimumWidth(300);
  shown->setMaximumWidth(480);
  form->addRow(label + QLatin1Char(':'), shown);
}

// Compares with the colon that Row adds, so callers pass the bare label. The entry's form is
// searched first: "Size" or "Comment", which both forms can hold, gives the archive's value only
// when the entry's form has no such row.
QString PropertiesDialog::Value(const QString& label) const {
  for (QFormLayout* form : {entryForm_, archiveForm_}) {
    for (int row = 0; row < form->rowCount(); ++row) {
      auto* name = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
      auto* value = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::FieldRole)->widget());
      if (name != nullptr && value != nullptr && name->text() == label + QLatin1Char(':'))
        return value->text();
    }
  }
  return QString();
}

void PropertiesDialog::Fill(const TArchiver& archiver, int entry) {
  for (QFormLayout* form : {entryForm_, archiveForm_})
    while (form->rowCount() > 0) form->removeRow(0);
  // An archive of another format has none of a ZIP's records: what only a ZIP holds is left
  // out, what its format does not tell is "unknown".
  const std::string& foreign = archiver.ForeignFormat();
  const bool known = archiver.PackedSizesKnown();
  const ArchiveDetails details =
      foreign.empty() ? ReadArchiveDetails(archiver.ReadPath()) : ArchiveDetails();
  const std::vector<ZipDirEntry>& entries = archiver.DirEntries();
  // Holds, for each listed entry, the index of its record in details.Entries, or a negative number
  // when none matches.
  const std::vector<int> central = MatchCentral(entries, details);
  const QString unknown = tr("unknown");

  const bool hasEntry = entry >= 0 && entry < static_cast<int>(entries.size());
  EntryBox->setVisible(hasEntry);
  if (hasEntry) {
    const auto at = static_cast<size_t>(entry);
    const ZipDirEntry& e = entries[at];
    // Null when the entry has no matching record. The extra field is then empty, and the
    // attributes, mode, host and comment rows are left out.
    const CentralDetails* c =
        central[at] >= 0 ? &details.Entries[static_cast<size_t>(central[at])] : nullptr;
    const std::string extra = c != nullptr ? c->Extra : std::string();
    const uint16_t method = RealMethod(e.CompressionMethod, extra);
    setWindowTitle(tr("Properties of %1").arg(Text(e.DisplayName)));
    Row(entryForm_, tr("Name"), Text(e.DisplayName));
    Row(entryForm_, tr("Stored name"), StoredText(e.FileName));
    Row(entryForm_, tr("Size"), tr("%1 bytes").arg(Bytes(e.UncompressedSize)));
    Row(entryForm_, tr("Packed size"),
        known ? tr("%1 bytes").arg(Bytes(e.CompressedSize)) : unknown);
    Row(entryForm_, tr("Ratio"), known ? Ratio(e.CompressedSize, e.UncompressedSize) : unknown);
    if (!foreign.empty()) {
      // The format's own packing ("7z", "tar.gz") is all libarchive tells of the method.
      Row(entryForm_, tr("Method"), Text(foreign));
      Row(entryForm_, tr("Encryption"), e.GeneralFlags & 1u ? tr("yes") : tr("none"));
    } else {
      const QString level = Text(LevelName(method, e.GeneralFlags));
      Row(entryForm_, tr("Method"),
          level.isEmpty() ? Text(MethodName(method))
                          : tr("%1, level %2").arg(Text(MethodName(method)), level));
      // Padded to eight digits, so 0x1A2B shows as 00001A2B.
      Row(entryForm_, tr("CRC-32"), QStringLiteral("%1").arg(e.CRC32, 8, 16, QChar('0')).toUpper());
      Row(entryForm_, tr("Encryption"),
          Text(EncryptionName(e.GeneralFlags, e.CompressionMethod, extra)));
    }
    Row(entryForm_, tr("Modified"), DosTime(e.DateTime));
    const ExtendedTimes times = ReadExtendedTimes(extra);
    // Zero stands for a time that is not recorded, and such a row is left out.
    if (times.Modified != 0) Row(entryForm_, tr("Modified (exact)"), UnixTime(times.Modified));
    if (times.Accessed != 0) Row(entryForm_, tr("Accessed"), UnixTime(times.Accessed));
    if (times.Created != 0) Row(entryForm_, tr("Created"), UnixTime(times.Created));
    if (c != nullptr) {
      // The high byte of MadeBy is the host, the low byte the version times ten: 63 reads as 6.3.
      // Hosts 0, 10 and 14 get the attributes row even with no bit set; others only when the low
      // byte of External is not zero.
      const unsigned host = c->MadeBy >> 8;
      if (host == 0 || host == 10 || host == 14 || (c->External & 0xFFu) != 0)
        Row(entryForm_, tr("Attributes"), DosAttributes(c->External & 0xFFu));
      // The Unix mode sits in the upper half of External and is shown only for host 3, and only
      // when it is not zero.
      const uint32_t mode = c->External >> 16;
      if ((c->MadeBy >> 8) == 3 && mode != 0) Row(entryForm_, tr("Unix mode"), UnixMode(mode));
      Row(entryForm_, tr("Made by"),
          tr("%1, version %2.%3")
              .arg(Text(HostName(c->MadeBy)))
              .arg((c->MadeBy & 0xFFu) / 10)
              .arg((c->MadeBy & 0xFFu) % 10));
      Row(entryForm_, tr("Comment"),
          c->Comment.empty() ? tr("none")
                             : Text(DecodeComment(c->Comment, archiver.NameCodePage())));
    }
  } else {
    setWindowTitle(tr("Properties"));
  }

  // Summed in 64 bits over the listed entries, so totals beyond 4 GiB do not wrap.
  uint64_t size = 0, packed = 0;
  for (const ZipDirEntry& e : entries) {
    size += e.UncompressedSize;
    packed += e.CompressedSize;
  }
  Row(archiveForm_, tr("File"), Text(archiver.ZipFilename()));
  if (!foreign.empty()) Row(archiveForm_, tr("Format"), Text(foreign));
  Row(archiveForm_, tr("Entries"), Bytes(entries.size()));
  Row(archiveForm_, tr("Size"), tr("%1 bytes").arg(Bytes(size)));
  Row(archiveForm_, tr("Packed size"), known ? tr("%1 bytes").arg(Bytes(packed)) : unknown);
  Row(archiveForm_, tr("Ratio"), known ? Ratio(packed, size) : unknown);
  // The rows below come from details, which stays empty for another format.
  if (!foreign.empty()) return;
  Row(archiveForm_, tr("Comment"),
      details.Comment.empty() ? tr("none")
                              : Text(DecodeComment(details.Comment, archiver.NameCodePage())));
  Row(archiveForm_, tr("Zip64"), details.Zip64 ? tr("yes") : tr("no"));
  Row(archiveForm_, tr("Program in front"),
      details.Prefix == 0 ? tr("none")
                          : tr("%1 bytes (self-extracting)").arg(Bytes(details.Prefix)));
}

}  // namespace tarvil
