// Everything modal or outside the process goes through Desktop: notices, questions, the
// general error report, the open-file dialog, showing a dialog modally, the busy cursor,
// processing pending events, opening a file with its associated program and starting a
// program. QtDesktop is the real one; tests use ScriptedDesktop (tests/support).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

namespace tarvil {

class Desktop {
 public:
  virtual ~Desktop() = default;

  // A modal box: the text, the application title as caption, no icon, one "OK" button.
  virtual void Notice(const QString& text) = 0;

  enum class Answer { Yes, No, Cancel };
  enum class Buttons { YesNo, YesNoCancel };
  // Caption "Confirm", question icon, "&Yes" "&No" ["Cancel"] in that order, Yes the
  // default; Escape answers Cancel when the box has it, otherwise No.
  virtual Answer Confirm(const QString& text, Buttons buttons) = 0;

  // The general error report: error icon, the message followed by ".", one "OK" button.
  virtual void ErrorReport(const QString& message) = 0;

  struct OpenFileSettings {
    QString title;
    QString filter;         // "ZIP Files (*.ZIP)|*.zip": description, "|", patterns
    QString initialName;    // the name chosen last; the dialog starts with it
    QString initialFolder;  // the folder the dialog starts in (empty: the name's own)
    bool folderMustExist = true;
    bool fileMustExist = true;
    bool chooseFolder = false;  // a folder is chosen (filter and name unused)
    bool saveAs = false;  // a name to write to: the dialog's Save button, no overwrite question
  };
  // The chosen file's full path, or nothing when the user cancelled.
  virtual std::optional<QString> OpenFileDialog(QWidget* parent, const OpenFileSettings& s) = 0;

  // Shows a dialog modally and returns its result code when it has closed.
  virtual int ShowModal(QDialog* dialog) = 0;

  // The busy (hourglass) cursor, nestable: every Begin is matched by one End.
  virtual void BeginBusyCursor() = 0;
  virtual void EndBusyCursor() = 0;

  // Lets the window system handle its pending events, then returns.
  virtual void ProcessEvents() = 0;

  // Opens a file with the program associated with its type; false when nothing started.
  virtual bool OpenWithAssociatedProgram(const QString& path) = 0;

  // Starts a program with an argument vector, never through a shell, without waiting;
  // false when it could not be started.
  virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;

  // Drags these local files out of source (a file manager, the desktop) as their URLs
  // (text/uri-list), offering a copy only; returns once the drag has ended, true when a
  // target took them.
  virtual bool DragFiles(QWidget* source, const QStringList& paths) = 0;

  // The desktop's plain text editor: the first found on PATH of a short fixed list of
  // graphical editors; empty when there is none.
  virtual QString TextEditor() = 0;

  // An application the desktop offers for a type of file.
  struct Application {
    QString id;    // its desktop entry ("org.gnome.gedit.desktop")
    QString name;  // as menus show it
  };
  // The applications associated with a MIME type as file managers list them (the default
  // first): the desktop entries that say they open it or a type it derives from, with the
  // user's and the system's mimeapps lists applied. None by default.
  virtual QList<Application> ApplicationsFor(const QString& mimeType) {
    (void)mimeType;
    return {};
  }
  // Opens a file with one of them (the path is one argument, whatever it holds); false when
  // nothing started.
  virtual bool OpenWithApplication(const QString& id, const QString& path) {
    (void)id;
    (void)path;
    return false;
  }
};

// The Desktop of this process (set once at start-up; tests install a scripted one).
Desktop& TheDesktop();
void SetDesktop(Desktop* desktop);

// Runs fn so that no exception escapes it: an escaped error becomes the general error
// report and the program goes on. Every event handler runs through this guard.
template <typename Fn>
void Guarded(Fn&& fn);

void ReportEscapedError(const std::exception& e);
void ReportUnknownError();

template <typename Fn>
void Guarded(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    ReportEscapedError(e);
  } catch (...) {
    ReportUnknownError();
  }
}

}  // namespace tarvil
