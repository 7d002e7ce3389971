// The new island: its settings (size, race, play level), the preview of the
// generated island and Game Start, which founds it.
#include <array>

#include "game/core/globals.h"
#include "game/core/messages.h"
#include "game/core/text.h"
#include "game/core/my.h"
#include "game/core/sound.h"
#include "game/core/title_picture.h"
#include "game/events/achievements.h"
#include "game/map/chip_attr.h"
#include "game/map/generator.h"
#include "game/map/island_file.h"
#include "game/map/island_list.h"
#include "game/sim/islanders/man.h"
#include "game/sim/things/ruins.h"
#include "game/sim/work/tools.h"
#include "game/ui/panels/hints.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/menu_blocks.h"
#include "game/ui/menus/new_island.h"
#include "game/ui/menus/title_menus.h"
#include "game/map/world_view.h"
#include "platform/random.h"

namespace {
// The English and Japanese text of one label; pick_menu_lang chooses which one to show.
struct name_pair {
  const char* en;
  const char* ja;
};

// Island sizes -3..2 (my.island_size + 3).
constexpr std::array<name_pair, 6> size_names = {{{"VERY VERY SMALL", "とてもとても小さい"},
                                                  {"VERY SMALL", "とても小さい"},
                                                  {"SMALL", "小さい"},
                                                  {"NORMAL", "普通"},
                                                  {"BIG", "大きい"},
                                                  {"VERY BIG", "とても大きい"}}};
// Indexed by my.race, 0..2; the race menu's commands are these indexes plus one.
constexpr std::array<name_pair, 3> race_names = {{{"ASIAN", "アジア人"}, {"EUROPIAN", "ヨーロッパ人"}, {"AFRICAN", "アフリカ人"}}};

constexpr int smallest_size = -3;
constexpr int largest_size = 2;

// Sets only the menu, command and size, on an entry the builder has already cleared; captions and
// flags are left to the caller.
tmenu& entry(int k, int menu, int cmd, int w, int h) {
  tmenu& e = menu_table[k];
  e.menu_id = menu;
  e.cmd = cmd;
  e.w = w;
  e.h = h;
  return e;
}

// is_back makes place_menu_entry record this as the menu's Back entry.
tmenu& back_entry(int k, int menu, int w) {
  tmenu& e = entry(k, menu, menu_cmd::back, w, 20);
  set_menu_caption(k, ">Back", ">戻る");
  e.is_back = 1;
  return e;
}

// Marks the entries of first..last whose command is `cmd` with the check icon.
void check_entry(int first, int last, int cmd) {
  // Every entry in the range loses its icon first, so any icon set earlier in the range is
  // dropped. Command 0 and Back are never checked.
  for (int k = first; k <= last; ++k) {
    tmenu& e = menu_table[k];
    e.icon.clear();
    if (cmd != 0 && cmd != menu_cmd::back && e.cmd == cmd && !e.caption.empty()) e.icon = "check.bmp";
  }
}

// Island size commands 1..6 and the sizes they choose.
constexpr std::array<int, 7> size_of_cmd = {0, -2, -1, 0, 1, 2, -3};
// The inverse of size_of_cmd: size -3 gives command 6 and size 0 gives 3. A size with no command
// gives 0, which check_entry never marks.
int cmd_of_size(int size) {
  for (int c = 1; c < static_cast<int>(size_of_cmd.size()); ++c)
    if (size_of_cmd[c] == size) return c;
  return 0;
}

// The challenge whose clearing offers the smallest island.
constexpr int tiny_island_challenge = 14;

// Founding: where the first islanders and buildings stand.
constexpr int start_cell_x = 100;
constexpr int start_cell_y = 60;
constexpr int start_age = 16;
constexpr int start_age_spread = 10;
constexpr int small_house = 30;
constexpr int herb_storage = 50;
constexpr int mushroom_storage = 51;
constexpr int map_centre_x = 1600;
constexpr int map_centre_y = 960;
}  // namespace

std::string island_size_name(int size) {
  // Size -3 maps to index 0 (VERY VERY SMALL) and size 2 to index 5 (VERY BIG).
  if (size < smallest_size || size > largest_size) return "";
  const name_pair& n = size_names[size - smallest_size];
  return pick_menu_lang(n.en, n.ja);
}

// found_island adds this many islanders; any level outside 1..8 falls to the default of one.
int starting_islanders(int level) {
  switch (level) {
    case 1:
    case 2:
    case 3:
      return 9;
    case 4:
      return 15;
    case 5:
      return 12;
    case 6:
      return 8;
    case 7:
      return 6;
    case 8:
      return 4;
    default:
      return 1;
  }
}

void build_new_island_menu() {
  // This menu owns entries 100..109, and 105..108 stay blank after the clear.
  constexpr int first = 100, heading = 100, size = 101, race = 102, level = 103, done = 104, back = 109;
  clear_menu_entries(first, back);
  tmenu& h = entry(heading, menu_id::new_island, 0, 170, 17);
  set_menu_caption(heading, my.island_name + " Island", my.island_name + " 島");
  h.head = 1;
  entry(size, menu_id::new_island, 1, 170, 35);
  set_menu_caption(size, "Island size : " + island_size_name(my.island_size),
                   "島の大きさ : " + island_size_name(my.island_size));
  // A race outside 0..2 is shown as the first race; my.race itself is left unchanged.
  const int r = my.race >= 0 && my.race <= 2 ? my.race : 0;
  entry(race, menu_id::new_island, 2, 170, 35);
  // The English caption always uses the English race name, while the Japanese caption goes through
  // pick_menu_lang.
  set_menu_caption(race, std::string("Race : ") + race_names[r].en,
                   std::string("人種 : ") + pick_menu_lang(race_names[r].en, race_names[r].ja));
  const bool level_known = my.play_level >= 1 && my.play_level <= 8;
  // A level outside 1..8 is shown with an empty name.
  const std::string level_name = level_known ? level_names[my.play_level] : "";
  entry(level, menu_id::new_island, 3, 170, 30);
  set_menu_caption(level, "Difficulty : " + level_name, "難易度 : " + level_name);
  // Command 5 is Done; no entry carries command 4.
  entry(done, menu_id::new_island, 5, 170, 30).icon = "icon_cry.bmp";
  set_menu_caption(done, "Done", "決定");
  // Not a Back entry: a right click does nothing here.
  entry(back, menu_id::new_island, menu_cmd::back, 170, 20);
  set_menu_caption(back, ">Back", ">戻る");
}

void on_new_island_menu(int k) {
  switch (menu_table[k].cmd) {
    case 1:
      open_menu(menu_id::island_size);
      return;
    case 2:
      open_menu(menu_id::island_race);
      return;
    case 3:
      open_menu(menu_id::play_level);
      return;
    case 5:
      // Done generates the island and shows it in game state 1 as a preview. The island is founded
      // only later, from Game Start.
      play_se("chat_click.wav");
      close_menu();
      make_island();
      my.game_state = 1;
      open_menu(menu_id::island_preview);
      return;
    case menu_cmd::back:
      close_menu();
      // Back returns to game state 0 and redraws the title picture before reopening the title
      // menu.
      my.game_state = 0;
      load_title_image("title0.jpg");
      book_redraw = 1;
      open_menu(menu_id::title);
      return;
    default:
      return;
  }
}

void build_play_level_menu() {
  constexpr int first = 1440, heading = 1440, back = 1449;
  struct level_row {
    const char* help;
    const char* help_ja;
    const char* locked;
    const char* locked_ja;
    int unlock;  // my.level_unlocked needed, 0 always open
  };
  static const level_row rows[] = {
      {"If you want a simpler progression than EASY.(Start with 9 people.)",
       "EASYよりさらに簡単に進めたい方に。(9人から始まります。)", "", "", 0},
      {"If you want a simple progression. (Grass,herbs,mushrooms tend to remain in winter, and the people's life is "
       "long. Start with 9 people.)",
       "簡単に進めたい方に。(冬でも草・薬草・キノコが残りやすく、人々の寿命も長めです。9人から始まります。)", "", "",
       0},
      {"Recommended (There are 6 houses and a mushroom and sanna warehouse from the beginning. Start with 9 people.)",
       "おすすめ (最初から家が6軒とキノコ・薬草の倉庫があります。9人から始まります。)", "", "", 0},
      {"If you want a crunchy play.(There are four houses from the beginning.Start with 15 people.)",
       "歯ごたえのあるプレイをしたい方に。(最初から家が4軒あります。15人から始まります。)", "", "", 0},
      {"Many of the grasses wither in winter, people's life is short, and basic values of food and environment are "
       "low. first people are 12. No first building. ",
       "冬には多くの草が枯れ、人々の寿命は短く、食べ物と環境の基本値も低めです。最初の人数は12人。最初の建物はありません。",
       "", "", 0},
      {"A further island of people desperate to survive is waiting for you.",
       "生き延びようと必死な人々の、さらに厳しい島が待っています。",
       "[LOCKed yet] This mode will unlock by achievning a population of 100 in VERY HARD",
       "[未解放] VERY HARD で人口100人を達成すると解放されます", 1},
      {"Trajectory of marginal survival, to the extent that it is stoic.", "ストイックなまでの、ぎりぎりの生存の軌跡。",
       "[LOCKed yet] This mode will unlock by achievning a population of 150 in MANIAC",
       "[未解放] MANIAC で人口150人を達成すると解放されます", 2},
      {"The ultimate island, here it is,", "究極の島、ここにあり。",
       "[LOCKed yet] This mode will unlock by achievning a population of 200 in STOIC",
       "[未解放] STOIC で人口200人を達成すると解放されます", 3},
  };
  clear_menu_entries(first, back);
  tmenu& h = entry(heading, menu_id::play_level, 0, 150, 17);
  set_menu_caption(heading, "Choose Play Level", "難易度を選んでください");
  h.head = 1;
  // The entry for level L is heading+L (1441..1448), and its command is L, which check_entry
  // compares with my.play_level.
  for (int level = 1; level <= 8; ++level) {
    const level_row& row = rows[level - 1];
    const int k = heading + level;
    // ULTRA stays out of sight until two extra levels are open.
    if (level == 8 && my.level_unlocked < 2) continue;
    tmenu& e = entry(k, menu_id::play_level, level, 150, 30);
    // The level name is used for both languages.
    e.caption = level_names[level];
    e.caption_en = e.caption;
    // Example with level_unlocked 1: level 6 (needs 1) is open, level 7 (needs 2) gets state 1 and
    // its lock text, and level 8 is left out entirely.
    const bool locked = row.unlock >= 1 && my.level_unlocked < row.unlock;
    e.state = locked ? 1 : 0;
    e.help = locked ? pick_lang(row.locked, row.locked_ja) : pick_lang(row.help, row.help_ja);
  }
  back_entry(back, menu_id::play_level, 150);
  // Alignment and colour are set on every entry of the block, blank ones included.
  for (int k = first; k <= back; ++k) {
    menu_table[k].align = 1;
    menu_table[k].color = 0;
  }
  check_entry(first, back, my.play_level);
}

void on_play_level_menu(int k) {
  const tmenu& e = menu_table[k];
  // Accepts commands 1..9, although the entries carry 1..8; the message line uses the level
  // caption for both languages.
  if (e.cmd >= 1 && e.cmd <= 9) {
    play_se("key3.wav");
    my.play_level = e.cmd;
    const std::string line = "Play Level = " + e.caption;
    add_message(line, line);
    open_menu(menu_id::new_island);
  } else if (e.cmd == menu_cmd::back) {
    open_menu(menu_id::new_island);
  }
}

void build_island_size_menu() {
  constexpr int first = 2720, heading = 2720, back = 2729;
  struct size_row {
    int k, cmd;
    const char* en;
    const char* ja;
    const char* help;
    const char* help_ja;
  };
  static const size_row rows[] = {
      {2721, 6, "Very very small", "とてもとても小さい", "Wow small!!!!!!!", "すごく小さい!!!!!!!"},
      {2722, 1, "Very small", "とても小さい",
       "It is necessary to be careful because a very small island has a high degree of difficulty",
       "とても小さい島は難易度が高いので注意が必要です"},
      {2723, 2, "Small", "小さい", "Smaller island have fewer resources than larger island",
       "小さい島は大きい島より資源が少なくなります"},
      {2724, 3, "Nomal", "普通", "It is a normal size. We recommend this size at first",
       "普通の大きさです。最初はこの大きさがおすすめです"},
      {2725, 4, "Big", "大きい",
       "It is a big island. Although rich in resources, the distance from the center to the sea will be longer",
       "大きな島です。資源は豊富ですが、中心から海までの距離が長くなります"},
      {2726, 5, "Very big", "とても大きい",
       "A very large island is full of resources, but it is difficult to develop in all ranges",
       "とても大きな島は資源に満ちていますが、すべてを開拓するのは大変です"},
  };
  clear_menu_entries(first, back);
  entry(heading, menu_id::island_size, 0, 150, 17).head = 1;
  set_menu_caption(heading, "Island size", "島の大きさ");
  for (const size_row& r : rows) {
    // Command 6 stays blank until the challenge is cleared. Because its entry is fixed at 2721, it
    // appears first in the list once shown.
    if (r.cmd == 6 && my.challenge_clears[tiny_island_challenge] == 0) continue;
    tmenu& e = entry(r.k, menu_id::island_size, r.cmd, 150, 30);
    set_menu_caption(r.k, r.en, r.ja);
    e.help = pick_lang(r.help, r.help_ja);
  }
  back_entry(back, menu_id::island_size, 150);
  check_entry(first, back, cmd_of_size(my.island_size));
}

void on_island_size_menu(int k) {
  const int cmd = menu_table[k].cmd;
  if (cmd >= 1 && cmd <= 6) {
    play_se("key3.wav");
    // size_of_cmd turns a command into a size: command 1 gives -2, and command 6 gives -3.
    my.island_size = size_of_cmd[cmd];
  }
  if ((cmd >= 1 && cmd <= 6) || cmd == menu_cmd::back) open_menu(menu_id::new_island);
}

void build_island_race_menu() {
  constexpr int first = 2730, heading = 2730, back = 2739;
  clear_menu_entries(first, back);
  entry(heading, menu_id::island_race, 0, 150, 17).head = 1;
  set_menu_caption(heading, "Island race", "島の人種");
  static const name_pair captions[] = {{"Asian", "アジア人"}, {"Europian", "ヨーロッパ人"}, {"African", "アフリカ人"}};
  for (int r = 0; r < 3; ++r) {
    entry(heading + 1 + r, menu_id::island_race, r + 1, 150, 30);
    set_menu_caption(heading + 1 + r, captions[r].en, captions[r].ja);
  }
  back_entry(back, menu_id::island_race, 150);
  // Races 0..2 match commands 1..3.
  check_entry(first, back, my.race + 1);
}

void on_island_race_menu(int k) {
  const int cmd = menu_table[k].cmd;
  if (cmd >= 1 && cmd <= 3) {
    play_se("key3.wav");
    my.race = cmd - 1;
  }
  if ((cmd >= 1 && cmd <= 3) || cmd == menu_cmd::back) open_menu(menu_id::new_island);
}

void build_island_preview_menu() {
  constexpr int first = 2740, ok = 2740, reshape = 2741, back = 2749;
  clear_menu_entries(first, back);
  tmenu& e = entry(ok, menu_id::island_preview, 1, 150, 50);
  set_menu_caption(ok, "OK", "OK");
  e.icon = "icon_cry.bmp";
  entry(reshape, menu_id::island_preview, 2, 150, 30);
  set_menu_caption(reshape, "Change shape & product of island", "島の形と特産品を変える");
  back_entry(back, menu_id::island_preview, 150);
}

void on_island_preview_menu(int k) {
  switch (menu_table[k].cmd) {
    case 1:
      // The name is saved at OK and copied back in found_island, so the island is founded under
      // the name it had when OK was chosen.
      my.last_island = my.island_name;
      open_menu(menu_id::game_start);
      return;
    case 2:
      play_se("key3.wav");
      close_menu();
      // Reshape regenerates the island with the same settings and reopens the preview.
      make_island();
      open_menu(menu_id::island_preview);
      return;
    case menu_cmd::back:
      open_menu(menu_id::new_island);
      return;
    default:
      return;
  }
}

void build_game_start_menu() {
  constexpr int first = 1450, start = 1450, back = 1459;
  clear_menu_entries(first, back);
  tmenu& e = entry(start, menu_id::game_start, 1, 160, 80);
  // Set directly, so the caption is English in both languages.
  e.caption = "Game Start";
  e.caption_en = e.caption;
  e.icon = "icon_island.bmp";
  back_entry(back, menu_id::game_start, 160);
}

void found_island() {
  close_menu();
  clear_messages();
  // The chip data is loaded before ruins and treasures are placed.
  load_chip_dat();
  place_ruins();
  place_treasures();

  my.year = 0;
  my.season = 1;
  my.day = 1;
  my.hour = 5;

  const int level = my.play_level;
  // Levels 1..3 get a 3 by 2 block of six small houses on cells 100..102 by 60..61, plus herb
  // storage at 98,60 and mushroom storage at 98,61. Level 4 gets a 2 by 2 block of four houses,
  // and other levels get no buildings.
  if (level >= 1 && level <= 3) {
    for (int x = start_cell_x; x <= start_cell_x + 2; ++x)
      for (int y = start_cell_y; y <= start_cell_y + 1; ++y) place_finished_obj(small_house, x, y);
    place_finished_obj(herb_storage, start_cell_x - 2, start_cell_y);
    place_finished_obj(mushroom_storage, start_cell_x - 2, start_cell_y + 1);
  } else if (level == 4) {
    for (int x = start_cell_x; x <= start_cell_x + 1; ++x)
      for (int y = start_cell_y; y <= start_cell_y + 1; ++y) place_finished_obj(small_house, x, y);
  }
  const int people = starting_islanders(level);
  for (int i = 0; i < people; ++i) {
    // Every islander starts on the same cell with my.race, aged start_age plus
    // random(start_age_spread).
    const int age = start_age + random(start_age_spread);
    add_man(start_cell_x, start_cell_y, age, my.race);
  }

  // Counted once at founding, before the island is entered.
  my.achieve_at_start = count_achieved();
  my.island_name = my.last_island;
  add_message("Welcome " + my.island_name + " island!", "ようこそ " + my.island_name + " 島へ！");
  enter_island();
  // Saved once the island is in play (a preview is never saved), so the file
  // exists before anything can close the game.
  save_island(0);
  // The view moves to the map centre only after the first save.
  my.x = map_centre_x;
  my.y = map_centre_y;
  show_hint(hint_topic::welcome);
}

void on_game_start_menu(int k) {
  switch (menu_table[k].cmd) {
    case 1:
      found_island();
      return;
    case menu_cmd::back:
      open_menu(menu_id::island_preview);
      return;
    default:
      return;
  }
}
