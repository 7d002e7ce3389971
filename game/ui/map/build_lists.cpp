/*
 * Builds the build-category menu and every building list (HOUSE, FIELD, CENTER, FACTORY, EVENT,
 * PUBLIC and their sub-lists) into shared menu_table slots, and answers clicks on them by arming a
 * map placement tool. Each list is a list_range over its menu row's entries: start_list clears it,
 * add_sub_entry and add_kind fill it upward, and add_back writes the Back slot. The tbuild
 * `listed` flag is shared across passes, because add_kind and leave_to_sublist set it so a later
 * add_kinds call skips kinds already placed or reserved for a sub-list. The list builders refresh
 * the menu_count_* globals, and build_build_categories_menu reads them to decide which categories
 * get captions.
 */
#include "game/ui/map/build_lists.h"

#include <array>
#include <functional>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/dev.h"
#include "game/core/globals.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/core/resets.h"
#include "game/core/hint_topics.h"
#include "game/events/requests.h"
#include "game/ui/menus/event_window.h"
#include "game/map/queries.h"
#include "game/world/census.h"
#include "game/core/map_tools.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/menu_blocks.h"

// Set by build_house_menu to the number of open home-or-storage kinds. Outside creative mode the
// category menu captions HOUSE only while this is above zero, and the other counts gate their
// categories the same way.
int menu_count_house = 0;
int menu_count_center = 0;
int menu_count_factory = 0;
int menu_count_public = 0;
int menu_count_event = 0;

namespace {
// Registered as a game-scope reset, so a new game starts with every category count at zero until
// each list is built again.
void reset_list_counts() {
  menu_count_house = menu_count_center = menu_count_factory = menu_count_public = menu_count_event = 0;
}
// The call runs during static initialisation; the bool only holds its result.
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, reset_list_counts);

// Counts above which a list moves kinds into its sub-lists.
constexpr int sublist_threshold = 19;     // HOUSE, FIELD (STORAGE AREA), FACTORY
// FIELD's farm-field split has its own, higher threshold. With 20 to 25 field kinds only the
// storage areas move to a sub-list, and farmer fields stay in FIELD.
constexpr int farm_field_threshold = 25;  // FIELD (FARM FIELD)
// The house pass groups houses by resident count 1..9. Houses with more residents, and non-house
// kinds, come in the final catch-all pass.
constexpr int max_residents = 9;

// Commands of the list entries: a kind to place, or a sub-list to open.
namespace list_cmd {
// The cmd of an entry that places the kind held in its arg. on_list_click tests this before the
// sub-list commands.
constexpr int kind = 1;
constexpr int storage_area = 2;
constexpr int food_shop = 2;
constexpr int farm_field = 4;
constexpr int farm_storage = 10;
constexpr int ranch_storage = 11;
}  // namespace list_cmd

// Commands of the build categories: the list each opens, or the destroy tool.
namespace category_cmd {
constexpr int house = 1;
constexpr int field = 2;
constexpr int center = 3;
constexpr int destroy = 4;
constexpr int factory = 5;
constexpr int event_list = 6;
constexpr int public_list = 7;
}  // namespace category_cmd

// The drink makers (Brewery .. Vodka factory) are sold in the FOOD SHOP whatever they store.
bool is_food_shop_kind(const tbuild& b, int kind) {
  return b.food_store >= 1 || (kind >= build_kind::brewery && kind <= build_kind::vodka_factory);
}

// The three categories that the FIELD list, its count and its sub-lists draw from.
bool is_field_category(int c) {
  return c == build_category::ground_work || c == build_category::animal_farm || c == build_category::fruit_tree;
}

// A case-sensitive substring test on the English name, used to pick out storage areas and offices.
bool name_has(const tbuild& b, const char* part) { return b.name.find(part) != std::string::npos; }

// The entries of one list: kinds fill first..last upward, the Back entry stands
// at `back` (after last, or a slot two short lists share).
struct list_range {
  int menu;
  int first;
  int last;
  // The entry index of the Back slot, which may lie outside first..last.
  int back;
  // The pixel width given to kind and Back entries; sub-list entries use a fixed 180.
  int width;
  int next = 0;  // next free entry

  // Full once next has passed last. Back never competes for a slot because it has its own index.
  bool full() const { return next > last; }
};

// A list over the entries its menu row owns: Back stands in the row's second
// range when it has one, else on the row's last entry.
list_range list_of(int menu, int width) {
  // Dereferences the row without a check, so every menu id passed here must have a row.
  const menu_row& row = *find_menu_row(menu);
  // Example: a row with first 100, last 119 and no second range gives kinds 100..118 and Back at
  // 119.
  if (row.more_first != 0) return {menu, row.first, row.last, row.more_first, width};
  return {menu, row.first, row.last - 1, row.last, width};
}

// Clears only the list's own entries.
void start_list(list_range& r) {
  // Clears the kind range and the Back slot separately because Back may lie in another range.
  // Resetting next lets entries refill from the top.
  clear_menu_entries(r.first, r.last);
  clear_menu_entries(r.back, r.back);
  r.next = r.first;
}

// A kind's entry; a full list drops the kind (a developer sees which).
void add_kind(list_range& r, int kind, bool seen_mark = true) {
  // The kind is marked listed even when it is dropped, so a full list does not hand it to a later
  // pass of the same list.
  build_table[kind].listed = 1;
  if (r.full()) {
    if (is_dev_mode())
      add_message_color("menu " + std::to_string(r.menu) + " full, not listed: kind " + std::to_string(kind),
                        "メニュー " + std::to_string(r.menu) + " が満杯、載らない種類: " + std::to_string(kind), "red");
    return;
  }
  // Takes the next free slot. Kind entries are 20 px high and carry the kind in arg, which
  // choose_kind and on_list_click read back.
  const int k = r.next++;
  tmenu& e = menu_table[k];
  e.menu_id = r.menu;
  e.w = r.width;
  e.h = 20;
  e.state = 0;
  e.color = 0;
  e.align = 1;
  e.arg = kind;
  // The EVENT list passes false, so its entries carry 0 here instead of the kind.
  e.seen_build = seen_mark ? kind : 0;
  e.cmd = list_cmd::kind;
  e.caption = get_build_name(kind);
  e.caption_en = build_table[kind].name;
}

// An entry that opens a sub-list, at the top of its list.
void add_sub_entry(list_range& r, int cmd, const char* en, const char* ja, const char* icon, int h,
                   const char* help_en = "", const char* help_ja = "") {
  // Dropped silently when the list is full. The builders call this before adding kinds, so the
  // entry lands at the top.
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
  // Help is set only when an English help string is given; the empty default leaves e.help as it
  // was.
  if (*help_en != '\0') e.help = pick_menu_lang(help_en, help_ja);
}

void add_back(const list_range& r) {
  // Written whatever number of kinds were added, so a list shows Back even when it holds no kinds.
  tmenu& e = menu_table[r.back];
  e.menu_id = r.menu;
  e.cmd = menu_cmd::back;
  e.w = r.width;
  e.is_back = 1;
  set_menu_caption(r.back, ">Back", ">戻る");
}

// Adds, by kind number, every kind of first..last that is not listed yet and passes.
void add_kinds(list_range& r, int first, int last, const std::function<bool(int, const tbuild&)>& pass) {
  // Walks kind numbers upward, so within one call entries appear in ascending kind order. Kinds
  // flagged by an earlier call or by leave_to_sublist are skipped.
  for (int k = first; k <= last; ++k) {
    const tbuild& b = build_table[k];
    if (b.listed == 0 && pass(k, b)) add_kind(r, k);
  }
}

// Marks kinds as listed so a later pass or list leaves them to a sub-list.
void leave_to_sublist(const std::function<bool(int, const tbuild&)>& pass) {
  // Only sets the flag and creates no entry. The kind then shows only in the sub-list that
  // build_kind_list builds, because build_kind_list ignores the flag.
  for (int k = 1; k <= build_table.last; ++k)
    if (pass(k, build_table[k])) build_table[k].listed = 1;
}

int population() { return adults + children; }

// Kinds with an empty name or a nonzero no_menu never appear in any list.
bool listable(const tbuild& b) { return !b.name.empty() && b.no_menu == 0; }

// Within reach: the island could afford it soon, or it comes by an event, or was seen.
bool within_reach(int kind) {
  // Example: with an Ark of 100, any kind priced up to 230 counts as within reach.
  const tbuild& b = build_table[kind];
  // Ark is within the island file's +-1e9: twice it, and 30, fit an int.
  return 2 * my.ark + 30 >= b.price || b.need_event > 0 || my.build_seen[kind] > 0;
}

// The accepted-event rule of the EVENT and PUBLIC lists.
bool event_allows(const tbuild& b) { return b.need_event == 0 || my.event_state[b.need_event] >= 1; }

// Uses any_population, so the island's population does not affect whether FIELD splits into
// sub-lists.
int count_field_kinds() {
  int n = 0;
  for (int k = 1; k <= build_table.last; ++k)
    if (is_field_category(build_table[k].category) && build_kind_open(k, any_population)) n += 1;
  return n;
}

// Uses the current population, so a kind that needs more people counts only once enough people
// live on the island.
int count_open_kinds(int category) {
  int n = 0;
  for (int k = 1; k <= build_table.last; ++k)
    if (build_table[k].category == category && build_kind_open(k, population())) n += 1;
  return n;
}

// With icon style 1 the categories are not reopened; the menu is just closed.
void back_to_categories() {
  if (my.ui_icon_style == 1)
    close_menu();
  else
    open_menu(menu_id::build_categories);
}

const tmenu& entry(int k) { return menu_table[k]; }

// Command 1 of every list that places by the kind's own drag rule.
void choose_kind(int k, int mode, bool keep_rect_mode = false) {
  const int kind = entry(k).arg;
  close_menu();
  // A kind with area_drag set turns rect_mode on so the cursor drags a rectangle. Lists that pass
  // keep_rect_mode leave the current drag mode alone.
  if (!keep_rect_mode) rect_mode = build_table[kind].area_drag >= 1 ? 1 : 0;
  select_build_kind(kind, mode);
}

// How a build list answers a click: a kind entry arms its placement (with a
// first-time hint for some kinds), a sub-list entry opens its list, Back goes
// to `parent`, or to the categories when that is 0. Unused slots stay 0.
struct list_clicks {
  // The map tool that select_build_kind receives for a chosen kind.
  int mode;
  bool keep_rect_mode = false;
  struct kind_hint {
    int kind, topic;
  };
  // Up to two kinds that show a hint topic when chosen. A zero kind marks an unused slot.
  std::array<kind_hint, 2> hints{};
  struct sub_list {
    int cmd, menu;
  };
  // Up to two sub-list commands and the menus they open.
  std::array<sub_list, 2> subs{};
  int parent = 0;
  // Sets rect_mode to 0 when Back is taken.
  bool back_clears_rect = false;
};

void on_list_click(int k, const list_clicks& c) {
  // Kind entries are handled first, then sub-list commands, then Back. Any other cmd is ignored.
  const int cmd = entry(k).cmd;
  if (cmd == list_cmd::kind) {
    const int kind = entry(k).arg;
    choose_kind(k, c.mode, c.keep_rect_mode);
    // The hint shows after placement is armed, so the tool is already active beneath it.
    for (const auto& h : c.hints)
      if (h.kind != 0 && kind == h.kind) show_hint(h.topic);
    return;
  }
  for (const auto& s : c.subs)
    if (s.cmd != 0 && cmd == s.cmd) {
      open_menu(s.menu);
      return;
    }
  if (cmd != menu_cmd::back) return;
  if (c.back_clears_rect) rect_mode = 0;
  if (c.parent == 0)
    back_to_categories();
  else
    open_menu(c.parent);
}

// A list of every kind that passes, in kind order, whether listed elsewhere or not.
void build_kind_list(list_range r, const std::function<bool(int, const tbuild&)>& pass) {
  // Ignores the listed flag, so kinds that leave_to_sublist reserved still appear here.
  start_list(r);
  for (int k = 1; k <= build_table.last; ++k)
    if (pass(k, build_table[k])) add_kind(r, k);
  add_back(r);
}
}  // namespace

bool build_kind_open(int kind, int people) {
  const tbuild& b = build_table[kind];
  if (!listable(b)) return false;
  // A prerequisite counts only with a build_count above zero. A kind that was selected but never
  // built holds -1, so it does not unlock its dependants.
  if (b.need_build != 0 && my.build_count[b.need_build] <= 0) return false;
  // Example: need_people 10 fails with 8 people but passes when called with any_population.
  if (b.need_people != 0 && people != any_population && people < b.need_people) return false;
  if (b.need_event != 0 && my.event_state[b.need_event] <= 0) return false;
  return true;
}

void select_build_kind(int kind, int mode) {
  sel_build = kind;
  // Only a count of exactly 0 becomes -1; kinds already built keep their positive count.
  if (my.build_count[kind] == 0) my.build_count[kind] = -1;
  tool_mode = mode;
  tool_active = 1;
}

// ---- Build categories -------------------------------------------------------

void build_build_categories_menu() {
  // Entries 40..47 hold the eight rows in order. A row whose shown is false keeps its slot and
  // settings but gets no caption.
  constexpr int first = 40, last = 47;
  clear_menu_entries(first, last);
  struct row {
    const char* en;
    const char* ja;
    int cmd, h;
    const char* icon;
    bool shown;
  };
  const bool all = creative_mode != 0;
  const row rows[] = {
      {"FIELD", "畑・土地", category_cmd::field, 40, "icon_scop.bmp", true},
      {"HOUSE", "家・倉庫", category_cmd::house, 40, "icon_house.bmp", menu_count_house > 0 || all},
      {"CENTER", "センター", category_cmd::center, 40, "icon_center.bmp", menu_count_center > 0 || all},
      {"FACTORY", "工場・店", category_cmd::factory, 40, "icon_factory.bmp", menu_count_factory > 0 || all},
      {"PUBLIC", "公共施設", category_cmd::public_list, 40, "icon_public.bmp", menu_count_public > 0 || all},
      {"EVENT", "イベント", category_cmd::event_list, 30, "icon_event.bmp", menu_count_event > 0 || all},
      {"DESTROY", "撤去", category_cmd::destroy, 20, "icon_dest.bmp", true},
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
    if (r.shown) set_menu_caption(k, r.en, r.ja);
    ++k;
  }
}

void on_build_categories_menu(int k) {
  // Back from the categories opens the main menu rather than closing.
  switch (entry(k).cmd) {
    case category_cmd::house:
      open_menu(menu_id::house);
      break;
    case category_cmd::field:
      open_menu(menu_id::field);
      break;
    case category_cmd::center:
      open_menu(menu_id::center);
      break;
    case category_cmd::factory:
      open_menu(menu_id::factory);
      break;
    case category_cmd::event_list:
      open_menu(menu_id::event_list);
      break;
    case category_cmd::public_list:
      open_menu(menu_id::public_list);
      break;
    case category_cmd::destroy:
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

void build_house_menu() {
  // Counted before the list is built, so the split decision and the category caption use the same
  // number.
  menu_count_house = count_open_kinds(build_category::home_or_storage);
  list_range r = list_of(menu_id::house, 180);
  start_list(r);
  const int people = population();
  // With more than 19 open home kinds, storage kinds that name a sub_list move behind FARM STORAGE
  // and RANCH STORAGE entries at the top.
  const bool split = menu_count_house > sublist_threshold;
  if (split) {
    add_sub_entry(r, list_cmd::farm_storage, "FARM STORAGE", "農場の倉庫", "icon_farm_storage.bmp", 30,
                  "To the storage menu of the harvest from [Farm]", "[農場]の収穫物を置く倉庫のメニューへ");
    add_sub_entry(r, list_cmd::ranch_storage, "RANCH STORAGE", "牧場の倉庫", "icon_ranch_storage.bmp", 30,
                  "To the storage menu of the harvest from [Ranch]", "[牧場]の収穫物を置く倉庫のメニューへ");
    leave_to_sublist(
        [](int, const tbuild& b) { return b.category == build_category::home_or_storage && b.sub_list > storage_sub_list::none; });
  }
  constexpr int last_house_kind = 99;
  auto house_kind = [people](int k, const tbuild& b) {
    return b.category == build_category::home_or_storage && build_kind_open(k, people);
  };
  // Houses come first, grouped by residents 1..9 and by kind number within each group. The
  // catch-all pass then adds every remaining open home kind.
  for (int residents = 1; residents <= max_residents; ++residents)
    add_kinds(r, 0, last_house_kind,
              [&](int k, const tbuild& b) { return house_kind(k, b) && b.is_house > 0 && b.residents == residents; });
  add_kinds(r, 0, last_house_kind, house_kind);
  add_back(r);
}

namespace {
void build_storage_sublist(int menu, int sub_list) {
  // Checks only listable, not build_kind_open, so storage kinds with unmet prerequisites still
  // appear in these sub-lists.
  build_kind_list(list_of(menu, 180), [sub_list](int, const tbuild& b) {
    return b.category == build_category::home_or_storage && b.sub_list == sub_list && listable(b);
  });
}

// Choosing the small house shows the house-entrance hint. parent stays 0, so Back returns to the
// categories.
constexpr list_clicks house_clicks{
    .mode = map_tool::place_house,
    .hints = {{{build_kind::small_house, hint_topic::house_entrance}}},
    .subs = {{{list_cmd::farm_storage, menu_id::farm_storage}, {list_cmd::ranch_storage, menu_id::ranch_storage}}}};
// The storage sub-lists give the same hint, but Back returns to HOUSE.
constexpr list_clicks storage_clicks{
    .mode = map_tool::place_house,
    .hints = {{{build_kind::small_house, hint_topic::house_entrance}}},
    .parent = menu_id::house};
}  // namespace

void build_farm_storage_menu() { build_storage_sublist(menu_id::farm_storage, storage_sub_list::farm); }
void build_ranch_storage_menu() { build_storage_sublist(menu_id::ranch_storage, storage_sub_list::ranch); }

void on_house_menu(int k) { on_list_click(k, house_clicks); }
void on_farm_storage_menu(int k) { on_list_click(k, storage_clicks); }
void on_ranch_storage_menu(int k) { on_list_click(k, storage_clicks); }

// ---- FIELD and its sub-lists ----------------------------------------------------

void build_field_menu() {
  list_range r = list_of(menu_id::field, 180);
  start_list(r);
  // n decides both splits: above 19 the storage areas move to a sub-list, and above 25 the farmer
  // fields do too.
  const int n = count_field_kinds();
  // FIELD filters by listable only, so named field kinds show whatever their prerequisites,
  // although the count n uses build_kind_open.
  auto field_kind = [](int, const tbuild& b) { return is_field_category(b.category) && listable(b); };
  auto storage_area = [&](int k, const tbuild& b) { return field_kind(k, b) && name_has(b, "STORAGE AREA"); };
  auto farmer_field = [&](int k, const tbuild& b) { return field_kind(k, b) && b.work_job == job_id::farmer; };

  if (n <= sublist_threshold)
    add_kinds(r, 1, build_table.last, storage_area);
  else
    leave_to_sublist(storage_area);
  // When n is above 19 no storage area was added, so these sub-entries become the list's first
  // entries.
  if (n > sublist_threshold) add_sub_entry(r, list_cmd::storage_area, "STORAGE AREA", "置き場", "icon_area.bmp", 25);
  if (n > farm_field_threshold) add_sub_entry(r, list_cmd::farm_field, "FARM FIELD", "畑", "icon_farm.bmp", 25);

  if (n <= farm_field_threshold)
    add_kinds(r, 1, build_table.last, farmer_field);
  else
    leave_to_sublist(farmer_field);
  // Order within FIELD: storage areas (if kept), the sub-entries, farmer fields (if kept),
  // diary_farmer fields and fruit trees, then every other field kind.
  add_kinds(r, 1, build_table.last, [&](int k, const tbuild& b) {
    return field_kind(k, b) && (b.work_job == job_id::diary_farmer || b.category == build_category::fruit_tree);
  });
  add_kinds(r, 1, build_table.last, field_kind);
  add_back(r);
}

void on_field_menu(int k) {
  // Road and brick road each bring their own hint. Back from FIELD also clears rect_mode.
  static constexpr list_clicks clicks{
      .mode = map_tool::place_field,
      .hints = {{{build_kind::road, hint_topic::road_range}, {build_kind::brick_road, hint_topic::brick_road}}},
      .subs = {{{list_cmd::storage_area, menu_id::storage_area}, {list_cmd::farm_field, menu_id::farm_field_list}}},
      .back_clears_rect = true};
  on_list_click(k, clicks);
}

namespace {
void build_field_sublist(list_range r, const std::function<bool(const tbuild&)>& pass) {
  build_kind_list(r, [&pass](int, const tbuild& b) { return is_field_category(b.category) && listable(b) && pass(b); });
}

// Back from either field sub-list returns to FIELD and clears rect_mode.
constexpr list_clicks field_sublist_clicks{
    .mode = map_tool::place_field, .parent = menu_id::field, .back_clears_rect = true};
}  // namespace

void build_storage_area_menu() {
  build_field_sublist(list_of(menu_id::storage_area, 180), [](const tbuild& b) { return name_has(b, "STORAGE AREA"); });
}
void build_farm_field_list_menu() {
  build_field_sublist(list_of(menu_id::farm_field_list, 180),
                      [](const tbuild& b) { return b.work_job == job_id::farmer; });
}
void on_storage_area_menu(int k) { on_list_click(k, field_sublist_clicks); }
void on_farm_field_list_menu(int k) { on_list_click(k, field_sublist_clicks); }

// ---- CENTER -----------------------------------------------------------------------

void build_center_menu() {
  list_range r = list_of(menu_id::center, 180);
  start_list(r);
  // Only open kinds within reach are counted, yet every listable centre kind is still listed.
  menu_count_center = 0;
  for (int k = 1; k <= build_table.last; ++k) {
    const tbuild& b = build_table[k];
    if (b.category != build_category::gathering_centre || !listable(b)) continue;
    if (build_kind_open(k, population()) && within_reach(k)) menu_count_center += 1;
    add_kind(r, k);
  }
  add_back(r);
}

void on_center_menu(int k) { on_list_click(k, {.mode = map_tool::place_center}); }

// ---- FACTORY and FOOD SHOP --------------------------------------------------------

void build_factory_menu() {
  // The factory split uses open workshop kinds at the current population, with the same threshold
  // as HOUSE.
  menu_count_factory = count_open_kinds(build_category::workshop);
  list_range r = list_of(menu_id::factory, 180);
  start_list(r);
  const int people = population();
  if (menu_count_factory > sublist_threshold) {
    add_sub_entry(r, list_cmd::food_shop, "FOOD SHOP", "食べ物の店", "icon_food_shop.bmp", 30,
                  "To the menu of the Food shop", "食べ物の店のメニューへ");
    // Food-shop kinds are reserved before the main pass, so they show only in FOOD SHOP.
    leave_to_sublist(
        [](int k, const tbuild& b) { return b.category == build_category::workshop && is_food_shop_kind(b, k); });
  }
  add_kinds(r, 1, build_table.last, [people](int k, const tbuild& b) {
    return b.category == build_category::workshop && build_kind_open(k, people);
  });
  add_back(r);
}

void build_food_shop_menu() {
  const int people = population();
  build_kind_list(list_of(menu_id::food_shop, 180), [people](int k, const tbuild& b) {
    return b.category == build_category::workshop && is_food_shop_kind(b, k) && build_kind_open(k, people);
  });
}

void on_factory_menu(int k) {
  // keep_rect_mode leaves rect_mode as it was when a workshop kind is chosen.
  on_list_click(
      k,
      {.mode = map_tool::place_factory, .keep_rect_mode = true, .subs = {{{list_cmd::food_shop, menu_id::food_shop}}}});
}

void on_food_shop_menu(int k) {
  on_list_click(
      k,
      {.mode = map_tool::place_factory, .keep_rect_mode = true, .parent = menu_id::factory, .back_clears_rect = true});
}

// ---- EVENT and PUBLIC ---------------------------------------------------------------

void build_event_list_menu() {
  list_range r = list_of(menu_id::event_list, 200);
  start_list(r);
  for (int k = 1; k <= build_table.last; ++k) {
    const tbuild& b = build_table[k];
    if (b.category != build_category::monument || !listable(b)) continue;
    // In creative mode, monuments whose event is not yet accepted are listed as well.
    if (creative_mode == 0 && !event_allows(b)) continue;
    // An event building stands once: offered again only after it is gone.
    if (my.build_count[k] > 0 && count_obj_of_build(k) != 0) continue;
    add_kind(r, k, false);
  }
  // Counts the entries actually placed, so a full list caps the number.
  menu_count_event = r.next - r.first;
  add_back(r);
}

void on_event_list_menu(int k) {
  const tmenu& e = entry(k);
  if (e.cmd == menu_cmd::back) {
    rect_mode = 0;
    back_to_categories();
    return;
  }
  if (e.cmd != list_cmd::kind) return;
  const int kind = e.arg;
  const int event = build_table[kind].need_event;
  // A kind no request unlocks is placed at once, in creative mode too.
  if (creative_mode == 0 || event == 0 || my.event_state[event] != 0) {
    // Places with place_event straight away. The kind's area_drag is not consulted, unlike
    // choose_kind.
    close_menu();
    sel_build = kind;
    tool_mode = map_tool::place_event;
    tool_active = 1;
    return;
  }
  // Otherwise, in creative mode with an unaccepted event, the event window opens instead, with the
  // event remembered in event_pending.
  event_pending = event;
  event_icon = "icon_letter.bmp";
  open_event(event);
}

void build_public_list_menu() {
  list_range r = list_of(menu_id::public_list, 200);
  start_list(r);
  menu_count_public = 0;
  const int people = population();
  auto public_kind = [](int, const tbuild& b) {
    return b.category == build_category::public_building && !b.name.empty() && event_allows(b);
  };
  // A kind is counted only when build_kind_available passes and the kind is within reach or
  // flagged in build_open.
  auto count = [&](int k) {
    const tbuild& b = build_table[k];
    if (build_kind_available(b, people) && (within_reach(k) || my.build_open[k] > 0)) menu_count_public += 1;
  };
  // Two passes: kinds without "office" in their name first, then the offices.
  for (int office = 0; office <= 1; ++office)
    for (int k = 1; k <= build_table.last; ++k) {
      const tbuild& b = build_table[k];
      // public_kind checks only the name and the event, so kinds that build_kind_open would refuse
      // are still listed here; only the count filters them.
      if (b.listed != 0 || !public_kind(k, b) || name_has(b, "office") != (office == 1)) continue;
      add_kind(r, k);
      count(k);
    }
  add_back(r);
}

void on_public_list_menu(int k) {
  on_list_click(k, {.mode = map_tool::place_public, .keep_rect_mode = true, .back_clears_rect = true});
}
