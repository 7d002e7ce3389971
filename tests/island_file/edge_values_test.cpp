// Edge values and play: whatever play makes of the largest (and, where it
// matters, the smallest) value the island reader accepts, the next save writes
// and the reader takes back, so the island always loads again. One row a field
// or field group: the edge value set and brought through the reader, the rule
// that touches it played as the game runs it, the island saved and read back,
// and what the value became.
#include <deque>
#include <string>
#include <utility>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/core/menu_ids.h"
#include "game/core/requests.h"
#include "game/events/world_clock.h"
#include "game/map/cells.h"
#include "game/map/island_file.h"
#include "game/map/world_view.h"
#include "game/sim/islanders/behaviour.h"
#include "game/sim/islanders/home.h"
#include "game/sim/islanders/life.h"
#include "game/sim/islanders/loops.h"
#include "game/sim/islanders/man.h"
#include "game/sim/islanders/rest.h"
#include "game/sim/things/fire.h"
#include "game/sim/things/ruins.h"
#include "game/sim/town/obj.h"
#include "game/sim/work/construction.h"
#include "game/sim/work/jobs.h"
#include "game/ui/menus/dialogs.h"
#include "game/ui/menus/facility_menus.h"
#include "game/ui/menus/menu.h"
#include "game/ui/panels/message_box.h"
#include "game/ui/ui.h"
#include "game/world/action_steps.h"
#include "game/world/calendar.h"
#include "game/world/event_globals.h"
#include "game/world/home_states.h"
#include "game/world/visit_states.h"
#include "platform/clock.h"
#include "tests/support/harness.h"

namespace {

// The limits the island reader accepts, which each row below pushes play against.
constexpr int amount_max = saved_limit::amount;
constexpr int total_max = saved_limit::total;
constexpr int years_max = saved_limit::years;
constexpr int challenge_garbage_island = 7;

class EdgeValues : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
    make_canvases();
  }

 public:
  // A fresh island in play, year 30, the first hour of spring's first day, with
  // a married couple of thirty (Bob and Ann) in a small house at (60, 50).
  void fresh_island() {
    // Every row starts from this same world, so no row depends on what an earlier row left behind.
    reset_world();
    my.game_state = 2;
    my.play_level = 5;
    my.year = 30;
    my.season = 1;
    my.day = 1;
    my.hour = 0;
    my.last_island = "Edge";
    frame_no = 1;
    home = place_building(kind_named("SMALL HOUSE"), 60, 50);
    bob = place_man(61, 50, {.age = 30, .sex = 0, .home = home, .name = "Bob"});
    ann = place_man(61, 51, {.age = 30, .sex = 1, .home = home, .name = "Ann"});
    man[bob].spouse = ann;
    man[ann].spouse = bob;
    // These slots are reset here so that a row that leaves one unset reads 0 rather than the
    // previous row's value.
    place = worker_slot = other = 0;
  }

  // An islander of `job` at building b (a member place taken), standing beside
  // it at `step` of his job.
  int worker(int b, int job, int step) {
    // The worker is placed one cell below the building's centre cell and is also taken onto its
    // member places. koudou is the step the row's step function starts from.
    const int m = place_man(pixel_to_cell(obj[b].cx), pixel_to_cell(obj[b].cy) + 1, {.job = job, .work = b});
    take_member_place(b, m);
    man[m].near = 2;
    man[m].koudou = step;
    return m;
  }
  void draws(std::deque<int> d) { script_draws(std::move(d)); }
  void pass_ms(int ms) { clock.advance_ms(ms); }
  void camera_on(int cx, int cy) { look_at(cx, cy); }
  // n frames of the thing loop, as the frame runs it.
  void thing_frames(int n) {
    for (int k = 0; k < n; ++k) {
      frame_no = (frame_no + 1) % 100000;
      clock.advance_ms(33);
      update_things();
    }
  }
  // Runs the laid-out entry of the open menu captioned `caption`, as a click does.
  static bool run_entry(const std::string& caption) {
    for (int k = 0; k < menu_entry_last; ++k) {
      if (menu_table[k].visible != 1 || menu_table[k].caption_en != caption) continue;
      run_menu_command(k);
      return true;
    }
    return false;
  }
  // An empty name marks a free islander slot, so deaths and births show in this count.
  static int islanders() {
    int n = 0;
    for (int m = 1; m <= man.last; ++m) n += man[m].name.empty() ? 0 : 1;
    return n;
  }

  int home = 0, bob = 0, ann = 0;
  int place = 0, worker_slot = 0, other = 0;  // a row's own building, its worker, one more
};

// A row describes one field or field group. set puts the edge value in place, which must pass the
// reader first. play runs the rule, whose result must pass the reader again. check then looks at
// what the value became.
struct Row {
  const char* what;
  void (*set)(EdgeValues&);    // what the rule needs, and the edge value in place
  void (*play)(EdgeValues&);   // the rule at work
  void (*check)(EdgeValues&);  // what the value became, as read back
};

const Row rows[] = {
    // ---- islanders -------------------------------------------------------------
    {"an age at its limit has a birthday",
     [](EdgeValues& t) {
       // Born on today's date, so check_birthdays ages both of them.
       for (int m : {t.bob, t.ann}) {
         man[m].birth_season = my.season;
         man[m].birth_day = my.day;
       }
       man[t.ann].age = years_max;
     },
     [](EdgeValues&) { check_birthdays(); },
     [](EdgeValues& t) {
       // Bob's birthday takes him from 30 to the 33 expected here, which shows the rule ran while
       // Ann's age held at the limit.
       EXPECT_EQ(man[t.ann].age, years_max);
       EXPECT_EQ(man[t.bob].age, 33) << "a real age moves on as before";
     }},
    {"the largest life bonus goes into a lifespan",
     [](EdgeValues& t) { man[t.ann].life_bonus = years_max; }, [](EdgeValues&) { check_deaths_by_age(); },
     [](EdgeValues& t) {
       EXPECT_EQ(man[t.ann].life_span, years_max);
       // With no bonus, Bob's lifespan is the 55 + 5 the rule gives at thirty.
       EXPECT_EQ(man[t.bob].life_span, 55 + 5) << "a real lifespan is worked out as before";
     }},
    {"the smallest life bonus goes into an ill islander's lifespan",
     [](EdgeValues& t) {
       // The bonus at its lowest, combined with illness, so the lifespan is pushed down from both
       // sides.
       man[t.ann].life_bonus = -years_max;
       man[t.ann].ill = 3;
     },
     [](EdgeValues& t) { calc_lifespan(t.ann); },
     [](EdgeValues& t) { EXPECT_LT(man[t.ann].life_span, -years_max + 100); }},
    {"offering levels at their limit and the largest life bonus go into lifespans",
     [](EdgeValues& t) {
       // A grave and a jizo near the home, with these levels at the top, add to lifespans; the
       // check expects Bob's to exceed 60 + offering_level_max.
       for (int k : {build_kind::stone_henge, build_kind::grave, build_kind::jizo})
         my.offering_level[k] = offering_level_max;
       place_building(build_kind::grave, 58, 50);
       place_building(build_kind::jizo, 58, 52);
       man[t.ann].life_bonus = years_max;
     },
     [](EdgeValues&) { check_deaths_by_age(); },
     [](EdgeValues& t) {
       EXPECT_EQ(man[t.ann].life_span, years_max);
       EXPECT_GT(man[t.bob].life_span, 55 + 5 + offering_level_max) << "the levels count";
     }},
    {"a birth monument at the top offering level near a home",
     [](EdgeValues& t) {
       my.offering_level[build_kind::birth_monument] = offering_level_max;
       place_building(build_kind::birth_monument, 62, 50);
       // Bob is at home beside the monument, so one step of home life applies it; the expected
       // bonus is the level plus one.
       man[t.bob].home = home_state::at_home;
     },
     [](EdgeValues& t) { step_home_life(t.bob); },
     [](EdgeValues& t) { EXPECT_EQ(man[t.bob].monument_bonus, offering_level_max + 1); }},
    {"medicines on an islander at the edges: longer life, older, faster",
     [](EdgeValues& t) {
       man[t.bob].life_bonus = years_max;
       man[t.bob].age = years_max;
       man[t.ann].life_bonus = -years_max;
     },
     [](EdgeValues& t) {
       const int longevity = item_named("Longevity Secrets Lv5");
       const int aging = item_named("Aging medicine");
       const int haste = item_named("Time medicine Lv2");
       for (const auto& [m, item] : {std::pair{t.bob, longevity}, {t.bob, aging}, {t.ann, haste}}) {
         // Each medicine goes through the use-confirm menu as the player uses it: one held, picked
         // and aimed at the islander, then "USE OK".
         my.item_held[item] = 1;
         item_pick = item;
         sel_man = m;
         open_menu(menu_id::use_confirm);
         EXPECT_TRUE(EdgeValues::run_entry("USE OK")) << item;
       }
       close_menu();
       sel_man = -1;
     },
     [](EdgeValues& t) {
       // Longevity and aging push against values already at their limits, and those values hold
       // there.
       EXPECT_EQ(man[t.bob].life_bonus, years_max);
       EXPECT_EQ(man[t.bob].age, years_max);
       EXPECT_EQ(man[t.ann].life_bonus, -years_max);
       EXPECT_EQ(man[t.ann].speed, 2) << "the medicine worked";
     }},
    {"births, a mother's children and the race as a newborn's lineage at their limits",
     [](EdgeValues& t) {
       my.births = total_max;
       my.race = 4;
       tman& a = man[t.ann];
       a.children = amount_max;
       a.pregnant = 48;
       // Both parents share the kind that makes the baby take my.race, so a lineage of 4 can be
       // checked on the newborn.
       a.kind = 3;  // a long-lived mother's baby takes the race
       man[t.bob].kind = 3;
     },
     [](EdgeValues& t) {
       // The scripted draw picks Ann as the mother.
       t.draws({t.ann});  // the mother picked
       give_births();
     },
     [](EdgeValues& t) {
       // Bob, Ann and the baby make 3.
       EXPECT_EQ(EdgeValues::islanders(), 3) << "a baby was born";
       EXPECT_EQ(my.births, total_max);
       EXPECT_EQ(man[t.ann].children, amount_max);
       for (int m = 1; m <= man.last; ++m) {
         if (man[m].name.empty() || m == t.ann || m == t.bob) continue;
         EXPECT_EQ(man[m].kind, 4) << "the newborn's lineage";
       }
     }},
    {"a mother standing off the map where a file keeps her gives birth",
     [](EdgeValues& t) {
       // Ann stands at the last pixel a file keeps, so the baby is placed from a position off the
       // map.
       man[t.ann].x = kept_px_x_last;
       man[t.ann].y = kept_px_y_last;
       man[t.ann].pregnant = 48;
     },
     [](EdgeValues& t) {
       t.draws({t.ann});  // the mother picked
       give_births();
     },
     [](EdgeValues& t) {
       EXPECT_EQ(EdgeValues::islanders(), 3) << "a baby was born";
       // The count goes from 48 to 47 once the birth has been given.
       EXPECT_EQ(man[t.ann].pregnant, 47);
     }},
    {"a pupil whose medicine took him to the top intelligence finishes a lesson",
     [](EdgeValues& t) {
       t.place = place_building(kind_named("School"), 70, 50);
       t.worker_slot = place_man(71, 50, {.age = 8});
       man[t.worker_slot].intel = 99;
       add_obj_worker(t.place, t.worker_slot);
       // A pupil at the lesson's end step finishes it on the next school step; the check expects
       // his intelligence to stay at 99 and his target to be cleared.
       man[t.worker_slot].koudou = school_step::lesson_end;
     },
     [](EdgeValues& t) { step_school(t.worker_slot); },
     [](EdgeValues& t) {
       EXPECT_EQ(man[t.worker_slot].intel, 99);
       EXPECT_EQ(man[t.worker_slot].target, 0) << "he graduated";
     }},
    {"a workshop run with its work counter, units made and items made at their limits",
     [](EdgeValues& t) {
       t.place = place_building(kind_named("Firewood Factory"), 70, 50);
       tobj& o = obj[t.place];
       const tbuild& k = build_table[o.build];
       o.item[0] = k.store_item[0];
       // Pushed to the limit: the building's link counter, the count of this item made, and the
       // worker's counter below.
       o.link = total_max;
       my.item_made[k.store_item[0]] = total_max;
       t.worker_slot = t.worker(t.place, k.work_job, production_step::produce);
       man[t.worker_slot].work_n = amount_max;
       // Idle since now, then a second passes, so the produce step has waited long enough to
       // finish a run.
       man[t.worker_slot].idle_time = now_days();
       t.pass_ms(1000);
     },
     [](EdgeValues& t) { step_production_job(t.worker_slot); },
     [](EdgeValues& t) {
       const tobj& o = obj[t.place];
       EXPECT_GE(o.item_num[0], 1) << "the run was finished";
       EXPECT_EQ(o.link, total_max);
       EXPECT_EQ(my.item_made[build_table[o.build].store_item[0]], total_max);
     }},
    {"a work counter at its lowest counts on",
     [](EdgeValues& t) {
       t.place = place_building(kind_named("Firewood Factory"), 70, 50);
       obj[t.place].item[0] = build_table[obj[t.place].build].store_item[0];
       t.worker_slot = t.worker(t.place, build_table[obj[t.place].build].work_job, production_step::produce);
       // One produce step moves the counter up from its lowest by exactly one.
       man[t.worker_slot].work_n = -amount_max;
       man[t.worker_slot].idle_time = now_days();
       t.pass_ms(1000);
     },
     [](EdgeValues& t) { step_production_job(t.worker_slot); },
     [](EdgeValues& t) { EXPECT_EQ(man[t.worker_slot].work_n, -amount_max + 1); }},
    {"destinations at the edges of what a file keeps are nudged",
     [](EdgeValues& t) {
       // Bob's destination is at the last pixel a file keeps and Ann's at the first; after the
       // nudge each must stay within those bounds.
       man[t.bob].dest_x = kept_px_x_last;
       man[t.bob].dest_y = kept_px_y_last;
       man[t.ann].dest_x = kept_px_x_first;
       man[t.ann].dest_y = kept_px_y_first;
     },
     [](EdgeValues& t) {
       nudge_man_dest(t.bob);
       nudge_man_dest(t.ann);
     },
     [](EdgeValues& t) {
       EXPECT_LE(man[t.bob].dest_x, kept_px_x_last);
       EXPECT_GE(man[t.ann].dest_y, kept_px_y_first);
     }},
    {"a gatherer takes his work area from a centre off the map",
     [](EdgeValues& t) {
       t.place = place_building(kind_named("Lumber Jack Center"), 70, 50);
       t.worker_slot = t.worker(t.place, build_table[obj[t.place].build].work_job, construction_step::at_work);
       // The centre is moved to the last x pixel and the first y pixel a file keeps, so the work
       // area taken from it must land on the map's last and first cells.
       obj[t.place].cx = kept_px_x_last;
       obj[t.place].cy = kept_px_y_first;
     },
     [](EdgeValues& t) { step_workplace(t.worker_slot); },
     [](EdgeValues& t) {
       EXPECT_EQ(man[t.worker_slot].work_cx, map_last);
       EXPECT_EQ(man[t.worker_slot].work_cy, map_first);
     }},
    {"satiety at both ends, with hunger deaths and deaths at their limits",
     [](EdgeValues& t) {
       // Satiety at both limits: one more point for Bob, one less for Ann.
       man[t.bob].stomach = amount_max;
       man[t.ann].stomach = -amount_max;
       my.hunger_deaths = total_max;
       my.deaths = total_max;
     },
     [](EdgeValues& t) {
       change_man_satiety(t.bob, 1);
       change_man_satiety(t.ann, -1);
     },
     [](EdgeValues& t) {
       // Bob's stomach comes down to 100 instead of rising past the limit, Ann starves, and the
       // death counts hold at the limit.
       EXPECT_EQ(man[t.bob].stomach, 100);
       EXPECT_TRUE(man[t.ann].name.empty()) << "she starved";
       EXPECT_EQ(my.hunger_deaths, total_max);
       EXPECT_EQ(my.deaths, total_max);
     }},
    {"the oldest islander falls ill with illnesses at their limit",
     [](EdgeValues& t) {
       my.culture_level = 1;
       // A culture level and a brickyard set up the conditions this illness roll checks.
       my.build_count[build_kind::brickyard] = 1;
       man[t.bob].age = years_max;
       my.illnesses = total_max;
     },
     [](EdgeValues& t) { roll_illness(t.bob, 1000, 0); },
     [](EdgeValues& t) {
       EXPECT_GE(man[t.bob].ill, 1);
       EXPECT_EQ(my.illnesses, total_max);
     }},
    {"deaths by age and by illness with their counts at the limit",
     [](EdgeValues& t) {
       // An age of 999 is past any lifespan, so both islanders die in check_deaths_by_age.
       man[t.bob].age = 999;
       man[t.ann].age = 999;
       man[t.ann].ill = 3;
       my.deaths = my.age_deaths = my.illness_deaths = total_max;
     },
     [](EdgeValues& t) {
       t.draws({0, 0, 0, 0});  // her illness's lifespan draw, then each one's death
       check_deaths_by_age();
     },
     [](EdgeValues&) {
       EXPECT_EQ(EdgeValues::islanders(), 0) << "both died";
       EXPECT_EQ(my.deaths, total_max);
       EXPECT_EQ(my.age_deaths, total_max);
       EXPECT_EQ(my.illness_deaths, total_max);
     }},
    {"a meal on the garbage island with the home's garbage at its limit",
     [](EdgeValues& t) {
       my.challenge = challenge_garbage_island;
       obj[t.home].garbage = amount_max;
       obj[t.home].food = 150;
       obj[t.home].energy = 60;
       man[t.bob].stomach = 60;
       man[t.bob].home = home_state::meal;
     },
     [](EdgeValues& t) {
       for (int n = 0; n < 20; ++n) step_home_life(t.bob);
     },
     [](EdgeValues& t) {
       EXPECT_GT(man[t.bob].stomach, 60) << "he ate";
       EXPECT_EQ(obj[t.home].garbage, amount_max);
     }},

    {"a blast and a quake kill bystanders with their death counts at the limit",
     [](EdgeValues& t) {
       // Each worker is at the shelter step with his charge two cells beside his station, and an
       // extra islander stands on the cell below each charge.
       const int drill = place_building(kind_named("Groundwater drill sta."), 70, 50);
       const int seismic = place_building(kind_named("Seismic station"), 80, 50);
       t.worker_slot = t.worker(drill, job_id::driller, field_site_step::shelter);
       t.other = t.worker(seismic, job_id::seismologist, field_site_step::shelter);
       // Each set off his charge two cells beside his station, where a bystander stands.
       for (const auto& [m, cx] : {std::pair{t.worker_slot, 74}, {t.other, 85}}) {
         man[m].work_x = cell_centre(cx);
         man[m].work_y = cell_centre(51);
         place_man(cx, 52);
       }
       my.deaths = my.bomb_deaths = my.quake_deaths = total_max;
     },
     [](EdgeValues& t) {
       step_field_site_job(t.worker_slot);
       step_field_site_job(t.other);
     },
     [](EdgeValues&) {
       // Bob, Ann, two workers and two bystanders make 6; one death in each blast and quake leaves
       // 4.
       EXPECT_EQ(EdgeValues::islanders(), 4) << "a bystander died in each";
       EXPECT_EQ(my.deaths, total_max);
       EXPECT_EQ(my.bomb_deaths, total_max);
       EXPECT_EQ(my.quake_deaths, total_max);
     }},
    {"a meteorite kills with the meteorite deaths at the limit",
     [](EdgeValues& t) {
       t.worker_slot = place_man(70, 50);
       my.deaths = my.meteor_deaths = total_max;
     },
     [](EdgeValues&) {
       // The impact is asked for on the islander's own cell and carried out when the request queue
       // drains.
       ask({request_kind::meteorite_impact, 70, 50, 0});
       drain_requests();
     },
     [](EdgeValues& t) {
       EXPECT_TRUE(man[t.worker_slot].name.empty()) << "struck";
       EXPECT_EQ(my.deaths, total_max);
       EXPECT_EQ(my.meteor_deaths, total_max);
     }},

    // ---- things -----------------------------------------------------------------
    {"livestock ages on past what a file keeps",
     [](EdgeValues& t) {
       t.place = place_building(kind_named("Chicken Farm"), 70, 50);
       // A hen tied to the farm with its decay counter at the limit; the camera is on the farm so
       // the thing loop runs it there.
       const int hen = place_thing(item_kind::chicken, 71, 51);
       thing[hen].target = t.place;
       thing[hen].decay = amount_max;
       thing[hen].tick = 1;
       t.worker_slot = hen;
       t.camera_on(70, 50);
     },
     [](EdgeValues& t) { t.thing_frames(40); },
     [](EdgeValues& t) {
       const int decay = thing[t.worker_slot].decay;
       EXPECT_GE(thing[t.worker_slot].tick, 1) << "the hen stays";
       EXPECT_LT(decay, amount_max) << "her clock stepped back";
       EXPECT_GT(decay, 420);
       // 20 is the least common multiple of the 4, 5 and 10 tick cadences, so decay counted back
       // from amount_max + 1 always lands on a multiple of it.
       EXPECT_EQ((amount_max + 1 - decay) % 20, 0) << "by whole cadences of 4, 5 and 10 ticks";
     }},
    {"a hurricane wrecks a house with its damage count at the limit",
     [](EdgeValues& t) {
       t.place = place_building(kind_named("SMALL HOUSE"), 70, 50);
       const int h = place_thing(item_kind::hurricane, 70, 50);
       // Its destination is its own position, so the hurricane stays on the house for all 31
       // frames.
       thing[h].dest_x = thing[h].x;
       thing[h].dest_y = thing[h].y;
       thing[h].tick = 1;
       my.hurricane_on = 1;
       my.weather = weather_kind::hurricane;
       my.hurricane_damage = total_max;
       t.camera_on(70, 50);
     },
     [](EdgeValues& t) { t.thing_frames(31); },
     [](EdgeValues& t) {
       EXPECT_EQ(obj[t.place].done, 0) << "wrecked";
       EXPECT_EQ(my.hurricane_damage, total_max);
     }},
    {"a UFO takes islanders with the missing and abducted counts at the limit",
     [](EdgeValues& t) {
       // The UFO sits on the circle's centre and is tied to it both ways, with an islander within
       // reach.
       game_speed = 3;  // the visit's ten game seconds pass in little more than one
       t.place = place_building(build_kind::mistery_circle, 80, 50);
       const int ufo = place_thing(item_kind::ufo, 80, 50);
       thing[ufo].x = thing[ufo].dest_x = obj[t.place].cx;
       thing[ufo].y = thing[ufo].dest_y = obj[t.place].cy;
       thing[ufo].target = t.place;
       obj[t.place].link = ufo;
       t.other = ufo;
       t.worker_slot = place_man(84, 52);
       my.missing_people = my.ufo_abductions = total_max;
       t.camera_on(80, 50);
     },
     [](EdgeValues& t) {
       // Frames run until the UFO is gone (tick below 1), up to 1800, and the speed is then put
       // back for the rows after this one.
       for (int k = 0; k < 1800 && thing[t.other].tick >= 1; ++k) t.thing_frames(1);
       game_speed = 0;
     },
     [](EdgeValues& t) {
       EXPECT_EQ(man[t.worker_slot].away, 2) << "taken";
       EXPECT_EQ(my.missing_people, total_max);
       EXPECT_EQ(my.ufo_abductions, total_max);
     }},

    // ---- buildings ----------------------------------------------------------------
    {"migrants let in at the bureau with both immigrant counts at their limit",
     [](EdgeValues& t) {
       t.place = place_building(kind_named("Immigration Bureau"), 70, 50);
       tobj& o = obj[t.place];
       o.energy = 50;
       // A suspended visit with the ship tied to the bureau and a crystal in store sets up what
       // the inspector's visit step uses to let migrants in.
       o.lv = visit_state::suspended;
       const int ship = place_thing(item_kind::ship, 70, 40);
       thing[ship].target = t.place;
       o.link = ship;
       o.item[1] = item_kind::crystal;
       o.item_num[1] = 1;
       o.extra = total_max;
       my.immigrants = total_max;
       t.worker_slot = t.worker(t.place, job_id::immigration_inspector, ship_job_step::visit);
     },
     [](EdgeValues& t) { step_ship_visit_job(t.worker_slot); },
     [](EdgeValues& t) {
       // Bob, Ann and the inspector make 3, so any more are migrants.
       EXPECT_GT(EdgeValues::islanders(), 3) << "migrants came in";
       EXPECT_EQ(obj[t.place].extra, total_max);
       EXPECT_EQ(my.immigrants, total_max);
     }},
    {"a port request and a dock's relief completed with their counts at the limit",
     [](EdgeValues& t) {
       my.port_requests = my.dock_reliefs = total_max;
       for (const char* kind : {"Port", "Dock"}) {
         // The first letter of the kind chooses the position, the vessel and the row slot, so the
         // Port ends up with worker_slot and the Dock with other.
         const int b = place_building(kind_named(kind), kind[0] == 'P' ? 70 : 80, 40);
         tobj& o = obj[b];
         o.energy = 50;
         o.lv = visit_state::request;
         const int vessel = place_thing(kind[0] == 'P' ? item_kind::ship : item_kind::raft, o.x, 30);
         thing[vessel].target = b;
         o.link = vessel;
         o.item[1] = item_kind::wood;
         o.item_num[1] = 10;
         o.item_num[3] = 10;
         (kind[0] == 'P' ? t.worker_slot : t.other) = t.worker(b, job_id::trader, ship_job_step::visit);
       }
     },
     [](EdgeValues& t) {
       step_ship_visit_job(t.worker_slot);
       step_ship_visit_job(t.other);
     },
     [](EdgeValues& t) {
       // Each worker's target is his building, whose visit must now read completed.
       for (int w : {t.worker_slot, t.other}) EXPECT_EQ(obj[man[w].target].lv, visit_state::completed);
       EXPECT_EQ(my.port_requests, total_max);
       EXPECT_EQ(my.dock_reliefs, total_max);
     }},
    {"an offering cleared and an Ark converted with their counts at the limit",
     [](EdgeValues& t) {
       my.offering_clears = my.ark_converted = total_max;
       const int pavilion = place_building(kind_named("pavilionl"), 70, 40);
       tobj& p = obj[pavilion];
       // The pavilion's offering at level 2 with tarts stocked, and the Ark factory with 200 food,
       // so each step has enough to finish.
       my.offering_level[p.build] = 2;
       p.link = 1;
       p.item[1] = item_kind::tart;
       p.item_num[1] = 20;
       p.item_num[3] = 20;
       t.worker_slot = place_man(71, 40);
       add_obj_worker(pavilion, t.worker_slot);
       man[t.worker_slot].near = 2;
       man[t.worker_slot].koudou = offering_step::work;
       t.place = place_building(kind_named("Ark convert factory"), 70, 50);
       obj[t.place].food = 200;
       obj[t.place].link = total_max;
       t.other = t.worker(t.place, job_id::ark_maker, offering_step::work);
     },
     [](EdgeValues& t) {
       step_offering_ark_job(t.worker_slot);
       step_offering_ark_job(t.other);
     },
     [](EdgeValues& t) {
       // Making an Ark uses up all of the factory's food.
       EXPECT_EQ(obj[t.place].food, 0) << "an Ark was made";
       EXPECT_EQ(obj[t.place].link, total_max);
       EXPECT_EQ(my.offering_clears, total_max);
       EXPECT_EQ(my.ark_converted, total_max);
     }},
    {"a cleared offering collected to the top level",
     [](EdgeValues& t) {
       t.place = place_building(kind_named("Shrine"), 70, 50);
       // One level below the top, with the offering cleared, so the entry's caption names the top
       // level it raises the shrine to.
       my.offering_level[obj[t.place].build] = offering_level_max - 1;
       obj[t.place].link = offering_state::cleared;
     },
     [](EdgeValues& t) {
       sel_obj = t.place;
       open_menu(menu_id::storage);
       EXPECT_TRUE(EdgeValues::run_entry("Cleared offering Lv" + std::to_string(offering_level_max) + "!"));
     },
     [](EdgeValues& t) {
       EXPECT_EQ(obj[t.place].link, offering_state::idle) << "collected";
       EXPECT_EQ(my.offering_level[obj[t.place].build], offering_level_max);
     }},
    {"a building finished with its kind's built count at the limit",
     [](EdgeValues& t) {
       t.place = place_building(kind_named("Park"), 70, 50, {.finished = false});
       my.build_count[obj[t.place].build] = total_max;
       // At stage 2, one build step of experience finishes the park and counts its kind.
       obj[t.place].stage = 2;
     },
     [](EdgeValues& t) { add_obj_build_exp(t.place, build_table[obj[t.place].build].build_step); },
     [](EdgeValues& t) {
       EXPECT_EQ(obj[t.place].stage, 3) << "finished";
       EXPECT_EQ(my.build_count[obj[t.place].build], total_max);
     }},

    // ---- the island -----------------------------------------------------------------
    {"an item received and a request answered with their counts at the limit",
     [](EdgeValues&) {
       my.item_held[item_kind::tart] = total_max;
       // A pending event at slot 7 with its message box answered, so count_pending_event_done
       // counts it against a state already at the limit.
       my.event_state[7] = total_max;
       event_pending = 7;
       msgbox_done = 1;
     },
     [](EdgeValues&) {
       receive_item(item_kind::tart);
       count_pending_event_done();
     },
     [](EdgeValues&) {
       EXPECT_EQ(my.item_held[item_kind::tart], total_max);
       EXPECT_EQ(my.event_state[7], total_max);
     }},
    {"the view follows a building whose centre lies at the edge of what a file keeps",
     [](EdgeValues& t) {
       t.place = place_building(kind_named("Park"), 70, 50);
       // The centre's y is at the first pixel a file keeps, with an open message window lifting
       // the view. After the ease, the view's y must come to rest at that edge.
       obj[t.place].cy = kept_px_y_first;
     },
     [](EdgeValues& t) {
       sel_obj = t.place;
       focus_obj_on = 1;
       msgbox_state = 1;  // a message window lifts the view above it
       my.zoom = my.zoom_target = 32;
       ease_camera_and_zoom();
       msgbox_state = 0;
       focus_obj_on = 0;
       sel_obj = -1;
     },
     [](EdgeValues&) { EXPECT_EQ(my.y, kept_px_y_first); }},
    {"a fire lit with the fire count at its limit",
     [](EdgeValues&) { my.fires = total_max; }, [](EdgeValues&) { EXPECT_TRUE(start_fire(60, 50)); },
     [](EdgeValues&) { EXPECT_EQ(my.fires, total_max); }},
    {"a treasure dug up with the treasures found at their limit",
     [](EdgeValues&) {
       my.culture_level = 1;
       my.treasures_found = total_max;
       // Treasure 3 is placed where Bob digs, so the dig finds it.
       treasure_table[3].x = 70;
       treasure_table[3].y = 50;
       treasure_table[3].placed = 1;
     },
     [](EdgeValues& t) { dig_treasure(t.bob, 70, 50); },
     [](EdgeValues&) {
       EXPECT_EQ(treasure_table[3].found, 1);
       EXPECT_EQ(my.treasures_found, total_max);
     }},
};

// Each row starts from a fresh island and is read back twice: after set, to show that the reader
// takes the edge value, and after play. A failed read skips the row's check but not the rows after
// it.
TEST_F(EdgeValues, WhatPlayMakesOfAnEdgeValueIsReadBack) {
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    fresh_island();
    r.set(*this);
    std::string why;
    // The island is written to text and then read, as a save and a load would.
    if (!read_island_text(island_file_text(), &why)) {
      ADD_FAILURE() << "the edge value is refused: " << why;
      continue;
    }
    r.play(*this);
    if (!read_island_text(island_file_text(), &why)) {
      ADD_FAILURE() << "what play made of it is refused: " << why;
      continue;
    }
    r.check(*this);
  }
}

// The New Year writes the backup right after the year turns: the year stops at
// its limit, and the backup reads back.
TEST_F(EdgeValues, TheYearAtItsLimitTurnsAndTheBackupReadsBack) {
  fresh_island();
  my.year = years_max;
  // The last hour of season 4's last day, with the clock's stamp at now; one second later the
  // clock turns the hour into a New Year.
  my.season = 4;
  my.day = 30;
  my.hour = 23;
  std::string why;
  ASSERT_TRUE(read_island_text(island_file_text(), &why)) << why;
  my.clock_time = now_days();
  pass_ms(1000);
  tick_world_clock();
  report_island_writes(true);
  EXPECT_EQ(my.season, 1) << "a New Year came";
  EXPECT_EQ(my.year, years_max);
  // The backup is loaded by the name given in my.last_island.
  EXPECT_TRUE(island_file_loads("Edge.dat", 1));
  EXPECT_TRUE(read_island_text(island_file_text(), &why)) << why;
}

// The whole round as a player meets it: an island with its counters, ages,
// bonuses and offering levels at the reader's limits, loaded, played 300 real
// frames at x8 (deaths by age and birthdays among them), a menu entry clicked
// and an offering collected, saved and read back.
class EdgeValuesPlayed : public IslandTest {};

TEST_F(EdgeValuesPlayed, ThreeHundredFramesAtSpeedEightAreReadBack) {
  my.game_state = 2;
  my.play_level = 5;
  my.year = 30;
  my.season = 1;
  my.day = 1;
  my.hour = 0;
  my.last_island = "Edge";
  // No hint window stops the clock.
  for (int k = 0; k <= my.hint_seen.last; ++k) my.hint_seen[k] = 1;
  const int home = place_building(kind_named("SMALL HOUSE"), 60, 50);
  // Aged at the limit and born today, so the birthday among the frames meets the limit.
  const int young = place_man(61, 50, {.age = years_max, .home = home});
  man[young].birth_season = my.season;
  man[young].birth_day = my.day;
  const int blessed = place_man(61, 51, {.age = 30, .sex = 1, .home = home});
  man[blessed].life_bonus = years_max;
  // All offering levels are at the top except the shrine's, which is one below with its offering
  // cleared, ready for the menu click at the end.
  for (int k = 0; k <= my.offering_level.last; ++k) my.offering_level[k] = offering_level_max;
  const int shrine = place_building(kind_named("Shrine"), 64, 50);
  my.offering_level[obj[shrine].build] = offering_level_max - 1;
  obj[shrine].link = offering_state::cleared;
  // A town with deaths: the old die within a few game days.
  int old = 0;
  // Forty islanders aged 200, in an 8 by 5 block from (56, 54).
  for (int n = 0; n < 40; ++n) {
    place_man(56 + n % 8, 54 + n / 8, {.age = 200});
    ++old;
  }
  my.deaths = my.age_deaths = total_max;
  for (int k = 0; k <= my.item_made.last; ++k) my.item_made[k] = total_max;
  for (int k = 0; k <= my.menu_click_count.last; ++k) my.menu_click_count[k] = total_max;
  std::string why;
  ASSERT_TRUE(read_island_text(island_file_text(), &why)) << why;

  show_island(60, 50);
  // Speed 3 is the x8 this test plays at.
  game_speed = 3;
  run_frames(300);
  int living = 0;
  for (int m = 1; m <= man.last; ++m) living += man[m].name.empty() ? 0 : 1;
  // There were forty old islanders, plus the two in the house, so fewer than 42 living means at
  // least one died.
  EXPECT_LT(living, old + 2) << "some died of age";
  EXPECT_EQ(man[young].age, years_max);
  EXPECT_EQ(man[blessed].life_span, years_max);

  sel_obj = shrine;
  open_menu(menu_id::storage);
  // The frames let the menu lay out its entries before the click and act on it afterwards.
  run_frames(2);
  ASSERT_TRUE(click_menu_entry("Cleared offering Lv" + std::to_string(offering_level_max) + "!"));
  run_frames(2);
  EXPECT_EQ(obj[shrine].link, offering_state::idle) << "collected";

  // The island after play, counters at the limit and the shrine at the top level, must still read
  // back.
  ASSERT_TRUE(read_island_text(island_file_text(), &why)) << why;
  EXPECT_EQ(my.deaths, total_max);
  EXPECT_EQ(my.age_deaths, total_max);
  EXPECT_EQ(my.offering_level[obj[shrine].build], offering_level_max);
}

}  // namespace
