#include "toolkit/Desktop.h"

#include <QCoreApplication>
#include <stdexcept>

namespace tarvil {

namespace {
Desktop* g_desktop = nullptr;

// The report runs inside the guard's catch: nothing it throws may leave the guard.
void Report(const QString& message) noexcept {
  try {
    if (g_desktop) g_desktop->ErrorReport(message);
  } catch (...) {
  }
}
}  // namespace

Desktop& TheDesktop() {
  if (g_desktop == nullptr) throw std::logic_error("no Desktop installed");
  return *g_desktop;
}

void SetDesktop(Desktop* desktop) {
  g_desktop = desktop;
}

void ReportEscapedError(const std::exception& e) {
  QString message;
  try {
    message = QString::fromUtf8(e.what());
  } catch (...) {
  }
  Report(message);
}

void ReportUnknownError() {
  Report(QCoreApplication::translate("tarvil::Desktop", "Unknown error"));
}

}  // namespace tarvil
