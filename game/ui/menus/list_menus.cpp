// Lists built from other subsystems' tables: the achievement list (67) with the
// leaderboard link, the island challenges (99) and one challenge's page (100),
// the people list (69), and the creative island's item (65) and job (66) lists.
#include <cstdlib>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/core/globals.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/core/question.h"
#include "game/core/sound.h"
#include "game/core/text.h"
#include "game/events/achievements.h"
#include "game/events/challenges.h"
#include "game/core/hint_topics.h"
#include "game/events/requests.h"
#include "game/map/chip_attr.h"
#include "game/map/generator.h"
#include "game/map/island_file.h"
#include "game/map/island_list.h"
#include "game/catalogues/kinds.h"
#include "game/sim/islanders/man.h"
#include "game/sim/things/ruins.h"
#include "game/core/map_tools.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/menu_blocks.h"
#include "game/ui/panels/message_box.h"
#include "game/ui/menus/option_menus.h"
#include "game/ui/menus/title_menus.h"
#include "platform/process.h"
#include "platform/random.h"

// Reads the leaderboard address from an environment variable, giving an empty string when it is
// unset; the achievement list's RANKING entry opens it. The rest of the file builds and handles
// lists filled from other tables: achievements, challenges and one challenge's page, the people
// list, and the creative item and job lists. Each build clears its own slot range, adds entries
// with set_menu_entry or set_menu_heading, and ends with set_menu_back; each handler acts on the
// clicked entry's cmd and arg. Starting a challenge makes, peoples, saves and enters a new island
// and opens a message box with its rules; continuing one loads its file.
std::string leaderboard_url() {
  const char* s = std::getenv("WRENDLE_LEADERBOARD_URL");
  return s != nullptr ? s : "";
}

// Nothing opens unless the address is a web url. A set option_globals.open_page is used first,
// then open_url.
bool open_leaderboard() {
  const std::string url = leaderboard_url();
  if (!is_web_url(url)) return false;
  return option_globals.open_page != nullptr ? option_globals.open_page(url) : open_url(url);
}

// ---------------------------------------------------------------------------
// Achievement list
namespace {
// Id i goes to slot 199 + i: ids 1..298 fill 200..497, just below RANKING at 498.
constexpr int achieve_first = 200, ranking_entry = 498, achieve_back = 499;
// Achievement ids the list shows (entry 199 + id).
constexpr int achieve_listed_last = 298;

// Grey until earned; earned ones in light blue.
constexpr int state_not_earned = 5;
constexpr int state_earned = 6;
}  // namespace

void build_achievements_menu() {
  constexpr int id = menu_id::achievements;
  // The messages carry the figures of this moment.
  init_achieve_table();
  clear_menu_entries(achieve_first, achieve_back);
  for (int i = 1; i <= achieve_listed_last; ++i) {
    const tachieve& a = achieve_table[i];
    if (a.msg.empty()) continue;
    const bool earned = my.achieve_done[i] >= 1;
    const std::string caption = earned ? a.msg : "????";
    tmenu& e = set_menu_entry(199 + i, id, 1, 15, caption, caption);
    e.w = 200;
    e.arg = i;
    e.align = 1;
    e.font_size = 8;
    e.no_dim = 1;
    e.state = state_not_earned;
    if (earned) {
      e.state = state_earned;
      // An earned achievement with an empty key gets the medal icon; one with a key gets the title
      // icon.
      e.icon = a.key.empty() ? "toriaina_kunsyou5.bmp" : "icon_syougou3.bmp";
    }
  }
  tmenu& r = set_menu_entry(ranking_entry, id, menu_cmd::ranking, 20, "RANKING", "ランキング");
  r.icon = "grand_cap.bmp";
  r.w = 70;
  r.font_size = 9;
  r.color = 3;
  // The offset scales with the canvas: canvas_w 800 gives 640, and 1600 gives 720.
  r.fix_x = 800 - static_cast<int>(800.0 / canvas_w * 160);
  r.fix_y = 445;
  r.help = pick_lang("Opens the STEAM Leaderboards in a browser", "STEAMのランキングをブラウザで開きます");
  tmenu& b = set_menu_back(achieve_back, id);
  b.w = 70;
  b.fix_y = 445;
}

void on_achievements_menu(int k) {
  switch (menu_table[k].cmd) {
    case menu_cmd::ranking:
      clear_messages();
      add_message("Opens the STEAM Leaderboards in a browser", "STEAMのランキングをブラウザで開きます");
      play_se("1.wav");
      if (!open_leaderboard()) add_message("open error....", "ページを開けませんでした....");
      return;
    case menu_cmd::back:
      // The achievement list returns to the option menu only when it was opened from there, and
      // clears that flag.
      if (opened_from_option < 1) {
        open_menu(menu_id::title);
      } else {
        opened_from_option = 0;
        open_menu(menu_id::option);
      }
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------------------
// Challenges
namespace {
// A heading at 2880, challenges from 2881 up to 2978, and Back at 2979.
constexpr int challenge_first = 2880, challenge_back = 2979;
constexpr int challenge_listed_last = 98;
constexpr int difficulty_last = 10;

namespace challenge_state {
constexpr int started = 1;
constexpr int cleared = 2;
constexpr int failed = 3;
}  // namespace challenge_state

namespace challenge_cmd {
constexpr int continue_island = 1;
constexpr int new_challenge = 2;
}  // namespace challenge_cmd

// Challenge 14 is played on the smallest island.
constexpr int smallest_island_challenge = 14;
constexpr int challenge_island_size = -2;
constexpr int smallest_island_size = -3;
constexpr int challenge_play_level = 5;
// Where the first islanders stand and how old they are (16..25).
constexpr int start_cell_x = 100, start_cell_y = 60;
constexpr int start_people = 9;
constexpr int start_age = 16, start_age_spread = 10;
constexpr int races = 3;
// The camera while the island is made, and once it is entered.
constexpr int made_view_x = 1608, made_view_y = 968;
constexpr int entered_view_x = 1600, entered_view_y = 960;
constexpr int made_zoom = 4;
// Hint topics 0..90 count as shown on a challenge island, except the culture
// levels and the new play level, which must still come.
constexpr int hints_marked_last = 90;
constexpr int hints_still_to_come[] = {hint_topic::culture_lv2, hint_topic::culture_lv3,
                                       hint_topic::culture_lv4, hint_topic::level_maniac_unlocked,
                                       hint_topic::culture_lv5, hint_topic::culture_lv6};
// A challenge that starts at a higher culture has these requests accepted.
constexpr int start_culture_events[] = {1, 2, 3, 8, 19};

std::string challenge_icon(int i) { return my.challenge_clears[i] < 1 ? "suvival.bmp" : "suvival1.bmp"; }

// One star for each level from 0 to d: difficulty 0 gives one star, difficulty 2 gives three.
std::string difficulty_help(int d) {
  std::string en = "Difficulty : ", ja = "難易度 : ";
  for (int s = 0; s <= d; ++s) {
    en += "* ";
    ja += "☆";
  }
  return pick_lang(en, ja);
}

bool still_to_come(int topic) {
  for (int t : hints_still_to_come)
    if (t == topic) return true;
  return false;
}

// The challenge island is made, peopled, saved and entered, and its rules shown.
void start_new_challenge(int id) {
  const tchallenge& c = challenge_table[id];
  // A fresh world: a refused load before must not keep this island from saving.
  clear_world();
  close_menu();
  // The record is cleared and the state set to started before the island is made.
  my.challenge_record[id] = 0;
  my.challenge_state[id] = challenge_state::started;
  my.challenge_failed = 0;
  my.island_size = id == smallest_island_challenge ? smallest_island_size : challenge_island_size;
  my.zoom_target = made_zoom;
  my.x = made_view_x;
  my.y = made_view_y;
  my.island_name = c.name;
  my.ark = 0;
  my.play_level = challenge_play_level;

  make_island();
  my.game_state = 2;
  my.race = random(races);
  load_chip_dat();
  clear_messages();
  place_ruins();
  place_treasures();
  my.year = 0;
  my.season = 1;
  my.day = 1;
  my.hour = 5;

  // Nine islanders share the start cell and the race drawn above.
  for (int n = 0; n < start_people; ++n) {
    const int age = start_age + random(start_age_spread);
    add_man(start_cell_x, start_cell_y, age, my.race);
  }
  // The achievement count at the start is kept as a baseline.
  my.achieve_at_start = count_achieved();
  // Topics 0..90 are marked seen, except the six in hints_still_to_come.
  for (int t = 0; t <= hints_marked_last; ++t)
    if (!still_to_come(t)) my.hint_seen[t] = 1;

  // The island is saved before it is entered for the first time.
  save_island(0);
  add_message("Welcome " + c.name + "!", "ようこそ！ " + c.name + "へ！");
  enter_island();
  my.x = entered_view_x;
  my.y = entered_view_y;

  // The rules box shows after the island is entered, with no menu to return to.
  msgbox_state = 1;
  msgbox_id = msgbox_action::manual_page;
  dialog_return_menu = menu_id::none;
  msgbox_kind = msgbox_answer::ok;
  msgbox_title = c.name;
  msgbox_lines.clear();
  msgbox_lines.push_back(
      pick_lang("In this island,you try \"" + c.rule + "\".", "この島では、「" + c.rule + "」に挑戦します"));
  if (!c.goal.empty()) {
    msgbox_lines.push_back(c.goal);
  } else {
    const std::string n = std::to_string(c.target);
    msgbox_lines.push_back(pick_lang("When the population reaches" + n + ", the challenge is cleared.",
                                     "人口が" + n + "人に達すると、チャレンジクリアです。"));
  }
  msgbox_lines.emplace_back();
  msgbox_lines.push_back(c.desc);
  msgbox_lines.emplace_back();
  msgbox_lines.push_back(
      pick_lang("Please do your best to meet the challenge!", "チャレンジ達成を目指して、がんばってください！"));
  enter_island();

  // A start culture of 3, for example, sets culture level 2, counts one government office and
  // accepts the listed requests.
  if (c.start_culture >= 1) {
    my.culture_level = c.start_culture - 1;
    my.build_count[build_kind::government_office] = 1;
    for (int e : start_culture_events) my.event_state[e] = 1;
  }
}

void continue_challenge(int id) {
  close_menu();
  clear_messages();
  // The file is named from the id, for example "challenge7.dat_challenge" for id 7. On a failed
  // load the handler returns at once.
  if (!load_island_or_return("challenge" + std::to_string(id) + ".dat_challenge", menu_id::challenge_page)) return;
  // The load wrote the file name there.
  my.island_name = get_challenge_name(id);
  add_message(my.island_name + " is Movig....", my.island_name + " へ移動中....");
  enter_island();
}
}  // namespace

void build_challenges_menu() {
  constexpr int id = menu_id::challenges;
  clear_menu_entries(challenge_first, challenge_back);
  set_menu_heading(challenge_first, id, "Challenge", "チャレンジ");
  int k = challenge_first + 1;
  // Challenges are listed by difficulty 0..10, then by id. Difficulties outside that range are
  // never listed.
  for (int d = 0; d <= difficulty_last; ++d) {
    for (int i = 1; i <= challenge_listed_last && k < challenge_back; ++i) {
      const tchallenge& c = challenge_table[i];
      if (c.name.empty() || c.difficulty != d) continue;
      // The command is the challenge id, which on_challenges_menu takes as 1..98.
      tmenu& e = set_menu_entry(k++, id, i, 0, c.name, c.name);
      e.value = c.target;
      e.sub = c.rule;
      e.value_text = c.reward;
      e.help = difficulty_help(d);
    }
  }
  // The second pass only touches slots filled above.
  for (int k2 = challenge_first + 1; k2 < k; ++k2) {
    tmenu& e = menu_table[k2];
    const int i = e.cmd;
    e.align = 2;
    e.icon = challenge_icon(i);
    if (my.challenge_record[i] > 0)
      e.value_text += pick_lang("  (current: " + std::to_string(my.challenge_record[i]) + "people)",
                                "  (現在: " + std::to_string(my.challenge_record[i]) + "人)");
    // Colour 7 marks a challenge that has started and is neither cleared nor failed.
    if (my.challenge_state[i] == challenge_state::started) e.color = 7;
    if (my.challenge_state[i] == challenge_state::cleared) e.caption += " <Clear!>";
    if (my.challenge_state[i] == challenge_state::failed) e.caption += " <Failed>";
  }
  set_menu_back(challenge_back, id);
  const bool japanese = menu_captions_japanese();
  for (int k2 = challenge_first; k2 <= challenge_back; ++k2) {
    tmenu& e = menu_table[k2];
    // Width and the default height 26 go on every slot, empty ones too.
    e.w = japanese ? 400 : 450;
    if (e.h == 0) e.h = 26;
  }
}

void on_challenges_menu(int k) {
  const int cmd = menu_table[k].cmd;
  if (cmd >= 1 && cmd <= challenge_listed_last) {
    my.challenge = cmd;
    open_menu(menu_id::challenge_page);
  } else if (cmd == menu_cmd::back) {
    clear_messages();
    my.challenge = 0;
    open_menu(menu_id::title);
  }
}

void build_challenge_page_menu() {
  constexpr int first = 2980, heading = 2980, cont = 2981, fresh = 2982, back = 2984;
  constexpr int id = menu_id::challenge_page;
  const int i = my.challenge;
  clear_menu_entries(first, back);
  const std::string name = get_challenge_name(i);
  set_menu_heading(heading, id, name, name).icon = challenge_icon(i);
  const int record = my.challenge_record[i];
  // Continue appears when there is a record or any non-zero state.
  if (record >= 1 || my.challenge_state[i] != 0) {
    tmenu& e = set_menu_entry(cont, id, challenge_cmd::continue_island, 50, "Continu", "つづきから");
    if (record > 0)
      e.sub =
          pick_lang(" (current:" + std::to_string(record) + " people)", " (現在:" + std::to_string(record) + " 人)");
  }
  set_menu_entry(fresh, id, challenge_cmd::new_challenge, 50, "New challenge", "新しく挑戦する");
  set_menu_back(back, id);
  for (int k = first; k <= back; ++k) {
    menu_table[k].w = 180;
    if (menu_table[k].h == 0) menu_table[k].h = 30;
  }
}

void on_challenge_page_menu(int k) {
  const int id = my.challenge;
  switch (menu_table[k].cmd) {
    case challenge_cmd::continue_island:
      continue_challenge(id);
      return;
    case challenge_cmd::new_challenge:
      // A new challenge starts only after the player answers yes.
      if (ask_yes_no("", pick_lang("The old challenge data will be deleted, is that okay?",
                                   "前のチャレンジのデータは消えてしまいますが、よろしいですか？")))
        start_new_challenge(id);
      return;
    case menu_cmd::back:
      my.challenge = 0;
      clear_messages();
      open_menu(menu_id::challenges);
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------------------
// People list
namespace {
constexpr int people_first = 1, people_back = 1000;
constexpr int job_listed_last = 99;
}  // namespace

void build_people_menu() {
  constexpr int id = menu_id::people;
  clear_menu_entries(people_first, people_back);
  // Higher jobs first, the unemployed last; slot order within a job.
  std::vector<std::vector<int>> by_job(job_listed_last + 1);
  for (int m = 1; m <= man.last; ++m) {
    const tman& p = man[m];
    // Islanders without a name, or with a job outside 0..99, are left out.
    if (!p.name.empty() && p.job >= 0 && p.job <= job_listed_last) by_job[p.job].push_back(m);
  }
  int k = people_first;
  for (int j = job_listed_last; j >= 0; --j) {
    for (int m : by_job[j]) {
      // The list stops adding at slot 999. The break only leaves the inner loop, so later jobs add
      // nothing more.
      if (k >= people_back) break;
      const tman& p = man[m];
      const std::string name = pick_lang(p.name, p.name_j);
      // Every person has command 1, and the slot number rides in arg.
      tmenu& e = set_menu_entry(k++, id, 1, 15, name, name);
      e.w = 200;
      e.arg = m;
      e.align = 2;
      e.font_size = 8;
      e.no_dim = 1;
    }
  }
  tmenu& b = set_menu_back(people_back, id);
  b.w = 50;
  b.fix_y = 430;
}

void on_people_menu(int k) {
  const tmenu& e = menu_table[k];
  if (e.cmd == 1) {
    // An islander who is away is refused with a sound and not selected.
    if (man[e.arg].away < 1)
      sel_man = e.arg;
    else
      play_se("no.wav");
  } else if (e.cmd == menu_cmd::back) {
    sel_man = -1;
    // The list spreads over the ranges of other menus: nothing of it may stay.
    clear_menu_entries(0, menu_entry_last - 1);
    if (my.ui_icon_style == 1) {
      close_menu();
      option_open = 0;
    } else {
      open_menu(menu_id::option);
    }
  }
}

// ---------------------------------------------------------------------------
// Creative lists
namespace {
constexpr int items_first = 2100, items_back = 2199;
constexpr int jobs_first = 2200, jobs_back = 2299;
constexpr int creative_items_last = 99;
constexpr int creative_jobs_shown = 27;

// Counts every named slot with this job, without checking whether the islander is dead or away.
int count_with_job(int job) {
  int n = 0;
  for (int m = 1; m <= man.last; ++m)
    if (!man[m].name.empty() && man[m].job == job) n += 1;
  return n;
}

// Back of both lists: no item to put, the main menu again.
void leave_creative_list() {
  // The tool is disarmed and the item kind cleared before the main menu opens.
  tool_active = 0;
  tool_mode = map_tool::apply_kind;
  create_item_kind = 0;
  open_menu(menu_id::main_menu);
}
}  // namespace

void build_creative_items_menu() {
  constexpr int id = menu_id::creative_items;
  clear_menu_entries(items_first, items_back);
  int k = items_first;
  // Items 1..99 with names fill slots from 2100, stopping before Back at 2199.
  for (int i = 1; i <= creative_items_last && k < items_back; ++i) {
    const titem& t = item_table[i];
    if (t.name.empty()) continue;
    tmenu& e = set_menu_entry(k++, id, 1, 15, t.name, t.name_jp);
    e.w = 100;
    e.align = 1;
    e.arg = i;
    e.icon = t.pic;
    e.font_size = 9;
  }
  set_menu_back(items_back, id).w = 100;
}

void on_creative_items_menu(int k) {
  const tmenu& e = menu_table[k];
  if (e.cmd == 1) {
    tool_active = 1;
    tool_mode = map_tool::put_item;
    // The clicked item kind becomes the kind the put_item tool places.
    create_item_kind = e.arg;
    close_menu();
    add_message("Where do you product item?", "どこにアイテムを置きますか？");
  } else if (e.cmd == menu_cmd::back) {
    leave_creative_list();
  }
}

void build_creative_jobs_menu() {
  constexpr int id = menu_id::creative_jobs;
  clear_menu_entries(jobs_first, jobs_back);
  int k = jobs_first;
  // At most 27 named jobs are listed, in slots 2200..2226.
  for (int j = 1; j <= job_table.last && k < jobs_first + creative_jobs_shown; ++j) {
    const tjob& job = job_table[j];
    if (job.name.empty()) continue;
    // The head count is added after a space, in both languages.
    const std::string n = " " + std::to_string(count_with_job(j));
    tmenu& e = set_menu_entry(k++, id, 1, 15, job.name + n, job.name_jp + n);
    e.w = 100;
    e.align = 1;
    e.arg = j;
    e.font_size = 8;
  }
  set_menu_back(jobs_back, id).w = 100;
}

void on_creative_jobs_menu(int k) {
  const tmenu& e = menu_table[k];
  if (e.cmd == 1) {
    const std::string name = get_job_name(e.arg);
    // The count is taken again at click time, so it can differ from the caption.
    const std::string n = std::to_string(count_with_job(e.arg));
    add_message("JOB: " + name + " > " + n + " people,Currently", "職業: " + name + " > 今は " + n + " 人");
  } else if (e.cmd == menu_cmd::back) {
    leave_creative_list();
  }
}
