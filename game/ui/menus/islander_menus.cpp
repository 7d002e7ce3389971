// Small menus opened from the island itself: an islander's actions (43), the
// job release (44) and the gather orders (45); the usable items (73) and their
// use on an islander (74); a treasure chest (75); the destroy confirmation (72);
// a production facility's recipes (104, 105); a found ruin (68).
#include <algorithm>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/effects/effect_kinds.h"
#include "game/effects/spawn.h"
#include "game/core/hint_topics.h"
#include "game/map/cells.h"
#include "game/map/renderer.h"
#include "game/sim/work/jobs.h"
#include "game/catalogues/kinds.h"
#include "game/sim/islanders/life.h"
#include "game/sim/islanders/home.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/ui/map/build_lists.h"
#include "game/ui/menus/facility_menus.h"
#include "game/ui/map/map_cursor.h"
#include "game/core/map_tools.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/menu_blocks.h"
#include "game/ui/menus/refresh.h"
#include "platform/random.h"

namespace {
namespace islander_entry {
// Builds and handles the small menus opened from an islander, an item, a treasure chest, a destroy
// drag and a production facility. Each menu owns a fixed range of menu_table slots: its build
// function clears the range, fills buttons with a command and a height, and finish stamps the menu
// id and default sizes over the whole range. The matching on_ handler reads the clicked entry's
// cmd and checks the shared selections (sel_man, sel_obj, item_pick, command_menus.recipe_pick)
// again, since the world can change while a menu is open. It then arms a map tool, applies a
// change or opens the next menu: 43 leads to 44 and 45, and 104 leads to 105.
constexpr int first = 1110, action = 1110, bury = 1111, free_man = 1112, back = 1113, last = 1119;
}
namespace release_entry {
constexpr int first = 1100, no = 1100, ok = 1101, back = 1109, last = 1109;
}
namespace gather_entry {
constexpr int first = 1200, back = 1219, last = 1219;
}
namespace item_entry {
constexpr int first = 2600, back = 2699, last = 2699;
// At most 27 item entries fit in slots 2600..2626, so the list never reaches the Back slot at
// 2699.
constexpr int listed_max = 27;
}
namespace use_entry {
constexpr int first = 2700, ok = 2700, no = 2701, back = 2709, last = 2709;
}
namespace chest_entry {
constexpr int first = 2710, open = 2710, back = 2719, last = 2719;
}
namespace destroy_entry {
constexpr int first = 2530, ok = 2530, no = 2531, back = 2539, last = 2539;
}
namespace recipe_entry {
constexpr int first = 1120, back = 1127, last = 1127;
// Seven recipe entries fill 1120..1126, the slots right before Back at 1127.
constexpr int listed_max = 7;
}
namespace change_entry {
// This range starts right after the recipe range, so the recipe list and its confirmation never
// share a slot.
constexpr int first = 1128, ok = 1128, no = 1129, back = 1130, last = 1130;
}
namespace ruin_entry {
constexpr int first = 2500, back = 2509, last = 2509;
}

// Commands of the islander's menus.
namespace islander_cmd {
constexpr int release = 1;  // 43: return to Free Man (44 asks first)
constexpr int action = 2;   // 43: the gather orders
constexpr int bury = 3;     // 43: a body to the grave
// Same value as action, but only on_job_change_menu reads it, so the two are never compared
// against each other.
constexpr int confirm = 2;  // 44: OK, Be Free Man
}  // namespace islander_cmd
// The answer of a confirmation (72, 74, 105) and the chest's opening.
namespace confirm_cmd {
constexpr int yes = 1;
constexpr int no = 2;
}  // namespace confirm_cmd
// What an item does when used (titem.use_kind), which is also its entry's command.
namespace item_use {
constexpr int on_islander = 1;
constexpr int listed_only = 2;
constexpr int on_map = 3;
}  // namespace item_use
// The effect of an item used on an islander (titem.use_value).
namespace item_effect {
constexpr int longer_life = 1;
constexpr int older = 4;
constexpr int younger = 5;
constexpr int faster = 6;
constexpr int much_faster = 7;
constexpr int slower = 8;
constexpr int satiety = 9;
constexpr int intelligence = 10;
}  // namespace item_effect

// A younger islander who has a target gets its ACTION button greyed with a school note.
constexpr int school_age = 12;
constexpr int intel_max = 99;  // the range the islanders' rules read
// Treasure draws: kinds 0..199, up to 1000 tries, a find counted within the first 995.
constexpr int treasure_kinds = 200;
constexpr int treasure_tries = 1000;
// A draw that succeeds on tries 996..1000 is still reported as an empty chest.
constexpr int treasure_found_within = 995;

// Effects.

std::string num(int n) { return std::to_string(n); }

// Slot 0 and slots past man.last never count; a slot counts as in use only while it has a name.
bool man_in_use(int m) { return m >= 1 && m <= man.last && !man[m].name.empty(); }
// Every handler checks this again before it acts, because the islander may have died or left while
// the menu was open.
bool man_alive_here(int m) { return man_in_use(m) && man[m].dead == 0 && man[m].away == 0; }

// Sets only the command and the height; the menu id and the default width come later from finish.
void menu_button(int k, int cmd, int h) {
  tmenu& e = menu_table[k];
  e.cmd = cmd;
  e.h = h;
}

// Every slot in the range gets the menu id, filled or not. Width, and a height of 20, are only
// written where they are still zero, so heights set per entry survive.
void finish(int first, int last, int menu, int w, bool never_brightened = false) {
  for (int k = first; k <= last; ++k) {
    tmenu& e = menu_table[k];
    e.menu_id = menu;
    if (e.w == 0) e.w = w;
    if (e.h == 0) e.h = 20;
    if (never_brightened) e.no_dim = 1;
  }
}

// ---- Using an item on an islander ------------------------------------------------

struct item_outcome {
  std::string en, ja;
  // Passed as the first argument of add_screen_effect when the outcome is shown.
  int variant = 0;
  // Stays empty for an effect that apply_item does not handle; the caller returns before playing
  // it.
  const char* sound = "";
};

// Applies item effect `use_value` of amount a to islander m; false for an effect
// without one (the item is spent all the same).
bool apply_item(int m, int use_value, int a, item_outcome& out) {
  tman& p = man[m];
  const std::string name = get_man_name(m);
  const std::string an = num(a);
  switch (use_value) {
    case item_effect::longer_life:
      // The third argument follows the sign of a: saved_limit::years for a non-negative amount,
      // its negative otherwise.
      p.life_bonus = add_capped(p.life_bonus, a, a >= 0 ? saved_limit::years : -saved_limit::years);
      // The lifespan is recomputed after every change to life_bonus in this switch.
      calc_lifespan(m);
      out = {"The lifetime of " + name + " has been extended by " + an + " years!",
             name + "の寿命が" + an + "年延びました！", 0, "kaifuku2.wav"};
      return true;
    case item_effect::older:
      p.age = add_capped(p.age, a, a >= 0 ? saved_limit::years : 0);
      out = {name + " was " + an + " years old in a moment!", name + "は一瞬で" + an + "歳、年をとりました！", 1,
             "down2.wav"};
      return true;
    case item_effect::younger:
      // Age floors at 0: an islander aged 10 given 15 becomes 0.
      p.age = std::max(p.age - a, 0);
      out = {name + " turned " + an + " years old in a moment!", name + "は一瞬で" + an + "歳、若返りました！", 2,
             "kaifuku2.wav"};
      return true;
    case item_effect::faster:
      // This always costs 10 years of life_bonus, whatever the amount. The amount is then stored
      // as the new speed itself, not added to it.
      p.life_bonus = add_capped(p.life_bonus, -10, -saved_limit::years);
      calc_lifespan(m);
      p.speed = a;
      out = {name + " had 25% increase in moving speed and 10 year decrease in life",
             name + "の移動速度が25%上がり、寿命が10年縮みました", 3, "fast.wav"};
      return true;
    case item_effect::much_faster:
      p.life_bonus = add_capped(p.life_bonus, -20, -saved_limit::years);
      calc_lifespan(m);
      p.speed = a;
      out = {name + " had 50% increase in moving speed and 20 year decrease in life",
             name + "の移動速度が50%上がり、寿命が20年縮みました", 3, "fast.wav"};
      return true;
    case item_effect::slower:
      p.speed = a;
      out = {name + "reduced the moving speed by 25%, and the belly decreased slowly",
             name + "の移動速度が25%下がり、お腹が減りにくくなりました", 1, "down2.wav"};
      return true;
    case item_effect::satiety:
      // The satiety change goes through change_man_satiety rather than writing the field here.
      change_man_satiety(m, a);
      out = {"The stomach of " + name + " has recovered " + an + "!", name + "の満腹度が" + an + "回復しました！", 4,
             "kaifuku2.wav"};
      return true;
    case item_effect::intelligence:
      // Capped at intel_max: intel 95 plus 10 gives 99, and the message shows 99.
      p.intel = std::min(p.intel + a, intel_max);
      out = {"The intelligence of " + name + "was" + an + " rise > " + num(p.intel),
             name + "の知力が" + an + "上がりました > " + num(p.intel), 5, "kaifuku2.wav"};
      return true;
    default:
      // Nothing is changed and no outcome is filled in; the caller has already spent the item.
      return false;
  }
}

// ---- The treasure chest ------------------------------------------------------------

// A chest with goods: they are put around it and the chest goes. When not all
// can be put down, the chest stays with the rest.
void open_full_chest(int c, int px, int py) {
  const tobj& o = obj[c];
  // Only slot 0 of the chest is read and put down.
  const int k = o.item[0];
  play_se("rare.wav");
  add_effect(px, py, effect::starburst, "");
  const std::string name = get_item_name(k);
  add_message_color("There were \"" + name + "\" in the treasure box!", "宝箱の中には『" + name + "』が入っていた！",
                    "green");
  // The message is shown before the put-down is known to succeed.
  if (!put_slot_goods_down(c, 0, o.item_num[0])) return;
  remove_obj(c);
}

// An empty chest gives one usable item now and then.
void open_empty_chest(int c, int px, int py) {
  // The chest is removed before the draw, so opening it uses it up even when nothing is found.
  remove_obj(c);
  int kind = -1;
  int draws = 0;
  // Each try draws a kind in 0..199 and stops at the first kind that has a name and a use_kind of
  // on_islander or on_map.
  while (draws < treasure_tries) {
    const int k = random(treasure_kinds);
    ++draws;
    const titem& it = item_table[k];
    if (!it.name.empty() && (it.use_kind == item_use::on_islander || it.use_kind == item_use::on_map)) {
      kind = k;
      break;
    }
  }
  // For example, a hit on draw 996 leaves draws at 996, which is above 995, so the chest reads as
  // empty.
  if (kind < 0 || draws > treasure_found_within) {
    add_message("....empty,sorry", "....空っぽでした、残念");
    return;
  }
  play_se("rare.wav");
  add_effect(px, py, effect::dust, "");
  add_effect(px, py, effect::rising_picture, item_table[kind].pic);
  add_effect(px, py, effect::rising_flames, "");
  // The held count is capped at saved_limit::total; the book count is capped separately at
  // profile_count_max.
  my.item_held[kind] = add_capped(my.item_held[kind], 1, saved_limit::total);
  my.item_book[kind] = add_capped(my.item_book[kind], 1, profile_count_max);
  // The kind goes to the hint through hint_arg1, and the hint is marked unseen, so it shows on
  // every find.
  hint_arg1 = kind;
  my.hint_seen[hint_topic::item_obtained] = 0;
  show_hint(hint_topic::item_obtained);
}

// ---- Recipes -------------------------------------------------------------------------

bool recipe_kind_open(int kind) {
  const tbuild& b = build_table[kind];
  // A kind is open when it needs no building, or when the player has built at least one of the
  // building it needs.
  return b.need_build == 0 || my.build_count[b.need_build] >= 1;
}
}  // namespace

// ---- 43: an islander's actions ---------------------------------------------------------

void build_islander_menu() {
  using namespace islander_entry;
  clear_menu_entries(first, last);
  const int m = sel_man;
  // With no islander in the selected slot, the menu holds only Back.
  if (man_in_use(m)) {
    const tman& p = man[m];
    if (p.dead == 0) {
      // A living islander always gets ACTION; a dead one gets only the bury button.
      menu_button(action, islander_cmd::action, 50);
      set_menu_caption(action, "ACTION", "アクション");
      menu_table[action].icon = "icon_action.bmp";
      // State 1 and the sub-caption mark a child under 12 who has a target.
      if (p.age < school_age && p.target > 0) {
        menu_table[action].state = 1;
        menu_table[action].sub = pick_menu_lang("goint to School", "学校に通学中");
      }
      // The release button appears only when the islander has a job.
      if (p.job != 0) {
        menu_button(free_man, islander_cmd::release, 25);
        set_menu_caption(free_man, "return to FreeMan", "自由人に戻す");
      }
    } else {
      menu_button(bury, islander_cmd::bury, 50);
      set_menu_caption(bury, "to Bury", "埋葬する");
    }
  }
  back_entry(back);
  finish(first, last, menu_id::islander, 120);
}

void on_islander_menu(int k) {
  const int m = sel_man;
  // A break falls through to refuse_stale_command below; every valid path returns first.
  switch (menu_table[k].cmd) {
    case islander_cmd::release:
      if (!man_alive_here(m)) break;
      open_menu(menu_id::job_change);
      return;
    case islander_cmd::action:
      if (!man_alive_here(m)) break;
      open_menu(menu_id::gather_orders);
      return;
    case islander_cmd::bury:
      // Burying needs a dead islander in use. The menu closes and the bury tool is armed with the
      // grave kind.
      if (!man_in_use(m) || man[m].dead == 0) break;
      close_menu();
      tool_active = 1;
      tool_mode = map_tool::bury;
      sel_build = build_kind::grave;
      return;
    case menu_cmd::back:
      // Back clears both selections before closing.
      sel_man = -1;
      sel_build = -1;
      close_menu();
      return;
    default:
      return;
  }
  refuse_stale_command();
}

// ---- 44: back to Free Man --------------------------------------------------------------

void build_job_change_menu() {
  using namespace release_entry;
  clear_menu_entries(first, last);
  // NO carries the back command, but the handler treats every click that is not the confirm
  // command the same way: back to menu 43.
  menu_button(no, menu_cmd::back, 40);
  set_menu_caption(no, "NO", "いいえ");
  menu_button(ok, islander_cmd::confirm, 40);
  set_menu_caption(ok, "OK,Be FreeMan", "OK、自由人にする");
  menu_table[ok].color = 5;
  back_entry(back);
  finish(first, last, menu_id::job_change, 150);
}

void on_job_change_menu(int k) {
  if (menu_table[k].cmd == islander_cmd::confirm) {
    // A stale confirm is refused and leaves this menu without returning to 43.
    if (!man_alive_here(sel_man)) {
      refuse_stale_command();
      return;
    }
    release_man_job(sel_man);
  }
  open_menu(menu_id::islander);
}

// ---- 45: gather orders ---------------------------------------------------------------

namespace {
struct gather_row {
  const char* en;
  const char* ja;
  // cmd is what the handler matches against the clicked entry; mode is the map tool it arms.
  int cmd, h;
  const char* icon;
  int mode;
};
// Row order, not cmd order, sets the slots: Get Grass (cmd 5) is first at 1200 and Get ALL (cmd 6)
// is last at 1205.
constexpr gather_row gather_rows[] = {
    {"Get Grass", "草を集める", 5, 35, "icon_grass.bmp", map_tool::gather_grass},
    {"Get Wood", "木材を集める", 1, 35, "icon_wood.bmp", map_tool::gather_wood},
    {"Get Stone", "石を集める", 2, 35, "icon_stone.bmp", map_tool::gather_stone},
    {"Get Herb", "薬草を集める", 3, 35, "icon_herb.bmp", map_tool::gather_herbs},
    {"Get Mushroom", "キノコを集める", 4, 35, "icon_mush.bmp", map_tool::gather_mushrooms},
    {"Get ALL", "全部集める", 6, 20, "", map_tool::gather_all},
};
}  // namespace

void build_gather_orders_menu() {
  using namespace gather_entry;
  clear_menu_entries(first, last);
  int k = first;
  for (const gather_row& r : gather_rows) {
    menu_button(k, r.cmd, r.h);
    set_lang_caption(k, r.en, r.ja);
    menu_table[k].icon = r.icon;
    // Only the Get ALL row gets the smaller font and the help text.
    if (r.mode == map_tool::gather_all) {
      menu_table[k].font_size = 10;
      menu_table[k].help = pick_lang("Gather > grass,wood,stone,herb,mushroom", "採集 > 草・木材・石・薬草・キノコ");
    }
    ++k;
  }
  back_entry(back);
  finish(first, last, menu_id::gather_orders, 130);
}

void on_gather_orders_menu(int k) {
  // sel_build is cleared on every click, Back included.
  sel_build = 0;
  const int cmd = menu_table[k].cmd;
  if (cmd == menu_cmd::back) {
    open_menu(menu_id::islander);
    return;
  }
  // A cmd that matches no row does nothing. The islander is checked only once a row matches.
  for (const gather_row& r : gather_rows) {
    if (r.cmd != cmd) continue;
    if (!man_alive_here(sel_man)) {
      refuse_stale_command();
      return;
    }
    close_menu();
    tool_active = 1;
    tool_mode = r.mode;
    return;
  }
}

// ---- 68: a found ruin --------------------------------------------------------------

void build_ruin_menu() {
  using namespace ruin_entry;
  clear_menu_entries(first, last);
  // The ruin menu has nothing but Back.
  back_entry(back);
  finish(first, last, menu_id::ruin, 180);
}

void on_ruin_menu(int k) {
  // Only Back reacts, and it clears sel_ruin.
  if (menu_table[k].cmd != menu_cmd::back) return;
  sel_ruin = -1;
  close_menu();
}

// ---- 72: destroy confirmation ----------------------------------------------------------

void build_destroy_confirm_menu() {
  using namespace destroy_entry;
  clear_menu_entries(first, last);
  menu_button(ok, confirm_cmd::yes, 30);
  set_menu_caption(ok, "DESTROY OK", "破壊する");
  menu_button(no, confirm_cmd::no, 30);
  set_menu_caption(no, "DESTROY No....", "破壊しない....");
  back_entry(back);
  finish(first, last, menu_id::destroy_confirm, 150, true);
}

void on_destroy_confirm_menu(int k) {
  // Yes only takes effect while sel_build still holds destroy_kind.
  if (menu_table[k].cmd == confirm_cmd::yes && sel_build == destroy_kind) {
    close_menu();
    tool_active = 1;
    // The rectangle saved in the destroy_x1..y2 fields is applied after the tool is marked active.
    apply_tool_to_rect(destroy_kind, destroy_x1, destroy_y1, destroy_x2, destroy_y2);
    return;
  }
  // Declined (or the tool changed meanwhile): the destroy tool stays armed.
  rect_mode = build_table[destroy_kind].area_drag >= 1 ? 1 : 0;
  close_menu();
  select_build_kind(destroy_kind, map_tool::destroy);
}

// ---- 73: USE ITEM -----------------------------------------------------------------------

void build_use_item_menu() {
  using namespace item_entry;
  clear_menu_entries(first, last);
  int k = first;
  // Kinds start at 1. The loop ends at the table's end or after 27 entries.
  for (int kind = 1; kind <= item_table.last && k < first + listed_max; ++kind) {
    const titem& it = item_table[kind];
    // Only use kinds 1..3 that the player holds at least one of are listed.
    if (it.use_kind < item_use::on_islander || it.use_kind > item_use::on_map || my.item_held[kind] < 1) continue;
    tmenu& e = menu_table[k];
    e.caption = e.caption_en = get_item_name(kind);
    e.align = 1;
    e.arg = kind;
    // The use kind becomes the entry's command, so the handler dispatches on what the item does;
    // arg holds the kind.
    e.cmd = it.use_kind;
    e.icon = it.pic;
    e.font_size = 10;
    e.help = it.desc;
    ++k;
  }
  back_entry(back);
  finish(first, last, menu_id::use_item, 120);
}

void on_use_item_menu(int k) {
  const tmenu& e = menu_table[k];
  const int kind = e.arg;
  switch (e.cmd) {
    case item_use::on_islander:
    case item_use::on_map:
      // The held count is checked again. A stale click plays no.wav and rebuilds the list.
      if (kind < 1 || kind > item_table.last || my.item_held[kind] < 1) {
        play_se("no.wav");
        open_menu(menu_id::use_item);
        return;
      }
      item_pick = kind;
      if (e.cmd == item_use::on_islander) {
        // An islander item waits for an islander pick; a map item arms the spread_item tool.
        pick_man_mode = 1;
      } else {
        tool_active = 1;
        tool_mode = map_tool::spread_item;
      }
      close_menu();
      return;
    case menu_cmd::back:
      item_pick = 0;
      // The held-kind count is recounted on leaving. Icon style 1 just closes; otherwise the main
      // menu opens.
      held_item_kinds = count_held_item_kinds();
      if (my.ui_icon_style == 1)
        close_menu();
      else
        open_menu(menu_id::main_menu);
      return;
    case item_use::listed_only:  // shown in the list, used by nothing the player clicks
    default:
      return;
  }
}

// ---- 74: using it on the islander --------------------------------------------------------

void build_use_confirm_menu() {
  using namespace use_entry;
  clear_menu_entries(first, last);
  menu_button(ok, confirm_cmd::yes, 30);
  set_menu_caption(ok, "USE OK", "使う");
  menu_button(no, confirm_cmd::no, 30);
  set_menu_caption(no, "USE No....", "使わない....");
  back_entry(back);
  finish(first, last, menu_id::use_confirm, 150, true);
}

void on_use_confirm_menu(int k) {
  // Any answer but yes closes, clears sel_man and goes back to picking an islander.
  if (menu_table[k].cmd != confirm_cmd::yes) {
    close_menu();
    sel_man = -1;
    pick_man_mode = 1;
    return;
  }
  const int m = sel_man;
  const int kind = item_pick;
  // Both the islander and the picked item are checked again; item_pick is dropped on refusal.
  if (!man_alive_here(m) || kind < 1 || kind > item_table.last || my.item_held[kind] < 1) {
    item_pick = 0;
    refuse_stale_command();
    return;
  }
  close_menu();
  // The item is spent before its effect is applied, so an effect apply_item does not know still
  // uses it up.
  my.item_held[kind] -= 1;
  held_item_kinds = count_held_item_kinds();
  item_outcome out;
  // use_value chooses the effect and value is its amount.
  const bool applied = apply_item(m, item_table[kind].use_value, item_table[kind].value, out);
  item_pick = 0;
  // For an unknown effect there is no message and no effect, and the menu stays closed.
  if (!applied) return;
  add_message_ex(out.en, out.ja, "aqua", "", m, 0);
  add_screen_effect(out.variant, 0, effect::item_sparkles, num(m));
  play_se(out.sound);
  // After a shown effect, menu 43 opens again for the same islander.
  open_menu(menu_id::islander);
}

// ---- 75: a treasure chest ------------------------------------------------------------------

void build_treasure_menu() {
  using namespace chest_entry;
  clear_menu_entries(first, last);
  // The building is noted here so the handler can check that it is still there.
  note_menu_building();
  menu_button(open, confirm_cmd::yes, 30);
  set_lang_caption(open, "Open tresure chest", "宝箱を開ける");
  back_entry(back);
  finish(first, last, menu_id::treasure, 120);
}

void on_treasure_menu(int k) {
  if (menu_table[k].cmd == menu_cmd::back) {
    sel_obj = -1;
    close_menu();
    return;
  }
  // Only the open command acts, and only while the noted building remains.
  if (menu_table[k].cmd != confirm_cmd::yes || !menu_building_still_there()) return;
  const int c = sel_obj;
  // sel_obj must still be a treasure chest.
  if (obj[c].build != build_kind::treasure_chest) {
    refuse_stale_command();
    return;
  }
  // The view is moved to the chest before it opens.
  my.x = obj[c].cx;
  my.y = obj[c].cy;
  close_menu();
  play_se("open_box.wav");
  const int px = cell_centre(obj[c].x), py = cell_centre(obj[c].y);
  // A non-zero item in slot 0 means goods; otherwise it is the random draw.
  if (obj[c].item[0] != 0)
    open_full_chest(c, px, py);
  else
    open_empty_chest(c, px, py);
  sel_obj = -1;
}

// ---- 104, 105: recipes -----------------------------------------------------------------------

void build_recipes_menu() {
  using namespace recipe_entry;
  clear_menu_entries(first, last);
  // Reset on each build. It counts listed recipes whose kind differs from the group number.
  command_menus.recipe_others = 0;
  const int i = sel_obj;
  // The building is noted only while menu_no is the recipes menu.
  if (menu_no == menu_id::recipes) note_menu_building();
  if (is_obj_in_use(i)) {
    const int present = obj[i].build;
    // The group comes from the facility's present kind; group 0 lists nothing.
    const int group = build_table[present].recipe_group;
    int k = first;
    // Kinds start at 0. The loop ends at the table's end or after 7 entries.
    for (int kind = 0; kind <= build_table.last && group > 0 && k < first + listed_max; ++kind) {
      const tbuild& b = build_table[kind];
      if (b.name.empty() || b.recipe_group != group || !recipe_kind_open(kind)) continue;
      tmenu& e = menu_table[k];
      e.arg = kind;
      e.caption = e.caption_en = get_build_name(kind);
      e.help = b.desc;
      // Colour 1 marks the recipe the facility makes now.
      if (kind == present) e.color = 1;
      e.icon = item_table[b.store_item[0]].pic;
      e.h = 40;
      e.cmd = confirm_cmd::yes;
      // A kind whose id equals the group number is never locked and never counted.
      if (kind != group) {
        command_menus.recipe_others += 1;
        // A priced kind not yet opened shows its price with state 1. If ark covers it, the entry
        // gets state 0 and colour 2: price 500 with ark 600 gives colour 2.
        if (b.price > 0 && my.build_open[kind] == 0) {
          e.state = 1;
          e.unlock_price = b.price;
          e.align = 2;
          e.price_text = "Ark-" + num(b.price);
          e.icon = "icon_denkyuu.bmp";
          if (my.ark >= b.price) {
            e.state = 0;
            e.color = 2;
          }
        }
      }
      ++k;
    }
  }
  back_entry(back);
  finish(first, last, menu_id::recipes, 150);
}

void on_recipes_menu(int k) {
  if (menu_table[k].cmd == menu_cmd::back) {
    open_menu(menu_id::production);
    return;
  }
  if (!menu_building_still_there()) return;
  const int kind = menu_table[k].arg;
  // Picking the present recipe does nothing.
  if (kind == obj[sel_obj].build) return;
  // The pick is kept for menu 105 to read.
  command_menus.recipe_pick = kind;
  open_menu(menu_id::recipe_confirm);
}

void build_recipe_confirm_menu() {
  using namespace change_entry;
  clear_menu_entries(first, last);
  const int kind = command_menus.recipe_pick;
  // A pick out of range shows the captions of build_table[0].
  const tbuild& b = build_table[kind >= 0 && kind <= build_table.last ? kind : 0];
  menu_button(ok, confirm_cmd::yes, 30);
  set_menu_caption(ok, "Change to " + b.name, b.name_jp + "へ変える");
  menu_table[ok].help =
      pick_lang("If you change it, the necessary materials, fuel and the count left in this facility will be reset. "
                "The stock produced will be flushed out.",
                "変更すると、この施設に残っている必要素材・燃料・カウントはリセットされ、作った在庫は外に出されます。");
  menu_button(no, confirm_cmd::no, 30);
  set_menu_caption(no, "No....", "やめる....");
  back_entry(back);
  finish(first, last, menu_id::recipe_confirm, 180, true);
}

void on_recipe_confirm_menu(int k) {
  // Any answer but yes drops the pick and lists the recipes again.
  if (menu_table[k].cmd != confirm_cmd::yes) {
    command_menus.recipe_pick = 0;
    open_menu(menu_id::recipes);
    return;
  }
  if (!menu_building_still_there()) return;
  const int i = sel_obj;
  tobj& o = obj[i];
  const int pick = command_menus.recipe_pick;
  const int old = o.build;
  // The pick is checked again: it must be in range, differ from the present kind, and share the
  // present kind's non-zero recipe group.
  if (pick < 1 || pick > build_table.last || pick == old || build_table[old].recipe_group <= 0 ||
      build_table[pick].recipe_group != build_table[old].recipe_group) {
    refuse_stale_command();
    return;
  }
  // The old product goes out first: when it cannot all be put down, the facility
  // keeps its recipe.
  const int product = build_table[old].store_item[0];
  // Every slot holding the old product with a count of 1 or more is put down. The first failure
  // returns to the production menu with nothing changed.
  for (int s = 0; s <= o.item.last && product > 0; ++s) {
    if (o.item[s] != product || o.item_num[s] < 1) continue;
    if (!put_slot_goods_down(i, s, o.item_num[s])) {
      open_menu(menu_id::production);
      return;
    }
  }
  init_build_item_tables();
  play_se("put_house.wav");
  add_effect(o.cx, o.cy, effect::gold_fountain, "1");
  play_se("itemuse.wav");
  // The kind changes first, then the facility is renamed for it.
  o.build = pick;
  rename_for_kind(i, pick);
  const tbuild& b = build_table[pick];
  // Every slot is emptied before the new recipe's items are laid out.
  for (int s = 0; s <= o.item.last; ++s) o.item[s] = o.item_num[s] = 0;
  // Layout: slot 0 store 0, slot 1 use 0, slot 2 store 1, slot 3 use 1, slot 4 use 2, slot 5 use
  // 3, slot 6 store 2; a zero leaves that slot empty.
  const int preset[7] = {b.store_item[0], b.use_item[0], b.store_item[1], b.use_item[1],
                         b.use_item[2],   b.use_item[3], b.store_item[2]};
  for (int s = 0; s < 7; ++s)
    if (preset[s] > 0) o.item[s] = preset[s];
  // The link is cleared along with the items.
  o.link = 0;
  redraw_obj_cells(i);
  const std::string name = get_obj_name(i);
  add_message_color("A new " + name + " opened!", "新しい" + name + "が開店しました！", "blue2");
  command_menus.recipe_pick = 0;
  // The pick is cleared and the production menu opens again.
  open_menu(menu_id::production);
}
