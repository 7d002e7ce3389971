// Marriage, pregnancy, birth, birthdays, lifespan and death.
#include "game/sim/islanders/life.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/core/requests.h"
#include "game/core/hint_topics.h"
#include "game/map/cells.h"
#include "game/map/island_list.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "game/world/census.h"
#include "game/sim/islanders/home.h"
#include "game/sim/work/jobs.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/percent.h"
#include "game/sim/islanders/searches.h"
#include "game/sim/town/stores.h"
#include "game/core/menu_ids.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {
// The kinds are compared with tman.kind. add_man makes every islander of kind 4 female, which is
// why a shrine's maiden is always a woman.
constexpr int kind_long_lived = 3;
constexpr int kind_maiden = 4;
constexpr int challenge_sick_island = 9;
constexpr int challenge_rich_island = 11;
constexpr int challenge_no_death = 12;
// The reach passed to find_near_home_with_vacancy. A woman conceives only when some home with room
// lies within it of her own home.
constexpr int vacancy_reach = 130;

bool named(int i) { return !man[i].name.empty(); }
// The common filter for marriage, pregnancy, birth and birthday. The slot must be named and must
// be neither a body (dead) nor away.
bool alive_present(const tman& p) { return !p.name.empty() && p.dead == 0 && p.away == 0; }
int level_of(int kind) { return my.offering_level[kind]; }
int population() { return adults + children; }

// Finished buildings of each kind standing on the island now.
class KindsOnIsland {
 public:
  // Scans every object slot once, when constructed. A building counts only when it is named,
  // finished (done >= 1) and its build kind fits the 400-entry table. Buildings finished after
  // construction are not seen by this snapshot.
  KindsOnIsland() {
    for (int b = 1; b <= obj.last; ++b) {
      const tobj& o = obj[b];
      if (!o.name.empty() && o.done >= 1 && o.build >= 0 && o.build < static_cast<int>(present_.size()))
        present_[static_cast<size_t>(o.build)] = true;
    }
  }
  // Kinds outside 0..399 answer false instead of indexing past the array.
  bool operator()(int kind) const { return kind >= 0 && kind < 400 && present_[static_cast<size_t>(kind)]; }

 private:
  std::array<bool, 400> present_{};
};

// One chance in n.
bool chance(int n) { return random(n) == 0; }

// A chance of one in (10 - 2 x level) once a monument's offering level is 1 or more.
int offering_bonus(int kind) { return level_of(kind) >= 1 && chance(10 - 2 * level_of(kind)) ? 1 : 0; }

// How the island's age and size move the day's count of events.
int population_terms(int n) {
  // Example: in year 50 with 20 islanders, 20 < 25 adds one, so n grows by 1. In year 40 with 100
  // islanders, one draw may take one off, then 100 > 80 replaces n with 0 or 1. The result can
  // fall to zero or below, and then the callers' loops do nothing.
  const int p = population(), y = my.year;
  if (p < y / 2) n += 1;
  if (p < y / 3) n += 1;
  if (y >= 40 && y < p) {
    const int d = random(2);
    n -= d;
  }
  if (y >= 30 && p > 2 * y) n = random(2);
  if (y >= 20 && p > 3 * y) {
    const int d = random(2);
    n -= d;
  }
  return n;
}

// A crowded island slows marriages and pregnancies.
int crowding_terms(int n) {
  // The three draws stack, so above 200 islanders n can lose up to 3.
  const int p = population();
  if (p > 100 && chance(4)) n -= 1;
  if (p > 150 && chance(3)) n -= 1;
  if (p > 200 && chance(2)) n -= 1;
  return n;
}

// Homes within a grid distance (dx + dy) of 4 in object coordinates count as near. A missing home
// on either side never matches.
bool homes_near(int h1, int h2) {
  if (h1 < 1 || h2 < 1) return false;
  return std::abs(obj[h1].x - obj[h2].x) + std::abs(obj[h1].y - obj[h2].y) <= 4;
}

// A husband counts only when the link runs both ways and he is named and not dead. A one-way or
// dangling spouse index yields 0, and she cannot conceive.
int husband_of(int w) {
  const int h = man[w].spouse;
  if (h < 1 || h > man.last || !named(h) || man[h].dead >= 1 || man[h].spouse != w) return 0;
  return h;
}

// Shift of a woman's fertile age window by her home's environment.
int env_shift(int env) {
  if (env < 10) return 12;
  if (env < 20) return 10;
  if (env < 30) return 8;
  if (env < 40) return 6;
  if (env < 50) return 4;
  if (env < 60) return 2;
  if (env < 70) return 0;
  if (env < 80) return 2;
  if (env < 90) return 0;
  return -2;
}

// Years added to lifespan by the home's env. They are used only once culture_level is 1 or more.
int env_lifespan(int env) {
  if (env < 10) return -24;
  if (env < 20) return -20;
  if (env < 30) return -16;
  if (env < 40) return -12;
  if (env < 50) return -8;
  if (env < 60) return -4;
  if (env < 70) return 0;
  if (env < 80) return 2;
  if (env < 90) return 4;
  return 6;
}

// The share of the stomach a woman keeps at conception depends on the island's year. Years
// 400..499 leave it untouched.
int stomach_after_conceiving(int stomach) {
  const int y = my.year;
  if (y < 100) return percent_of(stomach, 90);
  if (y < 200) return percent_of(stomach, 80);
  if (y < 300) return percent_of(stomach, 70);
  if (y < 400) return percent_of(stomach, 60);
  if (y < 500) return stomach;
  return percent_of(stomach, 50);
}

// The challenge stays running until the challenge_cleared hint has been seen. While it runs,
// store_lifespan halves every lifespan.
bool sick_island_running() { return my.challenge == challenge_sick_island && my.hint_seen[hint_topic::challenge_cleared] == 0; }

// What a home adds to its residents' lifespans; the same for every resident.
int home_lifespan_terms(int h, const KindsOnIsland& on_island, bool maiden_lives_here) {
  // Each "near" test uses the kind's own radius from build_table. Example: a grave at offering
  // level 2 and a park nearby give 5 + 3 + 2 = 10 before events and env.
  int l = 5;
  auto near = [h](int kind) { return count_build_near_obj(kind, h, build_table[kind].radius) >= 1; };
  if (near(build_kind::grave)) l += level_of(build_kind::grave) + 1;
  if (near(build_kind::jizo)) l += level_of(build_kind::jizo) + 2;
  if (near(build_kind::park)) l += 2;
  if (near(build_kind::flower_bed)) l += 3;
  if (on_island(build_kind::maidens_shrine)) {
    if (near(build_kind::maidens_shrine)) l += 3;
    if (maiden_lives_here) l += 3;
  }
  if (my.event_state[7] == -1) l += 1;
  for (int e : {8, 9, 10})
    if (my.event_state[e] == -1) l -= 1;
  if (my.event_state[33] == -1) l += 5;
  if (my.event_state[35] == -1) l += 2;
  if (my.culture_level >= 1) l += env_lifespan(obj[h].env);
  return l;
}

// Counts any named maiden in the home, bodies included. This matches HomeTerms, so both lifespan
// paths agree.
bool maiden_in_home(int h) {
  for (int m = 1; m <= man.last; ++m)
    if (named(m) && man[m].house == h && man[m].kind == kind_maiden) return true;
  return false;
}

// The lifespan without its home part; draws for illness.
int personal_lifespan(const tman& p) {
  // The base is 55 years, or 70 for kind_long_lived, plus life_bonus. Illness takes 10 to 14 years
  // at each computation, so an ill islander's lifespan changes from call to call. Example:
  // long-lived, bonus 0, stone henge level 2, ill, draw 3: 70 + 2 - 13 = 59.
  int l = p.life_bonus + (p.kind == kind_long_lived ? 70 : 55);
  if (level_of(build_kind::stone_henge) >= 1) l += level_of(build_kind::stone_henge);
  if (p.ill >= 1) {
    const int r = random(5);
    l -= r + 10;
  }
  return l;
}

// Home terms worked out once per home for a whole pass over the islanders.
class HomeTerms {
 public:
  // Both tables are indexed by home number 1..obj.last. Callers must range-check h, as
  // calc_lifespan_with does. Terms are worked out lazily on first request and kept for the
  // object's lifetime.
  HomeTerms() : terms_(obj.last + 1, unknown), maiden_(obj.last + 1, false) {
    for (int m = 1; m <= man.last; ++m) {
      const int h = man[m].house;
      if (h >= 1 && h <= obj.last && named(m) && man[m].kind == kind_maiden) maiden_[static_cast<size_t>(h)] = true;
    }
  }
  int operator()(int h) {
    auto& t = terms_[static_cast<size_t>(h)];
    if (t == unknown) t = home_lifespan_terms(h, on_island_, maiden_[static_cast<size_t>(h)]);
    return t;
  }

 private:
  // Marks a home whose terms are not worked out yet.
  static constexpr int unknown = -100000;
  KindsOnIsland on_island_;
  std::vector<int> terms_;
  std::vector<bool> maiden_;
};

// Home terms are added only for islanders with a house. The sick-island halving comes after them
// and truncates; for example, 71 becomes 35.
void store_lifespan(tman& p, int l, int home_terms) {
  if (p.house >= 1) l += home_terms;
  if (sick_island_running()) l /= 2;
  // Bonuses and offering levels at their limits add up past the years a file
  // keeps; no real lifespan comes near.
  p.life_span = std::clamp(l, -saved_limit::years, saved_limit::years);
}

void calc_lifespan_with(int i, HomeTerms& homes) {
  tman& p = man[i];
  const int l = personal_lifespan(p);
  const int h = p.house;
  store_lifespan(p, l, h >= 1 && h <= obj.last ? homes(h) : 0);
}

// Half the time the baby takes a named father's kind instead of the mother's. Long-lived and
// maiden kinds never pass down; my.race replaces them. A laboratory makes 1 in 20 babies
// long-lived. A shrine with no living maiden overrides all of that and makes the baby a maiden.
int baby_kind(const tman& mother, const KindsOnIsland& on_island) {
  int k = mother.kind;
  const int father = mother.spouse;
  if (father >= 1 && father <= man.last && named(father) && chance(2)) k = man[father].kind;
  if (k == kind_long_lived || k == kind_maiden) k = my.race;
  if (on_island(build_kind::laboratory) && chance(20)) k = kind_long_lived;
  if (on_island(build_kind::maidens_shrine)) {
    bool maiden = false;
    for (int m = 1; m <= man.last && !maiden; ++m) maiden = named(m) && man[m].dead == 0 && man[m].kind == kind_maiden;
    if (!maiden) k = kind_maiden;
  }
  return k;
}

// A baby at the mother's cell; -1 when the islander table is full.
int make_baby(const tman& mother, int kind) {
  // add_man takes cells, so the mother's pixels are converted, and the baby is age 0. The two
  // differences of draws 0..9 add -9..+9 to the offset add_man already gave, favouring small
  // values.
  const int b = add_man(pixel_to_cell(mother.x), pixel_to_cell(mother.y), 0, kind);
  if (b < 0) return -1;
  tman& baby = man[b];
  baby.birth_day = my.day;
  baby.birth_season = my.season;
  const int ax = random(10);
  const int bx = random(10);
  baby.dest_x += ax - bx;
  const int ay = random(10);
  const int by = random(10);
  baby.dest_y += ay - by;
  return b;
}

// One birth of a due woman; false when no baby could be made.
bool give_birth(int w, const KindsOnIsland& on_island, int& last_baby) {
  // kill_man clears a widow's spouse link, so a widow's baby gets the "dead husband" text.
  tman& mother = man[w];
  const int kind = baby_kind(mother, on_island);
  const int baby = make_baby(mother, kind);
  if (baby < 0) return false;
  const int husband = mother.spouse;
  const bool father_named = husband >= 1 && husband <= man.last && named(husband);
  const std::string f_en = father_named ? man[husband].name : "dead husband";
  const std::string f_ja = father_named ? man[husband].name_j : "亡き夫";
  add_message_ex(mother.name + " had a child with " + f_en + ". The baby's name is " + man[baby].name,
                 mother.name_j + "は " + f_ja + "との子を出産。赤ん坊は " + man[baby].name_j + "と名付けられました",
                 "silver", "baby.bmp", baby, 0);
  // On the rich-island challenge a single birth adds no ark entry, and twins add one with 0.
  if (my.challenge != challenge_rich_island) add_ark("Baby birth!", 1);
  my.births = add_capped(my.births, 1, saved_limit::total);
  play_se("heal.wav");
  last_baby = baby;

  // At level 0 twins come one time in 33; at level 5, one in 23. A twin also raises the mother's
  // children, so twins count 2.
  if (on_island(build_kind::twins_jizo) && chance(33 - 2 * level_of(build_kind::twins_jizo))) {
    const int twin = make_baby(mother, kind);
    if (twin >= 0) {
      add_message_ex("What a twin! Another baby name is " + man[twin].name,
                     "なんと双子でした。もう一人の赤ん坊は " + man[twin].name_j + "と名付けられました", "silver",
                     "baby.bmp", twin, 0);
      add_ark("Twins birth!", my.challenge == challenge_rich_island ? 0 : 1);
      my.births = add_capped(my.births, 1, saved_limit::total);
      mother.children = add_capped(mother.children, 1, saved_limit::amount);
      last_baby = twin;
    }
  }
  mother.stomach /= 2;
  // The counter's meanings: 60 at conception, counting down to 48, which means due. Values 47..1
  // are recovery after a birth, and 0 means free to conceive again.
  mother.pregnant = 47;
  mother.children = add_capped(mother.children, 1, saved_limit::amount);
  return true;
}

// After a birth the counter may run down faster, by the island's size.
bool recovers_faster() {
  // For 100..149 islanders the chance is 1/2 + 1/2 x 1/3 = 2/3. For 150..199 it is 1/3. Above 199
  // recovery is never faster.
  const int p = population();
  if (p <= 99) return true;
  if (p <= 149) {
    if (chance(2)) return true;
    return chance(3);
  }
  if (p <= 199) return chance(3);
  return false;
}

void count_down_pregnancy(tman& w) {
  w.pregnant -= 1;
  // Extra steps apply only while recovering (1..47), never while carrying (49..60). Example:
  // stomach 95, 15 islanders, year 10 can take up to 6 steps a day.
  if (w.pregnant < 1 || w.pregnant > 47 || !recovers_faster()) return;
  auto after_birth = [&w] { return w.pregnant >= 1 && w.pregnant <= 47; };
  if (after_birth() && w.stomach > 89) w.pregnant -= 1;
  if (after_birth() && w.stomach > 69) w.pregnant -= 1;
  if (after_birth() && w.stomach > 49 && chance(2)) w.pregnant -= 1;
  if (after_birth() && population() < 20) w.pregnant -= 1;
  if (after_birth() && my.year < 20 && chance(2)) w.pregnant -= 1;
}
}  // namespace

void marry_men() {
  // Without a wedding hall, marriages happen only on odd days.
  if (my.year == 0) return;
  if (my.day % 2 == 0 && my.build_count[build_kind::wedding_hall] < 1) return;
  const KindsOnIsland on_island;
  // In dev speed mode, homeless men marry too, any pair matches, and pairing stops once wives
  // reach 7/10 of women; for example, 9 women allow 6 wives.
  const bool dev_time = dev_speed >= 1;

  int n = 1;
  if (on_island(build_kind::meeting_place) && chance(10 - 2 * level_of(build_kind::meeting_place))) n += 1;
  n += offering_bonus(build_kind::wedding_hall);
  n = crowding_terms(population_terms(n));

  int pairs = 0, last_man = 0, last_woman = 0, wives_now = wives;
  for (int j = 0; j <= man.last; ++j) {
    tman& m = man[j];
    if (!alive_present(m) || m.sex != 0 || m.age < 16 || m.spouse != 0) continue;
    if (!dev_time && m.house < 1) continue;
    for (int k = 1; k <= man.last && m.spouse == 0; ++k) {
      if (dev_time ? wives_now >= women * 7 / 10 : pairs >= n) break;
      tman& w = man[k];
      if (!alive_present(w) || w.sex != 1 || w.age < 16 || w.spouse != 0) continue;
      // A pair matches with a shared home, a shared target, or homes within homes_near's distance.
      const bool match = dev_time || (m.house == w.house) || (m.target >= 1 && m.target == w.target) ||
                         homes_near(m.house, w.house);
      if (!match) continue;
      // Setting m.spouse ends the inner loop, so a man gets at most one wife per call. Setting
      // w.spouse keeps later men from picking her.
      m.spouse = k;
      w.spouse = j;
      ++pairs;
      ++wives_now;
      last_man = j;
      last_woman = k;
      add_message_ex(m.name + " and " + w.name + (dev_time ? " got married." : " god married."),
                     m.name_j + " と " + w.name_j + " は結婚しました", "silver", "marry.bmp", j, 0);
    }
  }
  if (pairs >= 1) {
    // Only the last pair made is passed to the hint.
    ask_hint(hint_topic::married, last_man, last_woman);
  }
}

void make_pregnancies() {
  const KindsOnIsland on_island;
  const bool dev_time = dev_speed >= 1;

  int n = 1;
  // The statue sets n to 2 rather than adding to it.
  if (on_island(build_kind::island_god_statue) && chance(20 - level_of(build_kind::island_god_statue))) n = 2;
  if (on_island(build_kind::womens_hall) && chance(4)) n += 1;
  n += offering_bonus(build_kind::womens_hall);
  if (my.event_state[27] == -1 && chance(20)) n -= 1;
  n = crowding_terms(population_terms(n));

  ObjHeadCounts heads;
  count_obj_heads(heads);
  // Unused resident places in finished houses, minus mothers_due, cap conceptions. Example: two
  // houses for 5 holding 4 and 3, with one due mother, give 2.
  int free_places = -mothers_due;
  for (int h = 1; h <= obj.last; ++h) {
    const tobj& o = obj[h];
    if (o.name.empty() || o.done < 1 || build_table[o.build].is_house < 1) continue;
    free_places += build_table[o.build].residents - heads.residents[static_cast<size_t>(h)];
  }
  n = std::min(n, free_places);

  int conceived = 0, last = 0;
  // Recounted on every call over all wives aged 14..49 with a living mutual husband. That is why
  // reaching the limit uses continue instead of break.
  fertile_women = 0;
  for (int j = 0; j <= man.last; ++j) {
    tman& w = man[j];
    if (!alive_present(w) || w.sex != 1) continue;
    const int husband = husband_of(j);
    if (husband >= 1 && w.age >= 14 && w.age <= 49) ++fertile_women;
    if (!dev_time && conceived >= n) continue;
    if (w.pregnant != 0 || husband < 1) continue;
    if (dev_time) {
      if (w.age < 14 || w.age > 49 || !chance(3)) continue;
    } else {
      // She needs a stomach of at least 20 and fewer children than a tenth of it; stomach 60 with
      // 6 children blocks her.
      if (w.stomach < 20 || w.children * 10 >= w.stomach || w.house < 1) continue;
      if (!chance(3)) continue;
      int s = my.culture_level >= 1 ? env_shift(obj[w.house].env) : 0;
      const int inns = count_build_near_obj(build_kind::inn, w.house, build_table[build_kind::inn].radius);
      if (inns >= 1) s -= 2 * inns + level_of(build_kind::inn);
      if (get_obj_item_stock(w.house, item_kind::tart) >= 1) s -= 3;
      if (my.event_state[34] == -1) s += 3;
      // Example: env 45 gives s = 4. One inn nearby at level 1 takes 3, and a tart takes 3 more,
      // for s = -2, ages 14..47.
      if (w.age < std::max(s + 16, 12) || w.age > 45 - s) continue;
      if (find_near_home_with_vacancy(obj[w.house].cx, obj[w.house].cy, vacancy_reach) < 1) continue;
    }
    add_message_ex(w.name + " got pregnant with " + man[husband].name + (dev_time ? "'s child" : "-s child"),
                   w.name_j + " は、" + man[husband].name_j + "の子を身篭りました", "silver", "icon_ninsin.bmp", j, 0);
    w.pregnant = 60;
    w.stomach = stomach_after_conceiving(w.stomach);
    ++conceived;
    last = j;
  }
  if (conceived >= 1) {
    ask_hint(hint_topic::pregnant, last);
  }
}

void give_births() {
  for (int w = 1; w <= man.last; ++w) {
    tman& p = man[w];
    // Neither 0 nor the due value 48 is counted down, so a due mother waits until she is drawn
    // below.
    if (alive_present(p) && p.pregnant >= 1 && p.pregnant != 48) count_down_pregnancy(p);
  }

  const KindsOnIsland on_island;
  int n = 1;
  if (on_island(build_kind::monument_50th) && chance(20)) n = 2;
  n += offering_bonus(build_kind::monument_50th);
  if (on_island(build_kind::monument_100th) && chance(10)) n += 1;
  n += offering_bonus(build_kind::monument_100th);
  if (on_island(build_kind::monument_200th) && chance(5)) n += 1;
  n += offering_bonus(build_kind::monument_200th);
  // Births get the age and size terms but not crowding.
  n = population_terms(n);

  int last_baby = 0;
  for (int b = 0; b < n; ++b) {
    int mother = -1;
    // Up to 595 random draws over slots 0..999 look for a due mother. A due mother not drawn stays
    // due for another day. After year 20 she also needs a stomach above 14.
    for (int draws = 0; draws < 595 && mother < 0; ++draws) {
      const int s = random(1000);
      const tman& p = man[s];
      if (alive_present(p) && p.pregnant == 48 && (my.year < 20 || p.stomach > 14)) mother = s;
    }
    if (mother < 0) break;
    // A full islander table ends the day's births; the mother stays due.
    if (!give_birth(mother, on_island, last_baby)) break;
  }
  if (last_baby >= 1) {
    ask_hint(hint_topic::born, last_baby);
  }
}

void check_birthdays() {
  // Kept at least 1 so the draw and the range check work even when season_days is 0.
  const int days = std::max(season_days, 1);
  for (int i = 0; i <= man.last; ++i) {
    tman& p = man[i];
    if (!alive_present(p)) continue;
    // A birthday outside the calendar would never come round.
    if (p.birth_season < 1 || p.birth_season > 4) p.birth_season = random(4) + 1;
    if (p.birth_day < 1 || p.birth_day > days) p.birth_day = random(days) + 1;
    // Each birthday adds 3 years, capped at saved_limit::years.
    if (p.birth_season == my.season && p.birth_day == my.day) p.age = add_capped(p.age, 3, saved_limit::years);
  }
}

void calc_lifespan(int i) {
  if (i < 0 || i > man.last) return;
  tman& p = man[i];
  const int l = personal_lifespan(p);
  const int h = p.house;
  int terms = 0;
  // Builds a fresh KindsOnIsland on each call. For a whole pass, check_deaths_by_age shares one
  // HomeTerms instead.
  if (h >= 1 && h <= obj.last) terms = home_lifespan_terms(h, KindsOnIsland{}, maiden_in_home(h));
  store_lifespan(p, l, terms);
}

void check_deaths_by_age() {
  // A margin added to the lifespan by play level 1..8. At level 1 islanders outlive it by 8 years;
  // at level 8 they die 5 years early. Other levels get 0.
  static constexpr int level_margin[] = {0, 8, 6, 4, 2, 0, -1, -3, -5};
  const int margin = my.play_level >= 1 && my.play_level <= 8 ? level_margin[my.play_level] : 0;
  HomeTerms homes;
  for (int i = 0; i <= man.last; ++i) {
    if (!named(i)) continue;
    // Lifespan is refreshed for every named slot, bodies and away islanders included, before the
    // death filter.
    calc_lifespan_with(i, homes);
    tman& p = man[i];
    // Diggers never die of age. Others past their span die with a 1 in 30 chance on each check.
    if (p.dead != 0 || p.away != 0 || p.age < p.life_span + margin || p.job == job_id::digger) continue;
    if (!chance(30)) continue;
    // Deaths at a workplace with auto_employ set give no message.
    const bool quiet = obj[p.target].auto_employ != 0;
    const std::string age = std::to_string(p.age);
    const std::string job_en = job_table[p.job].name, job_ja = job_table[p.job].name_jp;
    if (p.ill >= 1) {
      my.illness_deaths = add_capped(my.illness_deaths, 1, saved_limit::total);
      if (!quiet)
        add_message_ex(p.name + " of " + job_en + " died by illness....(" + age + "years old)",
                       job_ja + " の " + p.name_j + " が病気で死にました..(" + age + "歳)", "red3", "icon_die_age.bmp",
                       0, p.target);
    } else {
      my.age_deaths = add_capped(my.age_deaths, 1, saved_limit::total);
      if (!quiet)
        add_message_ex(p.name + " of " + job_en + " died by aging....(" + age + "years old)",
                       job_ja + " の " + p.name_j + " が寿命を迎えました..(" + age + "歳)", "red3",
                       "icon_die_age.bmp", 0, p.target);
      // Only age deaths ask for the hint.
      ask_hint(hint_topic::died_of_age);
    }
    kill_man(i);
  }
}

void kill_man(int i) {
  // Slot 0 can never be killed.
  if (i < 1 || i > man.last) return;
  tman& p = man[i];
  // A body or an empty slot cannot die again.
  if (p.name.empty() || p.dead >= 1) return;

  drop_man_thing(i);
  if (p.house >= 1 && p.house <= obj.last) {
    tobj& home = obj[p.house];
    // Clears every member entry (0..9) of the home that names this islander.
    for (int k = 0; k <= 9; ++k)
      if (home.member[k] == i) home.member[k] = 0;
    redraw_obj_cells(p.house);
  }
  p.house = 0;
  const tobj& work = obj[p.target];
  // The sound plays only for a named workplace without auto_employ.
  if (!work.name.empty() && work.auto_employ == 0) play_se("gard.wav");
  release_man_job(i);
  const int partner = p.spouse;
  // The partner's link is cleared only when it points back at this islander.
  if (partner >= 1 && partner <= man.last && man[partner].spouse == i) man[partner].spouse = 0;
  // A body kept on the map is no one's spouse either.
  p.spouse = 0;
  my.deaths = add_capped(my.deaths, 1, saved_limit::total);

  // With body_mode 0 the slot is cleared and freed for add_man, and a selection of it is dropped.
  // Otherwise the body stays with dead = 1, stops where it stands and stamps hunger_time.
  if (my.body_mode == 0) {
    if (sel_man == i) sel_man = -1;
    man.clear(i);
  } else {
    p.dest_x = p.x;
    p.dest_y = p.y;
    add_man_log(i, "Death....", "死亡");
    p.dead = 1;
    p.hunger_time = now_days();
  }
  // On the no-death challenge, any death fails it, whether from illness or age.
  if (my.challenge == challenge_no_death) ask({request_kind::fail_challenge});
}
