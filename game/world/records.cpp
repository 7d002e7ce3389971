/*
 * Gives names in the player's language, keeps an islander's ten-entry history and emote, finds a
 * building's footprint, and counts the islanders whose target or house names a building. Both
 * counters skip slots with an empty name, so a cleared islander never counts.
 */
#include "game/world/records.h"

#include "game/catalogues/catalogues.h"
#include "game/core/my.h"
#include "game/core/text.h"
#include "game/world/obj_fields.h"
#include "platform/clock.h"

std::string get_man_name(int m) { return pick_lang(man[m].name, man[m].name_j); }

std::string get_obj_name(int i) { return pick_lang(obj[i].name, obj[i].name_j); }

std::string get_item_name(int k) { return pick_lang(item_table[k].name, item_table[k].name_jp); }

std::string get_job_name(int j) { return pick_lang(job_table[j].name, job_table[j].name_jp); }

std::string get_build_name(int kind) {
  const tbuild& b = build_table[kind];
  return my.lang == 1 ? b.name_jp : b.name;
}

void add_man_log(int m, const std::string& en, const std::string& jp) {
  // Out-of-range slots are ignored silently.
  if (m < 0 || m > man.last) return;
  tman& p = man[m];
  // The shift runs from the old end, so entry 9 overwrites 10 first. The oldest entry drops off,
  // and slot 1 is freed for the new text.
  for (int k = 10; k >= 2; --k) p.log[k] = p.log[k - 1];
  p.log[1] = pick_lang(en, jp);
}

void set_man_emote(int m, const std::string& picture) {
  if (m < 0 || m > man.last) return;
  man[m].emote = picture;
  man[m].emote_time = now_days();
}

Footprint footprint_of(const tobj& o) {
  const tbuild& kind = build_table[o.build];
  // Dragged kinds use the building's own stored size.
  if (kind.area_drag != 0) return {o.x, o.y, o.xw, o.yw};
  return {o.x, o.y, kind.xw, kind.yw};
}

// Named islanders only: a cleared slot that still names the building is no worker.
int count_named_with(int i, int tman::*field) {
  // Building 0 means none, so unassigned islanders are not counted.
  if (i == 0) return 0;
  int n = 0;
  for (int m = 0; m <= man.last; ++m) {
    if (!man[m].name.empty() && man[m].*field == i) ++n;
  }
  return n;
}

int count_obj_workers(int i) { return count_named_with(i, &tman::target); }

void count_obj_heads(ObjHeadCounts& out) {
  out.workers.fill(0);
  out.residents.fill(0);
  const auto in_slots = [](int b) { return b >= 1 && b <= obj.last; };
  for (int m = 0; m <= man.last; ++m) {
    const tman& p = man[m];
    if (p.name.empty()) continue;
    // The in_slots check skips 0, negative and too-large indices, which keeps the array index
    // inside its bounds.
    if (in_slots(p.target)) ++out.workers[static_cast<size_t>(p.target)];
    if (in_slots(p.house)) ++out.residents[static_cast<size_t>(p.house)];
  }
}
