// Placeholder until the console driver lands.
#include <cstdio>
int main() {
  std::fprintf(stderr, "tarvil-cli: not built yet\n");
  return 2;
}
