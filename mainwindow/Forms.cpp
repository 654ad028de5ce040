#include "mainwindow/Forms.h"

#include "dialogs/Addunit.h"
#include "dialogs/about.h"
#include "dialogs/extrunit.h"
#include "dialogs/msgunit.h"
#include "mainwindow/mainunit.h"

namespace tarvil {

TMainform* Mainform = nullptr;
TMsgform* Msgform = nullptr;
TExtract* Extract = nullptr;
TAddForm* AddForm = nullptr;
TAboutBox* AboutBox = nullptr;

void CreateForms() {
  Mainform = new TMainform();
  // The progress dialog is not modal: it belongs to the main window, so that the window
  // system keeps it above (transient for) the main window rather than behind it after a
  // click on the main window.
  Msgform = new TMsgform(Mainform);
  Extract = new TExtract();
  AddForm = new TAddForm();
  AboutBox = new TAboutBox();

  TArchiver* archiver = &Mainform->Archiver1;
  Msgform->IsBusy = [archiver] { return archiver->Busy(); };
  Msgform->IsExtractBusy = [archiver] { return archiver->ExtractBusy(); };
  Msgform->RequestCancel = [archiver] { archiver->CancelRequested = true; };
}

void DestroyForms() {
  delete AboutBox;
  delete AddForm;
  delete Extract;
  delete Msgform;
  delete Mainform;
  AboutBox = nullptr;
  AddForm = nullptr;
  Extract = nullptr;
  Msgform = nullptr;
  Mainform = nullptr;
}

}  // namespace tarvil
