// Names are bytes from outside (an archive, a folder): before one is shown on a terminal or
// in a list, every control character becomes '?', so that no escape sequence in a name
// reaches a terminal. The engines' messages, the progress reports of tarvil-cli and every
// other text that carries a name go through this one function.
#pragma once

#include <string>
#include <string_view>

namespace tarvil::engine {

inline std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  return out;
}

}  // namespace tarvil::engine
