// The Desktop of the running program, on Qt Widgets. The boxes are built by the Make*
// functions below so that their texts, buttons and icons can be checked without a modal
// loop; the Desktop methods only run them.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <memory>

#include "toolkit/Desktop.h"

namespace tarvil {

class QtDesktop : public Desktop {
 public:
  // title: the caption of notices and error reports; empty = the application's display
  // name (QGuiApplication::applicationDisplayName).
  explicit QtDesktop(QString title = {});

  QString Title() const;

  void Notice(const QString& text) override;
  Answer Confirm(const QString& text, Buttons buttons) override;
  void ErrorReport(const QString& message) override;
  std::optional<QString> OpenFileDialog(QWidget* parent, const OpenFileSettings& s) override;
  int ShowModal(QDialog* dialog) override;
  void BeginBusyCursor() override;
  void EndBusyCursor() override;
  void ProcessEvents() override;
  bool OpenWithAssociatedProgram(const QString& path) override;
  bool StartProgram(const QString& program, const QStringList& arguments) override;
  QString TextEditor() override;
  QList<Application> ApplicationsFor(const QString& mimeType) override;
  bool OpenWithApplication(const QString& id, const QString& path) override;
  bool DragFiles(QWidget* source, const QStringList& paths) override;

 private:
  QString title_;
  int busyDepth_ = 0;
};

// The boxes, unparented so that they are centred on the screen.
std::unique_ptr<QMessageBox> MakeNoticeBox(const QString& title, const QString& text);
std::unique_ptr<QMessageBox> MakeErrorBox(const QString& title, const QString& message);
std::unique_ptr<QMessageBox> MakeConfirmBox(const QString& text, Desktop::Buttons buttons);
// The answer a closed confirmation box stands for (its clicked button; none = its Escape).
Desktop::Answer ConfirmAnswer(const QMessageBox& box);

// "Description|patterns|Description|patterns..." (patterns separated by ";") in Qt's
// form, one filter per line: "Description (pattern pattern)", the pattern list shown once
// also where the description already ends with one.
QString QtFileFilter(const QString& filter);

// The graphical plain-text editors looked for on PATH, in order.
const QStringList& TextEditorCandidates();

}  // namespace tarvil
