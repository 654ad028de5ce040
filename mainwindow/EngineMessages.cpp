/*
 * Picks the text for an engine's message: where there is a subject to name, the message's kind
 * chooses a translated sentence, failing that the disk-full code does, and the rest comes back as
 * the engine's own text.
 */
#include "mainwindow/EngineMessages.h"

#include <QCoreApplication>

namespace tarvil {

namespace {

// The context has to equal the one in the QT_TRANSLATE_NOOP marks; otherwise no translation is
// found and the English source text comes back.
QString Tr(const char* text) {
  return QCoreApplication::translate("tarvil::EngineMessages", text);
}

QString Text(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

constexpr int32_t kDiskFull = 101;  // the I/O error code of a full disk

}  // namespace

QString ShownEngineMessage(const TArchiver& archiver, int32_t code, const std::string& text) {
  const QString subject = Text(archiver.LastMessageSubject());
  // The translated sentences need a name for %1, so without one even a known kind or a full disk
  // keeps the engine's words.
  if (subject.isEmpty()) return Text(text);
  switch (archiver.LastMessageKind()) {
    case MessageKind::WrongPassword:
      return Tr(QT_TRANSLATE_NOOP("tarvil::EngineMessages", "Skipped %1: the password is wrong"))
          .arg(subject);
    case MessageKind::NoPassword:
      return Tr(QT_TRANSLATE_NOOP("tarvil::EngineMessages",
                                  "Skipped %1: it is encrypted and no password was given"))
          .arg(subject);
    case MessageKind::KeptExisting:
      return Tr(QT_TRANSLATE_NOOP("tarvil::EngineMessages", "Skipped %1: it exists already"))
          .arg(subject);
    default:
      break;
  }
  if (code == kDiskFull)
    return Tr(QT_TRANSLATE_NOOP("tarvil::EngineMessages", "%1: the disk is full")).arg(subject);
  return Text(text);
}

}  // namespace tarvil
