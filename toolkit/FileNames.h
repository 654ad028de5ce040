// File names are bytes, whatever their encoding; Qt's widgets want text. A name is carried as
// a QString that gives its bytes back: valid UTF-8 decodes as usual, and each byte of what
// does not decode becomes the lone surrogate U+DC00 + byte (U+DC80 to U+DCFF), the form
// Python calls surrogateescape. Such a text goes to the file system only through
// FileNameBytes, and to a person only through ShownFileName.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tarvil {

QString FileNameText(const QByteArray& bytes);
QByteArray FileNameBytes(const QString& text);
// What a person sees: every byte that does not decode as U+FFFD.
QString ShownFileName(const QString& text);

// The names in a folder (links followed) that are regular files, or folders, read as bytes
// (Qt's own listing leaves out names that are not valid UTF-8); names beginning with "." are
// hidden. Sorted by name without regard to case. Empty when the folder cannot be read.
enum class EntryKind { Files, Folders };
QStringList FolderEntries(const QString& folder, EntryKind kind);

}  // namespace tarvil
