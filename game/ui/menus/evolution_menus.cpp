// The Evolution List (80) and the condition lists of each culture level (81..87):
// what the island still needs for its next culture level, with progress. They
// only display: the game clock decides when a level is reached.
#include <string>

#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/core/text.h"
#include "game/map/generator.h"
#include "game/world/census.h"
#include "game/catalogues/kinds.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/menu_blocks.h"

namespace {
// Slots 2750..2759: the heading at 2750, levels 2..8 at levels_first + c - 1 (2751..2757), and
// back at 2759.
constexpr int levels_first = 2750, levels_heading = 2750, levels_back = 2759;
// Culture levels are shown counted from 1 (my.culture_level 0 is C.Lv1).
constexpr int level_first = 2, level_last = 8;

// What a condition row counts.
enum class counts { births, years, population, ark, building, port_requests };

// One condition of a level; captions hold {T} for the target and {P} for the
// level before.
struct condition {
  // Shown level 2..8. It is the next level while my.culture_level equals level - 2.
  int level;
  counts what;
  int target;  // the population's is added to the play level's base
  int kind;    // building kind of a building row
  const char* en;
  const char* ja;
};

constexpr const char* kBirthsEn = "Achieve more than {T}+births {T}";
constexpr const char* kBirthsJa = "出生数{T}人以上を達成";
constexpr const char* kYearsEn = "{T} years have passed since C.Lv{P}";
constexpr const char* kYearsJa = "C.Lv{P}になってから{T}年がたつ";
constexpr const char* kPopEn = "Population more than {T} people";
constexpr const char* kPopJa = "人口が{T}人以上";
constexpr const char* kArkEn = "Having {T} or more ARKs";
constexpr const char* kArkJa = "{T}アーク以上を持っている";
constexpr const char* kPortEn = "Achieved {T} requests at the port";
constexpr const char* kPortJa = "港での依頼を{T}回達成";

using enum counts;
// Rows are grouped by level, and build_culture_level_menu lists them in table order. The level-2
// population target of 0 leaves only the play level's base. A level's rows plus heading and back
// must fit its range in kRanges.
constexpr condition kConditions[] = {
    {2, births, 50, 0, kBirthsEn, kBirthsJa},
    {2, population, 0, 0, kPopEn, kPopJa},
    {2, building, 1, build_kind::road, "Building Road", "道路を建てる"},

    {3, years, 20, 0, kYearsEn, kYearsJa},
    {3, population, 20, 0, kPopEn, kPopJa},
    {3, building, 1, build_kind::clay_miner_center, "Building Clay Miner Center", "粘土採掘所を建てる"},
    {3, building, 1, build_kind::brickyard, "Building Brickyard", "レンガ工場を建てる"},
    {3, building, 1, build_kind::brick_road, "Building brick road", "レンガの道路を建てる"},
    {3, building, 1, build_kind::government_office, "Building Government office", "役場を建てる"},

    {4, years, 20, 0, kYearsEn, kYearsJa},
    {4, population, 40, 0, kPopEn, kPopJa},
    {4, ark, 60, 0, kArkEn, kArkJa},
    {4, building, 6, build_kind::brick_house, "Building {T} brick houses", "レンガの家を{T}軒建てる"},
    {4, building, 1, build_kind::precious_metal_storage, "Building Precious Metal Storage", "貴金属倉庫を建てる"},
    {4, building, 1, build_kind::observatory, "Building Observatory", "天文台を建てる"},
    {4, building, 1, build_kind::balloon_site, "Building Balloon landing site", "気球発着場を建てる"},
    {4, building, 1, build_kind::fertilizer_plant, "Building Fertilizer plant", "肥料工場を建てる"},
    {4, building, 1, build_kind::mining_site, "Building Mining Site", "鉱山採掘場を建てる"},
    {4, building, 1, build_kind::iron_storage_area, "Building IRON STORAGE AREA", "鉄材置き場を建てる"},

    {5, years, 20, 0, kYearsEn, kYearsJa},
    {5, population, 60, 0, kPopEn, kPopJa},
    {5, ark, 70, 0, kArkEn, kArkJa},
    {5, building, 3, build_kind::big_house, "Building {T} big houses", "大きな家を{T}軒建てる"},
    {5, building, 1, build_kind::port, "Building Port", "港を建てる"},
    {5, port_requests, 10, 0, kPortEn, kPortJa},

    {6, years, 20, 0, kYearsEn, kYearsJa},
    {6, population, 100, 0, kPopEn, kPopJa},
    {6, ark, 100, 0, kArkEn, kArkJa},
    {6, building, 2, build_kind::luxury_house, "Building {T} luxury houses", "贅沢な家を{T}軒建てる"},
    {6, port_requests, 20, 0, kPortEn, kPortJa},
    {6, building, 1, build_kind::gear_factory, "Building Grar Factory", "歯車工場を建てる"},
    {6, building, 1, build_kind::tool_factory, "Building Tool Factory", "道具工場を建てる"},
    {6, building, 1, build_kind::big_park, "Building Big Park", "大公園を建てる"},

    {7, years, 10, 0, kYearsEn, kYearsJa},
    {7, population, 160, 0, kPopEn, kPopJa},
    {7, building, 3, build_kind::huge_house, "Building {T} Huge houses", "巨大な家を{T}軒建てる"},
    {7, building, 3, build_kind::garden_house, "Building {T} Garden houses", "ガーデンハウスを{T}軒建てる"},
    {7, building, 3, build_kind::hydroelectric_station, "Building {T} hydroelectric stations",
     "水力発電所を{T}か所建てる"},
    {7, port_requests, 33, 0, kPortEn, kPortJa},

    {8, years, 5, 0, kYearsEn, kYearsJa},
    {8, population, 240, 0, kPopEn, kPopJa},
    {8, building, 3, build_kind::thermal_power_plant, "Building {T} Thermal power plants", "火力発電所を{T}か所建てる"},
    {8, building, 5, build_kind::public_office, "Building {T} Public offices", "公共事務所を{T}か所建てる"},
    {8, building, 5, build_kind::carry_center_ex, "Building {T} Carry Center EX", "運送所EXを{T}か所建てる"},
    {8, building, 5, build_kind::plant_tree_center_ex, "Building {T} Plant Tree Center EX", "植林所EXを{T}か所建てる"},
    {8, port_requests, 50, 0, kPortEn, kPortJa},
};

// The entries each condition list owns, by level 2..8 (menu 79 + level).
struct list_range {
  int first, last;
};
// Indexed by level - 2: level 2 owns 2760..2769 and level 8 owns 120..129.
constexpr list_range kRanges[] = {{2760, 2769}, {2770, 2779}, {2779, 2790}, {2792, 2799},
                                  {2800, 2809}, {2810, 2819}, {120, 129}};

// Level menus are consecutive from culture_first for level 2, so culture_first + 3 is level 5.
int level_of_menu(int id) { return id - menu_id::culture_first + level_first; }

// Replaces every {T} with target and every {P} with level - 1; the 3 in replace is the length of
// both marks. For level 4, the years row reads "20 years have passed since C.Lv3".
std::string fill_in(std::string text, int target, int level) {
  for (const auto& [mark, value] : {std::pair{"{T}", target}, std::pair{"{P}", level - 1}}) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
      text.replace(at, 3, std::to_string(value));
  }
  return text;
}

// The target and the island's value of a condition of level n.
void measure(const condition& c, int n, int& target, int& value) {
  target = c.target;
  switch (c.what) {
    case births:
      value = my.births;
      return;
    case years:
      // Counted only while this is the next level: passed levels are full, later ones empty.
      value = my.culture_level > n - 2 ? target : my.culture_level < n - 2 ? 0 : my.year - my.culture_up_year;
      return;
    case population:
      target += get_culture_pop_base();
      value = adults + children;
      return;
    case ark:
      value = my.ark;
      return;
    case building:
      value = my.build_count[c.kind];
      return;
    case port_requests:
      value = my.port_requests;
      return;
  }
}
}  // namespace

void build_evolution_menu() {
  constexpr int id = menu_id::evolution;
  clear_menu_entries(levels_first, levels_back);
  set_menu_heading(levels_heading, id, "Evolution List", "進化リスト");
  for (int c = level_first; c <= level_last; ++c) {
    const std::string n = std::to_string(c);
    tmenu& e = set_menu_entry(levels_first + c - 1, id, c, 26, "Culture Lv" + n, "文化Lv" + n);
    e.help = pick_lang("Click to view the conditions for reaching culture Lv" + n,
                       "クリックすると、文化Lv" + n + "になるための条件を見られます");
    e.icon = "star_blue0.bmp";
    e.color = 6;
    if (my.culture_level + 1 >= c) {
      e.icon = "star_blue.bmp";
      e.color = 0;
    }
    if (my.culture_level + 2 < c) {
      set_menu_caption(levels_first + c - 1, "????", "????");
      e.help.clear();
      e.icon.clear();
      e.state = 1;
    }
  }
  set_menu_back(levels_back, id);
  // Widths are set after the back entry, so the heading and back are 150 as well.
  for (int k = levels_first; k <= levels_back; ++k) menu_table[k].w = 150;
}

// A level entry's cmd is its level, mapped to culture_first + level - 2. Back closes everything
// when ui_icon_style is 1, and otherwise returns to the options.
void on_evolution_menu(int k) {
  const int cmd = menu_table[k].cmd;
  if (cmd >= level_first && cmd <= level_last) {
    open_menu(menu_id::culture_first + cmd - level_first);
  } else if (cmd == menu_cmd::back) {
    if (my.ui_icon_style == 1) {
      close_menu();
      option_open = 0;
    } else {
      open_menu(menu_id::option);
    }
  }
}

// menu_no picks the level, so this one function builds all seven level menus. Rows are filled
// first with cmd 1, target in arg and measurement in value; a second pass styles every slot of the
// range.
void build_culture_level_menu() {
  const int id = menu_no;
  const int n = level_of_menu(id);
  const list_range r = kRanges[n - level_first];
  clear_menu_entries(r.first, r.last);
  const std::string lv = std::to_string(n);
  tmenu& h = set_menu_heading(r.first, id, "Achieve for C.Lv" + lv, "C.Lv" + lv + "になるには");
  int k = r.first + 1;
  for (const condition& c : kConditions) {
    if (c.level != n) continue;
    int target = 0, value = 0;
    measure(c, n, target, value);
    tmenu& e = set_menu_entry(k++, id, 1, 0, fill_in(c.en, target, n), fill_in(c.ja, target, n));
    e.arg = target;
    e.value = value;
  }
  // Back follows the last row directly, and the slots after it stay cleared.
  set_menu_back(k, id);
  (void)h;

  const bool japanese = menu_captions_japanese();
  for (int i = r.first; i <= r.last; ++i) {
    tmenu& e = menu_table[i];
    e.menu_id = id;
    e.w = japanese ? 190 : 220;
    if (e.h == 0) e.h = 26;
    e.font_size = japanese ? 9 : 8;
    // Only entries whose cmd is from 1 to below menu_cmd::ranking, which includes every condition
    // row at cmd 1, get the progress styling.
    if (e.cmd < 1 || e.cmd >= menu_cmd::ranking) continue;
    e.align = 2;
    // Raising arg to at least 1 keeps the percentage division off zero, and clamping value to
    // 0..arg keeps it within 0..100%. With target 6 brick houses and 4 built, the row shows 66%
    // with an unchecked icon and color 6. With 0 built it gets color 8, and with 6 or more it
    // shows 100%, checked, with color 0.
    if (e.arg < 1) e.arg = 1;
    if (e.value > e.arg) e.value = e.arg;
    if (e.value < 0) e.value = 0;
    e.value_text = std::to_string(e.value * 100 / e.arg) + "%";
    e.icon = e.value < e.arg ? "icon_check0.bmp" : "icon_check.bmp";
    e.state = 0;
    e.no_dim = 1;
    e.color = e.value == 0 ? 8 : e.value < e.arg ? 6 : 0;
    e.help = pick_lang("If all these conditions are met, culture Lv will be " + lv + ".",
                       "この条件をすべて満たすと、文化Lvが" + lv + "になります。");
  }
}

// Only back acts: it returns to the Evolution List.
void on_culture_level_menu(int k) {
  if (menu_table[k].cmd == menu_cmd::back) open_menu(menu_id::evolution);
}
