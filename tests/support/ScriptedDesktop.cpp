/*
 * Stands in for the desktop during tests: constructing the object installs it through SetDesktop,
 * and destroying it clears that slot. Calls that would reach the user append a line to the shared
 * log and also keep their argument in a list of their own, so a test can check either overall
 * order or one kind of call. Replies come from queues, flags and hooks the test fills in
 * beforehand.
 */
#include "tests/support/ScriptedDesktop.h"

#include <QCoreApplication>

namespace tarvil::test {

ScriptedDesktop::ScriptedDesktop() {
  SetDesktop(this);
}

ScriptedDesktop::~ScriptedDesktop() {
  SetDesktop(nullptr);
}

void ScriptedDesktop::Notice(const QString& text) {
  log.push_back("notice: " + text);
  notices.push_back(text);
}

Desktop::Answer ScriptedDesktop::Confirm(const QString& text, Buttons) {
  log.push_back("confirm: " + text);
  questions.push_back(text);
  if (answers.empty()) return Answer::No;
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

void ScriptedDesktop::ErrorReport(const QString& message) {
  log.push_back("error: " + message);
  errors.push_back(message);
}

std::optional<QString> ScriptedDesktop::OpenFileDialog(QWidget*, const OpenFileSettings& s) {
  log.push_back("open-dialog: " + s.title);
  fileDialogSettings.push_back(s);
  // An empty queue and a queued nullopt both mean cancel, but the queued one must still be popped,
  // or it would cancel the following dialogs too.
  if (fileDialogAnswers.empty() || !fileDialogAnswers.front()) {
    if (!fileDialogAnswers.empty()) fileDialogAnswers.pop_front();
    return std::nullopt;
  }
  // Taken as a QString: GCC 12 takes a copied std::optional<QString> for uninitialised.
  QString a = *fileDialogAnswers.front();
  fileDialogAnswers.pop_front();
  return a;
}

int ScriptedDesktop::ShowModal(QDialog* dialog) {
  log.push_back("modal: " + dialog->windowTitle());
  // Set before show, so a result chosen by a show handler or by onModal replaces it.
  dialog->setResult(QDialog::Rejected);
  // The dialog is shown (without a loop) so that its show and activation handlers run.
  dialog->show();
  QCoreApplication::processEvents();
  if (onModal) onModal(dialog);
  // Read before hide, so nothing that runs on hiding can change the value returned.
  int result = dialog->result();
  dialog->hide();
  return result;
}

void ScriptedDesktop::ProcessEvents() {
  ++processEventsCalls;
  if (onProcessEvents) onProcessEvents();
}

bool ScriptedDesktop::DragFiles(QWidget*, const QStringList& paths) {
  log.push_back("drag: " + paths.join(' '));
  dragged.push_back(paths);
  return dragTaken;
}

bool ScriptedDesktop::OpenWithAssociatedProgram(const QString& path) {
  log.push_back("open: " + path);
  opened.push_back(path);
  return associatedProgramStarts;
}

bool ScriptedDesktop::StartProgram(const QString& program, const QStringList& arguments) {
  log.push_back("start: " + (QStringList{program} + arguments).join(' '));
  started.push_back(QStringList{program} + arguments);
  return programStarts ? programStarts(program, arguments) : true;
}

}  // namespace tarvil::test
