/*
 * Fills and answers the build menus. Each build_menu_N writes menu_table entries into its own
 * fixed index range through a list_range. Kind entries carry cmd 1 and the kind in arg, and the
 * matching on_menu_N arms that kind with a map tool mode. Setting build_table[].listed on each
 * kind placed makes passes exclusive: add_kinds skips listed kinds, which lets a list hold kinds
 * back for a sub-list. The menu_count_* values that build_menu_4 uses to caption categories are
 * set while the HOUSE, FACTORY, CENTER, EVENT and PUBLIC lists are built.
 */
#include "game/ui/build_lists.h"

#include <functional>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/core/dev.h"
#include "game/core/globals.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/events/requests.h"
#include "game/map/queries.h"
#include "game/sim/census.h"
#include "game/ui/map_tools.h"
#include "game/ui/menu.h"
#include "game/ui/menu_blocks.h"

// House and factory counts come from their count_*_kinds helpers; center, public and event counts
// are set while those lists are filled. A zero count hides that category's caption unless creative
// mode is on.
int menu_count_house = 0;
int menu_count_center = 0;
int menu_count_factory = 0;
int menu_count_public = 0;
int menu_count_event = 0;

namespace {
// Hint topics a first choice of some kinds requests.
constexpr int hint_wells = 10;
constexpr int hint_roads = 11;
constexpr int hint_paved_roads = 28;
constexpr int kind_well = 30;
constexpr int kind_road = 16;
constexpr int kind_paved_road = 17;

// Counts above which a list moves kinds into its sub-lists.
constexpr int sublist_threshold = 19;   // HOUSE, FIELD (STORAGE AREA), FACTORY
constexpr int farm_field_threshold = 25;  // FIELD (FARM FIELD)
// The HOUSE list first groups house kinds by resident count, from 1 up to this value.
constexpr int max_residents = 9;

// Kinds 160..162 are sold in the FOOD SHOP whatever they store.
bool is_food_shop_kind(const tbuild& b, int kind) { return b.food_store >= 1 || (kind >= 160 && kind <= 162); }

// Categories 2, 7 and 8 together make up the FIELD list.
bool is_field_category(int c) { return c == 2 || c == 7 || c == 8; }

// A case-sensitive substring test on the English name.
bool name_has(const tbuild& b, const char* part) { return b.name.find(part) != std::string::npos; }

// The entries of one list: kinds fill first..last upward, the Back entry stands
// at `back` (after last, or a slot two short lists share).
struct list_range {
  // The menu_id that the entries are tagged with.
  int menu;
  int first;
  int last;
  int back;
  // The entry width shared by the kind entries and the Back entry.
  int width;
  int next = 0;  // next free entry

  // For example, first 800 and last 898 hold 99 entries; the 100th kind makes full() true.
  bool full() const { return next > last; }
};

// Clears only the list's own entries.
void start_list(list_range& r) {
  // Only this list's ranges are cleared, so entries of other menus survive.
  clear_menu_entries(r.first, r.last);
  clear_menu_entries(r.back, r.back);
  r.next = r.first;
}

// A kind's entry; a full list drops the kind (a developer sees which).
void add_kind(list_range& r, int kind, bool seen_mark = true) {
  // Set even when the list is full, so a dropped kind is also skipped by later passes.
  build_table[kind].listed = 1;
  if (r.full()) {
    if (is_dev_mode())
      add_message_color("menu " + std::to_string(r.menu) + " full, not listed: kind " + std::to_string(kind),
                        "メニュー " + std::to_string(r.menu) + " が満杯、載らない種類: " + std::to_string(kind), "red");
    return;
  }
  const int k = r.next++;
  tmenu& e = menu_table[k];
  e.menu_id = r.menu;
  e.w = r.width;
  e.h = 20;
  e.state = 0;
  e.color = 0;
  e.align = 1;
  e.arg = kind;
  // Zero when seen_mark is false, as in the EVENT list.
  e.seen_build = seen_mark ? kind : 0;
  e.cmd = 1;
  e.caption = get_build_name(kind);
  e.caption_en = build_table[kind].name;
}

// An entry that opens a sub-list, at the top of its list.
void add_sub_entry(list_range& r, int cmd, const char* en, const char* ja, const char* icon, int h,
                   const char* help_en = "", const char* help_ja = "") {
  // When the list is full, the sub-list entry is silently left out.
  if (r.full()) return;
  const int k = r.next++;
  tmenu& e = menu_table[k];
  e.menu_id = r.menu;
  e.cmd = cmd;
  e.align = 2;
  e.w = 180;
  e.h = h;
  e.icon = icon;
  set_menu_caption(k, en, ja);
  // Help text is set only when English help is given.
  if (*help_en != '\0') e.help = pick_menu_lang(help_en, help_ja);
}

void add_back(const list_range& r) {
  // The Back slot lies outside first..last, so kinds never take it.
  tmenu& e = menu_table[r.back];
  e.menu_id = r.menu;
  e.cmd = menu_cmd::back;
  e.w = r.width;
  e.is_back = 1;
  set_menu_caption(r.back, ">Back", ">戻る");
}

// Adds, by kind number, every kind of first..last that is not listed yet and passes.
void add_kinds(list_range& r, int first, int last, const std::function<bool(int, const tbuild&)>& pass) {
  for (int k = first; k <= last; ++k) {
    const tbuild& b = build_table[k];
    // The listed check keeps a kind from appearing twice across passes.
    if (b.listed == 0 && pass(k, b)) add_kind(r, k);
  }
}

// Marks kinds as listed so a later pass or list leaves them to a sub-list.
void leave_to_sublist(const std::function<bool(int, const tbuild&)>& pass) {
  // Scans kinds 1..build_table.last; entries are not added, only reserved.
  for (int k = 1; k <= build_table.last; ++k)
    if (pass(k, build_table[k])) build_table[k].listed = 1;
}

int population() { return adults + children; }

bool listable(const tbuild& b) { return !b.name.empty() && b.no_menu == 0; }

// Within reach: the island could afford it soon, or it comes by an event, or was seen.
bool within_reach(int kind) {
  const tbuild& b = build_table[kind];
  // For example, ark 100 covers any price up to 230.
  return 2 * my.ark + 30 >= b.price || b.need_event > 0 || my.build_seen[kind] > 0;
}

// The accepted-event rule of the EVENT and PUBLIC lists.
bool event_allows(const tbuild& b) { return b.need_event == 0 || my.event_state[b.need_event] >= 1; }

int count_field_kinds() {
  int n = 0;
  for (int k = 1; k <= build_table.last; ++k)
    if (is_field_category(build_table[k].category) && build_kind_open(k, any_population)) n += 1;
  return n;
}

void count_house_kinds() {
  menu_count_house = 0;
  for (int k = 1; k <= build_table.last; ++k)
    if (build_table[k].category == 1 && build_kind_open(k, population())) menu_count_house += 1;
}

void count_factory_kinds() {
  menu_count_factory = 0;
  for (int k = 1; k <= build_table.last; ++k)
    if (build_table[k].category == 5 && build_kind_open(k, population())) menu_count_factory += 1;
}

void back_to_categories() {
  // With icon style 1, Back closes the menu instead of returning to the categories.
  if (my.ui_icon_style == 1)
    close_menu();
  else
    open_menu(menu_id::build_categories);
}

const tmenu& entry(int k) { return menu_table[k]; }
}  // namespace

bool build_kind_open(int kind, int people) {
  const tbuild& b = build_table[kind];
  if (!listable(b)) return false;
  // A count of 0 or -1, where -1 is set by select_build_kind, does not meet a building
  // requirement.
  if (b.need_build != 0 && my.build_count[b.need_build] <= 0) return false;
  // any_population skips the people check, as count_field_kinds uses it.
  if (b.need_people != 0 && people != any_population && people < b.need_people) return false;
  if (b.need_event != 0 && my.event_state[b.need_event] <= 0) return false;
  return true;
}

void select_build_kind(int kind, int mode) {
  sel_build = kind;
  // Marks a kind that was chosen but never built. build_kind_open treats this the same as unbuilt.
  if (my.build_count[kind] == 0) my.build_count[kind] = -1;
  tool_mode = mode;
  tool_active = 1;
}

// ---- Build categories -------------------------------------------------------

void build_menu_4() {
  // Eight slots, one for each row below, in the same order.
  constexpr int first = 40, last = 47;
  clear_menu_entries(first, last);
  struct row {
    const char* en;
    const char* ja;
    int cmd, h;
    const char* icon;
    bool shown;
  };
  // Creative mode captions every category whatever its count.
  const bool all = creative_mode != 0;
  const row rows[] = {
      {"FIELD", "畑・土地", 2, 40, "icon_scop.bmp", true},
      {"HOUSE", "家・倉庫", 1, 40, "icon_house.bmp", menu_count_house > 0 || all},
      {"CENTER", "センター", 3, 40, "icon_center.bmp", menu_count_center > 0 || all},
      {"FACTORY", "工場・店", 5, 40, "icon_factory.bmp", menu_count_factory > 0 || all},
      {"PUBLIC", "公共施設", 7, 40, "icon_public.bmp", menu_count_public > 0 || all},
      {"EVENT", "イベント", 6, 30, "icon_event.bmp", menu_count_event > 0 || all},
      {"DESTROY", "撤去", 4, 20, "icon_dest.bmp", true},
      {">Back", ">戻る", menu_cmd::back, 0, "", true},
  };
  int k = first;
  for (const row& r : rows) {
    tmenu& e = menu_table[k];
    e.menu_id = menu_id::build_categories;
    e.w = 100;
    e.align = 0;
    e.cmd = r.cmd;
    e.h = r.h;
    e.icon = r.icon;
    e.is_back = r.cmd == menu_cmd::back ? 1 : 0;
    // Hidden rows keep their slot and cmd but get no caption.
    if (r.shown) set_menu_caption(k, r.en, r.ja);
    ++k;
  }
}

void on_menu_4(int k) {
  // The cases match the cmd values given in the rows of build_menu_4.
  switch (entry(k).cmd) {
    case 1:
      open_menu(menu_id::house);
      break;
    case 2:
      open_menu(menu_id::field);
      break;
    case 3:
      open_menu(menu_id::center);
      break;
    case 5:
      open_menu(menu_id::factory);
      break;
    case 6:
      open_menu(menu_id::event_list);
      break;
    case 7:
      open_menu(menu_id::public_list);
      break;
    case 4:
      enter_destroy_mode();
      break;
    case menu_cmd::back:
      open_menu(menu_id::main_menu);
      break;
    default:
      break;
  }
}

// ---- HOUSE and its storage sub-lists ------------------------------------------

void build_menu_40() {
  // Recounted first because the decision to split depends on the current count.
  count_house_kinds();
  list_range r{menu_id::house, 800, 898, 899, 180};
  start_list(r);
  const int people = population();
  // For example, 20 open house kinds exceed 19, so the storage sub-lists appear.
  const bool split = menu_count_house > sublist_threshold;
  if (split) {
    add_sub_entry(r, 10, "FARM STORAGE", "農場の倉庫", "icon_farm_storage.bmp", 30,
                  "To the storage menu of the harvest from [Farm]", "[農場]の収穫物を置く倉庫のメニューへ");
    add_sub_entry(r, 11, "RANCH STORAGE", "牧場の倉庫", "icon_ranch_storage.bmp", 30,
                  "To the storage menu of the harvest from [Ranch]", "[牧場]の収穫物を置く倉庫のメニューへ");
    // Storage kinds with a sub_list are reserved here and stay out of the passes below.
    leave_to_sublist([](int, const tbuild& b) { return b.category == 1 && b.sub_list >= 1; });
  }
  constexpr int last_house_kind = 99;
  auto house_kind = [people](int k, const tbuild& b) { return b.category == 1 && build_kind_open(k, people); };
  // Houses with is_house set come first, ordered by resident count from 1 to 9. Only kinds 0..99
  // are considered.
  for (int residents = 1; residents <= max_residents; ++residents)
    add_kinds(r, 0, last_house_kind, [&](int k, const tbuild& b) {
      return house_kind(k, b) && b.is_house > 0 && b.residents == residents;
    });
  // The remaining open house kinds follow in kind order.
  add_kinds(r, 0, last_house_kind, house_kind);
  add_back(r);
}

namespace {
void build_storage_sublist(int menu, int first, int sub_list) {
  // 99 kind slots from first, with Back at first + 99. For example, the farm storage list uses
  // 600..698 with Back at 699.
  list_range r{menu, first, first + 98, first + 99, 180};
  start_list(r);
  for (int k = 1; k <= build_table.last; ++k) {
    const tbuild& b = build_table[k];
    // Unlike the HOUSE list, only listable is checked here, not build_kind_open.
    if (b.category == 1 && b.sub_list == sub_list && listable(b)) add_kind(r, k);
  }
  add_back(r);
}

// Command 1 of every list that places by the kind's own drag rule.
void choose_kind(int k, int mode, bool keep_rect_mode = false) {
  const int kind = entry(k).arg;
  close_menu();
  // Factory, food shop and public choices pass true and keep the current rect_mode.
  if (!keep_rect_mode) rect_mode = build_table[kind].area_drag >= 1 ? 1 : 0;
  select_build_kind(kind, mode);
}
}  // namespace

void build_menu_91() { build_storage_sublist(menu_id::farm_storage, 600, 1); }
void build_menu_92() { build_storage_sublist(menu_id::ranch_storage, 700, 2); }

void on_menu_40(int k) {
  switch (entry(k).cmd) {
    case 1: {
      const int kind = entry(k).arg;
      choose_kind(k, map_tool::place_house);
      if (kind == kind_well) show_hint(hint_wells);
      break;
    }
    case 10:
      open_menu(menu_id::farm_storage);
      break;
    case 11:
      open_menu(menu_id::ranch_storage);
      break;
    case menu_cmd::back:
      back_to_categories();
      break;
    default:
      break;
  }
}

namespace {
void on_storage_sublist(int k) {
  if (entry(k).cmd == 1) {
    const int kind = entry(k).arg;
    choose_kind(k, map_tool::place_house);
    if (kind == kind_well) show_hint(hint_wells);
  } else if (entry(k).cmd == menu_cmd::back) {
    // Back returns to the HOUSE list, not to the categories.
    open_menu(menu_id::house);
  }
}
}  // namespace

void on_menu_91(int k) { on_storage_sublist(k); }
void on_menu_92(int k) { on_storage_sublist(k); }

// ---- FIELD and its sub-lists ----------------------------------------------------

void build_menu_41() {
  list_range r{menu_id::field, 900, 998, 999, 180};
  start_list(r);
  // Counted with any_population, so the split ignores the people requirement.
  const int n = count_field_kinds();
  auto field_kind = [](int, const tbuild& b) { return is_field_category(b.category) && listable(b); };
  auto storage_area = [&](int k, const tbuild& b) { return field_kind(k, b) && name_has(b, "STORAGE AREA"); };
  auto farmer_field = [&](int k, const tbuild& b) { return field_kind(k, b) && b.work_job == 9; };

  // With 19 or fewer field kinds, storage areas are listed directly at the top; otherwise they are
  // left to their sub-list.
  if (n <= sublist_threshold)
    add_kinds(r, 1, build_table.last, storage_area);
  else
    leave_to_sublist(storage_area);
  if (n > sublist_threshold) add_sub_entry(r, 2, "STORAGE AREA", "置き場", "icon_area.bmp", 25);
  // For example, n = 22 adds the STORAGE AREA entry but still lists farm fields inline.
  if (n > farm_field_threshold) add_sub_entry(r, 4, "FARM FIELD", "畑", "icon_farm.bmp", 25);

  if (n <= farm_field_threshold)
    add_kinds(r, 1, build_table.last, farmer_field);
  else
    leave_to_sublist(farmer_field);
  // Then kinds with work job 15 or category 8 are added, and after them every other field kind.
  // Only listable is checked, not build_kind_open.
  add_kinds(r, 1, build_table.last,
            [&](int k, const tbuild& b) { return field_kind(k, b) && (b.work_job == 15 || b.category == 8); });
  add_kinds(r, 1, build_table.last, field_kind);
  add_back(r);
}

void on_menu_41(int k) {
  switch (entry(k).cmd) {
    case 1: {
      const int kind = entry(k).arg;
      choose_kind(k, map_tool::place_field);
      if (kind == kind_road) show_hint(hint_roads);
      if (kind == kind_paved_road) show_hint(hint_paved_roads);
      break;
    }
    case 2:
      open_menu(menu_id::storage_area);
      break;
    case 4:
      open_menu(menu_id::farm_field_list);
      break;
    case menu_cmd::back:
      // Leaving the field lists turns area dragging off.
      rect_mode = 0;
      back_to_categories();
      break;
    default:
      break;
  }
}

namespace {
// The range is taken by value, so each call starts from a fresh next.
void build_field_sublist(list_range r, const std::function<bool(const tbuild&)>& pass) {
  start_list(r);
  for (int k = 1; k <= build_table.last; ++k) {
    const tbuild& b = build_table[k];
    if (is_field_category(b.category) && listable(b) && pass(b)) add_kind(r, k);
  }
  add_back(r);
}

void on_field_sublist(int k) {
  if (entry(k).cmd == 1) {
    choose_kind(k, map_tool::place_field);
  } else if (entry(k).cmd == menu_cmd::back) {
    rect_mode = 0;
    open_menu(menu_id::field);
  }
}
}  // namespace

void build_menu_76() {
  build_field_sublist({menu_id::storage_area, 500, 598, 599, 180},
                      [](const tbuild& b) { return name_has(b, "STORAGE AREA"); });
}
// Only 50 kind slots, 1300..1349. Back sits at 1399, the same slot the FOOD SHOP list uses.
void build_menu_93() {
  build_field_sublist({menu_id::farm_field_list, 1300, 1349, 1399, 180},
                      [](const tbuild& b) { return b.work_job == 9; });
}
void on_menu_76(int k) { on_field_sublist(k); }
void on_menu_93(int k) { on_field_sublist(k); }

// ---- CENTER -----------------------------------------------------------------------

void build_menu_42() {
  list_range r{menu_id::center, 1000, 1098, 1099, 180};
  start_list(r);
  menu_count_center = 0;
  for (int k = 1; k <= build_table.last; ++k) {
    const tbuild& b = build_table[k];
    if (b.category != 3 || !listable(b)) continue;
    // Every listable center kind is listed, but only open kinds within reach are counted.
    if (build_kind_open(k, population()) && within_reach(k)) menu_count_center += 1;
    add_kind(r, k);
  }
  add_back(r);
}

void on_menu_42(int k) {
  if (entry(k).cmd == 1) {
    choose_kind(k, map_tool::place_center);
  } else if (entry(k).cmd == menu_cmd::back) {
    back_to_categories();
  }
}

// ---- FACTORY and FOOD SHOP --------------------------------------------------------

void build_menu_52() {
  count_factory_kinds();
  list_range r{menu_id::factory, 1600, 1698, 1699, 180};
  start_list(r);
  const int people = population();
  if (menu_count_factory > sublist_threshold) {
    add_sub_entry(r, 2, "FOOD SHOP", "食べ物の店", "icon_food_shop.bmp", 30, "To the menu of the Food shop",
                  "食べ物の店のメニューへ");
    // Food shop kinds are reserved only when the factory count exceeds 19; otherwise they stay in
    // this list.
    leave_to_sublist([](int k, const tbuild& b) { return b.category == 5 && is_food_shop_kind(b, k); });
  }
  add_kinds(r, 1, build_table.last,
            [people](int k, const tbuild& b) { return b.category == 5 && build_kind_open(k, people); });
  add_back(r);
}

void build_menu_101() {
  // Back at 1399 is shared with the FARM FIELD list.
  list_range r{menu_id::food_shop, 1350, 1398, 1399, 180};
  start_list(r);
  const int people = population();
  for (int k = 1; k <= build_table.last; ++k) {
    const tbuild& b = build_table[k];
    if (b.category == 5 && is_food_shop_kind(b, k) && build_kind_open(k, people)) add_kind(r, k);
  }
  add_back(r);
}

void on_menu_52(int k) {
  switch (entry(k).cmd) {
    case 1:
      choose_kind(k, map_tool::place_factory, true);
      break;
    case 2:
      open_menu(menu_id::food_shop);
      break;
    case menu_cmd::back:
      back_to_categories();
      break;
    default:
      break;
  }
}

void on_menu_101(int k) {
  if (entry(k).cmd == 1) {
    choose_kind(k, map_tool::place_factory, true);
  } else if (entry(k).cmd == menu_cmd::back) {
    rect_mode = 0;
    open_menu(menu_id::factory);
  }
}

// ---- EVENT and PUBLIC ---------------------------------------------------------------

void build_menu_58() {
  list_range r{menu_id::event_list, 1800, 1898, 1899, 200};
  start_list(r);
  for (int k = 1; k <= build_table.last; ++k) {
    const tbuild& b = build_table[k];
    if (b.category != 13 || !listable(b)) continue;
    // Outside creative mode, a kind whose event has not been accepted is skipped.
    if (creative_mode == 0 && !event_allows(b)) continue;
    // An event building stands once: offered again only after it is gone.
    if (my.build_count[k] > 0 && count_obj_of_build(k) != 0) continue;
    add_kind(r, k, false);
  }
  // The count is the number of kind entries actually placed.
  menu_count_event = r.next - r.first;
  add_back(r);
}

void on_menu_58(int k) {
  const tmenu& e = entry(k);
  if (e.cmd == menu_cmd::back) {
    rect_mode = 0;
    back_to_categories();
    return;
  }
  if (e.cmd != 1) return;
  const int kind = e.arg;
  const int event = build_table[kind].need_event;
  // The kind is armed directly, bypassing choose_kind, so rect_mode and build_count stay as they
  // are.
  if (creative_mode == 0 || my.event_state[event] != 0) {
    close_menu();
    sel_build = kind;
    tool_mode = map_tool::place_event;
    tool_active = 1;
    return;
  }
  // In creative mode with the event not started, clicking opens the event instead of arming the
  // kind.
  event_pending = event;
  event_icon = "icon_letter.bmp";
  open_event(event);
}

void build_menu_59() {
  list_range r{menu_id::public_list, 1900, 1998, 1999, 200};
  start_list(r);
  menu_count_public = 0;
  const int people = population();
  // Public kinds are filtered by name and event only. Counting uses build_kind_available, or
  // build_open when the kind is out of reach.
  auto public_kind = [](int, const tbuild& b) { return b.category == 14 && !b.name.empty() && event_allows(b); };
  auto count = [&](int k) {
    const tbuild& b = build_table[k];
    if (build_kind_available(b, people) && (within_reach(k) || my.build_open[k] > 0)) menu_count_public += 1;
  };
  // The first pass lists names without "office" and the second pass lists names with it, so
  // offices come last.
  for (int office = 0; office <= 1; ++office)
    for (int k = 1; k <= build_table.last; ++k) {
      const tbuild& b = build_table[k];
      if (b.listed != 0 || !public_kind(k, b) || name_has(b, "office") != (office == 1)) continue;
      add_kind(r, k);
      count(k);
    }
  add_back(r);
}

void on_menu_59(int k) {
  if (entry(k).cmd == 1) {
    choose_kind(k, map_tool::place_public, true);
  } else if (entry(k).cmd == menu_cmd::back) {
    rect_mode = 0;
    back_to_categories();
  }
}
