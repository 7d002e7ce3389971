// The workplace steps: the way to the workplace, gathering centres, and the
// builders who fetch materials and build; construction progress and completion.
#include "game/sim/work/construction.h"

#include <algorithm>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/core/requests.h"
#include "game/core/hint_topics.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "game/world/action_steps.h"
#include "game/sim/work/deliveries.h"
#include "game/sim/islanders/home.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/rest.h"
#include "game/sim/islanders/searches.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/work.h"
#include "game/world/work_states.h"
#include "game/core/menu_ids.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

// Stage at which a building counts as finished. add_obj_build_exp raises the stage once per
// build_step points.
constexpr int finished_stage = 3;
// Material slots per catalogue entry: sozai, sozai_num and the site's item_num are read at indices
// 0 to 4.
constexpr int material_slots = 5;

// Challenge value under which first_build_ark grants no Ark.
constexpr int challenge_no_ark = 11;

constexpr int area_reach = 50;         // cells to a storage area holding a material
constexpr int area_retry_reach = 10;   // cells, when the chosen cell was empty
constexpr int store_reach = 640;       // pixels to a store building holding it
constexpr int store_retry_reach = 160;
constexpr int cell_picks = 100;
constexpr int late_pick = 95;  // a cell found this late counts as none
// work_on_site acts only once more than 1999 ms of game time have passed since idle_time, which is
// about every two seconds.
constexpr int work_tick_ms = 1999;
// With a tool, a draw of 0 from random(tool_bonus_odds) earns an extra point.
constexpr int tool_bonus_odds = 4;

struct KindHint {
  int kind, topic;
};
// Hint topics asked by add_obj_build_exp when a kind is completed for the first time. The
// ground-work path in get_obj_field_build_exp asks none of them.
constexpr KindHint first_build_hints[] = {
    {build_kind::fisher_center, hint_topic::fisher_center_done},
    {build_kind::wheat_field, hint_topic::field_done},
    {build_kind::chicken_farm, hint_topic::chicken_ranch_done},
    {build_kind::goat_farm, hint_topic::goat_farm_done},
    {build_kind::firewood_factory, hint_topic::firewood_factory_done},
    {build_kind::grass_craft_factory, hint_topic::rug_workshop_done},
    {build_kind::bread_bakers, hint_topic::bakery_done},
    {build_kind::clay_miner_center, hint_topic::clay_miner_done},
    {build_kind::brickyard, hint_topic::brickyard_done},
    {build_kind::ark_convert_factory, hint_topic::ark_convert_factory_done},
    {build_kind::brewery, hint_topic::brewery_done},
    {build_kind::carry_center, hint_topic::carry_center_done},
    {build_kind::balloon_site, hint_topic::balloon_site_done},
    {build_kind::gear_factory, hint_topic::gear_factory_done},
    {build_kind::tool_factory, hint_topic::tool_factory_done},
    {build_kind::seismic_station, hint_topic::seismic_station_done},
    {build_kind::windmill, hint_topic::windmill_done},
    {build_kind::apple_tree, hint_topic::fruit_trees_done}};

namespace step = construction_step;

const tbuild& kind_of(int b) { return build_table[obj[b].build]; }

// The search starts from the islander's cell. r counts cells, and an x below 0 means nothing was
// found.
CellPoint nearest_stocked_cell(int i, int k, int r) {
  return find_near_stocked_area_cell(k, pixel_to_cell(man[i].x), pixel_to_cell(man[i].y), r);
}

// Solid buildings are walked up to; anything else is walked onto.
void head_for_site(int i, int site) {
  tman& p = man[i];
  if (kind_of(site).solid >= 1) {
    approach_obj(i, site);
  } else {
    p.dest_x = obj[site].cx;
    p.dest_y = obj[site].cy;
  }
}

// The materials are carried back to the cell they came for, or to the building.
void bring_to_site(int i, int site) {
  tman& p = man[i];
  p.koudou = step::carrying;
  const std::string name = get_obj_name(site);
  if (kind_of(site).category == build_category::ground_work) {
    // back_x and back_y were set in at_site_cell to his spot on the cell, so the material returns
    // to the cell that asked for it.
    p.dest_x = p.back_x;
    p.dest_y = p.back_y;
    add_man_log(i, "I move to square",
                "必要資材を建設現場" + name + "のマス" + std::to_string(p.dest_x) + "," + std::to_string(p.dest_y) +
                    " へ持って行く");
    return;
  }
  approach_obj(i, site);
  add_man_log(i, "I bring the necessary materials to the construction site " + name, "必要資材を建設現場" + name + "へ持って行く");
}

void go_to_area_cell(int i, CellPoint c, int k) {
  tman& p = man[i];
  // The destination is the cell's top-left pixel. at_area_cell later reads the cell under that
  // point.
  p.dest_x = c.x * cell_px;
  p.dest_y = c.y * cell_px;
  const std::string item = get_item_name(k);
  add_man_log(i, "I go to storage of " + item, item + "のある資材置き場へ");
  p.koudou = step::to_area;
}

void go_to_store(int i, int store, int k) {
  tman& p = man[i];
  approach_obj(i, store);
  // life_obj records the store for the arrival checks in at_store.
  p.life_obj = store;
  const std::string item = get_item_name(k);
  add_man_log(i, "I go to a building with " + item + " required for construction",
              "建築に必要な素材:" + item + "のある建物:" + get_obj_name(store) + "へ");
  p.koudou = step::to_store;
}

// The points of one builder's work tick: 1, and one more now and then with a tool.
int work_points(const tman& p) {
  int points = 1;
  if (p.tool_life > 0) {
    // Example: with tool_life above 0, a draw of 0 gives 2 points; any other draw, or no tool,
    // gives 1.
    const int lucky = random(tool_bonus_odds);
    if (lucky == 0) points += 1;
  }
  return points;
}

// Step 0: drop what he carries and head for the workplace.
void go_to_work(int i) {
  tman& p = man[i];
  drop_man_thing(i);
  p.work_item = 0;
  head_for_site(i, p.target);
  add_man_log(i, "I go to " + get_obj_name(p.target), get_obj_name(p.target) + "へ向かう");
  p.koudou = step::arrive;
}

void arrive_at_work(int i) {
  tman& p = man[i];
  p.work_item = 0;
  if (!is_man_near_dest(i)) return;
  // Near the destination but not near the building means it has gone. give_up then drops his load
  // and rests him.
  if (is_man_near_obj(i, p.target) != 1) {
    const std::string name = get_obj_name(p.target);
    add_man_log(i, "I lost " + name, "目的地についたのにObj" + name + "がない....");
    p.koudou = step::give_up;
    return;
  }
  p.koudou = step::at_work;
}

void at_finished_workplace(int i) {
  tman& p = man[i];
  const tobj& o = obj[p.target];
  const tbuild& kind = kind_of(p.target);
  // A gathering centre switches him to the gather state around its clamped centre cell. A field
  // with a crop goes back to go, and a school starts lessons. Any other finished workplace leaves
  // him at_work, so this runs again on the next step.
  if (kind.center_search > 0) {
    p.work = work_state::gather;
    // A centre read from a file may lie off the map; the work area stays on it.
    p.work_cx = std::clamp(pixel_to_cell(o.cx), map_first, map_last);
    p.work_cy = std::clamp(pixel_to_cell(o.cy), map_first, map_last);
    p.work_r = kind.radius;
    p.koudou = step::go;
    return;
  }
  if (kind.crop >= 1) {
    p.koudou = step::go;
    return;
  }
  if (o.build == build_kind::school) p.koudou = school_step::lesson;
}

// A material is missing: its nearest source, or a rest when there is none.
void fetch_for_building(int i, int site, int k) {
  tman& p = man[i];
  const std::string item = get_item_name(k);
  // Called only from check_materials after has_source found a source with the same search, so the
  // area cell is not checked again here.
  if (in_area_stores(k)) {
    const CellPoint c = nearest_stocked_cell(i, k, area_reach);
    p.work_item = k;
    go_to_area_cell(i, c, k);
    return;
  }
  const int store = find_near_store_for_item(k, p.x, p.y, store_reach);
  p.work_item = k;
  if (store < 0) {
    add_man_log(i, "There is no building with materials necessary for construction",
                "建築に必要な素材:" + item + "のある建物がなかったので休憩して戻る");
    show_missing(i, k);
    set_man_rest(i, 2000);
    p.koudou = step::go;
    return;
  }
  // back_x and back_y point at the site's centre here. For non-ground sites, bring_to_site walks
  // to the building instead.
  p.back_x = obj[site].cx;
  p.back_y = obj[site].cy;
  approach_obj(i, store);
  p.life_obj = store;
  add_man_log(i, "I go to " + get_obj_name(store),
              "建築に必要な素材:" + item + "のある建物:" + get_obj_name(store) + "へ");
  p.koudou = step::to_store;
}

bool has_source(int i, int k) {
  if (in_area_stores(k)) return nearest_stocked_cell(i, k, area_reach).x >= 0;
  return find_near_store_for_item(k, man[i].x, man[i].y, store_reach) >= 0;
}

// The materials of a building site: fetch one nobody fetches yet, wait for the
// others, or build once everything is there.
void check_materials(int i) {
  tman& p = man[i];
  const int site = p.target;
  const tobj& o = obj[site];
  const tbuild& kind = kind_of(site);
  // A slot is needed when it names a material and the delivered units fall short of the
  // requirement, counting coworkers already fetching it when asked to. Example: 4 bricks needed, 2
  // delivered and 2 being fetched: not needed in the first pass, still short in the second, so he
  // rests.
  auto needs = [&](int j, bool counting_fetchers) {
    const int k = kind.sozai[static_cast<size_t>(j)];
    if (k == 0) return false;
    const int fetching = counting_fetchers ? count_coworkers_fetching(i, k) : 0;
    return fetching + o.item_num[j] < kind.sozai_num[static_cast<size_t>(j)];
  };
  int unfetched = -1;
  for (int j = 0; j < material_slots && unfetched < 0; ++j) {
    if (needs(j, true)) unfetched = j;
  }
  // If every short slot already has a fetcher, he rests while some are still short; otherwise he
  // builds.
  if (unfetched < 0) {
    bool missing = false;
    for (int j = 0; j < material_slots && !missing; ++j) missing = needs(j, false);
    if (missing) {
      add_man_log(i, "", "不足している資材はあるけど、仲間が取りに行っているから休む");
      set_man_rest(i, 5000);
      p.koudou = step::go;
      return;
    }
    p.idle_time = now_days();
    p.koudou = step::build;
    return;
  }
  // Slots are tried in order from the first unfetched one. The first slot that has a source is
  // fetched.
  for (int j = unfetched; j < material_slots; ++j) {
    if (!needs(j, true)) continue;
    const int k = kind.sozai[static_cast<size_t>(j)];
    if (has_source(i, k)) {
      fetch_for_building(i, site, k);
      return;
    }
  }
  // No short slot has a source: the first unfetched material is shown as missing and he stays
  // at_work to try again after the rest.
  const int k = kind.sozai[static_cast<size_t>(unfetched)];
  p.work_item = k;
  const std::string item = get_item_name(k);
  add_man_log(i, "There was no material storage of " + item, item + "のある資材置き場がなかったので休憩");
  show_missing(i, k);
  set_man_rest(i, 5000);
  nudge_man_dest(i);
  p.koudou = step::at_work;
  p.work_item = 0;
}

// A ground-work site: a random cell of its own that still needs work.
void pick_site_cell(int i) {
  tman& p = man[i];
  const int site = p.target;
  const tobj& o = obj[site];
  const tbuild& kind = kind_of(site);
  int found_at = 0;
  int cx = 0, cy = 0;
  for (int n = 1; n <= cell_picks; ++n) {
    const int x = o.x + random(o.xw);
    const int y = o.y + random(o.yw);
    const tcell& c = map_d[x][y];
    // A usable cell belongs to the site through flug and its grow has not reached build_step.
    if (c.flug == site && c.grow < kind.build_step) {
      found_at = n;
      cx = x;
      cy = y;
      break;
    }
  }
  // The footprint is scanned for any cell still owned. If one is left he goes back to go, and the
  // pick is tried again later.
  if (found_at == 0 || found_at >= late_pick) {
    bool owns_a_cell = false;
    for (int x = o.x; x < o.x + o.xw && !owns_a_cell; ++x) {
      for (int y = o.y; y < o.y + o.yw && !owns_a_cell; ++y) owns_a_cell = map_d[x][y].flug == site;
    }
    p.koudou = step::go;
    if (owns_a_cell) return;
    const std::string numbers = std::to_string(site) + " man " + std::to_string(i);
    add_message_color("error > FIELD erase obj " + numbers, "error > FIELDのMAP flugが全て0 > erased obj " + numbers,
                      "red");
    // No cell names the site any more, so none is written; its workers go and
    // then its record.
    release_obj_workers(site);
    release_man_job(i);
    obj.clear(site);
    p.koudou = step::go;
    return;
  }
  // A random offset added past the cell's top-left pixel puts him inside the cell.
  const int dx = random(15);
  const int dy = random(15);
  p.dest_x = cx * cell_px + 1 + dx;
  p.dest_y = cy * cell_px + 1 + dy;
  // work_x and work_y keep the cell for the points given in work_on_site.
  p.work_x = cx;
  p.work_y = cy;
  add_man_log(i, "Move to square", get_obj_name(site) + "のマス目へ移動");
  p.koudou = step::at_cell;
}

// At a ground-work cell: its first material, then the work.
void at_site_cell(int i) {
  tman& p = man[i];
  // Nothing happens until he stands exactly on his destination.
  if (!exactly_at_dest(p)) return;
  const int site = p.target;
  const tbuild& kind = kind_of(site);
  const int m = kind.sozai[0];
  const int need = kind.sozai_num[0];
  // On a ground-work cell, grow first counts delivered units of the first material:
  // deliver_material adds 1 per unit up to sozai_num[0], and work points later raise it to
  // build_step. Example: 2 needed, 1 on the cell and 1 coworker fetching: no new fetch, but 1 < 2,
  // so he rests.
  const tcell& c = map_d[cell_under(p.x)][cell_under(p.y)];
  if (m != 0 && count_coworkers_fetching(i, m) + c.grow < need) {
    const std::string item = get_item_name(m);
    p.work_item = m;
    if (in_area_stores(m)) {
      const CellPoint a = nearest_stocked_cell(i, m, area_reach);
      if (a.x < 0) {
        add_man_log(i, "There is no storage of " + item, item + "のある資材置き場がなかったので休憩");
        show_missing(i, m);
        set_man_rest(i, 5000);
        nudge_man_dest(i);
        p.koudou = step::at_work;
        return;
      }
      // His spot is saved so the material is carried back to this very cell.
      p.back_x = p.x;
      p.back_y = p.y;
      go_to_area_cell(i, a, m);
      return;
    }
    const int store = find_near_store_for_item(m, p.x, p.y, store_reach);
    if (store < 0) {
      add_man_log(i, "Materials necessary for construction: There was no building with " + item,
                  "建築に必要な素材:" + item + "のある建物がなかったので休憩して戻る");
      show_missing(i, m);
      set_man_rest(i, 2000);
      p.koudou = step::go;
      return;
    }
    p.back_x = p.x;
    p.back_y = p.y;
    go_to_store(i, store, m);
    return;
  }
  // Enough material is on its way but not yet there, so he takes a short rest and looks again.
  if (m != 0 && c.grow < need) {
    add_man_log(i, "", "不足している資材はあるけど、仲間が取りに行っているから");
    set_man_rest(i, 1000);
    p.koudou = step::at_work;
    return;
  }
  p.koudou = step::build;
  p.idle_time = now_days();
}

// At a storage-area cell: one unit of the material, or the next stocked cell.
void at_area_cell(int i) {
  tman& p = man[i];
  if (!exactly_at_dest(p)) return;
  const int k = p.work_item;
  const std::string item = get_item_name(k);
  const tcell& c = map_d[cell_under(p.x)][cell_under(p.y)];
  // The cell must hold stock and belong to a storage whose first item is this material. Otherwise
  // the search runs again within 10 cells.
  if (c.grow < 1 || kind_of(c.flug).store_item[0] != k) {
    add_man_log(i, "There was no material in the playground,retry near", "到達地点の資材置き場に資材がなかったので近くを再建策");
    const CellPoint a = nearest_stocked_cell(i, k, area_retry_reach);
    if (a.x < 0) {
      add_man_log(i, "There is no storage of " + item, item + "のある資材置き場がなかったので戻る");
      set_man_rest(i, 5000);
      nudge_man_dest(i);
      p.koudou = step::go;
      return;
    }
    go_to_area_cell(i, a, k);
    return;
  }
  // A result below 1 from take_from_area_cell means nothing was taken, so he rests and starts
  // over.
  if (take_from_area_cell(i, k) < 1) {
    add_man_log(i, "I could not secure the materials", "資材を確保できなかったので休憩");
    set_man_rest(i, 5000);
    nudge_man_dest(i);
    p.koudou = step::go;
    return;
  }
  bring_to_site(i, p.target);
}

// At a store building: one unit of the material, or the next store nearby.
void at_store(int i) {
  tman& p = man[i];
  if (!is_man_near_dest(i)) return;
  const int k = p.work_item;
  const std::string item = get_item_name(k);
  const int store = p.life_obj;
  if (!at_building(i, store)) {
    add_man_log(i, "There is no building at the arrival point,retry near", "建築に必要な素材:到達地点の建物がないので近くを再建策");
    // The store has gone, so the next one holding the material within 160 pixels of where he
    // stands is tried.
    const int next = find_near_store_for_item(k, p.x, p.y, store_retry_reach);
    if (next < 0) {
      add_man_log(i, "Materials necessary for construction: There was no building with " + item,
                  "建築に必要な素材:" + item + "のある建物がなかったので戻る");
      set_man_rest(i, 5000);
      nudge_man_dest(i);
      p.koudou = step::go;
      return;
    }
    go_to_store(i, next, k);
    return;
  }
  // An empty store sends him back to go without a rest, and check_materials looks again.
  if (get_obj_item_stock(store, k) < 1) {
    add_man_log(i, "Needed for Building: Building does not have " + item, "建築に必要な:建物に" + item + "がないので戻る");
    p.koudou = step::go;
    return;
  }
  if (carry_from_store(i, store, k) < 1) {
    add_man_log(i, "I could not secure the necessary for the construction", "建築に必要なを確保できなかったので戻る");
    nudge_man_dest(i);
    p.koudou = step::go;
    return;
  }
  bring_to_site(i, p.target);
}

void delivered(int i, int site, int k) {
  tman& p = man[i];
  play_item_se(k, p.x, p.y);
  consume_carried(p);
  add_man_log(i, "Delivered materials", "無事、資材を届けた");
  set_man_rest(i, 1000);
  nudge_man_dest(i);
  // Back to go: the next round runs check_materials or pick_site_cell again.
  p.koudou = step::go;
  p.work_item = 0;
  redraw_obj_cells(site);
}

// With the material at the site: into the cell or the building's store.
void deliver_material(int i) {
  tman& p = man[i];
  if (!exactly_at_dest(p)) return;
  const int site = p.target;
  const std::string name = get_obj_name(site);
  if (is_man_near_obj(i, site) != 1) {
    add_man_log(i, "I lost " + name, "資材を持って建設中のObj" + name + "に着いたはずなのに、ない....");
    p.koudou = step::give_up;
    return;
  }
  // Nothing in hand is nothing to deliver.
  if (p.carry < 1) {
    p.koudou = step::go;
    return;
  }
  const int k = carried_kind(p);
  if (kind_of(site).category == build_category::ground_work) {
    const int x = cell_under(p.x), y = cell_under(p.y);
    tcell& c = map_d[x][y];
    // The cell under him no longer names this site, so the trip is given up and give_up_trip drops
    // the material.
    if (c.flug != site) {
      add_man_log(i, "I lost squea....",
                  "資材を持って建設中のObj" + name + "のマス " + std::to_string(x) + "," + std::to_string(y) +
                      "に着いたはずなのに、ない....");
      p.koudou = step::give_up;
      return;
    }
    // A cell already at its material count takes nothing more. For example, need 2 and grow 2
    // drops the unit.
    if (c.grow >= kind_of(site).sozai_num[0]) {
      drop_man_thing(i);
      add_man_log(i, "I left it because I did not need any more materials", "もう資材が必要なかったので放置して休憩");
      p.koudou = step::give_up;
      return;
    }
    c.grow += 1;
    delivered(i, site, k);
    return;
  }
  // A nonzero return from obj_item_add means the building did not take the unit, so it is dropped.
  if (obj_item_add(site, k, 1) != 0) {
    drop_man_thing(i);
    add_man_log(i, "I left it because I did not need any more materials", "もう資材が必要なかったので放置");
    p.koudou = step::give_up;
    return;
  }
  delivered(i, site, k);
}

void start_building(int i) {
  tman& p = man[i];
  const int site = p.target;
  p.work_item = 0;
  if (obj[site].done > 0) {
    // He leaves it: a place kept would be a second one when it hires him again.
    tobj& o = obj[site];
    // Every member slot that holds him is zeroed, not just the first.
    for (int k = 0; k <= o.member.last; ++k)
      if (o.member[k] == i) o.member[k] = 0;
    p.target = 0;
    p.koudou = step::go;
    p.build_pose = 0;
    return;
  }
  // Sent here from a site he is not at: walk there first.
  if (is_man_near_obj(i, site) != 1) {
    p.koudou = step::go;
    return;
  }
  // While he works, the destination is his own position.
  p.dest_x = p.x;
  p.dest_y = p.y;
  add_man_log(i, "building....", get_obj_name(site) + "を建築中");
  // idle_time starts the two-second work tick.
  p.idle_time = now_days();
  p.koudou = step::building;
}

// Every two seconds of work a point or two; then back through the material check.
void work_on_site(int i) {
  tman& p = man[i];
  if (get_game_msec_since(p.idle_time) <= work_tick_ms) return;
  const int site = p.target;
  const tbuild& kind = kind_of(site);
  const int points = work_points(p);
  if (kind.category == build_category::ground_work) {
    // 0,0 means no cell has been picked, so he goes back to go for a new pick.
    if (p.work_x == 0 && p.work_y == 0) {
      p.koudou = step::go;
      return;
    }
    add_man_skill_exp(i, kind.build_job, 1);
    // When gone_after_work returns true, the step stops here.
    if (gone_after_work(i)) return;
    const int dx = random(15);
    const int dy = random(15);
    p.dest_x = p.work_x * cell_px + 1 + dx;
    p.dest_y = p.work_y * cell_px + 1 + dy;
    // The points go to the remembered cell. Once it reaches build_step he returns to at_work to
    // pick another cell.
    get_obj_field_build_exp(p.work_x, p.work_y, points);
    if (map_d[p.work_x][p.work_y].grow >= kind.build_step) {
      p.koudou = step::at_work;
      return;
    }
  } else {
    add_man_skill_exp(i, kind.build_job, 1);
    if (gone_after_work(i)) return;
    approach_obj(i, site);
    nudge_man_dest(i);
    add_obj_build_exp(site, points);
  }
  // Otherwise every tick sends him back through arrive and at_work, so materials or cells are
  // checked again before the next tick.
  head_for_site(i, site);
  p.koudou = step::arrive;
}

void give_up_trip(int i) {
  tman& p = man[i];
  drop_man_thing(i);
  p.work_item = 0;
  // After a failed trip he rests for 10000, ten times the rest after a delivery.
  set_man_rest(i, 10000);
  nudge_man_dest(i);
  p.koudou = step::go;
}

// The first building of a kind earns Ark: more on the easy play levels.
int first_build_ark() {
  // Example: level 1 gives 3 Ark, levels 2 and 3 give 2, any other level gives 1.
  if (my.challenge == challenge_no_ark) return 0;
  if (my.play_level == 1) return 3;
  if (my.play_level == 2 || my.play_level == 3) return 2;
  return 1;
}

void award_first_build(int kind) { add_ark("New builed," + build_table[kind].name, first_build_ark()); }

// The building counter of this island; a kind chosen but never built counts from 0.
int count_completed(int kind) {
  int& n = my.build_count[kind];
  // A negative count is reset to 0 before the capped increment, so the first completion yields 1:
  // -1 becomes 0, then 1.
  if (n < 0) n = 0;
  n = add_capped(n, 1, saved_limit::total);
  return n;
}

void first_building_hints(int i, int kind) {
  const int category = build_table[kind].category;
  // A first gathering centre or workshop also asks the general first-workplace hint, besides any
  // topic the table lists for the kind.
  if (category == build_category::gathering_centre || category == build_category::workshop) {
    ask_hint(hint_topic::first_workplace, i);
  }
  for (const KindHint& h : first_build_hints) {
    if (h.kind != kind) continue;
    ask_hint(h.topic, i);
  }
}

void first_monument(int i, int kind) {
  my.build_count[kind] = 2;
  const int need = build_table[kind].offer_need;
  // Levels 1 to 3 raise the offer by half plus one: a need of 10 gives an offer of 16.
  const int offer = my.play_level >= 1 && my.play_level <= 3 ? need * 3 / 2 + 1 : need;
  my.hint_seen[hint_topic::building_completed] = 0;
  ask_hint(hint_topic::building_completed, i, offer);
}

void announce_finished(int i, const std::string& icon, bool linked) {
  const tobj& o = obj[i];
  // linked passes the object index to the message; an unlinked message gets 0.
  add_message_ex("Finished building " + o.name + " !", o.name_j + "が完成しました!", "silver", icon, 0, linked ? i : 0);
}

}  // namespace

void add_obj_build_exp(int i, int points) {
  // Indices outside 1 to obj.last are ignored.
  if (i < 1 || i > obj.last) return;
  tobj& o = obj[i];
  const int kind = o.build;
  const tbuild& b = build_table[kind];
  // Points count only while the building is unfinished. Each stage absorbs build_step points and
  // any excess is lost: with step 10 and exp 9, adding 2 makes 11, so exp resets to 0 and the
  // stage rises.
  if (o.stage < finished_stage && o.done < 1) {
    o.build_exp += points;
    if (o.build_exp >= b.build_step) {
      o.build_exp = 0;
      o.stage += 1;
      if (o.stage == finished_stage) {
        announce_finished(i, "build.bmp", b.category != build_category::fruit_tree);
        const int count = count_completed(kind);
        // Only the first completion of a non-monument kind plays the sound, grants Ark, asks hints
        // and requests a catalogue refresh. A first monument goes to first_monument instead.
        if (count == 1 && b.category != build_category::monument) {
          play_se("new.wav");
          award_first_build(kind);
          first_building_hints(i, kind);
          ask({request_kind::refresh_catalogues});
        } else if (count == 1) {
          first_monument(i, kind);
        }
      }
    }
  }
  // The building is redrawn on every call, finished or not.
  redraw_obj_cells(i);
}

void get_obj_field_build_exp(int x, int y, int points) {
  tcell& c = map_d[x][y];
  const int site = c.flug;
  // flug holds the index of the site that owns the cell. Anything outside 1 to obj.last is only
  // logged, and only in dev mode.
  if (site < 1 || site > obj.last) {
    if (is_dev_mode()) {
      const std::string line =
          "get_obj_field_build_exp ixy=" + std::to_string(x) + "," + std::to_string(y) + " flug=" + std::to_string(site);
      add_message_color(line, line, "red");
    }
    return;
  }
  tobj& o = obj[site];
  const int kind = o.build;
  const tbuild& b = build_table[kind];
  // Nothing happens for a cell already at build_step, a finished site, or a site that is not
  // ground work.
  if (c.grow >= b.build_step || o.stage >= finished_stage || o.done >= 1 || b.category != build_category::ground_work) return;
  c.grow = std::min(c.grow + points, b.build_step);
  // Completion is scanned only when grow lands on a multiple of a third of build_step, or reaches
  // build_step. With step 9 the third is 3, so grows of 3, 6 and 9 trigger a scan.
  const int third = std::max(1, b.build_step / 3);
  if (c.grow % third != 0 && c.grow < b.build_step) return;

  // Only the site's own cells: placement may have left some to another building.
  auto for_own_cells = [&](auto visit) {
    for (int cx = o.x; cx < o.x + o.xw; ++cx) {
      for (int cy = o.y; cy < o.y + o.yw; ++cy) {
        if (map_d[cx][cy].flug == site) visit(map_d[cx][cy]);
      }
    }
  };
  bool complete = c.grow >= b.build_step;
  // The site is complete only if every cell it owns has reached build_step.
  for_own_cells([&](const tcell& own) { complete = complete && own.grow >= b.build_step; });
  if (complete) {
    o.stage = finished_stage;
    // The message is linked unless the kind has a positive area_drag or is a flower bed.
    announce_finished(site, "field.bmp", b.area_drag <= 0 && kind != build_kind::flower_bed);
    if (count_completed(kind) == 1) {
      award_first_build(kind);
      play_se("new.wav");
    }
    // A finished storage area starts empty.
    for_own_cells([](tcell& own) { own.grow = 0; });
  }
  redraw_obj_cells(site);
}

void step_workplace(int i) {
  tman& p = man[i];
  // A target no longer in use is cleared, and nothing else happens this step.
  if (!is_obj_in_use(p.target)) {
    p.target = 0;
    return;
  }
  const tobj& o = obj[p.target];
  switch (p.koudou) {
    case step::go:
      go_to_work(i);
      return;
    case step::arrive:
      arrive_at_work(i);
      return;
    case step::at_work:
      p.work_item = 0;
      if (o.stage >= finished_stage) {
        at_finished_workplace(i);
      } else if (kind_of(p.target).category == build_category::ground_work) {
        pick_site_cell(i);
      } else {
        check_materials(i);
      }
      return;
    case step::at_cell:
      at_site_cell(i);
      return;
    case step::to_area:
      at_area_cell(i);
      return;
    case step::to_store:
      at_store(i);
      return;
    case step::carrying:
      deliver_material(i);
      return;
    case step::build:
      start_building(i);
      return;
    case step::building:
      work_on_site(i);
      return;
    case step::give_up:
      give_up_trip(i);
      return;
    // Any other koudou value is handed to step_school.
    default:
      step_school(i);
      return;
  }
}
