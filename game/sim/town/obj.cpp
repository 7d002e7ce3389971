/*
 * Manages building slots. add_obj claims the lowest free slot and fills in its name, footprint and
 * material slots. remove_obj first releases workers and residents, then resets each footprint cell
 * to land or sea, keeping its ruin, and redraws a ring one cell wider. get_obj_look gathers stock,
 * build progress, work time and head counts, and get_obj_image_name maps them onto the kind's pic
 * list, adding tint suffixes where workers, residents or the sea are missing. The file also
 * answers worker limits and rectangle hits, and adds to the ark.
 */
#include "game/sim/town/obj.h"

#include <algorithm>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/effects/spawn.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "game/core/core.h"
#include "game/sim/town/growth.h"
#include "game/sim/islanders/home.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/build_points.h"

namespace {

const tbuild& kind_of(int i) { return build_table[obj[i].build]; }

// Kind names survive a kind being hidden from the build lists.
const std::string& kind_name(const tbuild& b) { return b.name.empty() ? b.base_name : b.name; }
const std::string& kind_name_jp(const tbuild& b) { return b.name_jp.empty() ? b.base_name_jp : b.name_jp; }

// Landfill and irrigation are checked before their category; categories not listed play nothing.
const char* placing_sound(int kind) {
  if (kind == build_kind::land_fill) return "landfill.wav";
  if (kind == build_kind::irrigation) return "scop.wav";
  switch (build_table[kind].category) {
    case build_category::ground_work:
    case build_category::animal_farm:
    case build_category::fruit_tree:
      return "put_field.wav";
    case build_category::home_or_storage:
    case build_category::gathering_centre:
    case build_category::public_building:
      return "put_house.wav";
    case build_category::workshop:
    case build_category::monument:
      return "put_factory.wav";
    default:
      return nullptr;
  }
}

// Keeps indices between map_first and map_last, so footprints at the edge stay inside map_d.
constexpr int clamp_cell(int c) { return std::clamp(c, map_first, map_last); }

}  // namespace

// The downward loop keeps overwriting i, so it ends on the lowest slot with an empty name.
int add_obj(int kind, int x1, int y1, int x2, int y2) {
  int i = -1;
  for (int s = obj.last; s >= 1; --s) {
    if (obj[s].name.empty()) i = s;
  }
  if (i < 0) {
    add_message("obj building is full!", "これ以上建物を建造できません");
    return -1;
  }
  obj.clear(i);

  if (const char* se = placing_sound(kind)) play_se(se);

  const tbuild& b = build_table[kind];
  tobj& o = obj[i];
  // Monuments take the kind's name alone; others append the slot number, e.g. "Name 12", with no
  // space in the Japanese name.
  if (b.category == build_category::monument) {
    o.name = kind_name(b);
    o.name_j = kind_name_jp(b);
  } else {
    o.name = kind_name(b) + " " + std::to_string(i);
    o.name_j = kind_name_jp(b) + std::to_string(i);
  }

  o.x = x1;
  o.y = y1;
  o.xw = x2 - x1 + 1;
  o.yw = y2 - y1 + 1;
  // A footprint of zero or negative width only logs a red line; the building is still made and its
  // index returned.
  if (o.xw <= 0 || o.yw <= 0) {
    const std::string line = "obj on error xw=" + std::to_string(o.xw) + " ix=" + std::to_string(x1) +
                             " ix2=" + std::to_string(x2);
    if (o.xw <= 0) add_message_color(line, "", "red");
    if (o.yw <= 0) add_message_color(line, "", "red");
  }
  o.cx = footprint_centre(o.x, o.xw);
  o.cy = footprint_centre(o.y, o.yw);
  o.created = 1;
  o.build = kind;
  o.stage = 0;
  // Slots 0..4 take the kind's sozai kinds with counts of zero.
  if (b.category != build_category::ground_work) {
    for (int k = 0; k <= 4; ++k) {
      o.item[k] = b.sozai[static_cast<size_t>(k)];
      o.item_num[k] = 0;
    }
  }
  if (dev_view != 0) {
    add_message(o.name + " is Created(" + std::to_string(x1) + "," + std::to_string(y1) + ")", "");
  }
  return i;
}

void release_obj_workers(int i) {
  if (i < 1 || i > obj.last) return;
  // Each pass must take someone out; a pass that does not ends the loop.
  for (int c = count_obj_workers(i); c >= 1;) {
    remove_obj_worker(i);
    const int now = count_obj_workers(i);
    if (now >= c) break;
    c = now;
  }
}

void release_obj_people(int i) {
  if (i < 1 || i > obj.last) return;
  // Whoever still names the building after the releases is unlinked below.
  release_obj_workers(i);
  for (int c = count_named_with(i, &tman::house); c >= 1;) {
    evict_last_resident(i);
    const int now = count_named_with(i, &tman::house);
    if (now >= c) break;
    c = now;
  }
  // References left after the releases are cleared here.
  for (int m = 0; m <= man.last; ++m) {
    if (man[m].name.empty()) continue;
    if (man[m].target == i) man[m].target = 0;
    if (man[m].house == i) man[m].house = 0;
  }
}

void remove_obj(int i) {
  if (i < 1 || i > obj.last) return;
  release_obj_people(i);

  const tobj o = obj[i];
  const int x1 = clamp_cell(o.x), x2 = clamp_cell(o.x + o.xw - 1);
  const int y1 = clamp_cell(o.y), y2 = clamp_cell(o.y + o.yw - 1);
  int ground = ground_chip::land;
  // Bridges and landfill leave sea behind; everything else leaves land.
  if (o.build == build_kind::bridge || o.build == build_kind::bridge_vertical || o.build == build_kind::land_fill)
    ground = ground_chip::sea;
  // The loops do nothing for a footprint of zero or negative size.
  for (int x = x1; x <= x2 && o.xw > 0; ++x) {
    for (int y = y1; y <= y2 && o.yw > 0; ++y) {
      tcell& c = map_d[x][y];
      const int ruin = c.ruin;
      // The cell is reset in full; only its ruin is carried over.
      c = tcell{};
      c.chip = ground;
      add_effect(cell_centre(x), cell_centre(y), effect::dust, "");
      c.ruin = ruin;
    }
  }
  if (o.xw > 0 && o.yw > 0) {
    // One cell wider on each side, clamped, so neighbouring cells are redrawn too.
    for (int x = clamp_cell(o.x - 1); x <= clamp_cell(o.x + o.xw); ++x) {
      for (int y = clamp_cell(o.y - 1); y <= clamp_cell(o.y + o.yw); ++y) redraw_cell(x, y);
    }
  }
  obj.clear(i);
}

int get_obj_build_param(int i) { return kind_of(i).residents; }

int get_obj_worker_max(int i) {
  const tbuild& b = kind_of(i);
  // A finished building uses worker_max_done when it is set to 1 or more; otherwise worker_max
  // applies.
  if (obj[i].done >= 1 && b.worker_max_done >= 1) return b.worker_max_done;
  return b.worker_max;
}

// Inclusive overlap: a building at x 5 with xw 3 covers 5..7, so a rectangle from 7 to 9 hits it.
// Returns 1 on a hit, -1 otherwise.
int is_cell_in_obj(int i, int x1, int y1, int x2, int y2) {
  const tobj& o = obj[i];
  const bool hit = o.x <= x2 && o.x + o.xw - 1 >= x1 && o.y <= y2 && o.y + o.yw - 1 >= y1;
  if (!hit) return -1;
  if (dev_view != 0) add_message(o.name + " x" + std::to_string(x1) + "," + std::to_string(y1), "");
  return 1;
}

int find_obj_at_rect(int x1, int y1, int x2, int y2) {
  // Searched from the highest index down, so the highest-numbered overlapping building wins; -1
  // when none overlaps.
  for (int i = obj.last; i >= 1; --i) {
    const tobj& o = obj[i];
    if (o.x <= x2 && o.x + o.xw - 1 >= x1 && o.y <= y2 && o.y + o.yw - 1 >= y1) return i;
  }
  return -1;
}

namespace {

// The look without its head counts, which the two callers count their own way.
ObjLook look_without_heads(int i) {
  const tobj& o = obj[i];
  const tbuild& b = kind_of(i);
  ObjLook look;
  // Finished workshops and farms with a pic 5 read their stock, unfinished buildings read their
  // build progress, and finished crop fields read their work time.
  if (b.category != build_category::ground_work) {
    if (o.done >= 1) {
      if (b.category == build_category::workshop && !b.pic[5].empty())
        look.product_stock = get_obj_item_stock(i, b.store_item[0]);
      if (b.category == build_category::animal_farm && !b.pic[5].empty())
        look.input_stock = get_obj_item_stock(i, b.use_item[0]);
    } else {
      look.build_done = get_obj_build_done(i);
      look.build_need = get_obj_build_need(i);
    }
  } else if (o.done != 0 && b.crop >= 1) {
    look.work_time = get_obj_work_time(i);
  }
  if (o.build == build_kind::hydroelectric_station) look.by_sea = is_obj_by_sea(i);
  return look;
}

bool shows_workers(int i) { return obj[i].done >= 1 && kind_of(i).work_job >= 1; }
bool shows_residents(int i) { return obj[i].done >= 1 && kind_of(i).is_house == 1; }

}  // namespace

ObjLook get_obj_look(int i) {
  ObjLook look = look_without_heads(i);
  if (shows_workers(i)) look.workers = count_obj_workers(i);
  if (shows_residents(i)) look.residents = count_obj_residents(i);
  return look;
}

ObjLook get_obj_look(int i, const ObjHeadCounts& heads) {
  ObjLook look = look_without_heads(i);
  // heads is indexed by building index, so it must hold an entry for i.
  if (shows_workers(i)) look.workers = heads.workers[static_cast<size_t>(i)];
  if (shows_residents(i)) look.residents = heads.residents[static_cast<size_t>(i)];
  return look;
}

std::string get_obj_image_name(int i, int x, int y) { return get_obj_image_name(i, x, y, get_obj_look(i)); }

// Within each case later ifs override earlier ones, so the highest threshold met picks the
// picture.
std::string get_obj_image_name(int i, int x, int y, const ObjLook& look) {
  const tobj& o = obj[i];
  const tbuild& b = kind_of(i);
  auto pic = [&b](int k) -> const std::string& { return b.pic[static_cast<size_t>(k)]; };
  const int grow = map_d[x][y].grow;
  const int capacity = b.capacity;
  std::string name;

  if (b.category != build_category::ground_work) {
    if (o.done >= 1) {
      name = pic(4);
      if (b.category == build_category::workshop && !pic(5).empty()) {
        const int s = look.product_stock;
        // Example, capacity 30: stock 5 gives pic 5, 12 gives pic 6 and 30 gives pic 7.
        if (s >= 1) name = pic(5);
        if (s >= capacity / 3) name = pic(6);
        if (s >= capacity) name = pic(7);
      }
      if (b.category == build_category::animal_farm && !pic(5).empty()) {
        const int s = look.input_stock;
        const int a = b.use_num[0];
        if (s >= 1) name = pic(5);
        if (s >= (a / 3) * 2) name = pic(6);
        if (s >= a) name = pic(7);
      }
      if (o.build == build_kind::balloon_site) name = o.link == 0 ? pic(5) : pic(4);
      if (o.build == build_kind::port || o.build == build_kind::dock) {
        // With an amount asked in slot 3, slot 1 is measured against it: asked 10, holding 5 gives
        // pic 6.
        if (o.item_num[3] >= 1) {
          if (o.item_num[1] >= 1) name = pic(5);
          if (o.item_num[1] >= o.item_num[3] / 2) name = pic(6);
          if (o.item_num[1] >= o.item_num[3]) name = pic(7);
        } else {
          name = pic(4);
          if (o.item[0] >= 1) {
            const int a = o.item_num[0] + o.item_num[2];
            const int bb = o.item_num[4] + o.item_num[5];
            if (a >= 1) name = pic(8);
            if (a >= bb / 2) name = pic(9);
            if (a >= bb) name = pic(10);
          }
        }
      }
    } else {
      // Example, need 60: done 10 gives pic 2, 30 gives pic 3 and 60 gives pic 4.
      const int d = look.build_done;
      const int n = look.build_need;
      if (!pic(1).empty()) name = pic(1);
      if (d >= n / 6) name = pic(2);
      if (d >= n / 2) name = pic(3);
      if (d >= n) name = pic(4);
    }
  } else if (o.done == 0 && b.sozai[0] == 0) {
    // Growth is split into thirds of build_step: a build_step of 9 gives s 3, so grow 7 is v 2 and
    // shows pic 3.
    const int s = std::max(1, b.build_step / 3);
    const int v = std::clamp(grow / s, 0, 3);
    name = pic(1 + v);
  } else if (o.done == 0) {
    name = pic(3);
    if (grow >= b.build_step) name = pic(4);
    if (grow <= b.sozai_num[0]) name = pic(2);
    // Checked after the other tests, so grow 0 shows pic 1 even when the pic 2 test also holds.
    if (grow == 0) name = pic(1);
    if (o.stage == 3) name = pic(4);
  } else {
    name = pic(4);
    if (b.crop >= 1) {
      const int w = look.work_time;
      // Example, w 20: grow 5 gives pic 5, 12 gives pic 6 and 16 gives pic 7. Shorter times use
      // grow 1, 2 and w.
      if (w >= 5) {
        if (grow >= w / 4) name = pic(5);
        if (grow >= (w / 5) * 3) name = pic(6);
        if (grow >= (w / 5) * 4) name = pic(7);
      } else {
        if (grow >= 1) name = pic(5);
        if (grow >= 2) name = pic(6);
        if (grow >= w) name = pic(7);
      }
    } else {
      if (grow >= capacity / 3) name = pic(5);
      if (grow >= (capacity / 3) * 2) name = pic(6);
      if (grow >= capacity) name = pic(7);
    }
    // Garbage storage areas replace the result above, with pic 8 once full.
    if (o.build == build_kind::garbage_storage_area) {
      if (grow == 0) name = pic(4);
      if (grow >= 1) name = pic(5);
      if (grow >= 3 && grow <= capacity - 3) name = pic(6);
      if (grow >= capacity - 2 && grow <= capacity - 1) name = pic(7);
      if (grow >= capacity) name = pic(8);
    }
  }

  // An empty name gets no tint suffix.
  if (name.empty()) return name;
  if (o.build == build_kind::hydroelectric_station && look.by_sea == 0) name += ",dark_red";
  if (shows_workers(i) && look.workers == 0) name += ",dark_red";
  if (shows_residents(i) && look.residents == 0) name += ",dark_balck";
  return name;
}

std::string get_auto_employed_tag(int m) {
  if (obj[man[m].target].auto_employ != 0) return pick_lang(":Auto Employed", "(オート雇用)");
  return "";
}

// Adds n to the ark with a gain or loss effect. The sum is taken in 64 bits and clamped to int,
// then to 0..999, or 0..1999 once challenge_clears[11] is 1 or more. Example: ark 990 plus 20 is
// 1010, kept at 999. An n of 0 takes the loss branch and shows "0".
void add_ark(const std::string& text, int n) {
  const std::string label = text.empty() ? text : text + " > ";
  // Ark and the gain may each be as large as the island file allows.
  my.ark = clamp_to_int(int64_t{my.ark} + n);
  if (n >= 1) {
    play_se("kira3.wav");
    add_screen_effect(ark_icon_x, ark_icon_y, effect::ark_gain, label + "+" + std::to_string(n));
  } else {
    add_screen_effect(ark_icon_x, ark_icon_y, effect::ark_loss, label + std::to_string(n));
  }
  const int cap = my.challenge_clears[11] >= 1 ? 1999 : 999;
  my.ark = std::clamp(my.ark, 0, cap);
}
