// dat/chip.dat as any bytes: the reader takes 600 values in range or refuses
// the file and leaves both chip tables as they were.
#include <string>

#include "game/map/chip_attr.h"
#include "platform/files.h"
#include "tests/fuzz_readers/fuzz_input.h"
#include "tests/fuzz_readers/fuzz_play.h"

namespace {
std::vector<std::string> tables_now() { return chip_dat_lines_of_tables(); }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The generated chip list as the seed.
  use_fuzz_folder("fuzz_chip_dat");
  const auto text = read_file(game_path("dat/chip.dat"));
  if (!text) fuzz_fail("cannot read the generated dat/chip.dat");
  add_fuzz_seeds(argc, argv, {*text});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> before = tables_now();
  const std::vector<std::string> lines = fuzz_lines(data, size);
  std::string why;
  if (!parse_chip_dat(lines, &why)) {
    if (tables_now() != before) fuzz_fail("a refused chip file changed the tables (" + why + ")");
    return 0;
  }
  // A file taken writes back as the values it held, and reads again.
  const std::vector<std::string> after = tables_now();
  if (!parse_chip_dat(after, &why)) fuzz_fail("the chip tables written are refused: " + why);
  for (int k = 0; k <= chip_attr.last; ++k) {
    chip_attr[k] = tchip{};
    chip2_attr[k] = tchip{};
  }
  return 0;
}
