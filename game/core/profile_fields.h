#pragma once
// Profile fields of the player record, saved in dat2/my.dat (profile.cpp keeps the
// line order of that file).
#include <array>
#include <string>

// The largest count the profile reader takes (and, negated, the smallest signed
// one): the counters play adds to stop here, so the profile always reads back.
constexpr int profile_count_max = 1'000'000'000;

struct tmy_profile {
  std::string last_island;  // island file to continue
  int player_id = 0;        // 0..899999, drawn on the first save
  int player_rand1 = 0;
  int player_rand2 = 0;
  int screen_mode = 0;  // 0..4
  int lang = 0;         // 1 = Japanese
  int se_volume = 0;    // master volume of sound effects, 1/100 dB, 0 or less
  int island_started = 0;
  std::array<int, 300> achieve_done{};
  int achieve_any = 0;
  int bgm_off = 0;
  int bgm_low = 0;  // 0 = the "_big" music files
  int level_unlocked = 0;
  int log_long = 0;
  int fire_off = 0;
  int illness_off = 0;
  int hurricane_off = 0;
  int log_auto_employ_dead = 0;
  int settings_version = 0;  // 2 once the first-start screen mode was chosen
  int log_font_thin = 0;
  int log_font_size = 0;
  int best_population = 0;
  int rail_fix_done = 0;
  int ui_icon_style = 0;
  int left_clicks = 0;
  int right_clicks = 0;
  int minimap_jump = 0;
  int center_auto_quit = 0;  // 0 = automatic quitting on
  int menu_english = 0;
  std::array<int, 101> challenge_clears{};
  std::array<int, 101> challenge_record{};
  std::array<int, 101> challenge_state{};  // 0 never, 1 started, 2 cleared, 3 failed
  int info_seen = 0;
  std::array<int, 1000> item_book{};
  std::array<int, 1000> build_book{};
  std::array<int, 11> book_rate{};
  std::array<int, 11> book_rate_shown{};
  int book_total = 0;
  int book_total_shown = 0;
  std::array<int, 101> ruin_book{};

  // Not saved: frames counted in the last full second.
  int fps = 0;
};
