// The facility menus of a building: the worker facility (47), the field (49),
// the production facility (53) and the ranch (55), with what they share with the
// storage menu (48): hiring and laying off, pulling builders to a site,
// automatic employment and Grade Up.
#include "game/core/resets.h"
#include "game/ui/menus/facility_menus.h"

#include <string>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/effects/effect_kinds.h"
#include "game/effects/spawn.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "game/sim/work/jobs.h"
#include "game/catalogues/kinds.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stock.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/tools.h"
#include "game/core/map_tools.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/menu_blocks.h"
#include "game/ui/menus/refresh.h"
#include "game/world/thing_steps.h"

CommandMenuState command_menus;

namespace {
// Entries of the worker facility menu (47).
namespace worker_entry {
// Each menu owns the entry indices first to last: clear_menu_entries and finish_entries work over
// that whole range, so a new entry must stay inside it and last must move with it.
constexpr int first = 1400, employ = 1400, lay_off = 1401, grade_up = 1403, balloon = 1404, auto_employ = 1408,
              transport_quantity = 1409, priority = 1418, back = 1419, last = 1419;
}
// Entries of the field menu (49).
namespace field_entry {
constexpr int first = 1430, employ = 1430, lay_off = 1431, priority = 1436, auto_employ = 1437, back = 1439,
              last = 1439;
}
// Entries of the production menu (53).
namespace production_entry {
constexpr int first = 1700, employ = 1700, lay_off = 1701, grade_up = 1702, auto_employ = 1703, recipes = 1707,
              priority = 1708, back = 1709, last = 1709;
}
// Entries of the ranch menu (55).
namespace ranch_entry {
constexpr int first = 1720, employ = 1720, lay_off = 1721, priority = 1725, grade_up = 1726, auto_employ = 1727,
              product_level = 1728, back = 1729, last = 1729;
}

// The request that opens the ranch's product levels.
constexpr int ranch_level_event = 130;
// Ranch product levels run from 0 up to this value, and the Product Lv entry is no longer offered
// once a ranch reaches it.
constexpr int last_product_level = 3;
// The culture level the player needs before the worker facility menu shows Grade Up; the other
// menus do not check it.
constexpr int grade_up_culture = 2;
// A balloon needs this much fuel to rise.
constexpr int balloon_fuel_min = 5;
// A Station's transport quantity cycles through 1 to this value.
constexpr int station_load_max = 6;

// Effects of a raised product level.

std::string num(int n) { return std::to_string(n); }

// A nonzero done means the building is complete; Grade Up sets it back to 0, which turns the
// building into a construction site again.
bool finished(const tobj& o) { return o.done != 0; }

// Ark a ranch's next product level costs: 30, 50, 70.
int product_level_price(int lv) { return 30 + 20 * lv; }

// True when at least one building of the office kind lies within the office kind's own radius of
// building i, so the office's reach is what decides.
bool near_office(int i, int office) { return count_build_near_obj(office, i, build_table[office].radius) >= 1; }

// Whether a menu offers automatic employment for building i at all.
bool auto_employ_offered(int i, int menu) {
  const int kind = obj[i].build;
  const tbuild& b = build_table[kind];
  // This setting offers automatic employment in every facility class; a field still needs a crop
  // to get it.
  const bool mod = my.mod_auto_employ_all == 1;
  const bool public_service = kind == build_kind::station || kind == build_kind::immigration_bureau ||
                              kind == build_kind::dock || kind == build_kind::port;
  switch (menu) {
    case menu_id::worker_facility:
      return b.auto_hire >= 1 || mod ||
             (kind == build_kind::fisher_center && near_office(i, build_kind::fisheries_union_office)) ||
             ((public_service || kind == build_kind::balloon_site || kind == build_kind::thermal_power_plant) &&
              near_office(i, build_kind::public_office)) ||
             (kind == build_kind::fruit_harvesting_center && near_office(i, build_kind::agricultural_union_office));
    case menu_id::storage:
      return b.auto_hire >= 1 || mod || (public_service && near_office(i, build_kind::public_office));
    case menu_id::farm_field:
      // Only fields that grow something (crop nonzero) can hire farmers at all, so a field without
      // a crop never gets the entry.
      return b.crop != 0 && (mod || near_office(i, build_kind::agricultural_union_office));
    case menu_id::production:
      return mod || near_office(i, build_kind::factory_office);
    case menu_id::ranch:
      return mod || near_office(i, build_kind::ranch_union_office);
    default:
      return false;
  }
}

// Menus 47 and 53 step automatic employment up to three workers; the others to two.
bool counts_to_three(int menu) { return menu == menu_id::worker_facility || menu == menu_id::production; }

std::string auto_employ_help(int menu) {
  switch (menu) {
    case menu_id::worker_facility:
      return pick_lang("Automatically hire nearby unemployed people when employees of this facility leave",
                       "この施設の従業員が辞めると、近くの無職の人を自動で雇います");
    case menu_id::storage:
      return pick_lang("automatically hire nearby unemployed people when the facility's employees leave",
                       "施設の従業員が辞めたとき、近くの無職の人を自動で雇います");
    case menu_id::farm_field:
      return pick_lang("When a farmer here quits, it automatically hires a nearby unemployed person",
                       "ここの農夫が辞めると、近くの無職の人を自動で雇います");
    case menu_id::production:
      return pick_lang("When a employer quits, it automatically hires a nearby unemployed person",
                       "従業員が辞めると、近くの無職の人を自動で雇います");
    default:
      return pick_lang("When a dairy farmer quits, it automatically hires a nearby unemployed person",
                       "酪農家が辞めると、近くの無職の人を自動で雇います");
  }
}

// The entries every facility menu has while the building is finished: EMPLOY,
// dimmed while the places are full, and Lay Off, dimmed without workers.
void staff_entries(int employ, int lay_off, const char* employ_en, const char* employ_ja, int workers, int places) {
  // EMPLOY gets state 1 (dimmed) once workers reach the places, for example 3 of 3; Lay Off gets
  // it at 0 workers.
  tmenu& e = menu_table[employ];
  e.cmd = facility_cmd::hire;
  e.h = 50;
  e.state = workers >= places ? 1 : 0;
  set_lang_caption(employ, employ_en, employ_ja);
  tmenu& l = menu_table[lay_off];
  l.cmd = facility_cmd::lay_off;
  l.h = 25;
  l.state = workers < 1 ? 1 : 0;
  set_lang_caption(lay_off, "Lay Off", "解雇する");
}

int workers_of(int i) { return count_obj_workers(i); }

// ---- Menu commands only one menu has -------------------------------------------

void balloon_command() {
  // Workers are checked before fuel, so a balloon with neither reports only the missing workers;
  // both refusals reopen the menu.
  const int i = sel_obj;
  if (workers_of(i) < 1) {
    play_se("no.wav");
    add_message("I can not move the balloon because there are no workers. Hire someone",
                "働く人がいないので気球を動かせません。誰かを雇って下さい");
    open_menu(menu_id::worker_facility);
    return;
  }
  // Fuel of 4 is refused and fuel of 5 passes.
  if (obj[i].energy < balloon_fuel_min) {
    play_se("no.wav");
    add_message("I can not move the balloon because there is no fuel.Hire someone and refuel",
                "燃料がないので気球を動かせません。人を雇って燃料を補給して下さい");
    open_menu(menu_id::worker_facility);
    return;
  }
  add_message_color("Please specify the storage / warehouse within the range of the material you want to send",
                    "範囲内の、送りたい資材のある置き場・倉庫を指定して下さい", "blue3");
  close_menu();
  // On success the menu closes and the map tool waits for the storage the goods leave from; the
  // balloon moves only after that pick.
  tool_active = 1;
  tool_mode = map_tool::balloon_origin;
}

void transport_quantity_command() {
  tobj& o = obj[sel_obj];
  // Steps the load by one and wraps after the maximum: 3 becomes 4, and 6 becomes 1.
  o.lv = o.lv + 1 > station_load_max ? 1 : o.lv + 1;
  add_message("Changed the maximum quantity of transport > " + num(o.lv) + "個",
              "最大運搬量を変更しました > " + num(o.lv) + "個");
  open_menu(menu_id::worker_facility);
}

void product_level_command() {
  const int i = sel_obj;
  tobj& o = obj[i];
  // A ranch already at the last level has no Product Lv entry, so a click that arrives anyway
  // comes from an outdated menu and is refused like one.
  if (o.lv >= last_product_level) {
    refuse_stale_command();
    return;
  }
  // The price of the next level comes from the current level: 30 Ark at level 0 and 70 at level 2,
  // the same figure the entry showed.
  const int price = product_level_price(o.lv);
  // The label shows the price affordable at equal Ark, so equal Ark buys.
  if (my.ark < price) {
    play_se("no.wav");
    add_message_color("Ark is not enough for unlock", "アークが足りないのでアンロックできません", "pink2");
    return;
  }
  // Ark is paid before the level rises, and no message or effect plays until both are done.
  my.ark -= price;
  o.lv += 1;
  const std::string name = get_obj_name(i);
  add_message_ex(name + "'s ProductLv up! > Lv" + num(o.lv), name + "の生産Lvアップ！ > Lv" + num(o.lv), "aqua", "",
                 0, i);
  // The effects add up with the new level, so level 3 plays all three of them.
  if (o.lv >= 1) add_effect(o.cx, o.cy, effect::gold_fountain, "1");
  if (o.lv >= 2) add_effect(o.cx, o.cy, effect::level_rays, "2");
  if (o.lv >= 3) add_effect(o.cx, o.cy, effect::light_pillars, "1");
  play_se("itemuse.wav");
  play_se("bp.wav");
  open_menu(menu_id::ranch);
}

// The commands the four facility menus share, by command id; false when the id
// is not one of them.
bool shared_command(int k, int menu) {
  // The switch uses the entry's cmd, not its index, so one switch serves all four menus even
  // though their entry numbers differ.
  switch (menu_table[k].cmd) {
    case facility_cmd::hire:
      // A production facility leaves a full building to add_obj_worker's own refusal.
      hire_command(menu, menu != menu_id::production);
      return true;
    case facility_cmd::lay_off:
      lay_off_command(menu);
      return true;
    case facility_cmd::priority:
      priority_command(menu);
      return true;
    case facility_cmd::auto_employ:
      auto_employ_command(menu);
      return true;
    case menu_cmd::back:
      // Back also clears the selection, so the next right click starts with no building.
      sel_obj = -1;
      close_menu();
      return true;
    default:
      return false;
  }
}
}  // namespace

void reset_command_menus() { command_menus = CommandMenuState{}; }

namespace {
// Registering at static initialisation makes reset_command_menus run at every game-scope state
// reset, so a new island never inherits the previous menu target or recipe choices.
[[maybe_unused]] const bool registered_reset = register_state_reset(StateScope::game, reset_command_menus);
}  // namespace

// Must run while a facility menu is being built, before any command can come from it, because each
// command compares sel_obj against what is stored here.
void note_menu_building() {
  command_menus.obj = sel_obj;
  command_menus.kind = 0;
  command_menus.x = command_menus.y = 0;
  // A slot that is not in use keeps kind 0 at cell 0,0, and menu_building_still_there then fails
  // on is_obj_in_use anyway.
  if (!is_obj_in_use(sel_obj)) return;
  command_menus.kind = obj[sel_obj].build;
  command_menus.x = obj[sel_obj].x;
  command_menus.y = obj[sel_obj].y;
}

// All four values must match: a slot freed and reused by a new building of the same kind fails on
// its cell, and a Grade Up fails on its kind.
bool menu_building_still_there() {
  const int i = sel_obj;
  if (is_obj_in_use(i) && i == command_menus.obj && obj[i].build == command_menus.kind &&
      obj[i].x == command_menus.x && obj[i].y == command_menus.y)
    return true;
  refuse_stale_command();
  return false;
}

void refuse_stale_command() {
  play_se("no.wav");
  sel_obj = -1;
  sel_man = -1;
  close_menu();
}

// caption takes the game's language while caption_en always keeps the English text.
void set_lang_caption(int k, const std::string& en, const std::string& ja) {
  tmenu& e = menu_table[k];
  e.caption = pick_lang(en, ja);
  e.caption_en = en;
}

// Every unit is made as a thing before it leaves the slot. When making one fails, the units
// already put down stay put down and the rest stay in the slot.
bool put_slot_goods_down(int o, int s, int n) {
  const int k = obj[o].item[s];
  for (int p = 0; p < n; ++p) {
    // Looks for a place within 16 of the building's centre cell; a negative result means no thing
    // could be made.
    const int t = drop_item_near(k, obj[o].cx, obj[o].cy, 16, 3);
    if (t < 0) {
      play_se("no.wav");
      add_message("There is no room to put the goods down", "品物を置く場所がありません");
      return false;
    }
    // The slot ran out before the count taken at the start: nothing more to put down.
    if (obj_slot_dec(o, s, 1) != 0) {
      remove_thing(t);
      return true;
    }
  }
  return true;
}

// An empty name falls back to the base name, and the slot number is appended with no space, so a
// kind named Farm in slot 12 gives Farm12.
void rename_for_kind(int o, int kind) {
  const tbuild& b = build_table[kind];
  const std::string& en = b.name.empty() ? b.base_name : b.name;
  const std::string& ja = b.name_jp.empty() ? b.base_name_jp : b.name_jp;
  obj[o].name = en + num(o);
  obj[o].name_j = ja + num(o);
}

void back_entry(int k) {
  tmenu& e = menu_table[k];
  e.cmd = menu_cmd::back;
  e.h = 20;
  e.is_back = 1;
  set_menu_caption(k, ">Back", ">戻る");
}

// Runs last in every builder. Entries left at height 0 get 20, and every entry in the range gets
// the menu id and the width.
void finish_entries(int first, int last, int menu, int w, bool plain_colours) {
  for (int k = first; k <= last; ++k) {
    tmenu& e = menu_table[k];
    e.menu_id = menu;
    e.w = w;
    if (e.h == 0) e.h = 20;
    if (plain_colours) e.color = 0;
  }
}

void priority_entry(int k) {
  const int i = sel_obj;
  // Only an unfinished site that still lacks workers shows the entry; priority_command checks the
  // same two conditions again at click time.
  if (finished(obj[i]) || workers_of(i) >= get_obj_worker_max(i)) return;
  tmenu& e = menu_table[k];
  e.cmd = facility_cmd::priority;
  e.h = 25;
  set_lang_caption(k, "Give priority this build", "この建設を優先する");
  e.help = pick_lang("Turn other construction workers into this construction", "他の建設労働者をこの建設に回します");
}

void grade_up_entry(int k, int menu) {
  const tobj& o = obj[sel_obj];
  const int up_kind = build_table[o.build].upgrade_to;
  // Nothing is shown when the kind has no upgrade in 1..last or the building is unfinished.
  if (up_kind <= 0 || up_kind > build_table.last || !finished(o)) return;
  const tbuild& up = build_table[up_kind];
  if (menu == menu_id::worker_facility && my.culture_level < grade_up_culture) return;
  // Production and ranch upgrades that need an event stay hidden until that event's state is at
  // least 1.
  if ((menu == menu_id::production || menu == menu_id::ranch) && up.need_event >= 1 &&
      my.event_state[up.need_event] < 1)
    return;
  tmenu& e = menu_table[k];
  e.cmd = menu == menu_id::storage ? storage_cmd::grade_up : facility_cmd::grade_up;
  // The upgrade kind goes into arg so that grade_up_command can check it against the building's
  // kind when the click arrives.
  e.arg = up_kind;
  e.h = 50;
  set_lang_caption(k, "Grade Up", "Grade Up");
  e.icon = up.pic[4];
  std::string need = pick_lang("Need > ", "必要 > ");
  bool first = true;
  // Builds the help as, for example, Need > A x2 , B x1, skipping slots whose item kind is 0.
  for (size_t s = 0; s < up.sozai.size(); ++s) {
    if (up.sozai[s] <= 0) continue;
    if (!first) need += " , ";
    need += get_item_name(up.sozai[s]) + " x" + num(up.sozai_num[s]);
    first = false;
  }
  e.help = need;
  // An upgrade with a price that is not yet open shows the Ark unlock price; it is dimmed while
  // Ark falls short, and colour 2 is used otherwise.
  if (up.price > 0 && my.build_open[up_kind] == 0) {
    e.unlock_price = up.price;
    e.price_text = "Ark-" + num(up.price);
    e.icon = "icon_denkyuu.bmp";
    e.state = my.ark < up.price ? 1 : 0;
    if (e.state == 0) e.color = 2;
    if (menu == menu_id::worker_facility) e.align = 2;
  }
  if (menu == menu_id::production || menu == menu_id::ranch) e.align = 2;
  if (up.need_build >= 1 && my.build_count[up.need_build] <= 0) {
    e.caption = e.caption_en = "????";
    e.state = 1;
    e.unlock_price = 0;
    e.price_text.clear();
    e.icon.clear();
  }
  // Dimmed when no building holds any of the upgrade's first material.
  if (count_item_in_objs(up.sozai[0]) == 0) e.state = 1;
}

void auto_employ_entry(int k, int menu) {
  const int i = sel_obj;
  if (!finished(obj[i]) || !auto_employ_offered(i, menu)) return;
  tmenu& e = menu_table[k];
  e.cmd = menu == menu_id::storage ? storage_cmd::auto_employ : facility_cmd::auto_employ;
  e.h = 35;
  const int v = obj[i].auto_employ;
  // A value of 3 shows its count only in menu 47; any other value, 0 included, shows the plain
  // caption.
  if (v == 1 || v == 2 || (v == 3 && menu == menu_id::worker_facility))
    set_lang_caption(k, "Under auto employment " + num(v), "オート雇用中 " + num(v));
  else
    set_lang_caption(k, "Auto employment", "オート雇用");
  e.icon = "haguruma0.bmp";
  // The icon tells three cases apart: off, on below the building's places, and on at or above
  // them.
  if (v > 0) e.icon = v < get_obj_worker_max(i) ? "haguruma0b.bmp" : "haguruma0a.bmp";
  e.help = auto_employ_help(menu);
}

void hire_command(int menu, bool check_places) {
  // Every shared command starts with this check, so a click from an outdated menu changes nothing.
  if (!menu_building_still_there()) return;
  const int i = sel_obj;
  if (check_places && get_obj_worker_max(i) - workers_of(i) <= 0) {
    play_se("no.wav");
    add_message("I can not hire any more", "これ以上雇えません");
    return;
  }
  // A result of -1 means nobody could be found for the building; either way the menu is rebuilt to
  // show the new state.
  const int m = find_worker_for_obj(i);
  if (m == -1) {
    play_se("no.wav");
    add_message("Search failed. Nobody is Free man", "雇える人がいません");
  } else {
    play_se("set.wav");
    add_obj_worker(i, m);
  }
  open_menu(menu);
}

void lay_off_command(int menu) {
  if (!menu_building_still_there()) return;
  const int i = sel_obj;
  play_se("hu.wav");
  remove_obj_worker(i);
  // Laying someone off always switches automatic employment off and logs it when it was on.
  if (obj[i].auto_employ > 0) {
    obj[i].auto_employ = 0;
    const std::string name = get_obj_name(i);
    add_message(name + " : Auto employment = Cencel", name + " : オート雇用が解除されました");
  }
  // Reopened after the reset, so the caption shows it.
  open_menu(menu);
}

void priority_command(int menu) {
  if (!menu_building_still_there()) return;
  const int i = sel_obj;
  // Checks in this order: finished, then already full, then pulling builders, and the menu reopens
  // in every case.
  if (finished(obj[i]))
    add_message("already builded", "既に建設済みです");
  else if (workers_of(i) >= get_obj_worker_max(i))
    add_message("already priority", "既に優先されています");
  else
    pull_workers_to_construction(i);
  open_menu(menu);
}

void auto_employ_command(int menu) {
  if (!menu_building_still_there()) return;
  const int i = sel_obj;
  int& v = obj[i].auto_employ;
  const int places = get_obj_worker_max(i);
  // Cycles through the values up to the building's places. With 3 places in menu 47 it goes 0, 1,
  // 2, 3, 0; with 2 places it goes 0, 1, 2, 0; with 1 place it goes 0, 1, 0.
  if (v == 0) {
    v = 1;
    play_se("on.wav");
  } else if (v < places) {
    v = counts_to_three(menu) && v == 2 ? 3 : 2;
    play_se("on.wav");
  } else {
    v = 0;
    play_se("off.wav");
  }
  const std::string name = get_obj_name(i);
  if (v == 0)
    add_message_ex(name + " : Auto Employment = OFF", name + " : オート雇用 = OFF", "silver", "haguruma0.bmp", 0, i);
  else
    add_message_ex(name + " : Auto Employment = " + num(v) + " worker", name + " : オート雇用 = " + num(v) + "人",
                   "silver", "haguruma0.bmp", 0, i);
  open_menu(menu);
}

void grade_up_command(int k, int menu) {
  if (!menu_building_still_there()) return;
  const int i = sel_obj;
  tobj& o = obj[i];
  const tbuild& old = build_table[o.build];
  const int up_kind = menu_table[k].arg;
  // The entry's kind must still be the building's upgrade and the building must be finished;
  // otherwise the menu is outdated and the command is refused.
  if (up_kind < 1 || up_kind > build_table.last || up_kind != old.upgrade_to || !finished(o)) {
    refuse_stale_command();
    return;
  }
  // The stock goes out first: when it cannot all be put down, nothing else changes.
  if (menu != menu_id::worker_facility) {
    // Menu 47 skips this step. The other menus put every stocked slot down except the two item
    // kinds the old kind uses, and a failure stops the Grade Up before anything else has changed.
    for (int s = 0; s <= o.item.last; ++s) {
      const int kind = o.item[s];
      if (kind == 0 || o.item_num[s] < 1 || kind == old.use_item[0] || kind == old.use_item[1]) continue;
      if (!put_slot_goods_down(i, s, o.item_num[s])) {
        open_menu(menu);
        return;
      }
    }
  }
  init_build_item_tables();
  play_se("put_house.wav");
  release_obj_people(i);
  // The tool is applied over the old kind's footprint, cell by cell from the top-left corner.
  const int xw = old.xw, yw = old.yw;
  for (int x = o.x; x < o.x + xw; ++x)
    for (int y = o.y; y < o.y + yw; ++y) apply_tool_at(up_kind, i, x, y);
  // Zeroing done, stage and build_exp makes the building a fresh construction site of the new
  // kind.
  o.done = 0;
  o.stage = 0;
  o.build_exp = 0;
  o.build = up_kind;
  if (menu == menu_id::production) o.link = 0;
  rename_for_kind(i, up_kind);
  const tbuild& up = build_table[up_kind];
  // Each slot gets the upgrade's material kind with a count of 0, so the site starts out empty;
  // slots past the material list get kind 0.
  for (int s = 0; s <= o.item.last; ++s) {
    o.item[s] = s < static_cast<int>(up.sozai.size()) ? up.sozai[static_cast<size_t>(s)] : 0;
    o.item_num[s] = 0;
  }
  redraw_obj_cells(i);
  close_menu();
  sel_obj = -1;
}

// ---- Menu 47: the worker facility ---------------------------------------------------

void build_worker_facility_menu() {
  using namespace worker_entry;
  // The order matters: clearing first removes entries from an earlier build, and
  // note_menu_building records the target before any entry can be clicked.
  clear_menu_entries(first, last);
  note_menu_building();
  back_entry(back);
  const int i = sel_obj;
  if (is_obj_in_use(i)) {
    const tobj& o = obj[i];
    const int workers = workers_of(i);
    if (finished(o)) staff_entries(employ, lay_off, "EMPLOY", "雇う", workers, get_obj_worker_max(i));
    grade_up_entry(grade_up, menu_id::worker_facility);
    if (finished(o) && o.build == build_kind::balloon_site) {
      tmenu& e = menu_table[balloon];
      e.cmd = facility_cmd::balloon;
      e.h = 25;
      // A nonzero link shows In transit and dims the entry, so no second transport can be started.
      if (o.link > 0) {
        set_lang_caption(balloon, "In transit", "運搬中");
        e.state = 1;
      } else {
        set_lang_caption(balloon, "Transport", "運搬する");
      }
    }
    request_entries();
    auto_employ_entry(auto_employ, menu_id::worker_facility);
    if (o.build == build_kind::station) {
      tmenu& e = menu_table[transport_quantity];
      e.cmd = facility_cmd::transport_quantity;
      e.h = 25;
      set_lang_caption(transport_quantity, "Transport quantity x" + num(o.lv), "運搬量 x" + num(o.lv));
    }
    priority_entry(priority);
  }
  finish_entries(first, last, menu_id::worker_facility, 120, false);
}

void on_worker_facility_menu(int k) {
  if (shared_command(k, menu_id::worker_facility)) return;
  const int cmd = menu_table[k].cmd;
  // Request, cancel and reward go to request_command before this file's building check, which runs
  // only for the commands below.
  if (cmd == facility_cmd::request || cmd == facility_cmd::cancel_request || cmd == facility_cmd::reward) {
    request_command(k);
    return;
  }
  if (!menu_building_still_there()) return;
  switch (cmd) {
    case facility_cmd::grade_up:
      grade_up_command(k, menu_id::worker_facility);
      break;
    case facility_cmd::balloon:
      balloon_command();
      break;
    case facility_cmd::transport_quantity:
      transport_quantity_command();
      break;
    default:
      break;
  }
}

// ---- Menu 49: fields, storage areas and fruit trees ---------------------------------

void build_farm_field_menu() {
  using namespace field_entry;
  clear_menu_entries(first, last);
  note_menu_building();
  back_entry(back);
  const int i = sel_obj;
  if (is_obj_in_use(i)) {
    const tobj& o = obj[i];
    // Only fields with a crop get EMPLOY and Lay Off; a field without one offers just priority and
    // Back.
    if (finished(o) && build_table[o.build].crop != 0)
      staff_entries(employ, lay_off, "EMPLOY Farmer", "農夫を雇う", workers_of(i), get_obj_worker_max(i));
    priority_entry(priority);
    auto_employ_entry(auto_employ, menu_id::farm_field);
  }
  finish_entries(first, last, menu_id::farm_field, 120, true);
}

// The field menu has only shared commands, so an id that shared_command does not know does
// nothing.
void on_farm_field_menu(int k) { shared_command(k, menu_id::farm_field); }

// ---- Menu 53: factories and shops --------------------------------------------------

void build_production_menu() {
  using namespace production_entry;
  clear_menu_entries(first, last);
  note_menu_building();
  back_entry(back);
  const int i = sel_obj;
  if (is_obj_in_use(i)) {
    const tobj& o = obj[i];
    if (finished(o)) {
      staff_entries(employ, lay_off, "EMPLOY", "雇う", workers_of(i), get_obj_worker_max(i));
      menu_table[employ].no_dim = 1;
      menu_table[lay_off].no_dim = 1;
    }
    grade_up_entry(grade_up, menu_id::production);
    auto_employ_entry(auto_employ, menu_id::production);
    // The recipe block ran just before this one and counted the other recipes.
    if (finished(o) && command_menus.recipe_others >= 1) {
      tmenu& e = menu_table[recipes];
      e.cmd = facility_cmd::recipes;
      e.h = 25;
      e.icon = "recipi.bmp";
      set_lang_caption(recipes, "Change recipi", "レシピ変更");
      e.help = pick_lang("You can change kind of product", "作る品の種類を変えられます");
    }
    priority_entry(priority);
  }
  finish_entries(first, last, menu_id::production, 120, true);
}

void on_production_menu(int k) {
  if (shared_command(k, menu_id::production)) return;
  if (!menu_building_still_there()) return;
  switch (menu_table[k].cmd) {
    case facility_cmd::grade_up:
      grade_up_command(k, menu_id::production);
      break;
    case facility_cmd::recipes:
      open_menu(menu_id::recipes);
      break;
    default:
      break;
  }
}

// ---- Menu 55: ranches ---------------------------------------------------------------

void build_ranch_menu() {
  using namespace ranch_entry;
  clear_menu_entries(first, last);
  note_menu_building();
  back_entry(back);
  const int i = sel_obj;
  if (is_obj_in_use(i)) {
    const tobj& o = obj[i];
    if (finished(o)) {
      staff_entries(employ, lay_off, "EMPLOY", "雇う", workers_of(i), get_obj_worker_max(i));
      menu_table[employ].no_dim = 1;
      menu_table[lay_off].no_dim = 1;
    }
    priority_entry(priority);
    grade_up_entry(grade_up, menu_id::ranch);
    auto_employ_entry(auto_employ, menu_id::ranch);
    // Offered only for a finished ranch with a crop, below the last level and once event 130 is
    // set; the price is worked out from the current level, as product_level_command does.
    if (finished(o) && build_table[o.build].crop != 0 && o.lv < last_product_level &&
        my.event_state[ranch_level_event] != 0) {
      tmenu& e = menu_table[product_level];
      const int price = product_level_price(o.lv);
      e.cmd = facility_cmd::product_level;
      e.h = 40;
      e.icon = "icon_katiku.bmp";
      e.align = 2;
      e.arg = e.price = price;
      e.price_text = "Ark-" + num(price);
      set_lang_caption(product_level, "Product Lv > " + num(o.lv + 1), "生産Lv > " + num(o.lv + 1));
      e.help = pick_lang("Raising the Lv increases the product of this ranch by 20%. LvUp requires Ark",
                         "Lvを上げるとこの牧場の生産が20%増えます。LvUpにはアークが要ります");
    }
  }
  finish_entries(first, last, menu_id::ranch, 120, true);
}

void on_ranch_menu(int k) {
  if (shared_command(k, menu_id::ranch)) return;
  // Grade Up and Product Lv act only after the building check passes; shared commands do their own
  // check.
  if (!menu_building_still_there()) return;
  switch (menu_table[k].cmd) {
    case facility_cmd::grade_up:
      grade_up_command(k, menu_id::ranch);
      break;
    case facility_cmd::product_level:
      product_level_command();
      break;
    default:
      break;
  }
}
