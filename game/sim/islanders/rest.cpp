// Falling ill at home or by contagion, and the rests between activities.
#include "game/sim/islanders/rest.h"

#include <algorithm>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/core/requests.h"
#include "game/core/hint_topics.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/sim/islanders/home.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/percent.h"
#include "game/core/menu_ids.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {
// Value of my.challenge that adds 100 to the illness odds until the hint marking the challenge as
// cleared has been seen.
constexpr int challenge_sick_island = 9;

// True when house h has at least one building of the kind within that kind's radius; an h of 0
// means no house.
bool near_home(int kind, int h) { return h >= 1 && count_build_near_obj(kind, h, build_table[kind].radius) >= 1; }

// Extra odds in 1000. Each stomach limit he is under adds 1, each energy share below capacity adds
// 1, and env adds up to 22 in total. Example: stomach 10, energy at 20% of capacity and env 15
// give 3 + 2 + 7 = 12.
int living_condition_odds(const tman& p) {
  const int h = p.house;
  const int energy = obj[h].energy;
  const int cap = get_home_energy_capacity(h);
  const int env = obj[h].env;
  int w = 0;
  for (int limit : {40, 25, 12, 6})
    if (p.stomach < limit) ++w;
  for (int pct : {35, 25, 12, 6})
    if (energy < percent_of(cap, pct)) ++w;
  if (env < 50) w += 1;
  if (env < 40) w += 1;
  if (env < 30) w += 2;
  if (env < 20) w += 3;
  if (env < 10) w += 5;
  if (env < 5) w += 10;
  if (my.challenge == challenge_sick_island && my.hint_seen[hint_topic::challenge_cleared] == 0) w += 100;
  return w;
}
}  // namespace

void roll_illness(int i, int b, int source) {
  if (i < 1 || i > man.last) return;
  tman& p = man[i];
  // Bodies and islanders taken away catch nothing.
  if (p.name.empty() || p.dead >= 1 || p.away != 0) return;
  // No illness happens before culture level 1 and a first brickyard.
  if (my.culture_level == 0 || my.build_count[build_kind::brickyard] < 1) return;
  // illness_off has no effect during a challenge.
  if (my.illness_off == 1 && my.challenge == 0) return;

  // The odds are in 1000: b 50 with conditions of 12 gives 513. A hot spring near his home sets
  // them to 0; otherwise every two hospitals near home take off 1.
  int w = b * 10 + 1 + living_condition_odds(p);
  if (near_home(build_kind::hot_spring, p.house)) {
    w = 0;
  } else if (p.house >= 1) {
    w -= count_build_near_obj(build_kind::hospital, p.house, build_table[build_kind::hospital].radius) / 2;
  }
  if (random(1000) >= w) return;

  play_se("fukuyou2.wav");
  if (source >= 1) {
    // A caught illness is half the source's plus 1, capped at 4. Contagion needs illness 5, so
    // caught cases never spread further.
    p.ill = std::min(man[source].ill / 2 + 1, 4);
  } else {
    const int days = random(6);
    // Otherwise the illness is 6, plus random(6), plus one for every 20 years of age.
    p.ill = days + 6 + p.age / 20;
  }
  my.illnesses = add_capped(my.illnesses, 1, saved_limit::total);
  if (source >= 1) {
    add_message_ex(p.name + " was infected with a disease from " + man[source].name,
                   p.name_j + "は" + man[source].name_j + "から病気に感染しました", "silver", "ill.bmp", i, 0);
  } else {
    add_message_ex(p.name + " is illness.", p.name_j + "は病気になりました", "silver", "ill.bmp", i, 0);
  }
  ask_hint(hint_topic::illness, i);
}

// Scales ms in this order: events, then the bell tower, home environment, intelligence and
// illness. Each percentage applies to the running total. The start time and the clamped total are
// then stored.
void set_man_rest(int i, int ms) {
  if (i < 0 || i > man.last) return;
  tman& p = man[i];
  long long a = ms;
  if (my.event_state[6] == -1) a = percent_of(a, 90);
  if (my.event_state[11] == -1) a = percent_of(a, 110);
  if (my.event_state[12] == -1) a = percent_of(a, 110);
  if (my.event_state[7] >= 1 && count_build_near_cell(build_kind::bell_tower, pixel_to_cell(p.x), pixel_to_cell(p.y),
                                                      build_table[build_kind::bell_tower].radius) >= 1)
    a = percent_of(a, 80);

  if (my.culture_level >= 1 && p.house >= 1) {
    const int env = obj[p.house].env;
    // env 15 doubles the rest, and env 95 cuts it by 40%. An env from 60 to 79 leaves it as it is.
    if (env <= 0)
      a += percent_of(a, 120);
    else if (env <= 19)
      a += a;
    else if (env <= 29)
      a += percent_of(a, 80);
    else if (env <= 39)
      a += percent_of(a, 60);
    else if (env <= 49)
      a += percent_of(a, 40);
    else if (env <= 59)
      a += percent_of(a, 20);
    else if (env >= 90)
      a -= percent_of(a, 40);
    else if (env >= 80)
      a -= percent_of(a, 20);
  }

  // Cleverer islanders take shorter breaks.
  struct Band {
    int from, pct;
  };
  static constexpr Band bands[] = {{45, 5}, {40, 10}, {35, 20}, {30, 30}, {25, 40},
                                   {20, 50}, {15, 60}, {10, 70}, {6, 80},  {1, 90}};
  // The first band whose floor his intel reaches wins: intel 42 adds 10% and intel 5 adds 90%. An
  // intel of 0, or 100 and up, adds nothing.
  if (p.intel >= 1 && p.intel <= 99) {
    for (const Band& band : bands) {
      if (p.intel >= band.from) {
        a += percent_of(a, band.pct);
        break;
      }
    }
  }
  if (p.ill >= 1) a *= 2;

  p.wait_time = now_days();
  // A negative total becomes 0 and a huge one stops at 2e9, so the int cannot overflow.
  p.wait_ms = a < 0 ? 0 : static_cast<int>(std::min<long long>(a, 2000000000LL));
}
