// A Desktop for tests: records every notice, question and report, answers questions and
// file dialogs from a script, and runs modal dialogs through a hook instead of a loop.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "toolkit/Desktop.h"

namespace tarvil::test {

class ScriptedDesktop : public Desktop {
 public:
  ScriptedDesktop();            // installs itself as TheDesktop()
  ~ScriptedDesktop() override;  // uninstalls itself

  // What happened, in order: "notice: text", "confirm: text", "error: text",
  // "open-dialog: title", "modal: windowTitle", "open: path", "start: program args...",
  // "drag: paths...".
  std::vector<QString> log;
  std::vector<QString> notices;
  std::vector<QString> questions;
  std::vector<QString> errors;
  std::vector<QString> opened;       // OpenWithAssociatedProgram paths
  std::vector<QStringList> started;  // program followed by its arguments

  // Answers, taken from the front; an empty queue answers No (confirm) / cancel (dialog).
  std::deque<Answer> answers;
  std::deque<std::optional<QString>> fileDialogAnswers;
  std::vector<OpenFileSettings> fileDialogSettings;  // what each file dialog was given

  // Called instead of a modal loop: it may set widgets and press buttons; the dialog's
  // result() afterwards is returned. Without a hook the dialog is rejected at once.
  std::function<void(QDialog*)> onModal;

  // Results of the outside world.
  bool associatedProgramStarts = true;
  std::function<bool(const QString& program, const QStringList& args)> programStarts;
  QString textEditor = "mousepad";

  int busyDepth = 0;
  int processEventsCalls = 0;
  // Called from ProcessEvents (to click Cancel in the middle of an engine call, say).
  std::function<void()> onProcessEvents;

  void Notice(const QString& text) override;
  Answer Confirm(const QString& text, Buttons buttons) override;
  void ErrorReport(const QString& message) override;
  std::optional<QString> OpenFileDialog(QWidget* parent, const OpenFileSettings& s) override;
  int ShowModal(QDialog* dialog) override;
  void BeginBusyCursor() override { ++busyDepth; }
  void EndBusyCursor() override { --busyDepth; }
  void ProcessEvents() override;
  bool OpenWithAssociatedProgram(const QString& path) override;
  bool StartProgram(const QString& program, const QStringList& arguments) override;
  QString TextEditor() override { return textEditor; }
  // The applications offered per MIME type, and the files opened with one ("id path").
  std::map<QString, QList<Application>> applications;
  std::vector<QString> openedWith;
  QList<Application> ApplicationsFor(const QString& mimeType) override {
    auto found = applications.find(mimeType);
    return found == applications.end() ? QList<Application>() : found->second;
  }
  bool OpenWithApplication(const QString& id, const QString& path) override {
    openedWith.push_back(id + " " + path);
    log.push_back("open-with: " + id + " " + path);
    return true;
  }
  // Records the paths ("drag: path...") and answers dragTaken.
  bool DragFiles(QWidget* source, const QStringList& paths) override;
  std::vector<QStringList> dragged;
  bool dragTaken = true;
};

}  // namespace tarvil::test
