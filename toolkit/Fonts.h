// The window definitions name "MS Sans Serif" and "Arial"; on this desktop the metric-
// compatible Liberation Sans (or Nimbus Sans) stands in for both, so captions keep the
// widths the layouts were made for.
#pragma once

namespace tarvil {

void InstallFontSubstitutes();

}  // namespace tarvil
