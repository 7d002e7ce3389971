// Reads an island file the way the game does and prints what a checker needs:
// "islanders N". Exits 1 when the file cannot be read.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "game/map/island_file.h"
#include "game/sim/man.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wrendle_island_check <island file>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  if (!in.good() && !in.eof()) return 1;
  if (!read_island_text(text, &why)) {
    std::fprintf(stderr, "refused: %s\n", why.c_str());
    return 1;
  }
  int people = 0;
  for (int m = 1; m <= man.last; ++m)
    if (!man[m].name.empty()) people += 1;
  std::printf("islanders %d\n", people);
  return 0;
}
