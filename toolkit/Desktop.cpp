#include "toolkit/Desktop.h"

#include <stdexcept>

namespace tarvil {

namespace {
Desktop* g_desktop = nullptr;
}

Desktop& TheDesktop() {
  if (g_desktop == nullptr) throw std::logic_error("no Desktop installed");
  return *g_desktop;
}

void SetDesktop(Desktop* desktop) { g_desktop = desktop; }

void ReportEscapedError(const std::exception& e) {
  if (g_desktop) g_desktop->ErrorReport(QString::fromLocal8Bit(e.what()));
}

void ReportUnknownError() {
  if (g_desktop) g_desktop->ErrorReport(QStringLiteral("Unknown error"));
}

}  // namespace tarvil
