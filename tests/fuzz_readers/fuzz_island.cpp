// Island files as any bytes, and as a whole island with some lines replaced:
// the reader takes a file whole or refuses it and leaves the world untouched;
// a file it takes writes back to a file it takes again, unchanged.
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/ui/menus/refresh.h"
#include "game/core/my.h"
#include "game/map/generator.h"
#include "game/map/island_file.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "platform/random.h"
#include "tests/fuzz_readers/fuzz_input.h"

namespace {

std::string base;                // the island every input starts from
std::vector<std::string> lines;  // its lines

void make_base_island() {
  init_job_data();
  init_build_item_tables();
  init_ruin_table();
  rng().seed(7);
  my.island_name = "Fuzz";
  my.island_size = 0;
  my.game_state = 2;
  make_island();
  for (int n = 0; n < 6; ++n) add_man(100 + n, 60, 10 + n * 7, n % 5);
  man[man.last].spouse = man.last - 1;
  man[man.last - 1].spouse = man.last;
  add_obj(30, 90, 50, 90, 50);
  add_thing(1, 1600, 960);
  base = island_file_text();
  size_t from = 0;
  while (from < base.size()) {
    size_t end = base.find('\n', from);
    if (end == std::string::npos) end = base.size();
    lines.push_back(base.substr(from, end - from));
    from = end + 1;
  }
}

// The base island with lines replaced: each edit is two bytes of line number,
// one of length and that many bytes of new text.
std::string edited(const uint8_t* data, size_t size) {
  std::vector<std::string> out = lines;
  size_t i = 0;
  while (i + 3 <= size) {
    const size_t at = (static_cast<size_t>(data[i]) << 8 | data[i + 1]) * 37 % out.size();
    const size_t n = data[i + 2];
    i += 3;
    const size_t take = std::min(n, size - i);
    std::string text(reinterpret_cast<const char*>(data + i), take);
    if (!text.empty() && text.back() != '\r') text += '\r';
    out[at] = text;
    i += take;
  }
  std::string joined;
  for (const std::string& l : out) {
    joined += l;
    joined += '\n';
  }
  return joined;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  make_base_island();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text = (data[0] & 1) ? edited(data + 1, size - 1)
                                         : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string why;
  if (!read_island_text(text, &why)) {
    if (island_file_text() != base) fuzz_fail("a refused island file changed the world (" + why + ")");
    return 0;
  }
  const std::string written = island_file_text();
  if (!read_island_text(written, &why)) fuzz_fail("an island taken writes a file that is refused: " + why);
  if (island_file_text() != written) fuzz_fail("an island taken reads back as another island");
  if (!read_island_text(base, &why)) fuzz_fail("the base island is refused: " + why);
  return 0;
}
