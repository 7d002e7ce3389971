// The storage menu (48) of houses, storage buildings, monuments and public
// buildings: Grade Up and priority as in the other facility menus, the offerings
// a monument asks for, and the lock of a storage building.
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/sim/work/jobs.h"
#include "game/catalogues/kinds.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stock.h"
#include "game/ui/menus/facility_menus.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/menu_blocks.h"
#include "game/ui/panels/message_box.h"
#include "game/ui/menus/refresh.h"

namespace {
namespace storage_entry {
// The storage menu owns entries 1420..1429. Each row is filled only when its condition holds, and
// rows left without a caption are not laid out.
constexpr int first = 1420, grade_up = 1420, priority = 1421, offering = 1422, hire_manager = 1423,
              lay_off_manager = 1424, lock = 1425, auto_employ = 1426, back = 1429, last = 1429;
}

// The request whose answer lets storage buildings be locked.
constexpr int storage_lock_event = 40;
// Offering levels 0..2 can be cleared; the menu shows them as 1..3.
constexpr int last_offering_level = 2;

std::string num(int n) { return std::to_string(n); }

// Levels are stored per building kind in my.offering_level, so every building of one kind shares a
// level.
int offering_level(const tobj& o) { return my.offering_level[o.build]; }

// The amount a level asks: the kind's base amount, twice at level 1, four times at level 2.
int offering_amount(int kind, int level) {
  const int base = build_table[kind].capacity;
  if (level == 1) return base * 2;
  if (level >= 2) return base * 4;
  return base;
}

// Once level 2 is collected, the kind's level becomes 3, so this turns false and the offering row
// no longer appears.
bool offers(const tobj& o) {
  return o.done != 0 && build_table[o.build].offer_item != 0 && offering_level(o) <= last_offering_level;
}
// The manager rows are shown only while an offering is running.
bool manager_entries_shown(const tobj& o) {
  return o.done != 0 && build_table[o.build].offer_item != 0 && o.link == offering_state::running;
}
bool lockable(const tobj& o) {
  const tbuild& b = build_table[o.build];
  return o.done != 0 && my.event_state[storage_lock_event] != 0 && b.category == build_category::home_or_storage &&
         b.is_house != 1;
}
// Describes an offering that was stopped after some goods arrived, since item_num[1] counts the
// offered items delivered so far.
bool stopped_with_goods(const tobj& o) { return o.link == offering_state::idle && o.item_num[1] > 0; }

void offering_entry(const tobj& o) {
  tmenu& e = menu_table[storage_entry::offering];
  // The level shown is one above the stored level, so a stored 0 reads Lv1.
  const std::string lv = num(offering_level(o) + 1);
  e.h = 25;
  switch (o.link) {
    case offering_state::running:
      e.cmd = storage_cmd::stop_offering;
      set_lang_caption(storage_entry::offering, "Stop offering", "お供えを中断する");
      return;
    case offering_state::cleared:
      // A cleared offering gets a taller, coloured row that collects the reward.
      e.cmd = storage_cmd::collect_offering;
      e.icon = "icon_osonae1.bmp";
      e.color = 1;
      e.h = 35;
      set_lang_caption(storage_entry::offering, "Cleared offering Lv" + lv + "!", "お供え物Lv" + lv + " 達成！");
      return;
    default:
      e.icon = "osonae.bmp";
      if (stopped_with_goods(o)) {
        e.cmd = storage_cmd::restart_offering;
        set_lang_caption(storage_entry::offering, "Restart offerings Lv" + lv, "お供え物を再開 Lv" + lv);
      } else {
        e.cmd = storage_cmd::offering;
        set_lang_caption(storage_entry::offering, "Offerings Lv" + lv, "お供え物 Lv" + lv);
      }
      return;
  }
}

void lock_entry(const tobj& o) {
  const int k = storage_entry::lock;
  tmenu& e = menu_table[k];
  e.cmd = storage_cmd::lock;
  e.h = 25;
  e.icon = "icon_lock0.bmp";
  // The lock cycles from open to half for food stores or to full otherwise, from half to full, and
  // from full back to open; lock_command follows the same order.
  if (o.lock == store_lock::half) {
    set_lang_caption(k, "Now Half LOCKED", "半ロック中");
    e.icon = "icon_lock1.bmp";
    e.color = 2;
    e.help = pick_lang("Click to FULL LOCK -> all removal of materials at this facility is temporarily prohibited.",
                       "クリックで完全ロック -> この施設の資材の持ち出しを一時的にすべて禁止します。");
  } else if (o.lock == store_lock::full) {
    set_lang_caption(k, "Now Full LOCKED", "完全ロック中");
    e.icon = "icon_lock2.bmp";
    e.color = 2;
    e.help = pick_lang("Click to release LOCK", "クリックでロックを解除");
  } else if (build_table[o.build].food_store == 1) {
    set_lang_caption(k, "Half LOCK", "半ロック");
    e.help = pick_lang("Click to Harf LOCK -> prohibit the use of this facility's materials as food. Otherwise used",
                       "クリックで半ロック -> この施設の資材を食料に使うのを禁止します。それ以外には使われます");
  } else {
    set_lang_caption(k, "LOCK", "ロック");
    e.help = pick_lang("Click to lock. -> withdrawal of all materials from this facility will be prohibited",
                       "クリックでロック -> この施設からの資材の持ち出しをすべて禁止します");
  }
}

// The offering starts running with the question: a No resets it.
void start_offering() {
  // sel_obj is read before close_menu.
  const int i = sel_obj;
  tobj& o = obj[i];
  const int kind = o.build;
  const int level = offering_level(o);
  const tbuild& b = build_table[kind];
  close_menu();
  tool_mode = 0;
  tool_active = 0;
  sel_man = -1;
  sel_ruin = -1;
  msgbox_lines.clear();
  msgbox_state = 1;
  msgbox_id = msgbox_action::offering;
  const int amount = offering_amount(kind, level);
  // Slot 1 holds the offered item and its delivered count, starting from 0, while slot 3's count
  // holds the amount asked for. The state is set to running before the question is answered.
  o.item[1] = b.offer_item;
  o.item_num[1] = 0;
  o.item[3] = 0;
  o.item_num[3] = amount;
  o.link = offering_state::running;

  const std::string name = get_obj_name(i);
  const std::string item = get_item_name(b.offer_item);
  const std::string n = num(amount), lv = num(level + 1);
  // The island-wide count of the item, taken over all objects, is shown beside the amount asked.
  const std::string held = num(count_item_in_objs(b.offer_item));
  msgbox_title = pick_lang("Offerings to " + name + " Lv" + lv, name + "へのお供え物 Lv" + lv);
  auto line = [](const std::string& en, const std::string& ja) { msgbox_lines.push_back(pick_lang(en, ja)); };
  line("Do you want to give something to " + name + "?", name + "に何かお供えしますか？");
  line("It can be cleared by offering " + item + " x" + n, item + " x" + n + " をお供えすると達成です");
  line("(" + item + " on this island: " + held + ")", "(この島の" + item + ": " + held + ")");
  msgbox_lines.emplace_back();
  const bool range = b.radius >= 1;
  const std::string g_en = range ? " , Range" : "", g_ja = range ? "・範囲" : "";
  if (level == 0)
    line("If cleared, [Effect] of this facility will increase and +Ark", "達成すると、この施設の[効果]が上がり、アークも入ります");
  else if (level == 1)
    line("If cleared, [Effect" + g_en + "] of this facility will increase and +Ark",
         "達成すると、この施設の[効果" + g_ja + "]が上がり、アークも入ります");
  else
    line("If cleared, [Effect" + g_en + "] of this facility will more increase and +Ark",
         "達成すると、この施設の[効果" + g_ja + "]がさらに上がり、アークも入ります");
  msgbox_lines.emplace_back();
  line("Do you want to start this offering?", "このお供えを始めますか？");
  // All results are cleared first, so only the hiring line in result 0 and the cancel line in
  // result 2 remain.
  for (int r = msgbox_result.first; r <= msgbox_result.last; ++r) msgbox_result[r].clear();
  msgbox_result[0] =
      pick_lang("By hiring a caretaker, " + item + " x" + n + " will be carried from the nearby storage / warehouse",
                "お供え係を雇うと、近くの置き場・倉庫から" + item + " x" + n + " が運ばれます");
  msgbox_result[2] = pick_lang("I canceled the offering", "お供えをやめました");
  msgbox_kind = msgbox_answer::yes_no;
}

void stop_offering() {
  const int i = sel_obj;
  // Stopping leaves item_num[1] as it is, so stopped_with_goods allows a restart that keeps what
  // was delivered.
  obj[i].link = offering_state::idle;
  play_se("push_r.wav");
  const std::string name = get_obj_name(i);
  add_message("canceled offering to " + name, name + "へのお供え物を中断しました");
  // If any worker is there, remove_obj_worker is called once.
  if (count_obj_workers(i) >= 1) {
    play_se("hu.wav");
    remove_obj_worker(i);
  }
  open_menu(menu_id::storage);
}

void restart_offering() {
  const int i = sel_obj;
  obj[i].link = offering_state::running;
  play_se("push.wav");
  const std::string name = get_obj_name(i);
  add_message("ReStart offering to " + name, name + "へのお供え物を再開しました");
  open_menu(menu_id::storage);
}

void collect_offering() {
  const int i = sel_obj;
  tobj& o = obj[i];
  const int kind = o.build;
  play_se("clear_bell3.wav");
  play_se("seikou.wav");
  // The item slots are cleared before the level rises.
  o.item[1] = 0;
  o.item_num[1] = 0;
  o.item_num[3] = 0;
  const std::string name = get_obj_name(i);
  // Read before the increment, so the messages name the level just cleared.
  const std::string lv = num(offering_level(o) + 1);
  const int ark = build_table[kind].offer_need;
  add_ark(pick_lang(name + "offering Lv" + lv + " clear!", name + " お供え物Lv " + lv + " CLEAR!"), ark);
  add_message_ex(name + "! Effect up & Ark +" + num(ark), name + "！ 効果アップ & アーク +" + num(ark), "yellow2",
                 "icon_osonae.bmp", 0, i);
  // Raises the level for the whole kind, which lets every building of that kind start the next
  // level.
  my.offering_level[kind] += 1;
  o.link = offering_state::idle;
  // The catalogue's capacities and ranges follow the offering levels.
  init_build_item_tables();
  open_menu(menu_id::storage);
}

void lock_command() {
  const int i = sel_obj;
  tobj& o = obj[i];
  const std::string name = get_obj_name(i);
  if (o.lock == store_lock::open) {
    play_se("soubi_ken.wav");
    if (build_table[o.build].food_store == 1) {
      o.lock = store_lock::half;
      add_message_ex("Locked " + name, name + "を半ロックしました", "silver", "", 0, i);
    } else {
      o.lock = store_lock::full;
      add_message_ex("Full Locked " + name, name + "を完全ロックしました", "silver", "", 0, i);
    }
  } else if (o.lock == store_lock::half) {
    o.lock = store_lock::full;
    play_se("soubi_ken.wav");
    add_message_ex("Full Locked " + name, name + "を完全ロックしました", "silver", "", 0, i);
  } else {
    o.lock = store_lock::open;
    play_se("soubi_out.wav");
    add_message_ex("Release lock " + name, name + "のロックを解除しました", "silver", "", 0, i);
  }
  open_menu(menu_id::storage);
}
}  // namespace

void build_storage_menu() {
  using namespace storage_entry;
  clear_menu_entries(first, last);
  note_menu_building();
  // Back is always shown, while the other rows appear only while the building is in use.
  back_entry(back);
  const int i = sel_obj;
  if (is_obj_in_use(i)) {
    const tobj& o = obj[i];
    grade_up_entry(grade_up, menu_id::storage);
    priority_entry(priority);
    if (offers(o)) offering_entry(o);
    if (manager_entries_shown(o)) {
      const int workers = count_obj_workers(i);
      tmenu& h = menu_table[hire_manager];
      h.cmd = storage_cmd::hire_manager;
      h.h = 50;
      // Only one of the pair gets state 1 at a time: hire when a manager already works there, lay
      // off when none does.
      h.state = workers >= 1 ? 1 : 0;
      set_lang_caption(hire_manager, "EMPLOY Offering Manager", "お供え係を雇う");
      tmenu& l = menu_table[lay_off_manager];
      l.cmd = storage_cmd::lay_off_manager;
      l.h = 25;
      l.state = workers < 1 ? 1 : 0;
      set_lang_caption(lay_off_manager, "Lay Off", "解雇する");
    }
    if (lockable(o)) lock_entry(o);
    auto_employ_entry(auto_employ, menu_id::storage);
  }
  finish_entries(first, last, menu_id::storage, 150, false);
}

void on_storage_menu(int k) {
  const int cmd = menu_table[k].cmd;
  if (cmd == menu_cmd::back) {
    // Back clears the selection before closing the menu.
    sel_obj = -1;
    close_menu();
    return;
  }
  // Checked before obj[sel_obj] is read.
  if (!menu_building_still_there()) return;
  const tobj& o = obj[sel_obj];
  switch (cmd) {
    case storage_cmd::grade_up:
      grade_up_command(k, menu_id::storage);
      return;
    case storage_cmd::priority:
      priority_command(menu_id::storage);
      return;
    case storage_cmd::auto_employ:
      auto_employ_command(menu_id::storage);
      return;
    case storage_cmd::hire_manager:
      // Each command re-checks the same condition that put its row on the menu; a failed check
      // breaks out of the switch to the refusal.
      if (manager_entries_shown(o)) {
        hire_command(menu_id::storage, false);
        return;
      }
      break;
    case storage_cmd::lay_off_manager:
      if (manager_entries_shown(o)) {
        lay_off_command(menu_id::storage);
        return;
      }
      break;
    case storage_cmd::offering:
      if (offers(o) && o.link == offering_state::idle) {
        start_offering();
        return;
      }
      break;
    case storage_cmd::stop_offering:
      if (offers(o) && o.link == offering_state::running) {
        stop_offering();
        return;
      }
      break;
    case storage_cmd::restart_offering:
      if (offers(o) && stopped_with_goods(o)) {
        restart_offering();
        return;
      }
      break;
    case storage_cmd::collect_offering:
      if (offers(o) && o.link == offering_state::cleared) {
        collect_offering();
        return;
      }
      break;
    case storage_cmd::lock:
      if (lockable(o)) {
        lock_command();
        return;
      }
      break;
    default:
      // An unknown command does nothing and skips the refusal.
      return;
  }
  // The offering or the lock moved on while the menu stood open.
  refuse_stale_command();
}
