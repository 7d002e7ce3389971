// The building fill: base rows first, then the island's rules in a fixed order.
#include <array>
#include <string>
#include <utility>

#include "game/catalogues/base_rows.h"
#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/core/text.h"

namespace {

using TextPair = std::pair<std::string, std::string>;

// What one fill works on: the table being written and both language texts of
// every kind, picked only at the end.
struct Fill {
  decltype(build_table)& t;
  std::array<TextPair, build_table.last + 1> text;
  tbuild& operator[](int k) { return t[k]; }
  void describe(int k, std::string en, std::string jp) {
    if (k >= 0 && k <= build_table.last) text[k] = {std::move(en), std::move(jp)};
  }
};

// The island facts of the fill in progress (the rules are plain functions).
IslandFacts facts;

int crop() { return my.special_crop; }
int population() { return facts.population; }
bool creative() { return creative_mode != 0; }
bool books_open() { return facts.books_open; }
int built(int k) { return my.build_count[k]; }
int cleared(int challenge) {
  return challenge >= 0 && challenge < int(my.challenge_clears.size()) ? my.challenge_clears[challenge] : 0;
}

void set_input(tbuild& b, int slot, int item, int num) {
  b.use_item[slot] = item;
  b.use_num[slot] = num;
}

// --- island-state values -------------------------------------------------

struct CropNames {
  const char* plural;
  const char* storage;
  const char* jp;
};
constexpr std::array<CropNames, 4> kCropNames{{
    {"", "", ""},
    {"tomatoes", "tomato", "トマト"},
    {"grapes", "grape", "葡萄"},
    {"potetos", "poteto", "じゃが芋"},
}};
constexpr std::array<int, 4> kCropField{0, 8, 10, 11};

void crop_field_text(Fill& f, int c, bool herb) {
  const auto& n = kCropNames[c];
  const std::string en = std::string("Grow ") + n.plural + (herb ? ". We use herb as material." : ". We use Fertilizer.") +
                         " You need a " + n.storage + " storage to store harvested " + n.plural;
  const std::string jp = std::string(n.jp) + "を栽培する。" + (herb ? "山菜を材料に使う。" : "肥料を使う。") + "収穫した" +
                         n.jp + "の保管には" + n.jp + "倉庫が必要";
  f.describe(kCropField[c], en, jp);
}

// The island's own crop grows on herbs; the two others need fertilizer.
void crop_fields(Fill& f) {
  const int c = crop();
  if (c < 1 || c > 3) return;
  const int prev = c == 1 ? 3 : c - 1;
  const int next = c == 3 ? 1 : c + 1;
  tbuild& own = f[kCropField[c]];
  set_input(own, 0, 3, 2);
  own.need_build = 120;
  crop_field_text(f, c, true);
  tbuild& before = f[kCropField[prev]];
  set_input(before, 0, 23, 1);
  before.need_build = 180;
  crop_field_text(f, prev, false);
  tbuild& after = f[kCropField[next]];
  set_input(after, 0, 23, 2);
  after.need_build = 180;
  crop_field_text(f, next, false);
}

void sheep_feed(Fill& f) {
  static constexpr std::array<int, 4> feed{0, 16, 24, 25};
  const int c = crop();
  if (c < 1 || c > 3) return;
  set_input(f[14], 0, feed[c], 3);
  const std::string en = c == 1 ? "tomato" : c == 2 ? "grape" : "poteto";
  f.describe(14, "Use " + en + " as feed,grow sheep and get wools",
             std::string(kCropNames[c].jp) + "を餌として、羊を育て、羊毛を得る");
}

void strawberry_feed(Fill& f) {
  static constexpr std::array<int, 4> feed{0, 16, 24, 25};
  const int c = crop();
  if (c >= 1 && c <= 3) set_input(f[22], 1, feed[c], 2);
}

void farm_work_by_animal(Fill& f) {
  f[12].make_work = my.friendly_animal == 0 ? 3 : 5;
  f[21].make_work = my.friendly_animal == 1 ? 5 : 8;
}

void prerequisites_by_year(Fill& f) {
  if (my.year >= 20) f[16].need_build = 0;
  if (my.year >= 50) f[250].need_fire = 0;
}

void centre_texts_by_play_level(Fill& f) {
  if (my.play_level >= 3) return;
  f.describe(111,
             "The trees in the area are automatically picked up and transported to WOOD STORAGE AREA. Not only trees "
             "but also many can be collected from broken trees",
             "範囲内の木を自動で伐採し、木材置き場へ運ぶ。木だけでなく、倒木からもたくさん集められる");
  f.describe(112,
             "The stones in the area are automatically picked up and transported to STONE STORAGE AREA. Not only rocks "
             "but also many can be collected from broken stones",
             "範囲内の岩を自動で採石し、石材置き場へ運ぶ。岩だけでなく、割れた石からもたくさん集められる");
}

void grade_ups_after_gear_factory(Fill& f) {
  if (built(191) < 1) return;
  static constexpr std::array<std::pair<int, int>, 7> to{
      {{100, 145}, {101, 146}, {102, 147}, {110, 148}, {111, 149}, {120, 131}, {130, 133}}};
  for (auto [from, ex] : to) f[from].upgrade_to = ex;
}

void balloon_modifier(Fill& f) {
  if (my.mod_balloon < 1) return;
  tbuild& b = f[140];
  b.need_build = 0;
  b.sozai[2] = b.sozai_num[2] = 0;
  b.price = 10;
}

void challenge_prices(Fill& f) {
  if (my.challenge == 5)
    for (int k : {4, 70, 113, 180, 190}) f[k].need_build = f[k].price = 0;
  if (my.challenge == 2 || my.challenge == 5) f[129].need_build = f[129].price = 0;
  if (my.challenge == 7)
    for (int k : {154, 179}) f[k].price = 0;
}

void capacities_from_cleared_challenges(Fill& f) {
  if (cleared(1) >= 1)
    for (int k : {50, 51, 90, 91}) f[k].capacity *= 2;
  if (cleared(2) >= 1) f[70].capacity *= 2;
  if (cleared(12) >= 1)
    for (int k : {60, 67, 68}) f[k].capacity += 10;
  if (cleared(5) >= 1)
    for (int k : {62, 64}) f[k].capacity += 10;
  if (cleared(9) >= 1) f[253].radius += 3;
}

// Kinds 271, 295 and 297 take the crop of the island. Crop 3 has no value of
// its own; it follows the cycle (Wine/Vodka, Grape/Poteto) so that these
// monuments can still take offerings there: RedBeer and Tomato, the same as
// before any crop is chosen.
void offering_items(Fill& f) {
  switch (crop()) {
    case 1:
      f[271].offer_item = 26;
      f[295].offer_item = f[297].offer_item = 24;
      break;
    case 2:
      f[271].offer_item = 27;
      f[295].offer_item = f[297].offer_item = 25;
      break;
    case 0:
    case 3:
      f[271].offer_item = 22;
      f[295].offer_item = f[297].offer_item = 16;
      break;
    default:
      break;
  }
  f[284].offer_item = my.friendly_animal != 0 ? 21 : 14;
  if (my.event_state[39] >= 1) {
    f[286].offer_item = 4;
    f[286].capacity = 20;
    f[290].offer_item = 3;
    f[290].capacity = 20;
    f[291].offer_item = 15;
    f[291].capacity = 10;
  }
}

void radius_by_offering_level(Fill& f) {
  for (int k : {269, 271, 283, 286, 290, 292, 294, 307}) f[k].radius += get_build_level(k);
}

void challenge_reward_suffix(Fill& f) {
  for (int k : {304, 305, 306}) {
    auto& [en, jp] = f.text[k];
    if (my.challenge != 0) {
      en += " [This is need for claer challenge]";
      jp += " 【チャレンジクリアに必要】";
    } else {
      en += "Rewards for \"Time Limit Island\"";
      jp += "\"タイムリミット島\"クリア報酬";
    }
  }
}

// The island name goes into kind 291's names; numbers into the texts that quote them.
void compose_texts(Fill& f) {
  tbuild& statue = f[291];
  statue.name = statue.base_name = fill_in(statue.name, "island", my.island_name);
  statue.name_jp = statue.base_name_jp = fill_in(statue.name_jp, "island", my.island_name);
  for (int k = 1; k <= build_table.last; ++k) {
    auto& [en, jp] = f.text[k];
    if (en.find('{') == std::string::npos && jp.find('{') == std::string::npos) continue;
    const tbuild& b = f[k];
    for (auto* s : {&en, &jp}) {
      *s = fill_in(*s, "radius", std::to_string(b.radius));
      *s = fill_in(*s, "grow_time", std::to_string(b.grow_time));
      *s = fill_in(*s, "capacity", std::to_string(b.capacity));
      *s = fill_in(*s, "island", my.island_name);
    }
  }
}

// --- hiding --------------------------------------------------------------

struct HideRule {
  int kind;
  bool (*hidden)();
  bool even_in_books;  // hidden also while the Books screen is open
};

bool crop_field_hidden(int field_crop) {
  // A field is hidden when its crop follows the island's own crop.
  const int c = crop();
  const int following = c == 3 ? 1 : c + 1;
  return c >= 1 && c <= 3 && field_crop == following && population() < 100 && !creative();
}
bool animal_hidden(int friendly, int year, int pop) {
  return my.friendly_animal != friendly && !(my.year >= year && population() >= pop);
}
bool challenge_reward_hidden(int culture) {
  return (cleared(8) < 1 || my.culture_level < culture) && my.challenge != 8 && !creative();
}

const HideRule kHideRules[] = {
    {8, [] { return crop_field_hidden(1); }, false},
    {10, [] { return crop_field_hidden(2); }, false},
    {11, [] { return crop_field_hidden(3); }, false},
    {12, [] { return animal_hidden(0, 90, 120); }, false},
    {13, [] { return animal_hidden(0, 120, 150); }, false},
    {20, [] { return animal_hidden(1, 90, 120); }, false},
    {21, [] { return animal_hidden(1, 120, 150); }, false},
    {14,
     [] {
       return (crop() == 1 && built(61) == 0) || (crop() == 2 && built(63) == 0) || (crop() == 3 && built(64) == 0);
     },
     false},
    {19, [] { return my.culture_level < 1; }, false},
    {22, [] { return built(180) < 1; }, false},
    {202, [] { return built(8) < 1 && built(9) < 1 && built(10) < 1 && built(11) < 1; }, false},
    {203, [] { return built(8) < 1 && built(9) < 1 && built(10) < 1 && built(11) < 1; }, false},
    {33, [] { return built(116) < 1; }, false},
    {36, [] { return my.culture_level < 5; }, false},
    {37, [] { return cleared(10) < 1 && !creative(); }, false},
    {38, [] { return built(30) < 5 && !creative(); }, false},
    {39, [] { return built(38) < 4 && !creative(); }, false},
    {40, [] { return cleared(13) < 1 && !creative(); }, false},
    {41, [] { return built(39) < 3 && !creative(); }, false},
    {42, [] { return built(39) < 3 && !creative(); }, false},
    {65, [] { return built(12) == 0 && built(20) == 0; }, false},
    {66, [] { return built(13) == 0 && built(21) == 0; }, false},
    {81, [] { return my.culture_level < 2; }, false},
    {82, [] { return built(23) < 1 && built(24) < 1; }, false},
    {117, [] { return built(5) == 0; }, false},
    {118, [] { return my.culture_level < 5; }, false},
    {123, [] { return my.culture_level < 3; }, false},
    {140, [] { return (my.culture_level < 2 && my.mod_balloon == 0) || my.challenge == 10; }, false},
    {155, [] { return my.culture_level < 2; }, false},
    {160,
     [] {
       return built(61) < 1 || my.culture_level < 1 || ((crop() == 2 || crop() == 3) && built(161) < 1);
     },
     false},
    {161,
     [] {
       return built(63) < 1 || my.culture_level < 1 || ((crop() == 3 || crop() == 1) && built(162) < 1);
     },
     false},
    {162,
     [] {
       return built(64) < 1 || my.culture_level < 1 || ((crop() == 1 || crop() == 2) && built(160) < 1);
     },
     false},
    {168, [] { return facts.stored_item42 < 1 && !creative(); }, false},
    {172, [] { return built(252) < 1; }, false},
    {173, [] { return built(114) < 1; }, false},
    {180, [] { return built(70) < 1 && my.challenge != 5; }, false},
    {186, [] { return (built(60) < 1 || my.item_made[89] < 50) && !creative(); }, false},
    {188, [] { return built(67) < 1 || built(71) < 1 || built(64) < 1; }, false},
    {191, [] { return my.culture_level < 4; }, false},
    {249, [] { return my.culture_level < 3; }, false},
    {254, [] { return my.culture_level < 2; }, false},
    {255, [] { return built(5) == 0 || my.culture_level < 3; }, false},
    {256, [] { return my.culture_level < 4; }, false},
    {257, [] { return my.culture_level < 4; }, false},
    {259, [] { return my.challenge == 10; }, true},
    {288, [] { return my.challenge != 0 && facts.challenge_start_culture >= 1; }, true},
    {303, [] { return cleared(9) < 1; }, false},
    {304, [] { return challenge_reward_hidden(4); }, false},
    {305, [] { return challenge_reward_hidden(3); }, false},
    {306, [] { return challenge_reward_hidden(2); }, false},
    {307, [] { return cleared(6) < 1; }, false},
};

void hide_kinds(Fill& f) {
  for (const auto& rule : kHideRules) {
    if (books_open() && !rule.even_in_books) continue;
    if (rule.hidden()) {
      f[rule.kind].name.clear();
      f[rule.kind].name_jp.clear();
    }
  }
}

// --- island counters the challenges write -----------------------------------

void challenge10_counts(Fill&) {
  if (my.challenge != 10) return;
  my.build_count[259] = 1;
  if (!books_open()) my.build_count[140] = 1;
}

// Challenge 13 allows only one-cell homes: the larger ones count as built and
// whatever waited for them waits for their own prerequisite.
void small_house_pass(Fill& f) {
  if (my.challenge != 13) return;
  for (int i = 0; i <= build_table.last; ++i) {
    tbuild& home = f[i];
    if (home.name.empty() || home.is_house != 1 || (home.xw < 2 && home.yw < 2)) continue;
    home.no_menu = 1;
    my.build_count[i] = 1;
    for (int j = 0; j <= build_table.last; ++j)
      if (f[j].need_build == i) f[j].need_build = home.need_build;
  }
}

using Rule = void (*)(Fill&);
constexpr Rule kRules[] = {
    crop_fields,
    sheep_feed,
    strawberry_feed,
    farm_work_by_animal,
    prerequisites_by_year,
    centre_texts_by_play_level,
    grade_ups_after_gear_factory,
    balloon_modifier,
    challenge_prices,
    capacities_from_cleared_challenges,
    offering_items,
    radius_by_offering_level,
    challenge_reward_suffix,
    compose_texts,
    hide_kinds,
    challenge10_counts,
    small_house_pass,
};

}  // namespace

void fill_build_table(const IslandFacts& island) {
  facts = island;
  Fill f{build_table, {}};
  for (int k = 0; k <= build_table.last; ++k) {
    const int listed = build_table[k].listed;  // the menu builder's mark survives a fill
    build_table[k] = tbuild{};
    build_table[k].listed = listed;
  }
  for (const BuildRow& row : build_rows()) {
    const int listed = build_table[row.id].listed;
    build_table[row.id] = make_build_record(row);
    build_table[row.id].listed = listed;
  }
  for (const BuildText& t : build_texts()) f.describe(t.id, t.en, t.jp);
  for (Rule rule : kRules) rule(f);
  for (int k = 0; k <= build_table.last; ++k) {
    const auto& [en, jp] = f.text[k];
    build_table[k].desc = pick_lang(en, jp);
  }
}
