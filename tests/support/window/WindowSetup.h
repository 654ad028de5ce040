// The program's windows made afresh for one test: what the window keeps between runs and
// its temporary folder go to the test's own folder, the locale is pinned, and the executable
// folder is private (so TempDir and tarvil.txt belong to the test). Shared by the window's
// tests (offscreen) and the desktop's (a real X server).
#pragma once

#include <sys/stat.h>

#include <QLocale>
#include <cstdlib>

#include "mainwindow/Forms.h"
#include "mainwindow/mainunit.h"
#include "tests/support/engine/TempDir.h"

namespace tarvil::test {

inline TMainform* MakeTestWindows(const TempDir& dir) {
  ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  // The temporary folder is the test's own, so parallel runs never share one.
  ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  CreateForms();
  TMainform* form = Mainform;
  form->ExeFolder = dir / "exe/";
  ::mkdir(form->ExeFolder.c_str(), 0755);
  form->ParamStr.clear();
  return form;
}

}  // namespace tarvil::test
