// Open With (the context menu): the applications the desktop associates with the selected
// entry's type, besides View, which opens the default one. Choosing one extracts the entry
// as View does and hands it to that application.
#pragma once

#include <QObject>
#include <functional>

#include "mainwindow/mainunit.h"

class QMenu;

namespace tarvil {

class TMainform;

class OpenWith : public QObject {
  Q_OBJECT

 public:
  OpenWith(TMainform& form, CommandRunner run);

  QMenu* Menu = nullptr;  // "Open With", filled each time it opens

  // The MIME type of the selected entry, by its name ("" when no one entry is selected).
  QString SelectedType() const;

 private:
  void Fill();
  TMainform& form_;
  CommandRunner run_;
};

}  // namespace tarvil
