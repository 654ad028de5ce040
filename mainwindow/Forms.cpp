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
  Msgform = new TMsgform();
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
