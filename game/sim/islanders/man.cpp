#include "game/sim/islanders/man.h"

#include <algorithm>

#include "game/catalogues/catalogues.h"
#include "game/map/cells.h"
#include "game/map/passability.h"
#include "game/map/queries.h"
#include "game/core/core.h"
#include "game/sim/town/obj.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

bool slot_named(int m) { return !man[m].name.empty(); }

// The character texts of the language the player reads them in.
const std::array<std::string, 1000>& character_texts() {
  return my.lang == 1 ? profile_list : profile_e_list;
}

}  // namespace

int add_man(int x, int y, int age, int kind) {
  int m = -1;
  for (int i = man.last; i >= 1; --i) {
    if (!slot_named(i)) {
      m = i;
      break;
    }
  }
  if (m < 0) {
    add_message("People full", "民の数が一杯です");
    return -1;
  }

  man[-1] = tman{};
  man[m] = man[-1];
  tman& p = man[m];

  // A newcomer stands on the map even where a mother or an inspector read from a
  // file stood off it.
  p.x = cell_centre(std::clamp(x, map_first, map_last));
  p.y = cell_centre(std::clamp(y, map_first, map_last));
  p.dest_x = p.x + random_difference(10, 10);
  p.dest_y = p.y + random_difference(10, 10);
  p.draw_x = canvas_x(p.x);
  p.draw_y = canvas_y(p.y);
  my.cam_prev_x = 0;
  my.cam_prev_y = 0;

  p.age = age;
  p.sex = m % 2;
  if (kind == 4) p.sex = 1;

  const t2string names = pick_man_name(p.sex);
  p.name = names.s1;
  p.name_j = names.s2;

  p.reserve = 100;
  p.stomach = creative_mode != 0 ? random(100) : 100;
  p.tick = 1;
  p.birth_season = random(4) + 1;
  p.birth_day = random(4) + 1;
  p.kind = kind;

  const auto& texts = character_texts();
  int draws = 0;
  int line = 0;
  while (draws < 2000) {
    line = random(1000);
    ++draws;
    if (!texts[static_cast<size_t>(line)].empty()) break;
  }
  if (draws < 1990) p.profile = line;

  if (dev_view != 0) {
    add_message_color(p.name + " is Created (map " + std::to_string(x) + "," + std::to_string(y) + " dest " +
                          std::to_string(p.dest_x) + "," + std::to_string(p.dest_y) + " draw " +
                          std::to_string(p.draw_x) + "," + std::to_string(p.draw_y) + ")",
                      "", "yellow");
  }
  return m;
}

t2string pick_man_name(int sex) {
  auto taken = [](const std::string& romanized) {
    for (int i = 1; i <= man.last; ++i) {
      if (man[i].name == romanized) return true;
    }
    return false;
  };
  auto has_names = [](const std::array<std::string, 1000>& l) {
    return std::any_of(l.begin(), l.end(), [](const std::string& s) { return !s.empty(); });
  };
  // An islander without a name is a free slot: with an empty list the other one
  // lends its names, and with both empty a plain numbered name stands in.
  const auto& own = sex == 1 ? name2_list : name_list;
  const auto& other = sex == 1 ? name_list : name2_list;
  const auto& list = has_names(own) ? own : other;
  if (!has_names(list)) {
    for (int n = 1;; ++n) {
      const std::string name = "Islander" + std::to_string(n);
      if (!taken(name)) return t2string{name, "島民" + std::to_string(n)};
    }
  }

  std::string line;
  int draws = 0;
  do {
    line = list[static_cast<size_t>(random(1000))];
    ++draws;
  } while (draws < 1000 && (line.empty() || taken(get_text_field(line, ',', 0))));
  if (draws >= 990) {
    for (int n = 0; n < 1000; ++n) {
      line = list[static_cast<size_t>(random(1000))];
      if (!line.empty()) break;
    }
  }
  return t2string{get_text_field(line, ',', 0), get_text_field(line, ',', 1)};
}

void nudge_man_dest(int m) {
  if (m < 0 || m > man.last) return;
  tman& p = man[m];
  p.dest_x += random_difference(10, 10);
  p.dest_y += random_difference(6, 6);
  for (int n = 0; n < 100; ++n) {
    const bool open = map_tuuka(pixel_to_cell(p.dest_x), pixel_to_cell(p.dest_y)) == 0;
    if (open && find_obj_at_point(p.dest_x, p.dest_y) < 0) break;
    p.dest_x += random_difference(n + 10, n + 10);
    p.dest_y += random_difference(n + 6, n + 6);
  }
  // With nothing open near, a hundred tries drift far; a file keeps the map and a margin.
  p.dest_x = keep_px_x(p.dest_x);
  p.dest_y = keep_px_y(p.dest_y);
}

int find_man_by_id(int key) {
  int found = -1;
  for (int i = 0; i <= man.last; ++i) {
    if (slot_named(i) && man[i].uid == key) found = i;
  }
  return found;
}
