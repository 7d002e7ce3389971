// An island file may hold ties and amounts play never makes (edited by hand,
// handed on, kept from an older version). The load mends them as play keeps
// them, logs one line saying what it mended, and leaves a sound island alone.
#include <string>
#include <utility>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/map/cells.h"
#include "game/map/island_file.h"
#include "game/map/island_list.h"
#include "game/sim/islanders/home.h"
#include "game/sim/town/stores.h"
#include "game/world/man_fields.h"
#include "game/world/obj_fields.h"
#include "platform/files.h"
#include "tests/support/harness.h"
#include "tests/support/invariants.h"

namespace {

// The prefix of every mend line. Each case checks the whole line as this prefix plus its own tail,
// and the sound-island tests check that no message contains it at all.
constexpr const char* mended = "Island mended on loading: ";

// Each case builds one small town and sends it through a real save and load, so a field spoiled in
// memory reaches the loader just as a hand-edited file would.
class Mends : public IslandTest {
 public:
  // A house with a couple, a wheat field with its farmer, a wheat store and a
  // thing the farmer carries.
  void town() {
    house = place_building(kind_named("SMALL HOUSE"), 60, 50);
    field = place_building(kind_named("Wheat Field"), 64, 50);
    store = place_building(kind_named("Wheat Storage"), 68, 50);
    bob = place_man(61, 52, {.age = 30, .home = house, .name = "Bob"});
    ann = place_man(62, 52, {.age = 30, .sex = 1, .home = house, .name = "Ann"});
    man[bob].spouse = ann;
    man[ann].spouse = bob;
    farmer = place_man(65, 53, {.age = 25, .job = job_id::farmer, .work = field, .name = "Cy"});
    // Each tie is set from both sides: the farmer names the field as his work and also holds a
    // member place in it, and he carries the wheat while the wheat names him. Most cases break
    // just one side of such a pair.
    take_member_place(field, farmer);
    wheat = place_thing(item_kind::wheat, 65, 53);
    man[farmer].carry = wheat;
    thing[wheat].carrier = farmer;
  }

  // Saved, cleared and loaded as LOAD does.
  void reload() {
    // Set as the LOAD path has them before saving. The island name makes the file Mend.dat that
    // the load then reads back, and the edge flag keeps the load from raising edge mountains that
    // would change the map under the checks.
    my.game_state = 2;
    my.last_island = "Mend";
    my.edge_mountains_done = 1;
    ASSERT_EQ(save_island(0).outcome, island_save::saved);
    // The log is emptied between save and load, so the line checked afterwards can only have come
    // from the loader.
    clear_world();
    msg_log.reset_all();
    ASSERT_TRUE(load_island("Mend.dat", 0));
  }

  // Zero is what the checks read as no tie, such as spouse 0 or target 0.
  int house = 0, field = 0, store = 0, bob = 0, ann = 0, farmer = 0, wheat = 0;
};

TEST_F(Mends, EachKindIsMendedAsPlayKeepsItAndNamedInOneLine) {
  // Each case spoils the town, then checks what the load made of it and the exact tail of the one
  // line logged.
  struct Case {
    const char* what;
    void (*spoil)(Mends&);
    void (*check)(Mends&);
    const char* logged;
  } cases[] = {
      {"a spouse married to someone else", [](Mends& t) { man[t.bob].spouse = t.farmer; },
       [](Mends& t) {
         // Bob now points at the unmarried farmer, and Ann points at Bob, who no longer points
         // back. Both ties are broken, which gives the count of 2.
         EXPECT_EQ(man[t.bob].spouse, 0);
         EXPECT_EQ(man[t.ann].spouse, 0);
       },
       "2 broken ties cleared"},
      {"a home that does not list its resident",
       [](Mends& t) {
         // Ann still names the house as her home, but the house lists her in no member place.
         for (int k = 0; k <= obj[t.house].member.last; ++k)
           if (obj[t.house].member[k] == t.ann) obj[t.house].member[k] = 0;
       },
       [](Mends& t) {
         // Ann loses her home rather than getting a place back, and Bob's home is untouched.
         EXPECT_EQ(man[t.ann].house, 0);
         EXPECT_EQ(man[t.bob].house, t.house);
       },
       "1 broken tie cleared"},
      {"a carried thing that names no carrier and a worker at a slot not in use",
       [](Mends& t) {
         thing[t.wheat].carrier = 0;
         man[t.bob].target = obj.last;
       },
       [](Mends& t) {
         // Less than 1 accepts any empty carry value.
         EXPECT_LT(man[t.farmer].carry, 1);
         EXPECT_EQ(man[t.bob].target, 0);
         // A tick of at least 1 marks a thing still in the world. The removal case below checks
         // the opposite.
         EXPECT_GE(thing[t.wheat].tick, 1) << "the thing stays where it is";
       },
       "2 broken ties cleared"},
      {"a dead farmer still at his field", [](Mends& t) { man[t.farmer].dead = 1; },
       [](Mends& t) {
         EXPECT_EQ(man[t.farmer].target, 0);
         EXPECT_EQ(man[t.farmer].name, "Cy") << "the body stays";
         for (int k = 0; k <= obj[t.field].member.last; ++k) EXPECT_NE(obj[t.field].member[k], t.farmer);
       },
       "1 dead islander left his home and work"},
      {"a building and a thing of no kind",
       [](Mends& t) {
         // The store gets kind 0, and the wheat gets the last item-table slot, which is not in
         // use.
         obj[t.store].build = 0;
         thing[t.wheat].item = item_table.last;
       },
       [](Mends& t) {
         // The store's name is gone and its cell no longer names it. Removing the wheat also
         // empties the farmer's carry.
         EXPECT_TRUE(obj[t.store].name.empty());
         EXPECT_EQ(map_d[68][50].flug, 0);
         EXPECT_LT(thing[t.wheat].tick, 1);
         EXPECT_LT(man[t.farmer].carry, 1);
       },
       "2 buildings or things of no kind removed"},
      {"a farmer in every place of his field",
       [](Mends& t) {
         // The field lists the farmer in every member place. The expected count of 9 cleared, with
         // one place kept, means the field has ten places.
         for (int k = 0; k <= obj[t.field].member.last; ++k) obj[t.field].member[k] = t.farmer;
       },
       [](Mends& t) {
         int places = 0;
         for (int k = 0; k <= obj[t.field].member.last; ++k) places += obj[t.field].member[k] == t.farmer ? 1 : 0;
         EXPECT_EQ(places, 1);
         EXPECT_EQ(man[t.farmer].target, t.field) << "he keeps his job";
       },
       "9 broken ties cleared"},
      {"a resident working at his own home", [](Mends& t) { man[t.bob].target = t.house; },
       [](Mends& t) {
         // He loses the job and becomes a free man, but keeps his home and exactly one place in
         // it.
         EXPECT_EQ(man[t.bob].target, 0);
         EXPECT_EQ(man[t.bob].job, job_id::free_man);
         EXPECT_EQ(man[t.bob].house, t.house) << "he keeps his home";
         int places = 0;
         for (int k = 0; k <= obj[t.house].member.last; ++k) places += obj[t.house].member[k] == t.bob ? 1 : 0;
         EXPECT_EQ(places, 1);
       },
       "1 broken tie cleared"},
      {"a store moved off its cells, and cells naming it far away",
       [](Mends& t) {
         // The store's x moves to 80 while its old cell at 68 still names it, and two far cells
         // name it too. The three cleared ties are those three cells, and the new footprint at 80
         // is claimed for the store.
         obj[t.store].x = 80;
         map_d[100][100].flug = t.store;
         map_d[101][100].flug = t.store;
       },
       [](Mends& t) {
         EXPECT_EQ(map_d[80][50].flug, t.store) << "its new footprint is its own";
         for (const auto& [x, y] : {std::pair{68, 50}, {100, 100}, {101, 100}}) EXPECT_EQ(map_d[x][y].flug, 0);
       },
       "3 broken ties cleared"},
      {"amounts past what their holders keep",
       [](Mends& t) {
         // Five out-of-range amounts: two stomachs brought to 0 and 100, food to the home's
         // capacity, energy to 0, and the store count to its limit.
         man[t.bob].stomach = -1000000;
         man[t.ann].stomach = 1000000;
         obj[t.house].food = 1000000;
         obj[t.house].energy = -5;
         obj[t.store].item[0] = item_kind::wheat;
         obj[t.store].item_num[0] = 1000000;
       },
       [](Mends& t) {
         EXPECT_EQ(man[t.bob].stomach, 0);
         EXPECT_EQ(man[t.ann].stomach, 100);
         EXPECT_EQ(obj[t.house].food, get_home_food_capacity(t.house));
         EXPECT_EQ(obj[t.house].energy, 0);
         EXPECT_EQ(obj[t.store].item_num[0], get_obj_store_limit(t.store));
       },
       "5 amounts brought within their limits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh world, so one case's spoiling cannot carry into the next.
    reset_world();
    town();
    c.spoil(*this);
    reload();
    c.check(*this);
    // On failure, the first logged text is shown, so a wrong count or wording can be seen.
    EXPECT_TRUE(log_has(std::string(mended) + c.logged)) << (log_texts().empty() ? "" : log_texts()[0]);
    for (const std::string& f : world_faults({.census = false})) ADD_FAILURE() << f;
  }
}

TEST_F(Mends, TheLineReadsInJapanese) {
  town();
  man[bob].stomach = 1000000;
  // Ann married to the farmer breaks both her tie and Bob's, and Bob's stomach is one amount. Both
  // kinds of mend appear in one line, in the same order as the English tail.
  man[ann].spouse = farmer;
  my.lang = 1;
  reload();
  EXPECT_TRUE(log_has("島の読み込み時に修復しました: 2件の壊れたつながりを解除、1件の量を上限内に修正"));
}

TEST_F(Mends, ASoundIslandLoadsAsItWasSaved) {
  town();
  // A treasure chest's find is bigger than any store of it.
  const int chest = place_building(build_kind::treasure_chest, 70, 54);
  obj[chest].item[0] = item_kind::wheat;
  obj[chest].item_num[0] = 21;
  reload();
  EXPECT_EQ(obj[chest].item_num[0], 21);
  EXPECT_EQ(man[bob].spouse, ann);
  EXPECT_EQ(man[farmer].carry, wheat);
  for (const std::string& line : messages()) EXPECT_EQ(line.find(mended), std::string::npos) << line;
}

TEST_F(Mends, TheRegressionTownIsNotMended) {
  // The regression town must load with no mend line and no world fault.
  ASSERT_TRUE(load_regression_town());
  for (const std::string& line : messages()) EXPECT_EQ(line.find(mended), std::string::npos) << line;
  for (const std::string& f : world_faults({.census = false})) ADD_FAILURE() << f;
}

}  // namespace
