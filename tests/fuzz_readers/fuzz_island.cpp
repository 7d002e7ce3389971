// Island files as any bytes, and as a real saved island (the seeded regression
// run's, a town after a year of play) with some lines replaced: the reader takes a
// file whole or refuses it and leaves the world untouched. A file it takes is
// played for a day of real frames at x8 and saved, and the saved file reads back
// as the same island.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/map/island_file.h"
#include "tests/fuzz_readers/fuzz_input.h"
#include "tests/fuzz_readers/fuzz_play.h"

namespace {

std::string base;                 // the island edited inputs start from
std::vector<size_t> line_starts;  // where each of its lines starts, and its end
std::vector<size_t> live_lines;   // its lines that differ from the cleared world's file
std::string cleared;              // the file of the world every input starts in

std::vector<size_t> starts_of_lines(const std::string& text) {
  std::vector<size_t> starts;
  for (size_t from = 0; from < text.size();) {
    starts.push_back(from);
    const size_t end = text.find('\n', from);
    from = end == std::string::npos ? text.size() : end + 1;
  }
  starts.push_back(text.size());
  return starts;
}

void read_base_island() {
  base = regression_island();
  if (base.empty() || base.back() != '\n') base += '\n';
  line_starts = starts_of_lines(base);
  const std::vector<size_t> cleared_starts = starts_of_lines(cleared);
  for (size_t k = 0; k + 1 < line_starts.size(); ++k) {
    const std::string_view line(base.data() + line_starts[k], line_starts[k + 1] - line_starts[k]);
    const bool same =
        k + 1 < cleared_starts.size() &&
        line == std::string_view(cleared.data() + cleared_starts[k], cleared_starts[k + 1] - cleared_starts[k]);
    if (!same) live_lines.push_back(k);
  }
  if (live_lines.empty()) live_lines.push_back(0);
}

// The line an edit's three address bytes name: with the top bit clear, any line
// of the file; with it set, a line near one the island sets itself (an islander,
// a building, a counter of the island in use), where play reads what it holds.
size_t edited_line(const uint8_t* a) {
  const size_t lines = line_starts.size() - 1;
  if ((a[0] & 0x80) == 0) return (static_cast<size_t>(a[0]) << 16 | static_cast<size_t>(a[1]) << 8 | a[2]) % lines;
  const size_t live = live_lines[(static_cast<size_t>(a[0] & 0x7f) << 8 | a[1]) % live_lines.size()];
  const long near = static_cast<long>(live) + static_cast<int8_t>(a[2]);
  return static_cast<size_t>(std::clamp(near, 0L, static_cast<long>(lines) - 1));
}

// The base island with lines replaced: each edit is three bytes of line address
// (edited_line), one of length and that many bytes of new text.
std::string edited(const uint8_t* data, size_t size) {
  std::map<size_t, std::string> edits;
  size_t i = 0;
  while (i + 4 <= size) {
    const size_t at = edited_line(data + i);
    const size_t n = data[i + 3];
    i += 4;
    const size_t take = std::min(n, size - i);
    std::string text(reinterpret_cast<const char*>(data + i), take);
    if (!text.empty() && text.back() != '\r') text += '\r';
    edits[at] = std::move(text);
    i += take;
  }
  std::string out;
  out.reserve(base.size() + size + edits.size());
  size_t from = 0;
  for (const auto& [at, text] : edits) {
    out.append(base, from, line_starts[at] - from);
    out += text;
    out += '\n';
    from = line_starts[at + 1];
  }
  out.append(base, from, std::string::npos);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  start_fuzz_game();
  fresh_fuzz_state();
  cleared = island_file_text();
  read_base_island();
  // The base island as it stands (edit mode, no edits), and with a line the island
  // sets replaced by a large value the reader takes for many fields.
  std::vector<std::string> seeds{std::string(1, '\1')};
  const char* const large[] = {"100000", "1000000", "1000000000"};
  for (size_t k = 0; k < std::size(large); ++k) {
    const std::string value = large[k];
    std::string seed = "\1";
    seed += static_cast<char>(0x80 | k);
    seed += static_cast<char>(k * 37);
    seed += '\0';
    seed += static_cast<char>(value.size());
    seeds.push_back(seed + value);
  }
  add_fuzz_seeds(argc, argv, seeds, fuzz_limit_words());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text =
      (data[0] & 1) ? edited(data + 1, size - 1) : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  fresh_fuzz_state();
  if (!load_fuzz_island(text)) {
    if (island_file_text() != cleared) {
      std::string why;
      read_island_text(text, &why);
      fuzz_fail("a refused island file changed the world (" + why + ")");
    }
    return 0;
  }
  play_fuzz_day();
  save_and_read_back_island();
  return 0;
}
