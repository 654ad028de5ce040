/*
 * Carries file names between the file system's bytes and the widgets' text without losing a byte.
 * FolderEntries opens the folder through FileNameBytes and passes each name it keeps through
 * FileNameText; ShownFileName makes a one-way copy for display. The conversions share one mark, an
 * unpaired low surrogate, which valid UTF-8 never decodes to.
 */
#include "toolkit/FileNames.h"

#include <dirent.h>
#include <sys/stat.h>
#include <QUtf8StringView>
#include <algorithm>

namespace tarvil {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// A low surrogate after a high one is half of a real character, not a kept byte: U+1F480 is stored
// as D83D DC80, and its DC80 must stay text.
bool IsEscape(const QString& text, qsizetype i) {
  const char16_t c = text.at(i).unicode();
  return c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !text.at(i - 1).isHighSurrogate());
}

bool Continuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at p (n bytes left), 0 when there is none.
int SequenceLength(const unsigned char* p, qsizetype n) {
  const unsigned char c = p[0];
  int len = c >= 0xC2 && c <= 0xDF   ? 2
            : c >= 0xE0 && c <= 0xEF ? 3
            : c >= 0xF0 && c <= 0xF4 ? 4
                                     : 0;
  if (len == 0 || n < len) return 0;
  for (int k = 1; k < len; ++k)
    if (!Continuation(p[k])) return 0;
  // No overlong forms, no surrogates, nothing above U+10FFFF.
  if (c == 0xE0 && p[1] < 0xA0) return 0;
  // ED A0 80 and its like would decode to surrogates and be mistaken for escapes; refused here,
  // their bytes are escaped one by one.
  if (c == 0xED && p[1] > 0x9F) return 0;
  if (c == 0xF0 && p[1] < 0x90) return 0;
  if (c == 0xF4 && p[1] > 0x8F) return 0;
  return len;
}

}  // namespace

QString FileNameText(const QByteArray& bytes) {
  if (QUtf8StringView(bytes).isValidUtf8()) return QString::fromUtf8(bytes);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  QString text;
  text.reserve(n);
  for (qsizetype i = 0; i < n;) {
    if (p[i] < 0x80) {
      text += QChar(char16_t(p[i++]));
      continue;
    }
    const int len = SequenceLength(p + i, n - i);
    if (len > 0) {
      text += QString::fromUtf8(reinterpret_cast<const char*>(p + i), len);
      i += len;
    } else {
      // One byte is consumed, so decoding resumes at the next: 61 E9 62 becomes "a", U+DCE9, "b".
      text += QChar(char16_t(kEscapeBase + p[i++]));
    }
  }
  return text;
}

QByteArray FileNameBytes(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && !IsEscape(text, i)) ++i;
  if (i == text.size()) return text.toUtf8();
  QByteArray bytes;
  bytes.reserve(text.size() * 3);
  qsizetype run = 0;  // start of the text not yet written
  for (i = 0; i < text.size(); ++i) {
    if (!IsEscape(text, i)) continue;
    // Whole runs are converted, so that surrogate pairs are never split.
    bytes += QStringView(text).mid(run, i - run).toUtf8();
    bytes += char(text.at(i).unicode() - kEscapeBase);
    run = i + 1;
  }
  bytes += QStringView(text).mid(run).toUtf8();
  return bytes;
}

QString ShownFileName(const QString& text) {
  QString shown = text;
  for (qsizetype i = 0; i < shown.size(); ++i)
    if (IsEscape(shown, i)) shown[i] = QChar(QChar::ReplacementCharacter);
  return shown;
}

QStringList FolderEntries(const QString& folder, EntryKind kind) {
  QStringList names;
  DIR* dir = opendir(FileNameBytes(folder).constData());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    struct stat st {};
    // Flags of 0 follow links, so a dangling link fails here and is left out.
    if (fstatat(dirfd(dir), entry->d_name, &st, 0) != 0) continue;
    if (kind == EntryKind::Files ? !S_ISREG(st.st_mode) : !S_ISDIR(st.st_mode)) continue;
    names << FileNameText(QByteArray(entry->d_name));
  }
  closedir(dir);
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // Names that differ only in case are ordered exactly, so the result does not depend on
    // readdir's order.
    return c != 0 ? c < 0 : a < b;
  });
  return names;
}

}  // namespace tarvil
