// dat2/my.dat as any lines: the reader keeps the values it read before a bad
// line; what it keeps writes a profile that reads back whole and the same. A
// profile read whole is then played with: the window takes its settings, the
// Books show a page (storing its rate) and Back sums the pages, a day of real
// frames at x8 runs on a real saved island; then the island and the profile are
// saved and read back.
#include <iterator>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/core/menu_ids.h"
#include "game/events/achievements.h"
#include "game/events/challenges.h"
#include "game/shell/form.h"
#include "game/shell/profile.h"
#include "game/shell/screen.h"
#include "game/ui/ui.h"
#include "tests/fuzz_readers/fuzz_input.h"
#include "tests/fuzz_readers/fuzz_play.h"

namespace {

// The Books pages by their entries' captions, in the order the Books list them.
const char* const book_pages[] = {"Food book",     "Product book", "Field book",           "House book",
                                  "Center book",   "Factory book", "Public building book", "Event building book",
                                  "Treasure book", "Ruin book"};

void check_profile_reads_back(const char* when) {
  const std::vector<std::string> kept = profile_to_lines();
  if (static_cast<int>(kept.size()) != kProfileLines)
    fuzz_fail(std::string(when) + ": the profile writes " + std::to_string(kept.size()) + " lines");
  std::string damage;
  if (!profile_from_lines(kept, &damage)) fuzz_fail(std::string(when) + ": the profile written is refused: " + damage);
  if (profile_to_lines() != kept) fuzz_fail(std::string(when) + ": the profile written reads back as another profile");
}

// The start-up's steps after it has read the profile.
void take_profile() {
  init_job_data();
  init_challenge_table();
  init_achieve_table();
  init_ruin_table();
  set_screen_mode();
}

// From the title: BOOKS, one page shown (its rate stored), Back (the pages summed).
void visit_books(int page) {
  my.game_state = 0;
  scene = 0;
  open_menu(menu_id::books);
  settle_menu();
  if (!click_menu_entry(book_pages[page])) fuzz_fail(std::string("the Books show no \"") + book_pages[page] + "\"");
  settle_menu();
  if (menu_no != menu_id::books_page) fuzz_fail(std::string("\"") + book_pages[page] + "\" opened no page");
  if (!click_menu_entry(">Back")) fuzz_fail("the Books page shows no Back");
  settle_menu();
  if (menu_no != menu_id::books) fuzz_fail("Back on a Books page did not return to the Books");
}

void play_with_profile(int page) {
  take_profile();
  visit_books(page);
  if (!load_fuzz_island(regression_island())) fuzz_fail("the regression island is refused");
  play_fuzz_day();
  save_and_read_back_island();
  check_profile_reads_back("after play");
}

// The profile of a first run, and one after the Books and a day on the island.
std::vector<std::string> seeds() {
  auto joined = [] {
    std::string text;
    for (const std::string& l : profile_to_lines()) text += l + "\r\n";
    return text;
  };
  fresh_fuzz_state();
  std::vector<std::string> out{joined()};
  for (int page = 0; page < static_cast<int>(std::size(book_pages)); ++page) {
    take_profile();
    visit_books(page);
  }
  if (!load_fuzz_island(regression_island())) fuzz_fail("the regression island is refused");
  play_fuzz_day();
  out.push_back(joined());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  start_fuzz_game();
  add_fuzz_seeds(argc, argv, seeds(), fuzz_limit_words());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fresh_fuzz_state();
  static_cast<tmy_profile&>(my) = tmy_profile{};
  const std::vector<std::string> lines = fuzz_lines(data, size);
  const bool whole = profile_from_lines(lines);
  check_profile_reads_back("as read");
  if (whole) play_with_profile(static_cast<int>(size % std::size(book_pages)));
  return 0;
}
