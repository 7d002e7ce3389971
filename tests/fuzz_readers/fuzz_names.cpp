// The name and character lists (dat/name.dat, name2.dat, profile_e.dat,
// profile.dat) as any bytes: new islanders take their names and characters
// from them, and the island they live on still writes a file that reads back.
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/ui/menus/refresh.h"
#include "game/core/my.h"
#include "game/core/name_lists.h"
#include "game/map/island_file.h"
#include "game/sim/islanders/man.h"
#include "platform/files.h"
#include "platform/random.h"
#include "tests/fuzz_readers/fuzz_input.h"
#include "tests/fuzz_readers/fuzz_play.h"

namespace {
// Lines of each generated list the seed takes.
constexpr size_t seed_lines_per_list = 50;

// The generated lists dealt out as the target deals its input.
std::string seed_from_generated_lists() {
  std::vector<std::vector<std::string>> lists;
  for (const char* file : {"name.dat", "name2.dat", "profile_e.dat", "profile.dat"}) {
    const auto lines = read_lines(game_path(std::string("dat/") + file));
    if (!lines) fuzz_fail(std::string("cannot read the generated dat/") + file);
    lists.push_back(*lines);
  }
  std::string text;
  for (size_t i = 0; i < seed_lines_per_list; ++i)
    for (const auto& list : lists) text += (i < list.size() ? list[i] : std::string()) + "\r\n";
  return text;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  use_fuzz_folder("fuzz_names");
  init_job_data();
  init_build_item_tables();
  init_ruin_table();
  my.game_state = 2;
  add_fuzz_seeds(argc, argv, {seed_from_generated_lists()});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> all = fuzz_lines(data, size);
  // The lines dealt out over the four lists, as their files would hold them.
  for (auto* list : {&name_list, &name2_list, &profile_e_list, &profile_list})
    for (auto& s : *list) s.clear();
  for (size_t i = 0; i < all.size(); ++i) {
    auto* list = i % 4 == 0 ? &name_list : i % 4 == 1 ? &name2_list : i % 4 == 2 ? &profile_e_list : &profile_list;
    (*list)[(i / 4) % 1000] = all[i];
  }
  rng().seed(static_cast<uint32_t>(size));
  man.reset_all();
  for (int n = 0; n < 4; ++n) {
    my.lang = n % 2;
    const int m = add_man(100 + n, 60, 20, n % 5);
    if (m < 1) fuzz_fail("no islander could be made");
    (void)get_man_name(m);
  }
  std::string why;
  const std::string written = island_file_text();
  if (!read_island_text(written, &why)) fuzz_fail("names from the lists make an island that is refused: " + why);
  if (island_file_text() != written) fuzz_fail("names from the lists read back as other names");
  return 0;
}
