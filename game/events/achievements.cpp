/*
 * Rebuilds the achievement rows from live counters and awards them one at a time. check_achieves
 * refills achieve_table through init_achieve_table on every call, so values, texts and keys follow
 * the current state and language. It then earns the lowest-numbered defined row whose condition
 * holds and which my.achieve_done still marks unearned. Awarding sets the banner globals that
 * draw_achieve_banner reads to slide the message in from the right edge and back out. While a
 * banner is up, check_achieves returns at once, so banners never overlap.
 */
#include "game/events/achievements.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/fonts.h"
#include "game/core/gametime.h"
#include "game/core/globals.h"
#include "game/core/images.h"
#include "game/core/my.h"
#include "game/core/sound.h"
#include "game/core/surfaces.h"
#include "game/core/text.h"
#include "game/events/challenges.h"
#include "game/events/launcher.h"
#include "game/events/requests.h"
#include "game/core/resets.h"
#include "game/map/island_list.h"
#include "game/world/census.h"
#include "game/sim/islanders/man.h"
#include "game/core/ui_scale.h"
#include "platform/canvas.h"
#include "platform/clock.h"

// Rows are addressed by achievement id. check_achieves skips any row whose msg is empty, so the
// gaps between the numbered series stay inert.
Table<tachieve, 1000> achieve_table;
constinit AchieveBanner achieve_banner_state;

namespace {
// The window starts with the table empty until it fills it, and no banner up.
void reset_achievements() {
  achieve_table.reset_all();
  achieve_banner_state = AchieveBanner{};
}
// Runs during static initialisation and ties the reset to the game scope; the bool exists only so
// that the call is made.
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, reset_achievements);
}  // namespace

// Index 0 is blank, so a play level from 1 to 8 indexes its own name; level_series uses the same
// level both for the text and for the check.
const std::array<const char*, 9> level_names = {"",     "VERY EASY", "EASY",  "NOMAL", "HARD",
                                                "VERY HARD", "MANIAC", "STOIC", "ULTRA"};

namespace {
using Texts = std::pair<std::string, std::string>;  // English, Japanese

std::string num(int n) { return std::to_string(n); }

// A row past the end of my.achieve_done can never be earned, and check_achieves ends its scan at
// the first such id instead of skipping it.
bool has_earned_flag(int id) { return id >= 0 && id < static_cast<int>(my.achieve_done.size()); }

// Writes every field of the row, so repeated refills leave nothing stale. pre_value is the current
// play level and pre_need is 1, so the row counts on any level from 1 up. The key is cleared here
// and set again at the end of init_achieve_table.
void row(int id, int value, int target, const Texts& text) {
  tachieve& a = achieve_table[id];
  a.msg = pick_lang(text.first, text.second);
  a.value = value;
  a.target = target;
  a.pre_value = my.play_level;
  a.pre_need = 1;
  a.grade = 1;
  a.key.clear();
}

// Rows first, first + 1, ... with one target each; text(id, target) words them.
template <class Text>
void series(int first, std::initializer_list<int> targets, int value, Text text) {
  // Every row in a series shares the same counted value and only the target differs. For example,
  // series(1, {50, 100, ..., 600}, pop, ...) writes ids 1..8 with targets 50..600, so a population
  // of 250 meets rows 1 to 4.
  int id = first;
  for (int t : targets) {
    row(id, value, t, text(id, t));
    ++id;
  }
}

int population() { return adults + children; }

Texts population_text(int n) { return {"Achieved a population of " + num(n), "人口" + num(n) + "人を達成"}; }

// Population rows that count only on islands of one play level.
void level_series(int first, std::initializer_list<int> targets, int level, int grade) {
  // The name is copied into a local so the wording lambda can capture it by reference for the
  // length of the series call.
  const std::string name = level_names[level];
  series(first, targets, population(), [&](int, int n) {
    return Texts{"Achieved a population of " + num(n) + " in " + name, name + "で人口" + num(n) + "人を達成"};
  });
  // After series has written plain rows, this loop restricts them to one level. pre_need becomes
  // the level, and pre_value equals it only while that level is being played, 0 otherwise. For
  // example, level_series(9, {100}, 4, 2) makes row 9 need play level 4 and 100 people.
  for (int id = first; id < first + static_cast<int>(targets.size()); ++id) {
    tachieve& a = achieve_table[id];
    a.pre_need = level;
    a.pre_value = my.play_level == level ? level : 0;
    a.grade = grade;
  }
}

// Counts the entries 1..last of ruin_table whose found is at least 1; index 0 is not counted.
int ruins_found() {
  int n = 0;
  for (int i = 1; i <= ruin_table.last; ++i)
    if (ruin_table[i].found >= 1) ++n;
  return n;
}

int challenge_clears_of(int challenge) {
  // A challenge outside my.challenge_clears reads as zero clears, so its row cannot be met.
  if (challenge < 0 || challenge >= static_cast<int>(my.challenge_clears.size())) return 0;
  return my.challenge_clears[challenge];
}

struct ItemRow {
  int id;
  int kind;
};
// Every item row needs the same total, 10000 of my.item_made for its kind.
constexpr int kItemTarget = 10000;
// Ids are fixed per item and leave gaps, such as 182 and 185, that no item row fills.
constexpr ItemRow kProduction[] = {{180, item_kind::bread},     {181, item_kind::burger},   {183, item_kind::riceball},
                                   {184, item_kind::sushi},     {186, item_kind::popcorn},  {187, item_kind::nachos},
                                   {200, item_kind::grass_mat}, {201, item_kind::wool_coat}};
constexpr ItemRow kHarvest[] = {{220, item_kind::mushroom},     {221, item_kind::herb}, {230, item_kind::wheat},
                                {231, item_kind::rice},         {232, item_kind::corn}, {233, item_kind::carrot},
                                {234, item_kind::soylent_blue}, {235, item_kind::apple}};
constexpr ItemRow kPieces[] = {{240, item_kind::wood}, {241, item_kind::stone}, {242, item_kind::grass},
                               {243, item_kind::clay}, {244, item_kind::iron},  {245, item_kind::spirit_silver}};
constexpr ItemRow kMeat{190, item_kind::meat};
constexpr ItemRow kEgg{191, item_kind::egg};
constexpr ItemRow kFish{210, item_kind::fish};

// The wording takes the item name from get_item_name for the row's kind.
void item_row(const ItemRow& r, Texts (*text)(const std::string& item, int n)) {
  row(r.id, my.item_made[r.kind], kItemTarget, text(get_item_name(r.kind), kItemTarget));
}

// Challenge n maps to row 279 + n: challenge 1 is row 280 and challenge 14 is row 293.
constexpr int kFirstChallengeRow = 280;  // row of challenge 1; rows up to challenge 14
constexpr int kLastChallengeRow = 293;

struct KeyRow {
  int id;
  const char* key;
};
// The store keys, in id order: the line order of point.dat.
constexpr KeyRow kKeys[] = {
    {2, "people_100"},    {4, "people_200"},    {5, "people_300"}, {6, "people_400"}, {7, "people_500"},
    {8, "people_600"},    {11, "maniac100"},    {12, "stoic100"},  {13, "ultra100"},  {15, "island_100"},
    {16, "island_200"},   {17, "island_300"},   {19, "island_500"}, {115, "clv2"},    {116, "clv3"},
    {117, "clv4"},        {118, "clv5"},        {119, "clv6"},     {120, "clv7"},      {121, "clv8"},
    {250, "island_1000"}, {251, "island_2000"}, {280, "ch_01"},    {281, "ch_02"},     {284, "ch_05"},
    {285, "ch_06"},       {286, "ch_07"},       {287, "ch_08"},    {288, "ch_09"},     {289, "ch_10"},
    {290, "ch_11"},       {291, "ch_12"},       {292, "ch_13"},    {293, "ch_14"},
};

// Banner layout, in window pixels before scaling.
constexpr int kBannerShowSeconds = 12;
// Pixels taken off the visible width on each call once the show time is over.
constexpr int kBannerSlideOutStep = 10;
constexpr Color kBannerText = rgb(0, 204, 255);
constexpr Color kBannerFrame = rgb(102, 119, 136);
constexpr Color kBannerCaption = rgb(204, 153, 102);
}  // namespace

void init_achieve_table() {
  // Computed once and shared by every population row; ruins_found() below is handled the same way.
  const int pop = population();
  series(1, {50, 100, 150, 200, 300, 400, 500, 600}, pop, [](int, int n) { return population_text(n); });
  // Rows 9..13 each need 100 people on one of levels 4..8; row 10 is the one
  // achieve_id::people_100_very_hard names.
  level_series(9, {100}, 4, 2);
  level_series(10, {100}, 5, 3);
  level_series(11, {100}, 6, 4);
  level_series(12, {100}, 7, 5);
  level_series(13, {100}, 8, 5);

  // One wording serves both year series: ids 15..19 for 100..500 years and ids 250..251 for 1000
  // and 2000 years.
  auto years = [](int, int n) { return Texts{"Achieved " + num(n) + " years of pioneering", "開拓" + num(n) + "年を達成"}; };
  series(15, {100, 200, 300, 400, 500}, my.year, years);
  series(250, {1000, 2000}, my.year, years);
  series(20, {10}, island_files, [](int, int n) {
    return Texts{"Achieved " + num(n) + " island files", "島ファイル" + num(n) + "個を達成"};
  });
  // Row 21, the first of this series, is the 150-people level-6 row that
  // achieve_id::people_150_maniac names.
  level_series(21, {150, 200, 300, 400, 500}, 6, 4);
  level_series(26, {200, 300, 400, 500}, 5, 3);

  // The first row of each of these counted series (ids 30, 40 and 50) uses a different English
  // wording from the later rows.
  series(30, {1, 10, 20, 50, 100, 200, 300, 500, 1000}, my.port_requests, [](int id, int n) {
    return Texts{"Achieved " + num(n) + (id == 30 ? " times request in port" : " request in port"),
                 "港の依頼を" + num(n) + "回達成"};
  });
  series(40, {1, 10, 20, 30, 50}, my.offering_clears, [](int id, int n) {
    return Texts{"Achieved " + num(n) + (id == 40 ? " times offering clear" : " request offering clear"),
                 "奉納のクリアを" + num(n) + "回達成"};
  });
  series(50, {1, 10, 50, 100, 200}, my.dock_reliefs, [](int id, int n) {
    return Texts{"Achieved " + num(n) + (id == 50 ? " times relief in dock" : " relief in dock"),
                 "ドックでの救援を" + num(n) + "回達成"};
  });
  series(60, {10, 50, 100}, my.hurricane_damage, [](int, int n) {
    return Texts{"Achieved Number of hurricane damage " + num(n), "ハリケーンの被害が" + num(n) + "件に到達"};
  });
  series(65, {10, 50, 100, 300}, my.immigrants, [](int, int n) {
    return Texts{"Achieved Number of immigrants at immigration bureau " + num(n),
                 "移民局で受け入れた移民が" + num(n) + "人に到達"};
  });

  // Deaths by cause: English tail, Japanese head.
  auto deaths = [](const char* en, const char* ja) {
    // The inner lambda captures the two pointers by value; they point to string literals, so they
    // stay valid after deaths returns.
    return [en, ja](int, int n) { return Texts{"Achieved " + num(n) + en, std::string(ja) + num(n) + "人に到達"}; };
  };
  series(100, {100, 500, 1000}, my.hunger_deaths, deaths(" people die from hunger", "餓死者が"));
  series(103, {100, 500, 1000}, my.accident_deaths, deaths(" people die by accident", "事故による死者が"));
  series(106, {100}, my.illness_deaths, deaths(" people die by ill", "病気による死者が"));
  series(107, {10, 50, 100}, my.fires, [](int, int n) {
    return Texts{"Achieved " + num(n) + " fires", "火事が" + num(n) + "件に到達"};
  });
  series(110, {1, 10}, my.meteor_deaths, deaths(" people die by crashed meteorite", "隕石の落下による死者が"));
  series(112, {1, 10}, my.bomb_deaths, deaths(" people die by bom", "爆発による死者が"));
  // Rows 115..121 have targets 1..7 of my.culture_level and show as Lv2..Lv8; their keys
  // clv2..clv8 are attached at the end.
  series(115, {1, 2, 3, 4, 5, 6, 7}, my.culture_level, [](int, int n) {
    // The level as the player sees it counts from 1.
    return Texts{"Achieved culture Lv" + num(n + 1), "文化レベル " + num(n + 1) + "達成"};
  });
  series(125, {1, 10}, my.quake_deaths, deaths(" people die by quake", "地震による死者が"));
  series(130, {100, 999}, my.ark, [](int, int n) { return Texts{"Achieved " + num(n) + " ark", "Ark " + num(n) + "を達成"}; });
  series(135, {10, 50, 100}, my.ufo_abductions, deaths(" people abducted by UFO", "UFOにさらわれた人が"));
  series(140, {5, 10, 20, 30, 40}, ruins_found(), [](int, int n) {
    return Texts{"Achieved ruins discovered is " + num(n), "発見した遺跡が" + num(n) + "個に到達"};
  });
  series(150, {5, 10, 20, 30, 40}, my.treasures_found, [](int, int n) {
    return Texts{"Achieved tresure chests discovered is " + num(n), "発見した宝箱が" + num(n) + "個に到達"};
  });
  series(160, {10, 50, 100, 500, 1000}, my.ark_converted, [](int, int n) {
    return Texts{"Achieved ark got by convert is " + num(n), "変換で得たArkが" + num(n) + "に到達"};
  });
  // Rows 170..174 count on level 7, and row 171 is the 200-people row that
  // achieve_id::people_200_stoic names.
  level_series(170, {100, 200, 300, 400, 500}, 7, 4);
  level_series(175, {100, 200, 300, 500}, 8, 4);

  for (const ItemRow& r : kProduction)
    item_row(r, [](const std::string& item, int n) {
      return Texts{item + " production reaches " + num(n) + " units", item + "の生産が" + num(n) + "個に到達"};
    });
  item_row(kMeat, [](const std::string&, int n) {
    return Texts{"Achieved " + num(n) + " pieces of meat from deer", "鹿から得た肉が" + num(n) + "個に到達"};
  });
  item_row(kEgg, [](const std::string& item, int n) {
    return Texts{"Achieved " + num(n) + " " + item + " from domestic animals",
                 "家畜から得た" + item + "が" + num(n) + "個に到達"};
  });
  item_row(kFish, [](const std::string& item, int n) {
    return Texts{"The number of " + item + " caught reached " + num(n), "捕った" + item + "の数が" + num(n) + "匹に到達"};
  });
  for (const ItemRow& r : kHarvest)
    item_row(r, [](const std::string& item, int n) {
      return Texts{item + " harvest reaches " + num(n), item + "の収穫が" + num(n) + "に到達"};
    });
  for (const ItemRow& r : kPieces)
    item_row(r, [](const std::string& item, int n) {
      return Texts{"Achieved " + num(n) + " pieces of " + item, item + "が" + num(n) + "個に到達"};
    });

  series(260, {100, 200, 500}, road_length, [](int, int n) {
    return Texts{"Achieved Road length " + num(n) + " squares", "道の長さが" + num(n) + "マスに到達"};
  });
  series(266, {50, 100, 300}, rail_length, [](int, int n) {
    return Texts{"Achieved Rail length " + num(n) + " squares", "線路の長さが" + num(n) + "マスに到達"};
  });
  series(270, {10000, 100000, 1000000, 10000000}, my.left_clicks, [](int, int n) {
    return Texts{"Achieved Mouse Left-Click " + num(n) + " times", "マウスの左クリックが" + num(n) + "回に到達"};
  });
  series(275, {10000, 100000, 1000000, 10000000}, my.right_clicks, [](int, int n) {
    return Texts{"Achieved Mouse Right-Click " + num(n) + " times", "マウスの右クリックが" + num(n) + "回に到達"};
  });
  // Each challenge row needs one clear of its challenge. The name is read from challenge_table, so
  // the texts carry names only after init_challenge_table has run.
  for (int id = kFirstChallengeRow; id <= kLastChallengeRow; ++id) {
    const int challenge = id - kFirstChallengeRow + 1;
    const std::string name = get_challenge_name(challenge);
    row(id, challenge_clears_of(challenge), 1,
        {"Cleared challenge \"" + name + "\"", "チャレンジ「" + name + "」をクリア"});
  }

  // Keys are attached last because row() clears the key of every row it writes; ids not listed in
  // kKeys keep an empty key.
  for (const KeyRow& k : kKeys) achieve_table[k.id].key = k.key;
}

void check_achieves() {
  // Returns while a hint, a message box, a pause, creative mode or a banner is active, so at most
  // one award shows at a time and none is given in creative mode.
  if (hint_open >= 1 || msgbox_state >= 1 || paused >= 1 || creative_mode >= 1 || achieve_banner >= 1) return;
  // Refilled on every call so that values, texts and language are current before the scan.
  init_achieve_table();
  int chosen = 0;
  // Scans in ascending order. The first defined, unearned row whose pre_value reaches pre_need and
  // whose value reaches target wins, so when several rows are met together the lower ids are
  // awarded first.
  for (int id = 1; id <= achieve_table.last && has_earned_flag(id); ++id) {
    const tachieve& a = achieve_table[id];
    if (a.msg.empty() || my.achieve_done[id] != 0) continue;
    if (a.pre_value >= a.pre_need && a.value >= a.target) {
      chosen = id;
      break;
    }
  }
  if (chosen <= 0) return;
  play_se("kuma.wav");
  // Marks the row earned so later scans pass over it. The banner then starts with no visible width
  // and takes its start time from now_days().
  my.achieve_done[chosen] = 1;
  my.achieve_any = 1;
  achieve_banner = chosen;
  achieve_banner_slide = 0;
  achieve_banner_time = now_days();
  launcher_dirty = 1;
}

// Each call moves the slide by one step, so the speed depends on how often it is called. The
// canvas keeps the font and pen set here; only brush.clear is reset at the end.
void draw_achieve_banner() {
  Canvas& c = surfaces.cg0.canvas();
  const std::string& msg = achieve_table[achieve_banner].msg;
  c.font = FontSpec{ui_font_face(), get_font_size(scale_ui_by_14(8)), true, kBannerText};
  // The box is the message width plus a 20-pixel margin and three text lines plus 4 high. It is
  // split into thirds: the caption and cup sit on the first third and the message on the second.
  const int w = c.text_width(msg) + scale_ui_by_2(20);
  const int th = c.text_height(msg);
  const int h = 3 * th + scale_ui_by_2(4);

  if (get_game_sec_since(achieve_banner_time) < kBannerShowSeconds) {
    // Eases in by covering a tenth of the remaining width plus 1 on each call, capped at w. For
    // example, with w = 200 the slide goes 0, 21, 39, 56, and so on up to 200.
    achieve_banner_slide = std::min(w, achieve_banner_slide + (w - achieve_banner_slide) / 10 + 1);
  } else {
    // After 12 game seconds it slides out 10 pixels per call; at 0 or below the banner ends and
    // nothing is drawn.
    achieve_banner_slide -= kBannerSlideOutStep;
    if (achieve_banner_slide <= 0) {
      achieve_banner = 0;
      return;
    }
  }

  // Only the rightmost slide pixels are on screen. The rectangle reaches window_w + w, so its
  // right-hand rounded corners stay off screen.
  const int left = window_w - achieve_banner_slide;
  const int top = window_h - scale_ui_by_2(100);
  c.pen = Pen{kBannerFrame, 2, true};
  // The fill is the frame colour shifted by -50.
  c.brush = Brush{shift_color(kBannerFrame, -50), false};
  c.round_rect(left, top, window_w + w, top + h, 10, 10);

  const Bitmap& cup = get_image("fish_rank_cup.bmp", 1);
  c.draw(left + scale_ui_by_2(5) - 1, top + h / 3 - scale_ui_by_2(1) - 1 - cup.height() / 2, cup);

  c.brush.clear = true;
  // With brush.clear set, the message is drawn centred on the second third of the box.
  c.text_out(left + scale_ui_by_2(10), top + scale_ui_by_2(1) + 2 * (h / 3) - th / 2, msg);

  const std::string caption = "Achievement";
  c.font = FontSpec{ui_font_face(), get_font_size(scale_ui_by_14(7)), false, kBannerCaption};
  c.text_out(left + scale_ui_by_2(6) + 16, top + h / 3 - c.text_height(caption) / 2, caption);
  // Resets brush.clear so that later drawing on this canvas does not inherit it.
  c.brush.clear = false;
}
