// Workers who leave their workplace to change a free cell nearby: afforesters
// plant trees, astronomers call meteorites down, drillers blast ponds and
// seismologists raise iron-ore rocks.
#include <cstdlib>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/effects/spawn.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "game/world/action_steps.h"
#include "game/sim/islanders/home.h"
#include "game/sim/work/job_steps.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/life.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/rest.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/work.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

// Work at a site advances one tick every 4 s. It takes make_work ticks to finish.
constexpr int site_tick_ms = 4000;
constexpr int planting_tick_ms = 1000;
// The arrival test in at_site uses this tolerance, in pixels, measured as a Manhattan distance.
constexpr int site_arrival = 2;  // pixels, Manhattan
// The blast changes the 3 x 3 square, the quake the cross around the work cell;
// both redraw the 5 x 5 square.
constexpr int blast_reach = 1;
constexpr int redraw_reach = 2;
// With a tool, planting needs this share of make_work, truncated, so a make_work of 7 needs 5
// ticks.
constexpr double tool_planting = 0.8;

namespace step = field_site_step;

// One log line, in English and in Japanese.
struct Line {
  const char* en;
  const char* jp;
};

// What differs between the astronomer, the driller and the seismologist.
struct SiteJob {
  bool in_map;       // the site search keeps off the map's edge
  int radius_cut;    // the site lies this much closer than the workplace's radius
  // The pose is set on every work tick at the site.
  int pose;
  Line no_site;      // no free cell in reach
  const char* site_en;
  const char* site_jp;  // followed by the cell
  Line unsuitable;
  Line arrived;
  Line started;
  Line working;
  Line done;
  // Said in the analyse step, before the 14 s rest that ends the cycle.
  Line analysing;
};

const SiteJob astronomer{
    true, 0, 2,
    {"Because the observation point is not within the range, I hang around ....", "観測地点が範囲内にないので、ぶらぶら...."},
    "I go to Observation viewpoint", "観測地点 ",
    {"It looks like the observation site is not suitable.", "観測予定地が適さない場所になったみたいなので戻る"},
    {"Arrive at observation site", "観測地に到着"},
    {"Under observation", "観測中"},
    {"Under observation", "観測中"},
    {"Discover the approaching meteorites!", "接近中の隕石を発見!"},
    {"Analyzing meteorites fall", "隕石落下を分析中"},
};

// Only the driller's site search may reach the map's edge.
const SiteJob driller{
    false, 2, 1,
    {"Because the observation point is not within the range, I hang around ....", "掘削地点が範囲内にないので、ぶらぶら...."},
    "I go to Observation viewpoint", "掘削地点 ",
    {"It looks like the observation site is not suitable.", "掘削予定地が適さない場所になったみたいなので戻る"},
    {"Arrive at observation site", "掘削地に到着"},
    {"Under observation", "掘削開始"},
    {"Under observation", "掘削中"},
    {"Install dynamite", "ダイナマイトを仕掛ける"},
    {"Analyzing meteorites fall", "地下分析中"},
};

const SiteJob seismologist{
    true, 2, 1,
    {"Because the observation point is not within the range, I hang around ....", "観測地点が範囲内にないので、ぶらぶら...."},
    "I go to Observation point", "観測地点 ",
    {"It looks like the observation site is not suitable.", "観測予定地が適さない場所になったみたいなので戻る"},
    {"Arrive at observation site", "観測地に到着"},
    {"Under observation", "観測開始"},
    {"Under observation", "観測中"},
    {"Earthquake prediction is right", "地震予知が的中"},
    {"Analyzing geology", "地質を分析中"},
};

// Any job other than astronomer or driller gets the seismologist's settings.
const SiteJob& site_job(int job) {
  if (job == job_id::astronomer) return astronomer;
  if (job == job_id::driller) return driller;
  return seismologist;
}

void say(int i, const Line& l) { add_man_log(i, l.en, l.jp); }

// The border row and column on every side are left out, so redraws and cell changes never touch
// them.
bool inside_edge(int x, int y) { return x > 0 && x < map_cols - 1 && y > 0 && y < map_rows - 1; }

// A site is land with nothing on it.
bool site_usable(int x, int y) {
  const tcell& c = map_d[x][y];
  return c.chip == ground_chip::land && c.chip2 == 0;
}

// The site cell is recovered from the destination, which choose_site set to that cell's centre.
int site_x(const tman& p) { return pixel_to_cell(p.dest_x); }
int site_y(const tman& p) { return pixel_to_cell(p.dest_y); }

bool at_site(const tman& p) { return std::abs(p.x - p.dest_x) + std::abs(p.y - p.dest_y) <= site_arrival; }

// Order: input check, then, for the seismologist only, a fuel check. Then the site search runs
// within the reduced radius, for example a radius of 6 for a driller gives 4. With no free cell he
// rests 10 s and then walks back to the workplace.
void choose_site(int i) {
  tman& p = man[i];
  const SiteJob& j = site_job(p.job);
  if (job_input_check(i, "I'm looking for a place of ") == 0) return;
  if (p.job == job_id::seismologist && job_fuel_check(i, 0.8, 3) == 0) return;
  p.work_n = 0;
  const tobj& o = obj[p.target];
  const int r = workplace_kind(i).radius - j.radius_cut;
  const CellPoint c = j.in_map ? pick_free_cell_near_in_map(o.x, o.y, r) : pick_free_cell_near(o.x, o.y, r);
  if (c.x < 0) {
    say(i, j.no_site);
    p.koudou = step::go;
    set_man_rest(i, 10000);
    return;
  }
  p.dest_x = cell_centre(c.x);
  p.dest_y = cell_centre(c.y);
  add_man_log(i, j.site_en, j.site_jp + std::to_string(c.x) + "," + std::to_string(c.y) + "へ");
  p.koudou = step::walk_to_site;
}

// Usability is checked on every call before arrival, so a site that gets built on or changed
// during the walk sends him back.
void walk_to_site(int i) {
  tman& p = man[i];
  const SiteJob& j = site_job(p.job);
  if (!site_usable(site_x(p), site_y(p))) {
    say(i, j.unsuitable);
    p.koudou = step::go;
    return;
  }
  if (!at_site(p)) return;
  say(i, j.arrived);
  p.koudou = step::start;
  set_man_rest(i, 3000);
}

// After make_work ticks he spends one of the workplace's first item, and the seismologist also
// spends fuel_use energy from the workplace. Starvation is checked on every tick before the count
// is tested.
void work_at_site(int i) {
  tman& p = man[i];
  const SiteJob& j = site_job(p.job);
  p.pose = j.pose;
  if (get_game_msec_since(p.idle_time) < site_tick_ms) return;
  p.idle_time = now_days();
  say(i, j.working);
  p.work_n = add_capped(p.work_n, 1, saved_limit::amount);
  if (starved_by_work(i, 1)) return;
  const tbuild& k = workplace_kind(i);
  if (p.work_n < k.make_work) return;
  p.work_n = 0;
  obj_item_dec(p.target, k.use_item[0], 1);
  add_man_log(i, "The crystal has worn away", "水晶が磨耗した");
  if (p.job == job_id::seismologist) home_energy_add(p.target, -k.fuel_use);
  say(i, j.done);
  p.koudou = step::wait_fall;
  p.idle_time = now_days();
  if (p.job == job_id::astronomer) play_se_at_pitch("misail_fly.wav", p.x, p.y);
}

void wait_fall(int i) {
  tman& p = man[i];
  // He moves on once more than 2 whole seconds have passed.
  if (get_game_sec_since(p.idle_time) <= 2) return;
  p.koudou = step::run_away;
  // The meteorite takes a while to fall on the point where he stands; he runs
  // for shelter meanwhile.
  if (p.job == job_id::astronomer) add_effect(p.x, p.y, effect::meteorite_crater, "");
}

// For the driller and the seismologist the blast centre is where he stands at this moment, in
// pixels. He then walks to his workplace, and the effect waits for his arrival in shelter.
void run_away(int i) {
  tman& p = man[i];
  if (p.job != job_id::astronomer) {
    p.work_x = p.x;
    p.work_y = p.y;
  }
  approach_obj(i, p.target);
  add_man_log(i, "It's dangerous, run away!", "危険だ、逃げろ！");
  p.koudou = step::shelter;
  if (p.job == job_id::driller) play_se_at("tic.wav", p.x, p.y);
  if (p.job == job_id::seismologist) {
    add_effect(p.work_x, p.work_y, effect::screen_shake, "5");
    play_se_at("zisin.wav", p.x, p.y);
  }
}

// Who stands in the square around (cx, cy) and may die there, gathered in one
// sweep over the islanders; bodies and the taken-away are not hit again.
struct Victim {
  int x, y, man;
};
// One sweep collects everyone within reach of the centre cell before any cell changes. Every
// islander with the causing job, not only the worker, is left out.
std::vector<Victim> bystanders(int cx, int cy, int reach, int spared_job) {
  std::vector<Victim> found;
  for (int m = 1; m <= man.last; ++m) {
    const tman& p = man[m];
    if (p.name.empty() || p.dead >= 1 || p.away == 2 || p.job == spared_job) continue;
    const int x = pixel_to_cell(p.x), y = pixel_to_cell(p.y);
    if (std::abs(x - cx) <= reach && std::abs(y - cy) <= reach) found.push_back({x, y, m});
  }
  return found;
}

struct DeathLine {
  const char* en;  // after "name (job)"
  const char* jp;  // after "job の name"
};

// Kills everyone listed on cell (x, y). Name and death are checked again because the list was
// taken before any kills. The counter grows through add_capped with the total limit.
void kill_bystanders_on(const std::vector<Victim>& victims, int x, int y, const DeathLine& line, int& counter) {
  for (const Victim& v : victims) {
    if (v.x != x || v.y != y) continue;
    const int m = v.man;
    if (man[m].name.empty() || man[m].dead >= 1) continue;
    const std::string name = get_man_name(m);
    const std::string job = get_job_name(man[m].job) + get_auto_employed_tag(m);
    add_message_ex(name + " (" + job + ")" + line.en, job + "の " + name + line.jp, "red3", "icon_die.bmp", m, 0);
    counter = add_capped(counter, 1, saved_limit::total);
    kill_man(m);
  }
}

// The cell keeps what stands on it: a ruin, or the station that caused it.
bool spared(int x, int y, int station) {
  // People on a spared cell still die, because the killing comes before this test.
  const tcell& c = map_d[x][y];
  return c.ruin != 0 || (c.flug >= 1 && obj[c.flug].build == station);
}

void clear_building_on(int x, int y) {
  // A flug of 0 means no building stands on the cell.
  const int b = map_d[x][y].flug;
  if (b >= 1) remove_obj(b);
}

void redraw_square(int cx, int cy) {
  for (int x = cx - redraw_reach; x <= cx + redraw_reach; ++x) {
    for (int y = cy - redraw_reach; y <= cy + redraw_reach; ++y) {
      if (inside_edge(x, y)) redraw_cell(x, y);
    }
  }
}

// Every cell of the 3 x 3 square inside the edge first loses its bystanders. Each one not spared
// then loses its building and becomes one of two shore chips with its upper chip cleared. The
// centre is then turned to sea.
void blast(int i) {
  const tman& p = man[i];
  const int wx = p.work_x, wy = p.work_y;
  // work_x and work_y hold pixels, recorded in run_away, and give the centre cell.
  const int cx = pixel_to_cell(wx), cy = pixel_to_cell(wy);
  play_se_at("bom.wav", p.x, p.y);
  add_effect(wx, wy, effect::screen_shake, "5");
  add_effect(wx, wy, effect::fire_glow, "");
  add_effect(wx, wy, effect::embers, "");
  add_effect(wx, wy, effect::rock_dust, "");
  add_effect(wx, wy, effect::smoke_ring, "16");
  add_effect(wx, wy, effect::shock_ring, "");

  const std::vector<Victim> victims = bystanders(cx, cy, blast_reach, job_id::driller);
  const DeathLine line{" died by bom....", "が、掘削に巻き込まれて死にました...."};
  for (int x = cx - blast_reach; x <= cx + blast_reach; ++x) {
    for (int y = cy - blast_reach; y <= cy + blast_reach; ++y) {
      if (!inside_edge(x, y)) continue;
      kill_bystanders_on(victims, x, y, line, my.bomb_deaths);
      if (spared(x, y, build_kind::groundwater_drill_station)) continue;
      clear_building_on(x, y);
      const int clay = random(2);  // dug shore or shore
      map_d[x][y].chip = ground_chip::shore_dug + clay;
      map_d[x][y].chip2 = 0;
    }
  }
  // The pond: a centre the blast spared keeps its building, so map and building agree.
  if (inside_edge(cx, cy) && !spared(cx, cy, build_kind::groundwater_drill_station)) {
    tcell& c = map_d[cx][cy];
    c.chip = ground_chip::sea;
    c.chip2 = 0;
    c.flug = 0;
  }
  redraw_square(cx, cy);
}

// Only the five cells at Manhattan distance 1 or less change. Each of them loses bystanders and,
// unless spared, its building, and becomes land bearing iron ore.
void quake(int i) {
  const tman& p = man[i];
  const int wx = p.work_x, wy = p.work_y;
  const int cx = pixel_to_cell(wx), cy = pixel_to_cell(wy);
  play_se_at("ac_bom.wav", p.x, p.y);
  add_effect(wx, wy, effect::screen_shake, "30");
  add_effect(wx, wy, effect::smoke_ring, "32");
  add_effect(wx, wy, effect::shock_ring, "");

  const std::vector<Victim> victims = bystanders(cx, cy, blast_reach, job_id::seismologist);
  const DeathLine line{" died by earthquake....", "が、地震に巻き込まれて死にました...."};
  for (int x = cx - blast_reach; x <= cx + blast_reach; ++x) {
    for (int y = cy - blast_reach; y <= cy + blast_reach; ++y) {
      if (std::abs(x - cx) + std::abs(y - cy) > blast_reach || !inside_edge(x, y)) continue;
      kill_bystanders_on(victims, x, y, line, my.quake_deaths);
      if (spared(x, y, build_kind::seismic_station)) continue;
      clear_building_on(x, y);
      map_d[x][y].chip = ground_chip::land;
      map_d[x][y].chip2 = upper_chip::iron_ore;
      add_effect(cell_centre(x), cell_centre(y), effect::fire_glow, "");
      add_effect(cell_centre(x), cell_centre(y), effect::embers, "");
      add_effect(cell_centre(x), cell_centre(y), effect::rock_dust, "");
    }
  }
  redraw_square(cx, cy);
}

// workplace_arrival gives 0 while walking, a negative value when he was sent to retry, and a
// positive value on arrival. The blast or quake happens only once he reaches the workplace, away
// from the site.
void shelter(int i) {
  const int at = workplace_arrival(i);
  if (at == 0) return;
  tman& p = man[i];
  if (at < 0) {
    retry_workplace(i);
    return;
  }
  add_man_log(i, "During evacuation", "退避中");
  const int job = p.job;
  p.koudou = step::analyse;
  // The astronomer only rests. His crater effect was started at the site in wait_fall.
  if (job == job_id::astronomer) set_man_rest(i, 10000);
  if (job == job_id::driller) blast(i);
  if (job == job_id::seismologist) quake(i);
}

void site_turn(int i) {
  tman& p = man[i];
  switch (p.koudou) {
    case step::go:
      job_go_to_workplace(i);
      break;
    case step::arrive:
      if (job_at_workplace(i) != 1) break;
      add_man_log(i, "Preparing", "準備中");
      p.koudou = step::choose_site;
      set_man_rest(i, 3000);
      break;
    case step::choose_site:
      choose_site(i);
      break;
    case step::walk_to_site:
      walk_to_site(i);
      break;
    case step::start:
      // Taking the time here makes the first work tick wait the full 4 s.
      say(i, site_job(p.job).started);
      p.idle_time = now_days();
      p.koudou = step::work;
      break;
    case step::work:
      work_at_site(i);
      break;
    case step::wait_fall:
      wait_fall(i);
      break;
    case step::run_away:
      run_away(i);
      break;
    case step::shelter:
      shelter(i);
      break;
    case step::analyse:
      say(i, site_job(p.job).analysing);
      set_man_rest(i, 14000);
      p.koudou = step::go;
      break;
    default:
      break;
  }
}

// He moves to arrive even when head_for_workplace fails. In dev mode a message then notes that he
// tries anyway.
void afforester_go(int i) {
  const std::string name = get_obj_name(man[i].target);
  if (head_for_workplace(i)) {
    add_man_log(i, "I go to " + name, name + "へ向かう");
  } else if (is_dev_mode()) {
    const std::string line = "植林 > " + get_man_name(i) + "が" + name + "に到達できないが目指してみる";
    add_message_ex(line, line, "yellow", "", i, man[i].target);
  }
  man[i].koudou = tree_step::arrive;
}

// Same as choose_site, but with the workplace's full radius, no edge limit and no fuel check.
void afforester_choose_site(int i) {
  tman& p = man[i];
  if (job_input_check(i, "I'm looking for a place of ") == 0) return;
  p.work_n = 0;
  const tobj& o = obj[p.target];
  const CellPoint c = pick_free_cell_near(o.x, o.y, workplace_kind(i).radius);
  if (c.x < 0) {
    add_man_log(i, "Afforestation site is not within range", "植林場所が範囲ないにないので、ぶらぶら....");
    p.koudou = tree_step::go;
    set_man_rest(i, 10000);
    return;
  }
  p.dest_x = cell_centre(c.x);
  p.dest_y = cell_centre(c.y);
  add_man_log(i, "I go to afforestation site", "植林場所 " + std::to_string(c.x) + "," + std::to_string(c.y) + "へ");
  p.koudou = tree_step::walk_to_site;
}

void afforester_walk(int i) {
  tman& p = man[i];
  if (!site_usable(site_x(p), site_y(p))) {
    add_man_log(i, "It seems that the plantation site became impossible to plant",
                "植林予定地が植林不可能になったみたいなので戻る");
    p.koudou = tree_step::go;
    return;
  }
  if (!at_site(p)) return;
  add_man_log(i, "Arrive at planned plantation site", "植林予定地に到着");
  p.koudou = tree_step::plant;
}

// A tool plants a second tree beside the first: right, left, below, above.
bool plant_second_tree(int x, int y) {
  // Only the first free neighbour gets a tree. Here a free neighbour must also have no building
  // and no ruin, which is stricter than site_usable.
  static constexpr int sides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& s : sides) {
    const int nx = x + s[0], ny = y + s[1];
    if (!in_game_area(nx, ny)) continue;
    tcell& c = map_d[nx][ny];
    if (c.chip2 != 0 || c.chip != ground_chip::land || c.flug != 0 || c.ruin != 0) continue;
    c.chip2 = upper_chip::tree;
    redraw_cell(nx, ny);
    return true;
  }
  return false;
}

void afforester_plant(int i) {
  tman& p = man[i];
  p.pose = 1;
  if (get_game_msec_since(p.idle_time) < planting_tick_ms) return;
  p.idle_time = now_days();
  add_man_log(i, "Under tree planting", "植林中");
  p.work_n = add_capped(p.work_n, 1, saved_limit::amount);
  if (starved_by_work(i, 1)) return;
  const tbuild& k = workplace_kind(i);
  const bool tool = p.tool_life > 0;
  // For example, without a tool a make_work of 10 needs 10 ticks, and with one it needs 8.
  const int needed = tool ? static_cast<int>(k.make_work * tool_planting) : k.make_work;
  if (p.work_n < needed) return;
  p.work_n = 0;
  const int x = cell_under(p.x), y = cell_under(p.y);
  // Only the ground chip is checked again here, not the upper chip.
  if (map_d[x][y].chip != ground_chip::land) {
    add_man_log(i, "It seems that the plantation site became impossible to plant",
                "植林地が植林不可能になったみたいなので中断して戻る");
    set_man_rest(i, 2000);
    p.koudou = tree_step::go;
    return;
  }
  obj_item_dec(p.target, k.use_item[0], 1);
  play_se_at_pitch("syokurin.wav", p.x, p.y);
  add_man_log(i, "Afforestation success", "植林成功");
  p.pass_wait = 0;
  map_d[x][y].chip2 = upper_chip::tree;
  redraw_cell(x, y);
  // The tool wears only when a second tree was actually planted.
  if (tool && plant_second_tree(x, y)) p.tool_life -= 1;
  set_man_rest(i, 14000);
  p.koudou = tree_step::observe;
}

void afforester_turn(int i) {
  tman& p = man[i];
  switch (p.koudou) {
    case tree_step::go:
      afforester_go(i);
      break;
    case tree_step::arrive:
      if (job_at_workplace(i) != 1) break;
      add_man_log(i, "Preparing for afforestation", "植林の準備中");
      p.koudou = tree_step::choose_site;
      set_man_rest(i, 10000);
      break;
    case tree_step::choose_site:
      afforester_choose_site(i);
      break;
    case tree_step::walk_to_site:
      afforester_walk(i);
      break;
    case tree_step::plant:
      afforester_plant(i);
      break;
    case tree_step::observe:
      add_man_log(i, "Observe the condition after planting", "植林後の状態を観察");
      set_man_rest(i, 14000);
      p.koudou = tree_step::go;
      break;
    // The leave step ends the job. No other step in this file moves him into it.
    case tree_step::leave:
      add_man_log(i, "I left job", "無職に戻ります");
      release_man_job(i);
      break;
    default:
      break;
  }
}

}  // namespace

// An afforester runs afforester_turn, and any other job of this branch runs site_turn.
int step_field_site_job(int i) { return run_two_job_branch(i, job_id::afforester, afforester_turn, site_turn); }
