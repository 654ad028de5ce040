// The program's five windows, created once at start in a fixed order and kept for the run.
#pragma once

namespace tarvil {

class TMainform;
class TMsgform;
class TExtract;
class TAddForm;
class TAboutBox;

extern TMainform* Mainform;
extern TMsgform* Msgform;
extern TExtract* Extract;
extern TAddForm* AddForm;
extern TAboutBox* AboutBox;

// Creates Mainform, Msgform, Extract, AddForm and AboutBox, in that order, and links the
// progress dialog's Cancel to the main window's archive component.
void CreateForms();
// Destroys them in the reverse order (tests create a fresh set for each case).
void DestroyForms();

}  // namespace tarvil
