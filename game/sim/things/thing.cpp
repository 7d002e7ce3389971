// Things entering the world, sliding to a free spot, and being put down.
#include <array>
#include <cstdint>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/passability.h"
#include "game/sim/islanders/man.h"
#include "game/world/thing_steps.h"
#include "platform/random.h"

namespace {

// The free thing slots, a bit each. Right while slot_use_version is what it was
// when they were last brought up to date: a slot taken or freed anywhere else
// (a load, a reset, a test) moves the version and the next new thing scans once.
class FreeThingSlots {
 public:
  void sync() {
    if (version_ == slot_use_version) return;
    bits_.fill(0);
    for (int i = 1; i <= thing.last; ++i)
      if (thing[i].tick < 1) mark(i, true);
    version_ = slot_use_version;
  }
  // Runs a write to slot i; when the list was right before it, only that write
  // can have moved the version, so the list stays right.
  template <class Write>
  void write(int i, Write&& w) {
    const bool right = version_ == slot_use_version;
    w();
    if (!right) return;
    mark(i, thing[i].tick < 1);
    version_ = slot_use_version;
  }
  int lowest() const {
    for (int w = 0; w < words; ++w)
      if (bits_[w]) return w * 64 + __builtin_ctzll(bits_[w]);
    return -1;
  }
  int highest() const {
    for (int w = words - 1; w >= 0; --w)
      if (bits_[w]) return w * 64 + 63 - __builtin_clzll(bits_[w]);
    return -1;
  }

 private:
  static constexpr int words = (decltype(thing)::last + 64) / 64;
  void mark(int i, bool free) {
    if (i < 1 || i > thing.last) return;
    const uint64_t bit = uint64_t{1} << (i & 63);
    if (free)
      bits_[i >> 6] |= bit;
    else
      bits_[i >> 6] &= ~bit;
  }
  std::array<uint64_t, words> bits_{};
  uint64_t version_ = 0;
};

FreeThingSlots& free_slots() {
  static FreeThingSlots s;
  return s;
}

int lowest_free_thing() {
  for (int i = 1; i <= thing.last; ++i) {
    if (thing[i].tick < 1) return i;
  }
  return -1;
}

int highest_free_thing() {
  for (int i = thing.last; i >= 1; --i) {
    if (thing[i].tick < 1) return i;
  }
  return -1;
}

bool kept_when_full(const tman& t) {
  if (t.animal == animal_class::livestock) return true;
  switch (t.item) {
    case item_kind::trolley:
    case item_kind::balloon:
    case item_kind::ship:
    case item_kind::ufo:
    case item_kind::raft:
    case item_kind::ship2:
      return true;
    default:
      return false;
  }
}

// Removes loose things on the ground that have lain there at least min_decay.
void recycle_loose_things(int min_decay) {
  for (int i = 1; i <= thing.last; ++i) {
    const tman& t = thing[i];
    if (t.name.empty() || t.carrier > 0 || kept_when_full(t)) continue;
    if (t.decay >= min_decay) remove_thing(i);
  }
}

void scrub_thing_blank() {
  tman& b = thing[-1];
  b.x = b.y = 0;
  b.dest_x = b.dest_y = 0;
  b.fx = b.fy = 0.0;
  b.last_fx = b.last_fy = 0.0;
  b.tick = 0;
  b.draw_x = b.draw_y = 0;
  b.size = 0;
  b.item = 0;
  b.decay = 0;
  b.animal = 0;
  b.away = 0;
  b.carrier = 0;
  b.path_goal_x = b.path_goal_y = 0;
  b.path_x[0] = b.path_y[0] = 0;
  b.path_x[1] = b.path_y[1] = 0;
  b.anime = 0;
  b.target = 0;
  b.name.clear();
  b.sprite.clear();
}

}  // namespace

namespace {
// The slot add_thing takes, in one pass over the table: the lowest (for item 75
// the highest) free slot; on a full table the lowest loose thing that has lain
// 300 frames, else 150, after recycling every loose thing that old, as the
// plain order (scan, recycle at 300, scan, recycle at 150, scan) would.
int take_thing_slot(int k) {
  if (!thing_fast_slots) {
    int slot = k == 75 ? highest_free_thing() : lowest_free_thing();
    if (slot < 0) {
      recycle_loose_things(300);
      slot = lowest_free_thing();
      if (slot < 0) {
        recycle_loose_things(150);
        slot = lowest_free_thing();
      }
    }
    return slot;
  }
  FreeThingSlots& free = free_slots();
  free.sync();
  if (const int lowest = free.lowest(); lowest >= 0) return k == 75 ? free.highest() : lowest;
  // Every slot is taken, so the recycled ones are the only free slots after.
  int first_300 = -1, first_150 = -1;
  for (int i = 1; i <= thing.last; ++i) {
    const tman& t = thing[i];
    if (t.decay < 150 || t.name.empty() || t.carrier > 0 || kept_when_full(t)) continue;
    if (first_150 < 0) first_150 = i;
    if (first_300 < 0 && t.decay >= 300) first_300 = i;
  }
  if (first_300 >= 0) {
    recycle_loose_things(300);
    return first_300;
  }
  if (first_150 >= 0) {
    recycle_loose_things(150);
    return first_150;
  }
  return -1;
}
}  // namespace

bool thing_fast_slots = true;

void remove_thing(int i) {
  free_slots().write(i, [i] { thing.clear(i); });
}

int add_thing(int k, int x, int y) {
  scrub_thing_blank();

  int slot = take_thing_slot(k);
  if (slot < 0) {
    add_message_color("Item socket full", "アイテム枠が一杯です", "red");
    return -1;
  }

  remove_thing(slot);
  tman& t = thing[slot];
  const titem& it = item_table[k];
  t.name = get_item_name(k);
  t.sprite = it.pic;
  t.x = x;
  t.y = y;
  t.dest_x = x;
  t.dest_y = y;
  t.draw_x = canvas_x(x);
  t.draw_y = canvas_y(y);
  free_slots().write(slot, [&t] { t.tick = 1; });
  t.size = it.size;
  if (k == item_kind::fire) t.size += random(it.size);
  t.item = k;
  t.decay = 0;

  if (it.move_kind == move_kind::ordinary) {
    scatter_thing(slot, x, y);
    // A thing with nowhere to lie is gone: its slot is free again, not the caller's.
    if (thing[slot].tick < 1) return -1;
  }
  return slot;
}

void scatter_thing(int i, int x, int y) {
  if (i < 1 || i > thing.last) return;
  int cx = x + random_difference(6, 6);
  int cy = y + random_difference(6, 6);
  int tries = 0;
  while (map_tuuka(pixel_to_cell(cx), pixel_to_cell(cy)) != 0 && tries < 100) {
    ++tries;
    cx = x + random_difference(tries + 6, tries + 6);
    cy = y + random_difference(tries + 6, tries + 6);
  }
  tman& t = thing[i];
  if (tries < 95) {
    t.dest_x = cx;
    t.dest_y = cy;
    return;
  }
  free_slots().write(i, [&t] { t.tick = 0; });
  t.name.clear();
  if (dev_view != 0) {
    add_message("Item is in Enabled place.", "アイテムが存在不可能な場所に置かれました");
  }
}

void drop_man_thing(int m) {
  if (m < 0 || m > man.last) return;
  tman& p = man[m];
  const int t = p.carry;
  if (t <= 0 || t > thing.last) return;
  tman& th = thing[t];
  if (th.carrier != m) {
    if (is_dev_mode() || dev_view != 0) {
      add_message_color("Item DROP ERROR > " + p.name,
                        "アイテムドロップERROR > (" + get_job_name(p.job) + ") " + p.name + " ITEM " +
                            get_item_name(th.item) + " main=" + std::to_string(p.main) +
                            " home=" + std::to_string(p.home) + " koudou=" + std::to_string(p.koudou),
                        "red");
    }
    return;
  }
  int px = p.x;
  int py = p.y;
  if (p.name.empty() || p.x + p.y <= 0) {
    px = th.dest_x;
    py = th.dest_y;
  }
  scatter_thing(t, px, py);
  th.carrier = -1;
  p.carry = -1;
}

void play_item_se(int k, int x, int y) {
  const titem& it = item_table[k];
  std::string name = it.se1;
  switch (random(5)) {
    case 1:
      if (!it.se2.empty()) name = it.se2;
      break;
    case 2:
      if (!it.se3.empty()) name = it.se3;
      break;
    case 3:
      if (!it.se4.empty()) name = it.se4;
      break;
    case 4:
      if (!it.se5.empty()) name = it.se5;
      break;
    default:
      break;
  }
  if (!name.empty()) play_se_at_pitch(name, x, y);
}

int drop_item_near(int k, int x, int y, int spread_x, int spread_y) {
  const int dx = random_difference(spread_x, spread_x);
  const int dy = random_difference(spread_y, spread_y);
  return add_thing(k, x + dx, y + dy);
}
