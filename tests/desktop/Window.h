// The real program's windows for one test, shown and active on the offscreen platform, with
// the scripted Desktop and a private executable folder (so TempDir belongs to the test).
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QString>
#include <QToolButton>
#include <ostream>
#include <string>

#include "mainwindow/mainunit.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/engine/TempDir.h"

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace tarvil::test {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // An archive with no entries (its end record only), which opens like any other.
  QString EmptyZip(const std::string& name);
  QString Q(const std::string& s) const { return QString::fromStdString(s); }
  bool Logged(const QString& line) const;

  ScriptedDesktop desk;
  TempDir dir;
  TMainform* form = nullptr;
};

}  // namespace tarvil::test
