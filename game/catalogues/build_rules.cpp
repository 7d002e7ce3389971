// The building fill: base rows first, then the island's rules in a fixed order.
#include <array>
#include <string>
#include <utility>

#include "game/catalogues/base_rows.h"
#include "game/catalogues/kinds.h"
#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/core/text.h"

namespace {

using TextPair = std::pair<std::string, std::string>;

// What one fill works on: the table being written and both language texts of
// every kind, picked only at the end.
struct Fill {
  // Rules write building records straight into the shared table through operator[], so every
  // number they change lands in build_table at once; only the texts are held back here until the
  // fill ends.
  decltype(build_table)& t;
  // One English and Japanese pair per kind, indexed 0..last. fill_build_table turns each pair into
  // desc with pick_lang only after every rule has run, so later rules such as
  // challenge_reward_suffix and compose_texts can still edit both languages.
  std::array<TextPair, build_table.last + 1> text;
  tbuild& operator[](int k) { return t[k]; }
  void describe(int k, std::string en, std::string jp) {
    // A kind outside 0..last is dropped silently, so a text row or rule naming an unknown kind
    // writes nothing.
    if (k >= 0 && k <= build_table.last) text[k] = {std::move(en), std::move(jp)};
  }
};

// The island facts of the fill in progress (the rules are plain functions).
IslandFacts facts;

// The crop number. The rules below act only for 1..3, the rows of kCropNames and kCropField;
// offering_items also has a branch for 0.
int crop() { return my.special_crop; }
// Read from the copy that fill_build_table stores in facts, so this is only meaningful during a
// fill.
int population() { return facts.population; }
bool creative() { return creative_mode != 0; }
bool books_open() { return facts.books_open; }
int built(int k) { return my.build_count[k]; }
// A challenge number outside challenge_clears counts as zero clears, so rules can ask about any
// challenge without checking the size first.
int cleared(int challenge) {
  return challenge >= 0 && challenge < int(my.challenge_clears.size()) ? my.challenge_clears[challenge] : 0;
}

// Writes one input slot; slot must be below 4, the size of use_item and use_num, and this is not
// checked.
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
// Indexed by crop number; row 0 fills index 0 so that 1..3 line up, and the rules read only 1..3.
constexpr std::array<CropNames, 4> kCropNames{{
    {"", "", ""},
    {"tomatoes", "tomato", "トマト"},
    {"grapes", "grape", "葡萄"},
    {"potetos", "poteto", "じゃが芋"},
}};
// Field kind for each crop number, with index 0 unused.
constexpr std::array<int, 4> kCropField{0, build_kind::tomato_field, build_kind::grape_field, build_kind::potato_field};

// Builds both languages from the crop's row; herb picks the herb wording, otherwise fertilizer.
// For example, c 2 with herb false gives "Grow grapes. We use Fertilizer. You need a grape storage
// to store harvested grapes".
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
  // With no crop in 1..3, the three fields keep their base rows and texts.
  if (c < 1 || c > 3) return;
  // Neighbours in the cycle 1→2→3→1: for c 1, prev is 3 and next is 2; for c 3, prev is 2 and next
  // is 1.
  const int prev = c == 1 ? 3 : c - 1;
  const int next = c == 3 ? 1 : c + 1;
  // The island's own crop uses 2 herbs per cell and waits for a Plant Tree Center.
  tbuild& own = f[kCropField[c]];
  set_input(own, 0, item_kind::herb, 2);
  own.need_build = build_kind::plant_tree_center;
  crop_field_text(f, c, true);
  // The crop before it in the cycle takes 1 fertilizer and the one after takes 2; both wait for
  // the fertilizer plant.
  tbuild& before = f[kCropField[prev]];
  set_input(before, 0, item_kind::fertilizer, 1);
  before.need_build = build_kind::fertilizer_plant;
  crop_field_text(f, prev, false);
  tbuild& after = f[kCropField[next]];
  set_input(after, 0, item_kind::fertilizer, 2);
  after.need_build = build_kind::fertilizer_plant;
  crop_field_text(f, next, false);
}

void sheep_feed(Fill& f) {
  // Feed item for each crop number, with index 0 unused.
  static constexpr std::array<int, 4> feed{0, item_kind::tomato, item_kind::grape, item_kind::potato};
  const int c = crop();
  if (c < 1 || c > 3) return;
  // Input slot 0 becomes 3 units of the island's crop, replacing whatever the base row had there.
  set_input(f[build_kind::sheep_farm], 0, feed[c], 3);
  const std::string en = c == 1 ? "tomato" : c == 2 ? "grape" : "poteto";
  f.describe(build_kind::sheep_farm, "Use " + en + " as feed,grow sheep and get wools",
             std::string(kCropNames[c].jp) + "を餌として、羊を育て、羊毛を得る");
}

void strawberry_feed(Fill& f) {
  static constexpr std::array<int, 4> feed{0, item_kind::tomato, item_kind::grape, item_kind::potato};
  const int c = crop();
  // Slot 1 is written, so the base row's slot 0 input stays; without a crop the farm keeps its
  // base inputs.
  if (c >= 1 && c <= 3) set_input(f[build_kind::strawberry_field], 1, feed[c], 2);
}

void farm_work_by_animal(Fill& f) {
  // The farm of the island's friendly animal needs fewer work steps: the chicken farm takes 3
  // instead of 5 when it is 0, and the cow farm takes 5 instead of 8 when it is 1.
  f[build_kind::chicken_farm].make_work = my.friendly_animal == 0 ? 3 : 5;
  f[build_kind::cow_farm].make_work = my.friendly_animal == 1 ? 5 : 8;
}

void prerequisites_by_year(Fill& f) {
  // A zero condition means none: from year 20 the road needs no earlier building, and from year 50
  // the well no longer waits for fires.
  if (my.year >= 20) f[build_kind::road].need_build = 0;
  if (my.year >= 50) f[build_kind::well].need_fire = 0;
}

void centre_texts_by_play_level(Fill& f) {
  // Play level 3 and above keep the base texts; below it, these two centres describe gathering
  // from broken trees and stones as well.
  if (my.play_level >= 3) return;
  f.describe(build_kind::lumber_jack_center,
             "The trees in the area are automatically picked up and transported to WOOD STORAGE AREA. Not only trees "
             "but also many can be collected from broken trees",
             "範囲内の木を自動で伐採し、木材置き場へ運ぶ。木だけでなく、倒木からもたくさん集められる");
  f.describe(build_kind::mason_center,
             "The stones in the area are automatically picked up and transported to STONE STORAGE AREA. Not only rocks "
             "but also many can be collected from broken stones",
             "範囲内の岩を自動で採石し、石材置き場へ運ぶ。岩だけでなく、割れた石からもたくさん集められる");
}

void grade_ups_after_gear_factory(Fill& f) {
  // Until a gear factory has been built, no centre names a grade-up target.
  if (built(build_kind::gear_factory) < 1) return;
  static constexpr std::array<std::pair<int, int>, 7> to{{
      {build_kind::carry_center, build_kind::carry_center_ex},
      {build_kind::herb_pickers_center, build_kind::herb_pickers_center_ex},
      {build_kind::mushroom_hunt_center, build_kind::mushroom_hunt_center_ex},
      {build_kind::grass_cut_center, build_kind::grass_cut_center_ex},
      {build_kind::lumber_jack_center, build_kind::lumber_jack_center_ex},
      {build_kind::plant_tree_center, build_kind::plant_tree_center_ex},
      {build_kind::hunter_center, build_kind::hunter_center_ex},
  }};
  // Each base centre points at its EX kind.
  for (auto [from, ex] : to) f[from].upgrade_to = ex;
}

void balloon_modifier(Fill& f) {
  // Only with the balloon modifier: the site needs no earlier building, its third construction
  // material slot is emptied, and the unlock price becomes 10.
  if (my.mod_balloon < 1) return;
  tbuild& b = f[build_kind::balloon_site];
  b.need_build = 0;
  b.sozai[2] = b.sozai_num[2] = 0;
  b.price = 10;
}

void challenge_prices(Fill& f) {
  // The chained assignment sets both need_build and price to 0, so these kinds are free and have
  // no prerequisite in challenge 5.
  if (my.challenge == 5)
    for (int k : {build_kind::clay_storage_area, build_kind::fish_storage, build_kind::clay_miner_center,
                  build_kind::fertilizer_plant, build_kind::brickyard})
      f[k].need_build = f[k].price = 0;
  // The fisher centre is made free in both challenge 2 and challenge 5.
  if (my.challenge == 2 || my.challenge == 5)
    f[build_kind::fisher_center].need_build = f[build_kind::fisher_center].price = 0;
  if (my.challenge == 7)
    for (int k : {build_kind::recycling_fuel_factory, build_kind::soylent_food_factory}) f[k].price = 0;
}

// Runs before compose_texts so that texts quoting {capacity} or {radius} show the raised values.
// For example, a base herb storage capacity of 10 becomes 20 after challenge 1 is cleared.
void capacities_from_cleared_challenges(Fill& f) {
  if (cleared(1) >= 1)
    for (int k : {build_kind::herb_storage, build_kind::mushroom_storage, build_kind::herb_storage_ex,
                  build_kind::mushroom_storage_ex})
      f[k].capacity *= 2;
  if (cleared(2) >= 1) f[build_kind::fish_storage].capacity *= 2;
  if (cleared(12) >= 1)
    for (int k : {build_kind::wheat_storage, build_kind::rice_storage, build_kind::corn_storage}) f[k].capacity += 10;
  if (cleared(5) >= 1)
    for (int k : {build_kind::peanut_storage, build_kind::potato_storage}) f[k].capacity += 10;
  if (cleared(9) >= 1) f[build_kind::hospital].radius += 3;
}

// The Fire hydrant, the Odo fire protection and the Scarecrow take the crop of the island. Crop 3 has no value of
// its own; it follows the cycle (Wine/Vodka, Grape/Poteto) so that these
// monuments can still take offerings there: RedBeer and Tomato, the same as
// before any crop is chosen.
void offering_items(Fill& f) {
  // Any crop value other than 0..3 leaves the three offering items from the base rows.
  switch (crop()) {
    case 1:
      f[build_kind::fire_hydrant].offer_item = item_kind::wine;
      f[build_kind::odo_fire_protection].offer_item = f[build_kind::scarecrow].offer_item = item_kind::grape;
      break;
    case 2:
      f[build_kind::fire_hydrant].offer_item = item_kind::vodka;
      f[build_kind::odo_fire_protection].offer_item = f[build_kind::scarecrow].offer_item = item_kind::potato;
      break;
    case 0:
    case 3:
      f[build_kind::fire_hydrant].offer_item = item_kind::red_beer;
      f[build_kind::odo_fire_protection].offer_item = f[build_kind::scarecrow].offer_item = item_kind::tomato;
      break;
    default:
      break;
  }
  // The 50th monument takes milk when the friendly animal is non-zero, and egg otherwise.
  f[build_kind::monument_50th].offer_item = my.friendly_animal != 0 ? item_kind::milk : item_kind::egg;
  // Once event 39 has a state of 1 or more, three monuments get fixed offerings and capacities
  // that override their base rows.
  if (my.event_state[39] >= 1) {
    f[build_kind::birth_monument].offer_item = item_kind::mushroom;
    f[build_kind::birth_monument].capacity = 20;
    f[build_kind::grave].offer_item = item_kind::herb;
    f[build_kind::grave].capacity = 20;
    f[build_kind::island_god_statue].offer_item = item_kind::wool_coat;
    f[build_kind::island_god_statue].capacity = 10;
  }
}

void radius_by_offering_level(Fill& f) {
  // Adds each kind's 0..2 offering level to its radius. This runs after
  // capacities_from_cleared_challenges and before compose_texts, so {radius} quotes the sum.
  for (int k : {build_kind::fire_hydrant_2, build_kind::fire_hydrant, build_kind::inn, build_kind::birth_monument,
                build_kind::grave, build_kind::shrine, build_kind::jizo, build_kind::fire_hydrant_3})
    f[k].radius += get_build_level(k);
}

void challenge_reward_suffix(Fill& f) {
  for (int k : {build_kind::dimension_gate, build_kind::cube, build_kind::island_stone_temple}) {
    // The suffix is added to the held texts after the base texts are described; inside a challenge
    // it says the kind is needed, outside one it names the Time Limit Island reward.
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

// The island name goes into the island god statue's names; numbers into the texts that quote them.
void compose_texts(Fill& f) {
  tbuild& statue = f[build_kind::island_god_statue];
  // base_name is set as well, so the statue keeps its filled-in name after hide_kinds clears name.
  statue.name = statue.base_name = fill_in(statue.name, "island", my.island_name);
  statue.name_jp = statue.base_name_jp = fill_in(statue.name_jp, "island", my.island_name);
  // Kind 0 is never defined, so the loop starts at 1.
  for (int k = 1; k <= build_table.last; ++k) {
    auto& [en, jp] = f.text[k];
    // Texts with no '{' in either language are left as they are. The others take radius, grow_time
    // and capacity from the record as the earlier rules left it, plus the island name.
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
  // Called during each fill; true clears both names of the kind.
  bool (*hidden)();
  // Only the windmill and government office rules set this; every other rule is skipped while the
  // Books are open.
  bool even_in_books;  // hidden also while the Books screen is open
};

bool crop_field_hidden(int field_crop) {
  // A field is hidden when its crop follows the island's own crop.
  const int c = crop();
  const int following = c == 3 ? 1 : c + 1;
  // The field of the crop that follows the island's own crop is hidden while the population is
  // below 100, except in creative mode. For example, with crop 1 the grape field (2) is hidden;
  // with crop 3 the tomato field (1) is hidden.
  return c >= 1 && c <= 3 && field_crop == following && population() < 100 && !creative();
}
bool animal_hidden(int friendly, int year, int pop) {
  // The farm of the island's friendly animal always shows. Others appear once both the year and
  // the population reach the thresholds; for example, a chicken farm on an island whose friendly
  // animal is 1 appears from year 90 with 120 people.
  return my.friendly_animal != friendly && !(my.year >= year && population() >= pop);
}
bool challenge_reward_hidden(int culture) {
  // Hidden unless challenge 8 has been cleared and the culture level reaches the given value; it
  // is always shown while playing challenge 8 or in creative mode.
  return (cleared(8) < 1 || my.culture_level < culture) && my.challenge != 8 && !creative();
}

const HideRule kHideRules[] = {
    {build_kind::tomato_field, [] { return crop_field_hidden(1); }, false},
    {build_kind::grape_field, [] { return crop_field_hidden(2); }, false},
    {build_kind::potato_field, [] { return crop_field_hidden(3); }, false},
    {build_kind::chicken_farm, [] { return animal_hidden(0, 90, 120); }, false},
    {build_kind::goat_farm, [] { return animal_hidden(0, 120, 150); }, false},
    {build_kind::duck_farm, [] { return animal_hidden(1, 90, 120); }, false},
    {build_kind::cow_farm, [] { return animal_hidden(1, 120, 150); }, false},
    {build_kind::sheep_farm,
     [] {
       // Hidden until the storage for the island's crop exists; with no crop in 1..3 the sheep
       // farm is never hidden.
       return (crop() == 1 && built(build_kind::tomato_storage) == 0) ||
              (crop() == 2 && built(build_kind::grape_storage) == 0) ||
              (crop() == 3 && built(build_kind::potato_storage) == 0);
     },
     false},
    {build_kind::rail_road, [] { return my.culture_level < 1; }, false},
    {build_kind::strawberry_field, [] { return built(build_kind::fertilizer_plant) < 1; }, false},
    {build_kind::pumpkin_field,
     [] {
       // Visible once any one of the four fields has been built.
       return built(build_kind::tomato_field) < 1 && built(build_kind::peanuts_field) < 1 &&
              built(build_kind::grape_field) < 1 && built(build_kind::potato_field) < 1;
     },
     false},
    {build_kind::carrot_field,
     [] {
       return built(build_kind::tomato_field) < 1 && built(build_kind::peanuts_field) < 1 &&
              built(build_kind::grape_field) < 1 && built(build_kind::potato_field) < 1;
     },
     false},
    {build_kind::luxury_house, [] { return built(build_kind::clay_miner_center_ex) < 1; }, false},
    {build_kind::garden_house, [] { return my.culture_level < 5; }, false},
    {build_kind::muddy_house, [] { return cleared(10) < 1 && !creative(); }, false},
    {build_kind::pretty_house, [] { return built(build_kind::small_house) < 5 && !creative(); }, false},
    {build_kind::orange_roof_house, [] { return built(build_kind::pretty_house) < 4 && !creative(); }, false},
    {build_kind::cottage, [] { return cleared(13) < 1 && !creative(); }, false},
    {build_kind::flower_house, [] { return built(build_kind::orange_roof_house) < 3 && !creative(); }, false},
    {build_kind::blue_roof_house, [] { return built(build_kind::orange_roof_house) < 3 && !creative(); }, false},
    {build_kind::egg_storage, [] { return built(build_kind::chicken_farm) == 0 && built(build_kind::duck_farm) == 0; },
     false},
    {build_kind::milk_storage, [] { return built(build_kind::goat_farm) == 0 && built(build_kind::cow_farm) == 0; },
     false},
    {build_kind::precious_metal_storage, [] { return my.culture_level < 2; }, false},
    {build_kind::dairy_farm_storage,
     [] { return built(build_kind::lovely_chicken_farm) < 1 && built(build_kind::lovely_cow_farm) < 1; }, false},
    {build_kind::groundwater_drill_station, [] { return built(build_kind::iron_storage_area) == 0; }, false},
    {build_kind::spirit_mountain_mining_site, [] { return my.culture_level < 5; }, false},
    {build_kind::big_grass_cut_center, [] { return my.culture_level < 3; }, false},
    {build_kind::balloon_site, [] { return (my.culture_level < 2 && my.mod_balloon == 0) || my.challenge == 10; },
     false},
    {build_kind::big_firewood_factory, [] { return my.culture_level < 2; }, false},
    {build_kind::brewery,
     [] {
       // Each drink factory needs its own storage and culture level 1. On islands whose crop is
       // not its own, it also waits for another factory: the brewery after the wine factory, the
       // wine factory after the vodka factory, and the vodka factory after the brewery.
       return built(build_kind::tomato_storage) < 1 || my.culture_level < 1 ||
              ((crop() == 2 || crop() == 3) && built(build_kind::wine_factory) < 1);
     },
     false},
    {build_kind::wine_factory,
     [] {
       return built(build_kind::grape_storage) < 1 || my.culture_level < 1 ||
              ((crop() == 3 || crop() == 1) && built(build_kind::vodka_factory) < 1);
     },
     false},
    {build_kind::vodka_factory,
     [] {
       return built(build_kind::potato_storage) < 1 || my.culture_level < 1 ||
              ((crop() == 1 || crop() == 2) && built(build_kind::brewery) < 1);
     },
     false},
    {build_kind::fried_chicken_stand, [] { return facts.stored_item42 < 1 && !creative(); }, false},
    {build_kind::icecream_shop, [] { return built(build_kind::school) < 1; }, false},
    {build_kind::patisserie, [] { return built(build_kind::mining_site) < 1; }, false},
    {build_kind::fertilizer_plant, [] { return built(build_kind::fish_storage) < 1 && my.challenge != 5; }, false},
    {build_kind::apple_pie_shop,
     [] { return (built(build_kind::wheat_storage) < 1 || my.item_made[item_kind::apple] < 50) && !creative(); },
     false},
    {build_kind::curry_restaurant,
     [] {
       return built(build_kind::rice_storage) < 1 || built(build_kind::carrot_storage) < 1 ||
              built(build_kind::potato_storage) < 1;
     },
     false},
    {build_kind::gear_factory, [] { return my.culture_level < 4; }, false},
    {build_kind::fountain, [] { return my.culture_level < 3; }, false},
    {build_kind::observatory, [] { return my.culture_level < 2; }, false},
    {build_kind::port, [] { return built(build_kind::iron_storage_area) == 0 || my.culture_level < 3; }, false},
    {build_kind::seismic_station, [] { return my.culture_level < 4; }, false},
    {build_kind::big_park, [] { return my.culture_level < 4; }, false},
    {build_kind::windmill, [] { return my.challenge == 10; }, true},
    {build_kind::government_office, [] { return my.challenge != 0 && facts.challenge_start_culture >= 1; }, true},
    {build_kind::hot_spring_2, [] { return cleared(9) < 1; }, false},
    {build_kind::dimension_gate, [] { return challenge_reward_hidden(4); }, false},
    {build_kind::cube, [] { return challenge_reward_hidden(3); }, false},
    {build_kind::island_stone_temple, [] { return challenge_reward_hidden(2); }, false},
    {build_kind::fire_hydrant_3, [] { return cleared(6) < 1; }, false},
};

void hide_kinds(Fill& f) {
  for (const auto& rule : kHideRules) {
    // With the Books open, only rules marked even_in_books are tested, so the Books list nearly
    // every kind.
    if (books_open() && !rule.even_in_books) continue;
    if (rule.hidden()) {
      // Clearing both names is what hides a kind; base_name and base_name_jp stay, and
      // small_house_pass later skips kinds with an empty name.
      f[rule.kind].name.clear();
      f[rule.kind].name_jp.clear();
    }
  }
}

// --- island counters the challenges write -----------------------------------

void challenge10_counts(Fill&) {
  if (my.challenge != 10) return;
  // These writes go to the player record, not the table, so they outlast the fill. The balloon
  // site is left uncounted while the Books are open.
  my.build_count[build_kind::windmill] = 1;
  if (!books_open()) my.build_count[build_kind::balloon_site] = 1;
}

// Challenge 13 allows only one-cell homes: the larger ones count as built and
// whatever waited for them waits for their own prerequisite.
void small_house_pass(Fill& f) {
  if (my.challenge != 13) return;
  for (int i = 0; i <= build_table.last; ++i) {
    tbuild& home = f[i];
    // Skipped are hidden kinds, non-homes and one-cell homes; a home with either side of 2 or more
    // is handled.
    if (home.name.empty() || home.is_house != 1 || (home.xw < 2 && home.yw < 2)) continue;
    home.no_menu = 1;
    // Marking the home as built keeps the player's record consistent with it being unavailable in
    // the menus.
    my.build_count[i] = 1;
    for (int j = 0; j <= build_table.last; ++j)
      if (f[j].need_build == i) f[j].need_build = home.need_build;
  }
}

using Rule = void (*)(Fill&);
// The order matters. The value rules run first, radius_by_offering_level adds to those values, and
// compose_texts then quotes the final numbers. hide_kinds clears names after that, and
// small_house_pass comes last because it skips kinds that are hidden.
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
  // Rules read the facts through this file-level copy, so the caller's struct need not outlive the
  // call.
  facts = island;
  Fill f{build_table, {}};
  // Every record is reset first, so a kind without a base row ends up undefined with an empty
  // name, while its listed mark is kept.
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
  // Base texts go into f.text, not desc, so the rules can still edit them before pick_lang chooses
  // a language.
  for (const BuildText& t : build_texts()) f.describe(t.id, t.en, t.jp);
  for (Rule rule : kRules) rule(f);
  for (int k = 0; k <= build_table.last; ++k) {
    const auto& [en, jp] = f.text[k];
    build_table[k].desc = pick_lang(en, jp);
  }
}
