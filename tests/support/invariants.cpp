/*
 * Walks the islander, thing and building tables and the map cells, and reports each record whose
 * indices, back-links, amounts or head counts break the game's bookkeeping, one readable line per
 * fault. world_faults runs the checks in a fixed order through one Faults collector, so once its
 * limit is reached the later checks add nothing, and most loops also stop early on full().
 * island_round_trip_fault writes the island, reads that text back, writes it again and compares
 * the two. It snapshots the world before the read and restores it afterwards, so the check leaves
 * no trace. count_tables tallies the slots in use for leak watching.
 */
#include "tests/support/invariants.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "game/catalogues/catalogues.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/events/requests.h"
#include "game/map/cells.h"
#include "game/map/island_file.h"
#include "game/world/census.h"
#include "game/world/records.h"
#include "game/sim/islanders/home.h"
#include "game/catalogues/kinds.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/mends.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"

namespace {

// An islander slot is in use when it lies in 1..man.last and has a name, so slots -1 and 0 never
// count.
bool named(int m) { return m >= 1 && m <= man.last && !man[m].name.empty(); }
// A thing is live by its tick, not its name, as in check_things and count_tables.
bool thing_in_use(int t) { return t >= 1 && t <= thing.last && thing[t].tick >= 1; }
// Carried things and carriers use 0 or -1 for none.
bool none(int v) { return v == 0 || v == -1; }

// Collects fault lines up to a limit; once full, add drops new lines quietly, so callers need not
// test before adding.
class Faults {
 public:
  explicit Faults(int limit) : limit_(limit) {}
  // With a limit of 0 or less this is true from the start and nothing is ever recorded.
  bool full() const { return static_cast<int>(lines_.size()) >= limit_; }
  template <class... Parts>
  void add(const Parts&... parts) {
    if (full()) return;
    std::ostringstream s;
    (s << ... << parts);
    lines_.push_back(s.str());
  }
  // Hands the lines over by move; meant to be called once, at the end of a run.
  std::vector<std::string> take() { return std::move(lines_); }

 private:
  int limit_;
  std::vector<std::string> lines_;
};

// Both index their tables directly, so callers pass only indices already known to lie in range.
std::string who(int m) { return "islander " + std::to_string(m) + " (" + man[m].name + ")"; }
std::string what(int b) { return "building " + std::to_string(b) + " (" + obj[b].name + ")"; }

// Slots -1 and 0 of each table must still hold default values. Things use the same tman record as
// islanders, so both are compared with a default tman's position.
void check_blanks(Faults& f) {
  const tman blank_man{};
  for (const auto* table : {&man, &thing}) {
    const char* label = table == &man ? "man" : "thing";
    for (int slot : {-1, 0}) {
      const tman& r = (*table)[slot];
      if (!r.name.empty() || r.tick != 0 || r.x != blank_man.x || r.y != blank_man.y || r.target != 0 ||
          r.carry != 0 || r.carrier != 0 || r.house != 0 || r.spouse != 0 || r.item != 0 || r.work_item != 0)
        f.add(label, "[", slot, "] is not blank (name '", r.name, "', tick ", r.tick, ", target ", r.target, ")");
    }
  }
  for (int slot : {-1, 0}) {
    const tobj& o = obj[slot];
    bool blank = o.name.empty() && o.build == 0 && o.done == 0 && o.food == 0 && o.energy == 0 && o.garbage == 0 &&
                 o.link == 0 && o.extra == 0 && o.lv == 0;
    // The one bound o.item.last serves the item, count and member arrays alike.
    for (int j = 0; j <= o.item.last; ++j) blank = blank && o.item[j] == 0 && o.item_num[j] == 0 && o.member[j] == 0;
    if (!blank) f.add("obj[", slot, "] is not blank (name '", o.name, "', kind ", o.build, ")");
  }
}

void check_islanders(Faults& f) {
  for (int m = 1; m <= man.last && !f.full(); ++m) {
    const tman& p = man[m];
    if (p.name.empty()) continue;
    if (p.house != 0) {
      if (!is_obj_in_use(p.house)) {
        f.add(who(m), " lives in building ", p.house, ", a slot not in use");
      } else {
        const tobj& h = obj[p.house];
        // The home must list him in one of its member places, scanned from index 0 over
        // member.count entries.
        const bool member = std::any_of(&h.member[0], &h.member[0] + h.member.count, [m](int v) { return v == m; });
        if (!member) f.add(who(m), " lives in ", what(p.house), " that does not list him");
      }
    }
    // The home-equals-workplace test runs only when the workplace slot is in use.
    if (p.target != 0 && !is_obj_in_use(p.target))
      f.add(who(m), " works at building ", p.target, ", a slot not in use");
    else if (p.target != 0 && p.target == p.house)
      f.add(who(m), " works at ", what(p.target), ", the home he lives in");
    // The tie must run both ways: the spouse's own spouse field must name m.
    if (p.spouse != 0) {
      if (!named(p.spouse))
        f.add(who(m), " is married to islander ", p.spouse, ", a slot not in use");
      else if (man[p.spouse].spouse != m)
        f.add(who(m), " is married to ", who(p.spouse), " whose spouse is ", man[p.spouse].spouse);
    }
    // Carry uses 0 or -1 for nothing; otherwise the carried thing's carrier must point back at m.
    if (!none(p.carry)) {
      if (!thing_in_use(p.carry))
        f.add(who(m), " carries thing ", p.carry, ", a slot not in use");
      else if (thing[p.carry].carrier != m)
        f.add(who(m), " carries thing ", p.carry, " whose carrier is ", thing[p.carry].carrier);
    }
    if (p.job < 0 || p.job > job_table.last) f.add(who(m), " has job ", p.job, " outside the job table");
    // A dead islander may keep a house, but any target of 1 or more still counts as a workplace.
    if (p.dead >= 1 && p.target >= 1) f.add(who(m), " is dead and still works at ", what(p.target));
    if (p.stomach < 0 || p.stomach > 100) f.add(who(m), " has satiety ", p.stomach);
  }
}

void check_things(Faults& f) {
  for (int t = 1; t <= thing.last && !f.full(); ++t) {
    const tman& s = thing[t];
    if (s.tick < 1) continue;
    // The kind must lie in 1..item_table.last and have a named row.
    if (s.item < 1 || s.item > item_table.last || item_table[s.item].name.empty())
      f.add("thing ", t, " is of item kind ", s.item, ", not in the item table");
    if (!none(s.carrier)) {
      if (!named(s.carrier))
        f.add("thing ", t, " (", s.name, ") is carried by islander ", s.carrier, ", a slot not in use");
      else if (man[s.carrier].carry != t)
        f.add("thing ", t, " (", s.name, ") is carried by ", who(s.carrier), " who carries ", man[s.carrier].carry);
    }
    // Target 0 means the thing belongs to no building.
    if (s.target != 0 && !is_obj_in_use(s.target))
      f.add("thing ", t, " (", s.name, ") belongs to building ", s.target, ", a slot not in use");
  }
}

// Picks the cap that applies from the kind and state. Negatives are reported for every kind first,
// then finished homes are checked, then chests leave. Ground work checks only its cells, and all
// other buildings check their item slots.
void check_amounts(Faults& f, int b) {
  const tobj& o = obj[b];
  const tbuild& kind = build_table[o.build];
  if (o.food < 0 || o.energy < 0 || o.garbage < 0)
    f.add(what(b), " holds food ", o.food, ", fuel ", o.energy, ", garbage ", o.garbage);
  // Only a finished home is held to its food and fuel capacity; garbage is never compared with a
  // capacity.
  if (kind.is_house == 1 && o.done >= 1) {
    if (o.food > get_home_food_capacity(b)) f.add(what(b), " holds food ", o.food, " over ", get_home_food_capacity(b));
    if (o.energy > get_home_energy_capacity(b))
      f.add(what(b), " holds fuel ", o.energy, " over ", get_home_energy_capacity(b));
  }
  // A treasure chest holds what was dug up (12 to 21 of one kind) with no
  // capacity of its own: it is taken out, never stored.
  if (o.build == build_kind::treasure_chest) return;
  // Ground-work kinds never have their item slots checked, whether or not they are storage areas.
  if (kind.category == build_category::ground_work) {
    // A finished storage area keeps its stock in its cells.
    if (is_storage_area(b)) {
      // Only cells in the building's own rectangle whose flug names it are checked; each cell's
      // grow is the stock, within 0..capacity.
      for (int x = o.x; x < o.x + o.xw; ++x)
        for (int y = o.y; y < o.y + o.yw; ++y) {
          const int g = map_d[x][y].grow;
          if (map_d[x][y].flug == b && (g < 0 || g > kind.capacity))
            f.add(what(b), " cell ", x, ",", y, " holds ", g, " of ", kind.capacity);
        }
    }
    return;
  }
  // A Port, Dock or offering monument keeps an asked amount in slot 3, not goods.
  const bool asks_in_slot3 = o.build == build_kind::port || o.build == build_kind::dock ||
                             o.build == build_kind::immigration_bureau || kind.offer_item != 0;
  const int limit = get_obj_store_limit(b);
  for (int j = 0; j <= o.item.last; ++j) {
    const int k = o.item[j], n = o.item_num[j];
    // An unknown kind is reported and skipped, since item_table[k] would lie out of range.
    if (k < 0 || k > item_table.last) {
      f.add(what(b), " slot ", j, " keeps item kind ", k, ", not in the item table");
      continue;
    }
    if (k == 0) continue;
    if (n < 0) f.add(what(b), " slot ", j, " holds ", n, " of ", item_table[k].name);
    // For these buildings slot 3 skips the site and capacity checks, though a negative count there
    // was already reported.
    if (j == 3 && asks_in_slot3) continue;
    // A site's slots 0..4 are held to the materials its kind needs. For example, 11 in slot 1
    // where sozai_num[1] is 10 is reported. Slots from 5 up are not checked on a site.
    if (o.done == 0) {
      if (j < 5 && n > kind.sozai_num[static_cast<size_t>(j)])
        f.add(what(b), " (a site) holds ", n, " of ", item_table[k].name, ", needing ",
              kind.sozai_num[static_cast<size_t>(j)]);
    } else if (n > limit) {
      f.add(what(b), " slot ", j, " holds ", n, " of ", item_table[k].name, " over its capacity ", limit);
    }
  }
}

void check_buildings(Faults& f) {
  for (int b = 1; b <= obj.last && !f.full(); ++b) {
    const tobj& o = obj[b];
    if (o.name.empty()) continue;
    // The rest is skipped because check_amounts would index build_table out of range.
    if (o.build < 1 || o.build > build_table.last || build_table[o.build].base_name.empty()) {
      f.add(what(b), " is of kind ", o.build, ", outside the building table");
      continue;
    }
    for (int j = 0; j <= o.member.last; ++j) {
      const int m = o.member[j];
      if (m == 0) continue;
      // Only the places before j are searched, so each later duplicate is reported with the first
      // place. For example, islander 7 in places 1 and 4 gives "places 1 and 4".
      const int* first = std::find(&o.member[0], &o.member[0] + j, m);
      if (first != &o.member[0] + j)
        f.add(what(b), " lists islander ", m, " in places ", first - &o.member[0], " and ", j);
      else if (!named(m))
        f.add(what(b), " lists islander ", m, ", a slot not in use");
      else if (man[m].house != b && man[m].target != b)
        f.add(what(b), " lists ", who(m), " who lives in ", man[m].house, " and works at ", man[m].target);
    }
    // Link is checked as a thing index only for kinds that link_names_a_thing accepts.
    if (link_names_a_thing(o.build) && o.link != 0 && !thing_in_use(o.link))
      f.add(what(b), " links thing ", o.link, ", a slot not in use");
    // On a balloon site, link and lv name the sending and receiving buildings and extra names the
    // balloon thing.
    if (o.build == build_kind::balloon_site) {
      if (o.link != 0 && !is_obj_in_use(o.link)) f.add(what(b), " sends from building ", o.link, ", not in use");
      if (o.lv != 0 && !is_obj_in_use(o.lv)) f.add(what(b), " sends to building ", o.lv, ", not in use");
      if (o.extra != 0 && !thing_in_use(o.extra)) f.add(what(b), " has balloon thing ", o.extra, ", not in use");
    }
    check_amounts(f, b);
  }
}

void check_cells(Faults& f) {
  // full() is tested once per column; add drops any further lines by itself.
  for (int x = 0; x < map_cols && !f.full(); ++x)
    for (int y = 0; y < map_rows; ++y) {
      const int b = map_d[x][y].flug;
      if (b == 0) continue;
      if (!is_obj_in_use(b)) {
        f.add("cell ", x, ",", y, " names building ", b, ", a slot not in use");
        continue;
      }
      // The extent comes from footprint_of, not from the building's own xw and yw.
      const Footprint fp = footprint_of(obj[b]);
      if (!fp.holds(x, y))
        f.add("cell ", x, ",", y, " names ", what(b), ", whose footprint is ", fp.xw, " x ", fp.yw, " cells from ",
              fp.x, ",", fp.y);
    }
}

// Recounts every named islander, dead ones included: age 12 and up is an adult, sex 1 is a woman,
// and a woman with spouse 1 or more is a wife. The four totals are then compared with the game's
// counters.
void check_census(Faults& f) {
  int grown = 0, young = 0, female = 0, married_women = 0;
  for (int m = 1; m <= man.last; ++m) {
    const tman& p = man[m];
    if (p.name.empty()) continue;
    ++(p.age >= 12 ? grown : young);
    if (p.sex == 1) {
      ++female;
      if (p.spouse >= 1) ++married_women;
    }
  }
  if (grown != adults || young != children || female != women || married_women != wives)
    f.add("census: adults ", adults, ", children ", children, ", women ", women, ", wives ", wives,
          "; a recount finds ", grown, ", ", young, ", ", female, ", ", married_women);
}

// The world as the island reader stages it, to put back after a read.
struct Snapshot {
  // The default member initialisers copy each table and global when the Snapshot is built, so
  // constructing one takes the picture.
  decltype(man) men = man;
  decltype(thing) things = thing;
  decltype(obj) objs = obj;
  decltype(ruin_table) ruins = ruin_table;
  decltype(treasure_table) treasures = treasure_table;
  // Only the tmy_island part of my is copied; the view position is kept beside it.
  tmy_island island = static_cast<const tmy_island&>(my);
  int view_x = my.x, view_y = my.y;
  int pending = event_pending;
  std::string icon = event_icon;
  // Cells 0..map_cols-1 by 0..map_rows-1, stored x-major; restore relies on reading them back in
  // the same order through n.
  std::vector<tcell> cells;

  Snapshot() {
    cells.reserve(static_cast<size_t>(map_cols * map_rows));
    for (int x = 0; x < map_cols; ++x)
      for (int y = 0; y < map_rows; ++y) cells.push_back(map_d[x][y]);
  }
  void restore() const {
    man = men;
    thing = things;
    obj = objs;
    ruin_table = ruins;
    treasure_table = treasures;
    static_cast<tmy_island&>(my) = island;
    my.x = view_x;
    my.y = view_y;
    event_pending = pending;
    event_icon = icon;
    size_t n = 0;
    for (int x = 0; x < map_cols; ++x)
      for (int y = 0; y < map_rows; ++y) map_d[x][y] = cells[n++];
  }
};

std::string first_line_difference(const std::string& a, const std::string& b) {
  std::istringstream sa(a), sb(b);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool ga = static_cast<bool>(std::getline(sa, la));
    const bool gb = static_cast<bool>(std::getline(sb, lb));
    if (!ga && !gb) return "the texts differ only in their line ends";
    if (ga != gb || la != lb)
      return "line " + std::to_string(line) + ": written '" + (ga ? la : "<end>") + "', read back and written '" +
             (gb ? lb : "<end>") + "'";
  }
}

}  // namespace

// Islanders and buildings count by name, things by tick; sites are buildings with done below 1.
TableCounts count_tables() {
  TableCounts c;
  for (int m = 1; m <= man.last; ++m)
    if (!man[m].name.empty()) {
      ++c.islanders;
      if (man[m].dead >= 1) ++c.dead;
    }
  for (int t = 1; t <= thing.last; ++t)
    if (thing[t].tick >= 1) ++c.things;
  for (int b = 1; b <= obj.last; ++b)
    if (!obj[b].name.empty()) {
      ++c.buildings;
      if (obj[b].done < 1) ++c.sites;
    }
  return c;
}

std::vector<std::string> world_faults(const FaultOptions& options) {
  Faults f(options.limit);
  check_blanks(f);
  check_islanders(f);
  check_things(f);
  check_buildings(f);
  check_cells(f);
  // The census test is optional because the counters match a recount only at some moments (see
  // FaultOptions).
  if (options.census) check_census(f);
  return f.take();
}

std::string island_round_trip_fault() {
  const std::string written = island_file_text();
  // Taken after the write but before the read, because reading replaces the world.
  const auto before = std::make_unique<Snapshot>();
  std::string why;
  const bool read = read_island_text(written, &why);
  // The second write comes before the mend, so it shows exactly what was read.
  const std::string again = read ? island_file_text() : std::string();
  // A save of the game's own is never mended on loading.
  const int mends = read ? mend_loaded_island() : 0;
  // Restored before any return, so every outcome leaves the world as it was.
  before->restore();
  if (!read) return "the island file written was refused when read back: " + why;
  if (again != written) return "the island read back writes another file: " + first_line_difference(written, again);
  // Quotes the first entry of msg_log as the mend's report.
  if (mends > 0) return "the island read back is mended on loading: " + msg_log[0].text;
  return "";
}
