// Island files: the format, damaged files, repairs, atomic saves, backups, and
// the island list, name box, clearing and entering around them.
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include "game/catalogues/kinds.h"
#include "game/events/requests.h"
#include "game/world/census.h"
#include "game/core/map_tools.h"
#include "tests/records/fixture.h"
#include "tests/support/child.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Reads in binary mode so the bytes come back unchanged, CR LF pairs included, and comparisons
// with saved text stay exact.
std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Binary mode keeps each "\r\n" as written and the stream replaces whatever the file held before.
void write_file(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

// Splits only at CR LF, so a lone "\n" or "\r" stays inside its line. A trailing CR LF makes no
// empty last line: "a\r\nb\r\n" gives "a" (pos 0 to 1), then "b" (pos 3 to 4), and pos becomes 6,
// the text's size, which ends the loop. Text without a final CR LF ends in a piece taken up to the
// end of the text.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// Every line, the last one included, gets "\r\n", so join_lines(lines_of(t)) gives back t whenever
// t ends in CR LF, and editing one entry of lines_of's result changes only that line of the file.
std::string join_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// Lines per section, in file order.
constexpr int kSectionLines[68] = {
    96000, 231000, 12000, 34000, 6,  600,  2,     300, 3,    100,  3001, 1,    1000, 1000, 2,    1,    2000,
    1000,  2,      1000,  1,     1000, 1000, 5,   10000, 1000, 6,    1000, 1,    1000, 5,    24000, 400, 1000,
    1,     2000,   1,     300,   1,  1000, 1,     1000, 1000, 2,    1000, 1000, 1,    1,    1000, 1000, 1000,
    1000,  1,      1000,  1000,  24000, 404, 1,   1000, 1000, 2,    53000, 300, 4,    400, 3,    1000, 3};

// First line (0-based) of section n (1-based); 69 gives the line count.
int section_start(int n) {
  // Adds up the counts of the sections before n. For example, section_start(1) is 0 and
  // section_start(3) is 96000 + 231000 = 327000. With n = 69 it sums all 68 entries.
  int at = 0;
  for (int k = 1; k < n; ++k) at += kSectionLines[k - 1];
  return at;
}

// Every value the file keeps, filled with numbers that differ from field to field.
void populate() {
  // Each field gets its own formula, so a reader that swapped two fields would produce values that
  // differ from the snapshot. The moduli keep references inside their tables: flug stays below
  // 1999 and ruin and treasure stay between 0 and 100. The index test shows that 2000 and 101 are
  // refused.
  for (int x = 0; x < map_cols; ++x) {
    for (int y = 0; y < map_rows; ++y) {
      tcell& c = map_d[x][y];
      c.chip = (x + y) % 30;
      c.chip2 = (x * 3 + y) % 20;
      c.flug = (x * 7 + y) % 1999;
      c.grow = (x * y) % 50;
      c.ruin = (x + 2 * y) % 101;
      c.treasure = (2 * x + y) % 101;
    }
  }
  man[0].birth_season = man[0].birth_day = 1;  // an empty slot's zero would be redrawn on load
  // Every slot from 1 to 999 is filled; slot 0 keeps its empty name, and the format test expects
  // that as the file's first islander line.
  for (int i = 1; i <= 999; ++i) {
    tman& p = man[i];
    // Appended, not "M" + ...: GCC's optimiser warns of an overlap that cannot happen.
    p.name = "M";
    p.name += std::to_string(i);
    p.name_j = "男";
    p.name_j += std::to_string(i);
    // The tick runs from 1 to 9999. The range test shows that 2147483647 is refused.
    p.tick = i % 9999 + 1;
    p.dead = i % 2;
    p.job = i % 50;
    for (int k = 0; k <= 99; ++k) {
      p.skill_lv[k] = (i + k) % 99;
      p.skill_exp[k] = (i * k) % 1000;
    }
    p.x = i * 3;
    p.dest_x = i * 3 + 1;
    p.y = i * 2;
    p.dest_y = i * 2 + 1;
    p.life_obj = (i * 5) % 1999;
    p.target = (i * 11) % 1999;
    p.reserve = 100;
    p.stomach = i % 101;
    p.age = i % 80;
    p.sex = i % 2;
    p.work_cx = i % 200;
    p.work_cy = i % 120;
    p.work_r = i % 5;
    p.house = (i * 13) % 1999;
    p.spouse = (i + 1) % 999;
    p.pregnant = i % 61;
    p.birth_season = i % 4 + 1;
    p.birth_day = i % 30 + 1;
    p.coat_life = i % 31;
    p.koudou = i % 40;
    p.work_item = i % 111;
    p.home = i % 99;
    p.work = i % 30;
    p.work_n = i % 17;
    // Fractional time stamps in steps of 0.25 test that the 23-character time format keeps enough
    // digits for the 1e-9 comparison.
    p.home_time = 46000.123456 + i * 0.25;
    p.main = i % 11;
    // carry runs from -1 (for i = 999, 0 - 1) to 997. The index test refuses 1000, so -1 is the
    // value that passes as "nothing carried".
    p.carry = i % 999 - 1;
    p.life_span = 60 + i % 30;
    p.intel = i % 99;
    p.ill = i % 7;
    p.boots_life = i % 29;
    p.order = i % 3;
    p.kind = i % 5;
    p.children = i % 6;
    p.away = i % 3;
    p.tool_life = i % 27;
    p.favourite = i % 2;
    p.monument_bonus = i % 4;
    p.flag_bonus = (i + 1) % 2;
    p.life_bonus = i % 9;
    // speed runs from -2 to 2, which exercises negative numbers in the file.
    p.speed = i % 5 - 2;
    p.profile = (i * 7) % 1000;
  }
  // Things share the islander type but only these fields are set and compared, using kThingInts
  // plus name, sprite and tick.
  for (int t = 1; t <= 999; ++t) {
    tman& p = thing[t];
    p.name = "T" + std::to_string(t);
    p.tick = t % 9999 + 1;
    p.decay = t % 400;
    p.x = t * 3;
    p.y = t * 2;
    p.dest_x = t * 3 + 2;
    p.dest_y = t * 2 + 2;
    p.size = t % 32;
    p.item = t % 111;
    p.sprite = "s" + std::to_string(t) + ".bmp";
    p.anime = t % 6;
    p.target = (t * 3) % 1999;
    // Like carry, the carrier runs from -1 to 997. The index test refuses 1000.
    p.carrier = t % 999 - 1;
  }
  // Buildings fill slots 1 to 1999. Slot 0 stays empty, so building 1's name is the first
  // non-empty line of its section.
  for (int i = 1; i <= 1999; ++i) {
    tobj& o = obj[i];
    o.name = "B" + std::to_string(i);
    o.name_j = "建" + std::to_string(i);
    o.created = 1;
    o.food = i % 50;
    o.energy = i % 60;
    o.x = i % 200;
    o.y = i % 120;
    o.xw = i % 4 + 1;
    o.yw = i % 3 + 1;
    // The centre is kept consistent with the cell position (x * 16 + 8), the same rule the repair
    // test expects after a load.
    o.cx = o.x * 16 + 8;
    o.cy = o.y * 16 + 8;
    // build runs from 1 to 205 and is never 0, so every populated slot is a building of some kind.
    o.build = i % 205 + 1;
    o.stage = i % 4;
    o.build_exp = i % 33;
    o.done = i % 2;
    for (int k = 0; k <= 9; ++k) {
      o.member[k] = (i + k) % 999;
      o.item[k] = (i * (k + 1)) % 111;
      o.item_num[k] = (i + 3 * k) % 50;
    }
    o.keep_workers = i % 2;
    o.env = i % 101;
    o.link = i % 1999;
    o.lv = i % 10;
    o.extra = i % 77;
    o.lock = i % 3;
    o.auto_employ = i % 4;
    o.garbage = i % 40;
  }
  for (int k = 0; k <= 100; ++k) {
    ruin_table[k].x = k;
    ruin_table[k].y = k + 1;
    ruin_table[k].placed = k % 2;
    ruin_table[k].found = (k / 2) % 2;
    treasure_table[k].x = k + 2;
    treasure_table[k].y = k + 3;
    treasure_table[k].placed = (k + 1) % 2;
    treasure_table[k].found = k % 3 == 0;
  }
  // Each listed field gets the next number: year 2001, season 2002, and so on in list order. No
  // two fields hold the same value. The kill test later accepts year 2001 as the value of the save
  // made straight after populate.
  int v = 2000;
  for (int* f : {&my.year, &my.season, &my.day, &my.hour, &my.body_mode, &my.ark, &my.deaths, &my.births, &my.fires,
                 &my.fire_year, &my.event_year, &my.play_level, &my.island_fix_level, &my.culture_level,
                 &my.illnesses, &my.tree_variant, &my.special_crop, &my.start_year, &my.friendly_animal,
                 &my.top_population, &my.cold_wave, &my.drought, &my.cold_wave_year, &my.drought_year,
                 &my.culture_up_year, &my.race, &my.accident_deaths, &my.hunger_deaths, &my.illness_deaths,
                 &my.age_deaths, &my.meteor_deaths, &my.bomb_deaths, &my.port_requests, &my.offering_clears,
                 &my.population_new_year, &my.ufo_year, &my.missing_people, &my.quake_deaths, &my.ambient_off,
                 &my.treasures_found, &my.edge_mountains_done, &my.ufo_abductions, &my.ark_converted,
                 &my.achieve_at_start, &my.mod_balloon, &my.dock_reliefs, &my.mod_auto_employ_all,
                 &my.challenge_failed, &my.immigrants, &my.hurricane_on, &my.hurricane_damage, &my.mod_no_bad_env}) {
    *f = ++v;
  }
  // These arrays are compared element by element, and the patterns differ per array, so a shifted
  // index would show.
  for (int k = 0; k <= 399; ++k) {
    my.build_open[k] = k % 2;
    my.build_count[k] = k % 7 - 1;
    my.build_seen[k] = (k + 1) % 2;
    my.offering_level[k] = k % 4;
  }
  // event_state takes -1, 0 and 1, so negative values in this section are exercised.
  for (int k = 0; k <= 299; ++k) my.event_state[k] = k % 3 - 1;
  for (int k = 0; k <= 99; ++k) my.hint_seen[k] = k % 5;
  for (int k = 0; k <= 3000; ++k) my.menu_click_count[k] = k % 13;
  for (int k = 0; k <= 999; ++k) {
    my.item_made[k] = k % 17;
    my.item_held[k] = k % 19;
  }
  // The calendar and the race keep to their own ranges.
  my.season = 3;
  // These overwrite the counter values given above, which would lie outside the ranges the reader
  // accepts. The range test refuses an hour of 99 and a race of 5.
  my.day = 17;
  my.hour = 21;
  my.race = 2;
  // The backup label is the only free text in the island record. The format test finds it as the
  // first line of section 48.
  my.backup_label = "Year 12 Spring";
  my.x = 1234;
  my.y = 567;
  // The pending request and its icon live outside `my` but are saved too. The snapshot and the
  // format test check both.
  event_pending = 42;
  event_icon = "icon_event.bmp";
}

// A copy of everything the file keeps.
struct Snapshot {
  // The three large tables are copied into heap storage when the snapshot is made. Later changes
  // to man, thing or obj do not reach it.
  std::unique_ptr<Table<tman, 999>> men = std::make_unique<Table<tman, 999>>(man);
  std::unique_ptr<Table<tman, 999>> things = std::make_unique<Table<tman, 999>>(thing);
  std::unique_ptr<Table<tobj, 1999>> objs = std::make_unique<Table<tobj, 1999>>(obj);
  // Cells are stored flat in x-major order, so cell (x, y) sits at index x * map_rows + y, the
  // order expect_world_is reads them back in.
  std::vector<tcell> cells;
  Table<truin, 100> ruins = ruin_table;
  Table<truin, 100> treasures = treasure_table;
  tmy me = my;
  int pending = event_pending;
  std::string icon = event_icon;
  // The outer loop runs over columns, which fixes the flat order described for cells.
  Snapshot() {
    for (int x = 0; x < map_cols; ++x) {
      for (int y = 0; y < map_rows; ++y) cells.push_back(map_d[x][y]);
    }
  }
};

using ManInt = int tman::*;
using ObjInt = int tobj::*;
// These member pointers let one loop compare every plain int field. Fields not listed here (names,
// tick, skills, home_time) are compared one by one in expect_world_is.
const ManInt kManInts[] = {&tman::dead,       &tman::job,        &tman::x,
                           &tman::dest_x,     &tman::y,          &tman::dest_y,     &tman::life_obj,
                           &tman::target,     &tman::reserve,    &tman::stomach,    &tman::age,
                           &tman::sex,        &tman::work_cx,    &tman::work_cy,    &tman::work_r,
                           &tman::house,      &tman::spouse,     &tman::pregnant,   &tman::birth_season,
                           &tman::birth_day,  &tman::coat_life,  &tman::koudou,     &tman::work_item,
                           &tman::home,       &tman::work,       &tman::work_n,     &tman::main,
                           &tman::carry,      &tman::life_span,  &tman::intel,      &tman::ill,
                           &tman::boots_life, &tman::order,      &tman::kind,       &tman::children,
                           &tman::away,       &tman::tool_life,  &tman::favourite,  &tman::monument_bonus,
                           &tman::flag_bonus, &tman::life_bonus, &tman::speed,      &tman::profile};
// The thing fields written by populate, minus name, sprite and tick, which are checked separately.
const ManInt kThingInts[] = {&tman::decay, &tman::x,    &tman::y,     &tman::dest_x,
                             &tman::dest_y, &tman::size,  &tman::item, &tman::anime, &tman::target, &tman::carrier};
// build and the three ten-entry arrays are left out of this list and compared on their own.
const ObjInt kObjInts[] = {&tobj::created, &tobj::food,  &tobj::energy,       &tobj::x,     &tobj::y,
                           &tobj::xw,      &tobj::yw,    &tobj::cx,           &tobj::cy,
                           &tobj::stage,   &tobj::build_exp, &tobj::done,     &tobj::keep_workers,
                           &tobj::env,     &tobj::link,  &tobj::lv,           &tobj::extra, &tobj::lock,
                           &tobj::auto_employ, &tobj::garbage};

// ASSERT_* in a void helper returns from the helper at the first mismatch only, so each caller's
// later EXPECTs still run. The streamed slot number says which record differed.
void expect_world_is(const Snapshot& s) {
  for (int x = 0; x < map_cols; ++x) {
    for (int y = 0; y < map_rows; ++y) {
      // For example, cell (1, 0) is at index map_rows, just after column 0's cells.
      const tcell& a = s.cells[static_cast<size_t>(x * map_rows + y)];
      const tcell& b = map_d[x][y];
      ASSERT_TRUE(a.chip == b.chip && a.chip2 == b.chip2 && a.flug == b.flug && a.grow == b.grow &&
                  a.ruin == b.ruin && a.treasure == b.treasure)
          << "cell " << x << "," << y;
    }
  }
  // Slot 0 is included, so a load must also restore the empty islander 0.
  for (int i = 0; i <= 999; ++i) {
    const tman& a = (*s.men)[i];
    const tman& b = man[i];
    ASSERT_EQ(a.name, b.name) << i;
    ASSERT_EQ(a.name_j, b.name_j) << i;
    for (ManInt f : kManInts) ASSERT_EQ(a.*f, b.*f) << "islander " << i;
    ASSERT_EQ(int{a.tick}, int{b.tick}) << "islander " << i;
    for (int k = 0; k <= 99; ++k) {
      ASSERT_EQ(a.skill_lv[k], b.skill_lv[k]);
      ASSERT_EQ(a.skill_exp[k], b.skill_exp[k]);
    }
    // home_time goes through decimal text, so it is compared within 1e-9 rather than exactly.
    ASSERT_NEAR(a.home_time, b.home_time, 1e-9) << i;
    const tman& ta = (*s.things)[i];
    const tman& tb = thing[i];
    ASSERT_EQ(ta.name, tb.name);
    ASSERT_EQ(ta.sprite, tb.sprite);
    for (ManInt f : kThingInts) ASSERT_EQ(ta.*f, tb.*f) << "thing " << i;
    ASSERT_EQ(int{ta.tick}, int{tb.tick}) << "thing " << i;
  }
  for (int i = 0; i <= 1999; ++i) {
    const tobj& a = (*s.objs)[i];
    const tobj& b = obj[i];
    ASSERT_EQ(a.name, b.name);
    ASSERT_EQ(a.name_j, b.name_j);
    for (ObjInt f : kObjInts) ASSERT_EQ(a.*f, b.*f) << "building " << i;
    ASSERT_EQ(a.build, b.build) << "building " << i;
    for (int k = 0; k <= 9; ++k) {
      ASSERT_EQ(a.member[k], b.member[k]);
      ASSERT_EQ(a.item[k], b.item[k]);
      ASSERT_EQ(a.item_num[k], b.item_num[k]);
    }
  }
  // Ruins are compared from slot 1; treasures from slot 0, by x, placed and found.
  for (int k = 1; k <= 100; ++k) {
    ASSERT_EQ(s.ruins[k].x, ruin_table[k].x);
    ASSERT_EQ(s.ruins[k].y, ruin_table[k].y);
    ASSERT_EQ(s.ruins[k].placed, ruin_table[k].placed);
    ASSERT_EQ(s.ruins[k].found, ruin_table[k].found);
  }
  for (int k = 0; k <= 100; ++k) {
    ASSERT_EQ(s.treasures[k].x, treasure_table[k].x);
    ASSERT_EQ(s.treasures[k].placed, treasure_table[k].placed);
    ASSERT_EQ(s.treasures[k].found, treasure_table[k].found);
  }
  const tmy& a = s.me;
  // This is the same field list as populate's, in the same order.
  for (int tmy_island::*f :
       {&tmy::year, &tmy::season, &tmy::day, &tmy::hour, &tmy::body_mode, &tmy::ark, &tmy::deaths, &tmy::births,
        &tmy::fires, &tmy::fire_year, &tmy::event_year, &tmy::play_level, &tmy::island_fix_level,
        &tmy::culture_level, &tmy::illnesses, &tmy::tree_variant, &tmy::special_crop, &tmy::start_year,
        &tmy::friendly_animal, &tmy::top_population, &tmy::cold_wave, &tmy::drought, &tmy::cold_wave_year,
        &tmy::drought_year, &tmy::culture_up_year, &tmy::race, &tmy::accident_deaths, &tmy::hunger_deaths,
        &tmy::illness_deaths, &tmy::age_deaths, &tmy::meteor_deaths, &tmy::bomb_deaths, &tmy::port_requests,
        &tmy::offering_clears, &tmy::population_new_year, &tmy::ufo_year, &tmy::missing_people, &tmy::quake_deaths,
        &tmy::ambient_off, &tmy::treasures_found, &tmy::edge_mountains_done, &tmy::ufo_abductions,
        &tmy::ark_converted, &tmy::achieve_at_start, &tmy::mod_balloon, &tmy::dock_reliefs,
        &tmy::mod_auto_employ_all, &tmy::challenge_failed, &tmy::immigrants, &tmy::hurricane_on,
        &tmy::hurricane_damage, &tmy::mod_no_bad_env}) {
    ASSERT_EQ(a.*f, my.*f);
  }
  ASSERT_EQ(a.x, my.x);
  ASSERT_EQ(a.y, my.y);
  for (int k = 0; k <= 399; ++k) {
    ASSERT_EQ(a.build_open[k], my.build_open[k]) << k;
    ASSERT_EQ(a.build_count[k], my.build_count[k]) << k;
    ASSERT_EQ(a.build_seen[k], my.build_seen[k]) << k;
    ASSERT_EQ(a.offering_level[k], my.offering_level[k]) << k;
  }
  for (int k = 0; k <= 299; ++k) ASSERT_EQ(a.event_state[k], my.event_state[k]);
  for (int k = 0; k <= 99; ++k) ASSERT_EQ(a.hint_seen[k], my.hint_seen[k]);
  for (int k = 0; k <= 3000; ++k) ASSERT_EQ(a.menu_click_count[k], my.menu_click_count[k]);
  for (int k = 0; k <= 999; ++k) {
    ASSERT_EQ(a.item_made[k], my.item_made[k]);
    ASSERT_EQ(a.item_held[k], my.item_held[k]);
  }
  ASSERT_EQ(a.backup_label, my.backup_label);
  ASSERT_EQ(s.pending, event_pending);
  ASSERT_EQ(s.icon, event_icon);
}

// Empties the world, the calendar included, so a load must bring everything back.
void wipe() {
  // clear_world keeps the calendar and the camera (see ClearingTheWorldKeepsTheCalendar), so these
  // are zeroed by hand. Without that, a reader that skipped them would still pass the comparison.
  clear_world();
  my.year = my.season = my.day = my.hour = my.body_mode = my.island_fix_level = 0;
  my.x = my.y = 0;
}

class IslandFile : public WorldTest {};

// Save to text, empty the world, read it back and compare every field. A second save of the loaded
// world must give the same bytes.
TEST_F(IslandFile, RoundTripKeepsEverySavedField) {
  populate();
  const Snapshot before;
  const std::string text = island_file_text();
  wipe();
  std::string why;
  ASSERT_TRUE(read_island_text(text, &why)) << why;
  expect_world_is(before);
  for (int i = 1; i <= 999; ++i) {
    // A load sets every islander's step position to the saved destination.
    ASSERT_EQ(man[i].step_x, man[i].dest_x);
    ASSERT_EQ(man[i].step_y, man[i].dest_y);
  }
  EXPECT_TRUE(island_file_text() == text) << "a second save differs from the first";
}

// Pins the file layout. The total line count must equal the sum of kSectionLines, and chosen lines
// must hold known values. The offsets follow from the counts: section 2's 231000 lines hold 1000
// islanders of 231 lines each, so islander 1 starts at offset 231. Section 3 gives things 12 lines
// each, and section 4 gives buildings 34.
TEST_F(IslandFile, SectionsStandInTheirOrder) {
  populate();
  const auto lines = lines_of(island_file_text());
  int total = 0;
  for (int n : kSectionLines) total += n;
  ASSERT_EQ(static_cast<int>(lines.size()), total);

  EXPECT_EQ(lines[static_cast<size_t>(section_start(2))], "");  // islander 0 has no name
  EXPECT_EQ(lines[static_cast<size_t>(section_start(2) + 231)], "M1");
  EXPECT_EQ(lines[static_cast<size_t>(section_start(3) + 12)], "T1");
  // A thing's sprite sits nine lines after its name within its 12-line block.
  EXPECT_EQ(lines[static_cast<size_t>(section_start(3) + 12 + 9)], "s1.bmp");
  EXPECT_EQ(lines[static_cast<size_t>(section_start(4) + 34)], "B1");
  EXPECT_EQ(lines[static_cast<size_t>(section_start(5))], std::to_string(my.year));
  EXPECT_EQ(lines[static_cast<size_t>(section_start(12))], std::to_string(my.play_level));
  // Section 14 holds one Japanese building name per line, with building 0 first, so building 1 is
  // at offset 1.
  EXPECT_EQ(lines[static_cast<size_t>(section_start(14) + 1)], "建1");
  EXPECT_EQ(lines[static_cast<size_t>(section_start(15) + 1)], "icon_event.bmp");
  EXPECT_EQ(lines[static_cast<size_t>(section_start(19))], "1234");
  EXPECT_EQ(lines[static_cast<size_t>(section_start(48))], "Year 12 Spring");
  EXPECT_EQ(lines[static_cast<size_t>(section_start(62))], "B1000");
  EXPECT_EQ(lines[static_cast<size_t>(section_start(62) + 45)], "建1000");
  EXPECT_EQ(lines[static_cast<size_t>(section_start(68) + 2)], std::to_string(my.mod_no_bad_env));
  // The islander's time stamp sits in line 230 of his block.
  EXPECT_EQ(lines[static_cast<size_t>(section_start(2) + 231 + 229)], format_home_time(man[1].home_time));
}

// A name that contains line breaks must not add lines. The count stays at section_start(69), and
// "\r\n" comes back as two spaces. Building 4's build kind, which follows its odd name in the
// file, must still load correctly, which proves nothing shifted.
TEST_F(IslandFile, ALineBreakInsideANameDoesNotShiftTheFile) {
  man[2].name = "Two\r\nLines";
  man[2].age = 33;
  obj[4].name = "Odd\nName";
  obj[4].build = build_kind::wheat_field;
  const std::string text = island_file_text();
  EXPECT_EQ(static_cast<int>(lines_of(text).size()), section_start(69));
  wipe();
  ASSERT_TRUE(read_island_text(text));
  EXPECT_EQ(man[2].name, "Two  Lines");
  EXPECT_EQ(man[2].age, 33);
  EXPECT_EQ(obj[4].build, build_kind::wheat_field);
}

// Each stamp is a sign column (a space or '-'), one digit, a point, 14 decimals, 'E', a sign and
// four exponent digits: 1 + 1 + 1 + 14 + 1 + 1 + 4 = 23 characters. For example, 46000.5 becomes "
// 4.60005000000000E+0004". Each result must also parse back.
TEST_F(IslandFile, TimeStampsAreWrittenInTwentyThreeCharacters) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {{46000.5, " 4.60005000000000E+0004"},
               {0.0, " 0.00000000000000E+0000"},
               {-1.25, "-1.25000000000000E+0000"},
               {0.001, " 1.00000000000000E-0003"},
               // Fifteen digits would round these past the largest double.
               {std::numeric_limits<double>::max(), " 1.79769313486231E+0308"},
               {-std::numeric_limits<double>::max(), "-1.79769313486231E+0308"}};
  for (const Case& c : cases) {
    const std::string s = format_home_time(c.v);
    EXPECT_EQ(s, c.text);
    EXPECT_EQ(s.size(), 23u);
    double back = 0.0;
    EXPECT_TRUE(parse_double(s, back)) << s;
  }
  // Other decimal forms read back too.
  populate();
  auto lines = lines_of(island_file_text());
  // Replaces islander 1's stamp with a plain decimal. The reader must accept it and give the exact
  // value.
  lines[static_cast<size_t>(section_start(2) + 231 + 229)] = "46001.75";
  ASSERT_TRUE(read_island_text(join_lines(lines)));
  EXPECT_DOUBLE_EQ(man[1].home_time, 46001.75);
}

// Keeps sections 1 to 30 only. race and kind are in that part and must match. Fields from section
// 31 on must read as zero or empty, even though populate refilled memory just before the read.
TEST_F(IslandFile, AFileCutShortLoadsTheRestAsZero) {
  populate();
  const std::string text = island_file_text();
  const auto lines = lines_of(text);
  const std::vector<std::string> head(lines.begin(), lines.begin() + section_start(31));
  const int race = my.race;
  const int kind7 = man[7].kind;
  wipe();
  populate();  // what was in memory must not survive where the file is silent
  ASSERT_TRUE(read_island_text(join_lines(head)));
  EXPECT_EQ(my.race, race);
  EXPECT_EQ(man[7].kind, kind7);
  EXPECT_EQ(my.accident_deaths, 0);
  EXPECT_EQ(my.hurricane_on, 0);
  EXPECT_EQ(my.edge_mountains_done, 0);
  EXPECT_EQ(map_d[3][4].ruin, 0);
  EXPECT_EQ(man[7].profile, 0);
  EXPECT_TRUE(obj[1500].name.empty());
  EXPECT_TRUE(my.backup_label.empty());

  // Through the loader, the repairs then bring the island up to date.
  wipe();
  man[3].name = "Short";
  my.edge_mountains_done = 1;
  const auto small = lines_of(island_file_text());
  wipe();
  write_file(dir / "island" / "Short.dat",
             join_lines(std::vector<std::string>(small.begin(), small.begin() + section_start(61))));
  ASSERT_TRUE(load_island("Short.dat", 0));
  EXPECT_EQ(man[3].name, "Short");
  EXPECT_EQ(my.edge_mountains_done, 1);
  EXPECT_GE(my.special_crop, 1);
}

// Puts each case in place of the year. Leading spaces and a sign are allowed, and text after the
// digits is ignored. A line with no number, a space between sign and digit, or a value past the
// int range (99999999999 is past 2147483647) refuses the whole file. A refusal leaves my.year at
// the 777 set before the read.
TEST_F(IslandFile, NumbersAreTheFirstNumberOnTheirLine) {
  struct Case {
    const char* line;
    bool accepted;
    int value;
  } cases[] = {{"12abc", true, 12}, {"  -7 ", true, -7}, {"+5", true, 5},   {"abc", false, 0},
               {"", false, 0},      {"- 3", false, 0},   {"x12", false, 0}, {"99999999999", false, 0}};
  populate();
  const auto lines = lines_of(island_file_text());
  for (const Case& c : cases) {
    auto edited = lines;
    edited[static_cast<size_t>(section_start(5))] = c.line;  // the year
    my.year = 777;
    std::string why;
    EXPECT_EQ(read_island_text(join_lines(edited), &why), c.accepted) << c.line;
    EXPECT_EQ(my.year, c.accepted ? c.value : 777) << c.line;
  }
  // The separation setting is text: what is not a number reads as 0.
  auto edited = lines;
  // Offset 5 of section 13 is building 5's keep_workers. Unlike the year, "abc" there is no damage
  // and reads as 0.
  edited[static_cast<size_t>(section_start(13) + 5)] = "abc";
  ASSERT_TRUE(read_island_text(join_lines(edited)));
  EXPECT_EQ(obj[5].keep_workers, 0);
}

// A word in section 40 refuses the file through load_island. The world must match the snapshot
// taken before, the failure flag is set, and two log lines give the reason, the first in red.
TEST_F(IslandFile, ALineThatIsNotANumberLeavesTheWorldAlone) {
  populate();
  auto lines = lines_of(island_file_text());
  lines[static_cast<size_t>(section_start(40) + 9)] = "many";
  write_file(dir / "island" / "Bad.dat", join_lines(lines));

  wipe();
  man[3].name = "Stays";
  my.year = 5;
  const Snapshot before;
  EXPECT_FALSE(load_island("Bad.dat", 0));
  expect_world_is(before);
  EXPECT_EQ(island_load_failed, 1);
  EXPECT_TRUE(log_has("was not loaded"));
  EXPECT_TRUE(log_has("is not a number"));
  EXPECT_EQ(msg_log[0].color, message_color_code("red"));

  // Nothing of the island is saved over it now.
  start_island("Bad");
  save_island(0);
  EXPECT_TRUE(read_file(dir / "island" / "Bad.dat") == join_lines(lines));
}

// Each case writes one reference that points outside its table (or a file name that leaves its
// folder) and expects read_island_text to refuse it with a reason and without touching the world.
// The boundaries sit just past the populated ranges, for example flug 2000 against slots up to
// 1999, and spouse 1000 against islanders up to 999.
TEST_F(IslandFile, AnIndexOutsideItsTableRefusesTheFile) {
  struct Case {
    const char* what;
    void (*spoil)();
  } cases[] = {
      {"cell building", [] { map_d[4][5].flug = 2000; }},
      {"cell ruin", [] { map_d[4][5].ruin = 101; }},
      {"cell treasure", [] { map_d[4][5].treasure = -1; }},
      {"cell chip", [] { map_d[4][5].chip = 100; }},
      {"islander house", [] { man[8].house = 2000; }},
      {"islander job", [] { man[8].job = 100; }},
      {"islander workplace", [] { man[8].target = 5000; }},
      {"islander spouse", [] { man[8].spouse = 1000; }},
      {"islander carried thing", [] { man[8].carry = 1000; }},
      {"islander item kind", [] { man[8].work_item = 1000; }},
      {"thing kind", [] { thing[8].item = -3; }},
      {"thing carrier", [] { thing[8].carrier = 1000; }},
      {"thing target", [] { thing[8].target = 2000; }},
      {"thing sprite", [] { thing[8].sprite = "../../etc/passwd"; }},
      {"building kind", [] { obj[1500].build = 400; }},
      {"building member", [] { obj[8].member[9] = 1000; }},
      {"building store kind", [] { obj[1200].item[7] = 1000; }},
      {"station's trolley",
       [] {
         obj[8].build = build_kind::station;
         obj[8].link = 1000;
       }},
      {"balloon site's origin",
       [] {
         obj[8].build = build_kind::balloon_site;
         obj[8].link = 2000;
       }},
      {"balloon site's destination",
       [] {
         obj[8].build = build_kind::balloon_site;
         obj[8].lv = 2000;
       }},
      {"circle's islander",
       [] {
         obj[8].build = build_kind::mistery_circle;
         obj[8].lv = 1000;
       }},
      {"building width", [] { obj[9].xw = 2000000000; }},
      {"building place", [] { obj[1900].y = -100; }},
      {"request icon", [] { event_icon = "sub/icon.bmp"; }},
  };
  // populate runs again in each round so that only the one spoiled value is out of range. Naming
  // man[2] gives the world something a partial load would overwrite.
  for (const Case& c : cases) {
    populate();
    c.spoil();
    const std::string text = island_file_text();
    wipe();
    man[2].name = "Before";
    const Snapshot before;
    std::string why;
    EXPECT_FALSE(read_island_text(text, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    expect_world_is(before);
  }
}

// Workshops, fields and farms count their output in `link`; a busy one is no damage.
TEST_F(IslandFile, OutputCountsAreNoIndexes) {
  // A field's link of 250000 and a circle's lv of 999 (a valid islander) must load. A port's lv of
  // 7 is written but is not compared after the load.
  populate();
  obj[8].build = build_kind::peanuts_field;  // a field
  obj[8].link = 250000;
  obj[9].build = build_kind::mistery_circle;  // the circle's `link` is its UFO, `lv` the islander it follows
  obj[9].link = 998;
  obj[9].lv = 999;
  obj[10].build = build_kind::port;  // a port's `lv` is the state of the ship visit
  obj[10].lv = 7;
  const std::string text = island_file_text();
  wipe();
  std::string why;
  ASSERT_TRUE(read_island_text(text, &why)) << why;
  EXPECT_EQ(obj[8].link, 250000);
  EXPECT_EQ(obj[9].lv, 999);
}

// Builds damage that the repairs should mend, saves with island_fix_level 6, and loads. The level
// ends at 8, so repairs run between load and play. The expectations fix each repair's result.
TEST_F(IslandFile, RepairsRunInOrderOnLoad) {
  const int well = kind_named("Well");
  const int small = kind_named("SMALL HOUSE");
  const int road = kind_named("ROAD");
  for (int k : {well, small, road}) write_kind_pictures(k);

  // A well whose cell forgot it and whose width (and so its centre) is wrong.
  place_building(well, 20, 30, {.slot = 10, .mark_cells = false});
  obj[10].xw = 3;
  obj[10].cx = 0;
  // A road laid by dragging, which its cells forgot: its own footprint counts.
  place_building(road, 40, 40, {.slot = 11, .xw = 3, .yw = 1, .mark_cells = false});
  place_building(small, 41, 40, {.slot = 99});  // a building on the road keeps its cell
  // Two finished houses; the first lists islanders living in the second.
  for (int h : {12, 13}) place_building(small, 50 + h, 50, {.slot = h});
  // Islanders 7 and 8 give house 13 as their home, so their entries in house 12 are cleared and
  // logged. Islander 9, whose house is 12, stays.
  obj[12].member[0] = 7;
  obj[12].member[1] = 8;
  obj[12].member[2] = 9;
  obj[13].member[0] = 7;
  obj[13].member[1] = 8;
  place_building(small, 70, 70, {.slot = 14, .finished = false});
  // Wells without their Japanese names, still being built.
  for (auto [slot, at] : {std::pair{20, 90}, {1200, 95}}) {
    place_building(well, at, at, {.slot = slot, .finished = false, .mark_cells = false});
    obj[slot].name_j.clear();
  }
  for (int m : {7, 8, 9, 10, 11}) {
    man[m].name = "P" + std::to_string(m);
    man[m].tick = 1;
    man[m].dest_x = 100 + m;
    man[m].dest_y = 200 + m;
    // Islanders 7 to 9 have stomach 80 and end with home_time equal to clock.now_days(). Islanders
    // 10 and 11 have 20 and keep 100.0.
    man[m].stomach = m < 10 ? 80 : 20;
    man[m].home_time = 100.0;
  }
  man[7].house = 13;
  man[8].house = 13;
  man[9].house = 12;
  man[10].house = 50;  // a house that is gone
  man[11].house = 14;  // a house still being built
  my.island_fix_level = 6;
  my.special_crop = 0;

  start_island("Fix");
  save_island(0);
  ASSERT_TRUE(std::filesystem::exists(dir / "island" / "Fix.dat"));
  wipe();
  msg_log.reset_all();
  ASSERT_TRUE(load_island("Fix.dat", 0));

  // The loaded island takes the file name, extension included, as its name.
  EXPECT_EQ(my.island_name, "Fix.dat");
  EXPECT_EQ(my.island_fix_level, 8);
  EXPECT_GE(my.special_crop, 1);
  EXPECT_LE(my.special_crop, 3);
  EXPECT_EQ(map_d[20][30].flug, 10);
  // The well's width goes back to 1 and its centre is recomputed: 20 * 16 + 8 = 328.
  EXPECT_EQ(obj[10].xw, 1);
  EXPECT_EQ(obj[10].cx, 20 * 16 + 8);
  EXPECT_EQ(map_d[40][40].flug, 11);
  EXPECT_EQ(map_d[41][40].flug, 99);
  EXPECT_EQ(map_d[42][40].flug, 11);
  EXPECT_EQ(obj[12].member[0], 0);
  EXPECT_EQ(obj[12].member[1], 0);
  EXPECT_EQ(obj[12].member[2], 9);
  EXPECT_EQ(obj[13].member[0], 7);
  EXPECT_TRUE(log_has("0-P7 home fixed"));
  EXPECT_TRUE(log_has("1-P8 home fixed"));
  EXPECT_EQ(man[10].house, 0);
  EXPECT_TRUE(log_has("P10の家が消えている obj +50"));
  EXPECT_EQ(man[11].house, 0);
  // The unfinished well in slot 20 gets the kind's Japanese name (or the base name when that is
  // empty). Slot 1200's stays empty.
  EXPECT_EQ(obj[20].name_j, build_table[well].name_jp.empty() ? build_table[well].base_name_jp
                                                                : build_table[well].name_jp);
  EXPECT_TRUE(obj[1200].name_j.empty());
  for (int m : {7, 8, 9, 10, 11}) {
    EXPECT_EQ(man[m].step_x, 100 + m);
    EXPECT_EQ(man[m].step_y, 200 + m);
    EXPECT_GE(man[m].birth_season, 1);
    EXPECT_LE(man[m].birth_season, 4);
    EXPECT_GE(man[m].birth_day, 1);
    EXPECT_LE(man[m].birth_day, 30);
    const double want = m < 10 ? clock.now_days() : 100.0;
    EXPECT_NEAR(man[m].home_time, want, 1e-9) << m;
  }
  EXPECT_EQ(island_load_failed, 0);
}

// While the atomic write is made to fail, the old file stays byte for byte and the log reports it.
// Once the switch is off, the next save replaces the file.
TEST_F(IslandFile, AFailedWriteKeepsTheOldSave) {
  populate();
  start_island("Keep");
  save_island(0);
  const std::string first = read_file(dir / "island" / "Keep.dat");
  ASSERT_FALSE(first.empty());
  my.ark = 999;
  man[3].name = "Changed";
  set_atomic_write_failure_for_tests(1);
  save_island(0);
  EXPECT_TRUE(read_file(dir / "island" / "Keep.dat") == first);
  EXPECT_TRUE(log_has("Island save failed"));
  set_atomic_write_failure_for_tests(0);
  save_island(0);
  EXPECT_TRUE(read_file(dir / "island" / "Keep.dat") != first);
}

// save_island(1) writes only the "_bak" file and sets the label from the year ("Year 3 Spring" for
// year 3). report_island_writes(true) is called before the file is looked for.
TEST_F(IslandFile, BackupsAndChallengeIslandsHaveTheirOwnFiles) {
  start_island("Home");
  my.year = 3;
  man[5].name = "Yearling";
  save_island(1);
  EXPECT_EQ(my.backup_label, "Year 3 Spring");
  report_island_writes(true);  // the backup is written off the frame
  ASSERT_TRUE(std::filesystem::exists(dir / "island" / "Home.dat_bak"));
  EXPECT_FALSE(std::filesystem::exists(dir / "island" / "Home.dat"));
  save_island(0);
  EXPECT_TRUE(std::filesystem::exists(dir / "island" / "Home.dat"));

  clear_world();
  // The second argument chooses the backup, so the label and names come back from "Home.dat_bak".
  ASSERT_TRUE(load_island("Home.dat", 1));
  EXPECT_EQ(man[5].name, "Yearling");
  EXPECT_EQ(my.backup_label, "Year 3 Spring");

  // With a challenge set, both the main file and the backup take the challenge's own names:
  // "challenge5.dat_challenge" and the same with "_bak".
  my.challenge = 5;
  my.year = 12;
  save_island(0);
  save_island(1);
  report_island_writes(true);
  EXPECT_TRUE(std::filesystem::exists(dir / "island" / "challenge5.dat_challenge"));
  EXPECT_TRUE(std::filesystem::exists(dir / "island" / "challenge5.dat_challenge_bak"));
  EXPECT_EQ(island_file_name(1), "challenge5.dat_challenge_bak");
  EXPECT_EQ(backup_label_for_year(12), "Year 12 Spring");
}

// The New Year backup is written off the frame: the next save waits for it, and
// a backup that could not be written shows in the log once it has finished,
// leaving the backup before it whole.
TEST_F(IslandFile, TheBackupIsWrittenOffTheFrameAndItsFailureLogged) {
  // The first backup is taken as the good copy. The second, made with the failing write, must
  // leave it as it was and log the failure.
  start_island("Yew");
  my.year = 4;
  save_island(1);
  save_island(0);  // waits for the backup
  const std::string first = read_file(dir / "island" / "Yew.dat_bak");
  EXPECT_FALSE(first.empty());
  my.year = 5;
  set_atomic_write_failure_for_tests(1);
  save_island(1);
  report_island_writes(true);
  EXPECT_TRUE(log_has("Island save failed"));
  EXPECT_TRUE(read_file(dir / "island" / "Yew.dat_bak") == first);
}

// Loading a backup that does not exist fails and sets the flag. The player entering and leaving
// the empty world must not overwrite the island's main file.
TEST_F(IslandFile, AMissingBackupIsNeverSavedOver) {
  start_island("Lost");
  man[4].name = "Someone";
  save_island(0);
  const std::string saved = read_file(dir / "island" / "Lost.dat");

  clear_world();
  msg_log.reset_all();
  EXPECT_FALSE(load_island("Lost.dat", 1));
  EXPECT_TRUE(log_has("Island file not found"));
  EXPECT_EQ(island_load_failed, 1);
  enter_island();
  save_island(0);  // leaving the empty world
  EXPECT_TRUE(read_file(dir / "island" / "Lost.dat") == saved);

  // Clearing and starting the island afresh allows saves again: the file changes, because islander
  // 4's name is gone.
  clear_world();  // a fresh island may be saved again
  start_island("Lost");
  save_island(0);
  EXPECT_TRUE(read_file(dir / "island" / "Lost.dat") != saved);
}

TEST_F(IslandFile, LoadingStaysInsideTheIslandFolder) {
  start_island("Out");
  man[6].name = "Outsider";
  save_island(0);
  // The saved file is moved one folder up, so any name that reaches it would load "Outsider".
  std::filesystem::rename(dir / "island" / "Out.dat", dir / "Out.dat");
  clear_world();
  for (const char* name : {"../Out.dat", "..", "/etc/passwd", "sub/Out.dat", ""}) {
    EXPECT_FALSE(load_island(name, 0)) << name;
    EXPECT_TRUE(man[6].name.empty()) << name;
  }
  EXPECT_EQ(island_load_failed, 1);
}

// Writes happen only while playing (game_state 2), outside creative mode, without a halt, and
// under a plain non-empty name. The folder is recreated empty in each case, so any entry in it
// means a write. "../up" must not produce a file in the folder above either.
TEST_F(IslandFile, SavingOnlyWhilePlaying) {
  struct Case {
    const char* what;
    int state, creative, halted;
    const char* name;
    bool written;
  } cases[] = {{"playing", 2, 0, 0, "Ok", true},        {"preview", 1, 0, 0, "Ok", false},
               {"creative", 2, 1, 0, "Ok", false},      {"failed start", 2, 0, 1, "Ok", false},
               {"path in the name", 2, 0, 0, "../up", false}, {"empty name", 2, 0, 0, "", false}};
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir / "island");
    std::filesystem::create_directories(dir / "island");
    my.last_island = c.name;
    my.game_state = c.state;
    creative_mode = c.creative;
    halt = c.halted;
    save_island(0);
    const bool any = !std::filesystem::is_empty(dir / "island");
    EXPECT_EQ(any, c.written) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir / "up.dat")) << c.what;
  }
  // These globals are reset so the following tests start in normal play.
  creative_mode = 0;
  halt = 0;
}

// ---------------------------------------------------------------------------
// Island list, name box, clearing and entering

TEST_F(IslandFile, TheListShowsOrdinaryIslandsOnly) {
  // Only regular files named like "Alpha.dat" are listed. Backups, challenge files, other
  // extensions, a name starting with a dot and a folder ending in ".dat" are all left out.
  for (const char* f : {"Alpha.dat", "Beta.dat", "Alpha.dat_bak", "challenge1.dat_challenge",
                        "challenge1.dat_challenge_bak", "notes.txt", ".hidden.dat"}) {
    write_file(dir / "island" / f, "1\r\n");
  }
  std::filesystem::create_directories(dir / "island" / "Folder.dat");
  Form1.caption = "Ver1.23 wrendle";
  list_island_files();
  EXPECT_EQ(island_files, 2);
  ASSERT_EQ(island_list.size(), 2u);
  EXPECT_EQ(island_list[0], "Alpha.dat");
  EXPECT_EQ(island_list[1], "Beta.dat");
  EXPECT_TRUE(log_has("2 island files. Version:1.2"));
  std::filesystem::remove_all(dir / "island");
  // A missing folder counts as no files.
  EXPECT_EQ(scan_island_files((dir / "island").string()), 0);
}

TEST_F(IslandFile, NameBoxAcceptsOnlyNamesThatMakeFileNames) {
  // Questions the name box asks get "no" unless an answer is queued. Accepted cases queue "yes",
  // so they can complete.
  island_list = {"Taken.dat"};
  host.default_answer = false;
  struct Case {
    std::string typed;
    bool accepted;
    const char* prompt;
    const char* kept;  // what stays in the edit
  } cases[] = {
      {"Tovra", true, "", "Tovra"},
      {"tovra", false, "Can not use its name", ""},
      {"TOVRA", false, "Can not use its name", ""},
      {"pernolt", false, "Can not use its name", ""},
      {"PERNOLT", false, "Can not use its name", ""},
      {"GM", false, "Can not use its name", ""},
      {"gm", false, "Can not use its name", ""},
      {"Gm", true, "", "Gm"},
      {"/:!", false, "Can not use its name", ""},
      {"", false, "Can not use its name", ""},
      {"two words", false, "Can not use space", ""},
      {"a/b\\c", true, "", "abc"},
      {".hidden", false, "Can not use its name", ""},
      {"..", false, "Can not use its name", ""},
      {"tab\there", false, "Can not use its name", ""},
      {"abcdefghijkl", true, "", "abcdefghijkl"},
      {"abcdefghijklm", false, "Can not use its name", ""},
      {"あいうえおかきくけこさし", true, "", "あいうえおかきくけこさし"},
      {"Taken", false, "There is already same Name,Another name plz.", "Taken"},
      {"Taken2", true, "", "Taken2"},
  };
  // Each case starts with the box shown and no island name. Accepted names must ask "<name> OK?"
  // once, set play_level 3 and hide the box. Refused ones must ask nothing.
  for (const Case& c : cases) {
    Form1.name_l.text = c.typed;
    Form1.name_prompt.text.clear();
    Form1.name_box.visible = true;
    my.island_name.clear();
    if (c.accepted) host.queue_answer(true);
    const size_t asked = host.questions().size();
    name_bClick();
    EXPECT_EQ(Form1.name_prompt.text, c.prompt) << c.typed;
    EXPECT_EQ(Form1.name_l.text, c.kept) << c.typed;
    EXPECT_EQ(my.island_name, c.accepted ? c.kept : "") << c.typed;
    EXPECT_EQ(Form1.name_box.visible, !c.accepted) << c.typed;
    if (c.accepted) {
      ASSERT_EQ(host.questions().size(), asked + 1);
      EXPECT_EQ(host.questions().back().text, std::string(c.kept) + " OK?");
      EXPECT_EQ(my.play_level, 3);
      EXPECT_TRUE(log_has("First of all, Please set the basics of the island"));
    } else {
      EXPECT_EQ(host.questions().size(), asked) << c.typed;
    }
  }
  // Saying no changes nothing.
  Form1.name_l.text = "Maybe";
  Form1.name_box.visible = true;
  my.island_name.clear();
  host.queue_answer(false);
  name_bClick();
  EXPECT_TRUE(my.island_name.empty());
  EXPECT_TRUE(Form1.name_box.visible);
}

// clear_world empties the islanders, things, buildings, cells, tables, counters, request and
// selection, but keeps the year, season, day, hour and the camera's x, which populate set to 1234.
TEST_F(IslandFile, ClearingTheWorldKeepsTheCalendar) {
  populate();
  my.year = 30;
  my.season = 2;
  my.day = 5;
  my.hour = 7;
  my.weather = 3;
  my.harvest = 1;
  game_speed = 2;
  sel_man = 4;
  sel_obj = 9;
  adults = 40;
  tool_mode = map_tool::place_center;
  clear_world();
  EXPECT_EQ(my.year, 30);
  EXPECT_EQ(my.season, 2);
  EXPECT_EQ(my.day, 5);
  EXPECT_EQ(my.hour, 7);
  EXPECT_EQ(my.x, 1234);  // the camera stays where it was
  for (int i = 0; i <= 999; ++i) {
    ASSERT_TRUE(man[i].name.empty());
    ASSERT_EQ(thing[i].tick, 0);
  }
  for (int i = 0; i <= 1999; ++i) ASSERT_TRUE(obj[i].name.empty());
  EXPECT_EQ(map_d[5][5].chip, ground_chip::sea);
  EXPECT_EQ(map_d[5][5].flug, 0);
  EXPECT_EQ(ruin_table[4].placed, 0);
  EXPECT_EQ(treasure_table[4].x, 0);
  EXPECT_EQ(my.ark, 0);
  EXPECT_EQ(my.play_level, 0);
  EXPECT_EQ(my.weather, 0);
  EXPECT_EQ(my.harvest, 0);
  EXPECT_EQ(my.hurricane_damage, 0);
  EXPECT_EQ(my.build_count[build_kind::bakers_croissant], 0);
  EXPECT_EQ(my.menu_click_count[3000], 0);
  EXPECT_EQ(my.item_held[998], 0);
  EXPECT_TRUE(my.backup_label.empty());
  EXPECT_EQ(event_pending, 0);
  EXPECT_TRUE(event_icon.empty());
  EXPECT_EQ(game_speed, 0);
  EXPECT_EQ(sel_man, -1);
  EXPECT_EQ(sel_obj, -1);
  EXPECT_EQ(tool_mode, map_tool::apply_kind);
  EXPECT_EQ(adults, 0);
}

// Each case gives the season length for a play level: levels 1 and 4 give 4 days, 5 gives 5, 8
// gives 8 and 9 gives 4. Every entry also resets the zoom, the selection, enter_quiet and the
// music name.
TEST_F(IslandFile, EnteringTheIsland) {
  struct Case {
    int level, days;
  } cases[] = {{1, 4}, {4, 4}, {5, 5}, {8, 8}, {9, 4}};
  for (const Case& c : cases) {
    my.play_level = c.level;
    sel_man = 3;
    enter_island();
    EXPECT_EQ(season_days, c.days) << c.level;
    EXPECT_EQ(my.game_state, 2);
    EXPECT_EQ(my.zoom, 128);
    EXPECT_EQ(my.zoom_target, 32);
    EXPECT_EQ(sel_man, -1);
    EXPECT_EQ(enter_quiet, 0);
    EXPECT_TRUE(bgm_name.empty());
  }
}


// ---------------------------------------------------------------------------
// Files that never lose the island: what cannot be read whole is refused, the
// world stays as it was and nothing is saved over the file.

// Saves a small island called name and returns the file's text.
std::string save_small_island(const std::string& name) {
  // save_island writes only while playing under a plain name, so both are set before the save.
  my.last_island = name;
  my.island_name = name + ".dat";
  my.game_state = 2;
  man[4].name = "Keeper";
  man[4].age = 31;
  obj[7].name = "B7";
  obj[7].build = 3;
  my.year = 9;
  save_island(0);
  // The file is read back through game_path, the same path the game writes to.
  return read_file(std::filesystem::path(game_path("island/" + name + ".dat")));
}

// Loading name must fail, leave man[4] unnamed, and leave the file as saved (when
// saved is given) even after the player enters the empty world and leaves it again.
int refuse_and_keep(const std::string& name, const std::string& saved) {
  // Each non-zero code names the step that broke, as listed in the callers' failure messages. An
  // empty saved skips the last comparison.
  clear_world();
  if (load_island(name + ".dat", 0)) return 1;
  if (island_load_failed != 1) return 2;
  if (!man[4].name.empty()) return 3;
  // These steps play through entering the empty world and leaving it, which would save over the
  // file if the failed load had not blocked it.
  my.last_island = name;
  enter_island();
  save_island(0);
  // The reader may not be able to read the file back: the caller compares.
  if (!saved.empty() && read_file(std::filesystem::path(game_path("island/" + name + ".dat"))) != saved) return 4;
  return 0;
}

// The file is made unreadable while its folder stays writable. In a child process the load must be
// refused, reported as "cannot be read" and not as "not found", and must not save over the file.
TEST_F(IslandFile, AnUnreadableFileIsNeverTakenForAnEmptyIsland) {
  const std::string saved = save_small_island("Locked");
  ASSERT_FALSE(saved.empty());
  const auto file = dir / "island" / "Locked.dat";
  namespace fsys = std::filesystem;
  // The unprivileged reader may walk to the file and could replace it.
  fsys::permissions(dir, fsys::perms::owner_all | fsys::perms::group_read | fsys::perms::group_exec |
                             fsys::perms::others_read | fsys::perms::others_exec);
  // The island folder is open to everyone, so only the file's own permissions block the read.
  fsys::permissions(dir / "island", fsys::perms::all);
  fsys::permissions(file, fsys::perms::none);

  const bool root = ::geteuid() == 0;
  const ChildOutcome out = run_in_child(
      [&] {
        // Root reads everything: the reader drops to nobody first.
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return child_cannot_run;
        // A reader that can still open the file (for example when the id change has no effect)
        // cannot test this, so the test is skipped.
        if (::access(file.c_str(), R_OK) == 0) return child_cannot_run;
        const int code = refuse_and_keep("Locked", "");
        if (code != 0) return code;
        return log_has("cannot be read") && log_has("Locked.dat") && !log_has("Island file not found") ? 0 : 5;
      },
      60, 1 << 20);
  // Read permission is restored before any assert, so the parent can compare the file and the next
  // test can clean up.
  fsys::permissions(file, fsys::perms::owner_read | fsys::perms::owner_write);
  if (out.kind == ChildOutcome::exited && out.code == child_cannot_run) {
    GTEST_SKIP() << "no unprivileged user to read as (setuid to nobody failed)";
  }
  ASSERT_EQ(out.kind, ChildOutcome::exited);
  EXPECT_EQ(out.code, 0) << "1 loaded, 2 not marked failed, 3 world changed, 4 saved over, 5 log";
  EXPECT_TRUE(read_file(file) == saved);
}

// A folder, a FIFO and a link to /dev/zero under ".dat" names must each be refused with a message
// for its kind, must not be reported as missing, and must leave the world and flag as expected.
TEST_F(IslandFile, FoldersFifosAndDevicesAreReportedForWhatTheyAre) {
  namespace fsys = std::filesystem;
  fsys::create_directories(dir / "island" / "Folder.dat");
  ASSERT_EQ(::mkfifo((dir / "island" / "Pipe.dat").c_str(), 0644), 0);
  fsys::create_symlink("/dev/zero", dir / "island" / "Zero.dat");
  struct Case {
    const char* name;
    const char* said;
  } cases[] = {{"Folder", "is a folder"}, {"Pipe", "is a FIFO (named pipe)"}, {"Zero", "is a device"}};
  for (const Case& c : cases) {
    // A FIFO would block the open and /dev/zero never ends: in a child, under limits.
    const ChildOutcome out = run_in_child(
        [&] {
          msg_log.reset_all();
          man[4].name = "Stays";
          if (load_island(std::string(c.name) + ".dat", 0)) return 1;
          if (man[4].name != "Stays" || island_load_failed != 1) return 2;
          if (log_has("Island file not found") || !log_has(c.said) || !log_has(c.name)) return 3;
          return 0;
        },
        20, 256 << 10);
    EXPECT_EQ(out.kind, ChildOutcome::exited) << c.name << " (1 slow, 2 too big)";
    EXPECT_EQ(out.code, 0) << c.name;
  }
}

// Every '\n' is removed so that lines end in a lone CR. The reader must split on that and load the
// whole world.
TEST_F(IslandFile, CarriageReturnsAloneEndLinesToo) {
  populate();
  const Snapshot before;
  std::string text = island_file_text();
  std::string cr_only;
  cr_only.reserve(text.size());
  for (char ch : text) {
    if (ch != '\n') cr_only += ch;
  }
  write_file(dir / "island" / "Old.dat", cr_only);
  wipe();
  std::string why;
  ASSERT_TRUE(read_island_text(cr_only, &why)) << why;
  expect_world_is(before);

  // Through the loader too.
  wipe();
  man[5].name = "Five";
  const std::string small = island_file_text();
  std::string small_cr;
  for (char ch : small) {
    if (ch != '\n') small_cr += ch;
  }
  write_file(dir / "island" / "Old.dat", small_cr);
  wipe();
  ASSERT_TRUE(load_island("Old.dat", 0));
  EXPECT_EQ(man[5].name, "Five");
  // No "is short" message means the lone-CR file was counted as complete.
  EXPECT_FALSE(log_has("is short"));
}

// Cuts five lines into section 40, "children". The load is refused, the section is named in the
// log, and entering and leaving must not overwrite the cut file.
TEST_F(IslandFile, AFileCutInsideASectionIsRefusedAndKept) {
  populate();
  auto lines = lines_of(island_file_text());
  // A partial copy: the children of islanders 0..4 are there, the rest is not.
  lines.resize(static_cast<size_t>(section_start(40) + 5));
  const std::string cut = join_lines(lines);
  write_file(dir / "island" / "Cut.dat", cut);
  wipe();
  man[3].name = "Stays";
  const Snapshot before;
  EXPECT_FALSE(load_island("Cut.dat", 0));
  expect_world_is(before);
  EXPECT_TRUE(log_has("ends inside the section \"children\""));
  EXPECT_TRUE(log_has("was not loaded"));
  my.last_island = "Cut";
  enter_island();
  save_island(0);
  EXPECT_TRUE(read_file(dir / "island" / "Cut.dat") == cut);

  // Even a file cut inside the first section, or an empty one, is no empty sea.
  for (const std::string& text : {std::string(), std::string("1\r\n2\r\n")}) {
    std::string why;
    EXPECT_FALSE(read_island_text(text, &why));
    EXPECT_FALSE(why.empty());
  }
}

// Ending exactly before section 61 is an older, shorter file. It loads, the log says it is short
// and names "garbage", and the failure flag stays 0.
TEST_F(IslandFile, AFileEndingAfterAWholeSectionLoadsAndSaysItWasShort) {
  wipe();
  man[5].name = "M5";
  my.edge_mountains_done = 1;
  const auto lines = lines_of(island_file_text());
  write_file(dir / "island" / "Older.dat",
             join_lines(std::vector<std::string>(lines.begin(), lines.begin() + section_start(61))));
  wipe();
  ASSERT_TRUE(load_island("Older.dat", 0));
  EXPECT_EQ(man[5].name, "M5");
  EXPECT_TRUE(log_has("is short"));
  EXPECT_TRUE(log_has("\"garbage\""));
  EXPECT_EQ(island_load_failed, 0);

  // A whole file says nothing of the kind.
  write_file(dir / "island" / "Whole.dat", join_lines(lines));
  msg_log.reset_all();
  ASSERT_TRUE(load_island("Whole.dat", 0));
  EXPECT_FALSE(log_has("is short"));
}

TEST_F(IslandFile, TextAfterTheLastSectionIsReported) {
  populate();
  const std::string text = island_file_text();
  std::string why;
  // Extra empty lines after the last section load. Non-empty text after it makes load_island
  // refuse the file.
  ASSERT_TRUE(read_island_text(text + "\r\n\r\n", &why)) << "blank lines at the end are no damage: " << why;
  write_file(dir / "island" / "Long.dat", text + "7\r\nmore\r\n");
  wipe();
  man[3].name = "Stays";
  EXPECT_FALSE(load_island("Long.dat", 0));
  EXPECT_EQ(man[3].name, "Stays");
  EXPECT_TRUE(log_has("text after the last section"));
}

// Each spoiled value must refuse the file through load_island, and the log must name the field as
// "<named> out of range". The world stays as the snapshot. Negative ages, lineage 9, stage 7,
// environment 101, race 5, hour 99 and auto employ 12 are all refused alongside the values near
// the int limits.
TEST_F(IslandFile, AValueOutsideItsRangeRefusesTheFileAndNamesTheField) {
  struct Case {
    const char* named;
    void (*spoil)();
  } cases[] = {
      {"tick of islander 8", [] { man[8].tick = 2147483647; }},
      {"x of islander 8", [] { man[8].x = 2000000000; }},
      {"destination y of islander 8", [] { man[8].dest_y = -2000000000; }},
      {"work radius of islander 8", [] { man[8].work_r = 100000000; }},
      {"age of islander 8", [] { man[8].age = 2147483647; }},
      {"age of islander 9", [] { man[9].age = -1; }},
      {"skill points of islander 8", [] { man[8].skill_exp[3] = 2147483647; }},
      {"lineage of islander 8", [] { man[8].kind = 9; }},
      {"tick of thing 8", [] { thing[8].tick = 2147483647; }},
      {"decay of thing 8", [] { thing[8].decay = 2147483647; }},
      {"x of thing 8", [] { thing[8].x = -2147483647; }},
      {"food of building 8", [] { obj[8].food = 2147483647; }},
      {"centre x of building 8", [] { obj[8].cx = 2147483647; }},
      {"stage of building 1500", [] { obj[1500].stage = 7; }},
      {"item amount of building 1200", [] { obj[1200].item_num[8] = 2147483647; }},
      {"environment of building 1500", [] { obj[1500].env = 101; }},
      {"growth of cell 3,4", [] { map_d[3][4].grow = 2147483647; }},
      {"year of island", [] { my.year = 2147483647; }},
      // Values the game never writes: a level past the offering limit, a race
      // that is no lineage.
      {"offering level of offering level", [] { my.offering_level[290] = offering_level_max + 1; }},
      {"race of island", [] { my.race = 5; }},
      {"hour of island", [] { my.hour = 99; }},
      {"x of view", [] { my.x = 2147483647; }},
      {"auto employ of building 9", [] { obj[9].auto_employ = 12; }},
  };
  for (const Case& c : cases) {
    populate();
    c.spoil();
    const std::string text = island_file_text();
    write_file(dir / "island" / "Odd.dat", text);
    wipe();
    man[2].name = "Before";
    const Snapshot before;
    msg_log.reset_all();
    EXPECT_FALSE(load_island("Odd.dat", 0)) << c.named;
    EXPECT_TRUE(log_has(std::string(c.named) + " out of range")) << c.named;
    expect_world_is(before);
  }
}

TEST_F(IslandFile, TheListShowsOnlyWhatLoadCanOpen) {
  // Only the lowercase ".dat" file is listed. "Upper.DAT", "Mixed.Dat" and the FIFO are left out,
  // since load would not open them.
  for (const char* f : {"Lower.dat", "Upper.DAT", "Mixed.Dat"}) write_file(dir / "island" / f, "1\r\n");
  ASSERT_EQ(::mkfifo((dir / "island" / "Pipe.dat").c_str(), 0644), 0);
  list_island_files();
  ASSERT_EQ(island_list.size(), 1u);
  EXPECT_EQ(island_list[0], "Lower.dat");
}

TEST_F(IslandFile, SavesKilledMidwayLeaveNoTemporaryAndAWholeFile) {
  populate();
  start_island("Kill");
  save_island(0);
  // The fixed seed makes the kill delays the same on every run.
  Random r;
  r.seed(33);
  for (int round = 0; round < 100; ++round) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child saves in an endless loop with a rising year until it is killed. It never returns
    // into the test.
    if (pid == 0) {
      for (int k = 0;; ++k) {
        my.year = 100 + k;
        save_island(0);
      }
    }
    ::usleep(static_cast<useconds_t>(r.random(40000)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  // The next start removes what the killed saves left, and only that.
  write_file(dir / "island" / ".notes.tmp", "mine");
  write_file(dir / "island" / "Kill.dat.tmpABCDEF", "mine");
  Form1.FormCreate();
  for (const auto& e : std::filesystem::directory_iterator(dir / "island")) {
    EXPECT_FALSE(is_atomic_write_temporary(e.path().filename().string())) << e.path();
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "island" / ".notes.tmp"));
  EXPECT_TRUE(std::filesystem::exists(dir / "island" / "Kill.dat.tmpABCDEF"));
  // Old or new, the island file is whole.
  const std::string last = read_file(dir / "island" / "Kill.dat");
  wipe();
  std::string why;
  ASSERT_TRUE(read_island_text(last, &why)) << why;
  EXPECT_EQ(man[5].name, "M5");
  EXPECT_TRUE(my.year == 2001 || my.year >= 100) << my.year;
}

}  // namespace

// Island files come from outside: randomly damaged ones are refused or loaded
// whole, and what loads can be saved again, without a crash or a hang.
TEST_F(IslandFile, RandomlyDamagedFilesNeverBreakTheGame) {
  // In each of 12 rounds, four random lines are replaced with junk. Every third round (2, 5, 8,
  // 11) also cuts the file at a random length. A refusal must give a reason, and a loaded world
  // must produce text again. With this seed, at least one round must be refused.
  populate();
  const auto good = lines_of(island_file_text());
  Random r;
  r.seed(77);
  const char* junk[] = {"", "-1", "2147483647", "-2147483648", "99999999999", "x", "1e9", "  7", "-0", "0.5"};
  int refused = 0;
  for (int round = 0; round < 12; ++round) {
    auto lines = good;
    for (int k = 0; k < 4; ++k) {
      size_t at = static_cast<size_t>(r.random(static_cast<int>(lines.size())));
      lines[at] = junk[r.random(10)];
    }
    if (round % 3 == 2) lines.resize(static_cast<size_t>(r.random(static_cast<int>(lines.size()))));
    wipe();
    std::string why;
    if (!read_island_text(join_lines(lines), &why)) {
      ++refused;
      EXPECT_FALSE(why.empty());
      continue;
    }
    // Whatever loaded is consistent enough to be written out again.
    EXPECT_FALSE(island_file_text().empty());
  }
  EXPECT_GT(refused, 0);
}
