// Placeholder until the main window lands.
#include <cstdio>
int main() {
  std::printf("tarvil: the main window is not built yet\n");
  return 0;
}
