// Islanders, things and buildings: slots, names, history, pictures and Ark.
#include <set>

#include "game/catalogues/kinds.h"
#include "tests/records/fixture.h"

namespace {

using Records = WorldTest;

// ---------------------------------------------------------------------------
// Islanders

TEST_F(Records, IslandersTakeTheHighestFreeSlotAndNeverSlotZero) {
  // With 999 and 998 named, the highest free slot is 997.
  man[999].name = "Old";
  man[998].name = "Older";
  EXPECT_EQ(add_man(10, 20, 30, 0), 997);
  const tman& p = man[997];
  // Cell coordinates become pixels at the cell centre: 10*16+8 = 168.
  EXPECT_EQ(p.x, 10 * 16 + 8);
  EXPECT_EQ(p.y, 20 * 16 + 8);
  EXPECT_LE(std::abs(p.dest_x - p.x), 9);
  EXPECT_EQ(p.age, 30);
  EXPECT_EQ(p.tick, 1);
  EXPECT_EQ(p.reserve, 100);
  EXPECT_EQ(p.stomach, 100);
  EXPECT_GE(p.birth_season, 1);
  EXPECT_LE(p.birth_season, 4);
  EXPECT_FALSE(p.name.empty());

  // Naming slots 1 to 996 leaves only slot 0 empty. add_man must refuse it, return -1 and log the
  // full table.
  for (int i = 1; i <= 996; ++i) man[i].name = "x";
  EXPECT_EQ(add_man(1, 1, 20, 0), -1);
  EXPECT_TRUE(log_has("People full"));
  EXPECT_TRUE(man[0].name.empty());
}

// Odd slots give sex 1 and even slots 0 for kinds 0 and 1. Kind 4 gives 1 even on the even slot
// 996.
TEST_F(Records, SexFollowsTheSlotUnlessTheLineageIsFemale) {
  struct Case {
    int free_slot, kind, sex;
  } cases[] = {{997, 0, 1}, {996, 0, 0}, {996, 4, 1}, {995, 3, 1}, {2, 1, 0}};
  for (const Case& c : cases) {
    // Each case starts from an empty world so the slots taken in the previous case do not shift
    // the free slot.
    clear_world();
    // Filling everything above the wanted slot makes it the highest free one.
    for (int i = c.free_slot + 1; i <= 999; ++i) man[i].name = "taken";
    const int m = add_man(5, 5, 20, c.kind);
    ASSERT_EQ(m, c.free_slot);
    EXPECT_EQ(man[m].sex, c.sex) << "slot " << c.free_slot << " kind " << c.kind;
    EXPECT_EQ(man[m].kind, c.kind);
  }
}

TEST_F(Records, NamesAreNotHandedOutTwiceWhileFreeOnesRemain) {
  for (int i = 1; i <= 500; ++i) man[i].name = "M" + std::to_string(i);
  std::set<std::string> seen;
  for (int i = 1; i <= 500; ++i) seen.insert(man[i].name);
  // Each picked name is stored in the next slot, so later picks see it as worn. 300 picks must all
  // differ from each other and from the 500 names already in use.
  for (int k = 0; k < 300; ++k) {
    const t2string n = pick_man_name(0);
    // The second form is "男" followed by the first form without its first character.
    ASSERT_EQ(n.s2, "男" + n.s1.substr(1));
    EXPECT_TRUE(seen.insert(n.s1).second) << n.s1 << " given twice";
    man[501 + k].name = n.s1;
  }
  const t2string f = pick_man_name(1);
  EXPECT_EQ(f.s1.front(), 'F');
}

TEST_F(Records, WhenEveryNameIsWornADuplicateIsGiven) {
  // Only entry 17 holds a name, and man[5] already wears it. The pick must still return it, split
  // at the comma into its two forms.
  name_list.fill("");
  name_list[17] = "Solo,ソロ";
  man[5].name = "Solo";
  const t2string n = pick_man_name(0);
  EXPECT_EQ(n.s1, "Solo");
  EXPECT_EQ(n.s2, "ソロ");
}

TEST_F(Records, HistoryKeepsTenLinesNewestFirst) {
  const int m = add_man(3, 3, 20, 0);
  for (int k = 1; k <= 11; ++k) add_man_log(m, "line " + std::to_string(k), "行 " + std::to_string(k));
  EXPECT_EQ(man[m].log[1], "line 11");
  EXPECT_EQ(man[m].log[10], "line 2");
  EXPECT_TRUE(man[m].log[0].empty());
  EXPECT_TRUE(man[m].log[11].empty());
  // With my.lang 1, the second text is the one recorded.
  my.lang = 1;
  add_man_log(m, "english", "日本語");
  EXPECT_EQ(man[m].log[1], "日本語");
  EXPECT_EQ(man[m].log[10], "line 3");
}

TEST_F(Records, CharacterTextIsAFilledLine) {
  // With every profile line empty, profile stays 0.
  profile_e_list.fill("");
  const int none = add_man(3, 3, 20, 0);
  EXPECT_EQ(man[none].profile, 0);
  profile_e_list[321] = "likes fish";
  // Even indexes and 321 are filled, so a chosen profile must land on one of them.
  for (int k = 0; k < 1000; k += 2) profile_e_list[static_cast<size_t>(k)] = "t";
  const int m = add_man(4, 4, 20, 0);
  EXPECT_FALSE(profile_e_list[static_cast<size_t>(man[m].profile)].empty());
}

// ---------------------------------------------------------------------------
// Buildings

TEST_F(Records, BuildingsTakeTheLowestFreeSlotAndTheirKindsName) {
  const int well = kind_named("Well");
  ASSERT_GT(well, 0);
  // Slots 1 to 11 taken means the lowest free slot is 12. The name is the kind's name plus the
  // slot number, in both languages.
  for (int i = 1; i <= 11; ++i) obj[i].name = "x";
  EXPECT_EQ(add_obj(well, 10, 12, 10, 12), 12);
  EXPECT_EQ(obj[12].name, "Well 12");
  EXPECT_EQ(obj[12].name_j, "井戸12");
  EXPECT_EQ(obj[12].cx, 10 * 16 + 8);
  EXPECT_EQ(obj[12].created, 1);
  // The first five item slots copy the kind's sozai materials.
  for (int k = 0; k <= 4; ++k) EXPECT_EQ(obj[12].item[k], build_table[well].sozai[static_cast<size_t>(k)]);

  int monument = -1;
  // A monument kind takes its base name as the building name, with no slot number.
  for (int k = 1; k <= 399 && monument < 0; ++k) {
    if (build_table[k].category == build_category::monument && !build_table[k].base_name.empty()) monument = k;
  }
  ASSERT_GT(monument, 0);
  const int m = add_obj(monument, 20, 20, 21, 21);
  EXPECT_EQ(obj[m].name, build_table[monument].base_name);

  // With every slot up to 1999 named, add_obj must return -1 and log. Clearing slot 7 makes it the
  // one reused.
  for (int i = 1; i <= 1999; ++i) obj[i].name = "x";
  msg_log.reset_all();
  EXPECT_EQ(add_obj(well, 1, 1, 1, 1), -1);
  EXPECT_TRUE(log_has("obj building is full!"));
  obj.clear(7);
  EXPECT_EQ(add_obj(well, 1, 1, 1, 1), 7);
}

TEST_F(Records, RemovingABuildingRestoresItsCells) {
  struct Case {
    int kind;
    int ground;
  } cases[] = {{26, 0}, {29, 0}, {27, 1}, {kind_named("Well"), 1}};
  for (const Case& c : cases) {
    clear_world();
    const int b = add_obj(c.kind, 30, 40, 31, 41);
    for (int x = 30; x <= 31; ++x) {
      for (int y = 40; y <= 41; ++y) {
        map_d[x][y].flug = b;
        map_d[x][y].chip = ground_chip::field;
        map_d[x][y].chip2 = upper_chip::tree;
        map_d[x][y].treasure = 3;
      }
    }
    // The ruin value must survive the removal while the other cell fields are reset.
    map_d[31][41].ruin = 5;
    remove_obj(b);
    EXPECT_TRUE(obj[b].name.empty());
    for (int x = 30; x <= 31; ++x) {
      for (int y = 40; y <= 41; ++y) {
        EXPECT_EQ(map_d[x][y].chip, c.ground) << "kind " << c.kind;
        EXPECT_EQ(map_d[x][y].chip2, 0);
        EXPECT_EQ(map_d[x][y].flug, 0);
        EXPECT_EQ(map_d[x][y].treasure, 0);
      }
    }
    EXPECT_EQ(map_d[31][41].ruin, 5);
  }
}

// The links are inconsistent on purpose. a points at the house but is listed in no member slot, w
// only targets it, and man[1] is a cleared slot with a stale link. remove_obj must still return
// and clear the links of the live islanders.
TEST_F(Records, RemovingAHouseWithDanglingLinksEnds) {
  const int house = add_obj(30, 50, 50, 50, 50);
  const int a = add_man(50, 51, 20, 0);
  const int w = add_man(50, 52, 20, 0);
  man[a].house = house;  // no member slot holds him
  man[w].target = house;
  man[1].house = house;  // a cleared slot is nobody
  remove_obj(house);
  EXPECT_TRUE(obj[house].name.empty());
  EXPECT_EQ(man[a].house, 0);
  EXPECT_EQ(man[w].target, 0);
  EXPECT_EQ(count_obj_workers(house), 0);
}

TEST_F(Records, BuildingQueries) {
  const int b = add_obj(kind_named("BRICK HOUSE"), 10, 10, 11, 10);
  // The building covers cells 10..11 on row 10. is_cell_in_obj gives 1 inside and -1 outside.
  EXPECT_EQ(is_cell_in_obj(b, 11, 10, 20, 20), 1);
  EXPECT_EQ(is_cell_in_obj(b, 12, 10, 20, 20), -1);
  // The rectangle 0,0 to 10,10 touches the building's cell 10,10; 0,0 to 9,9 does not.
  EXPECT_EQ(find_obj_at_rect(0, 0, 10, 10), b);
  EXPECT_EQ(find_obj_at_rect(0, 0, 9, 9), -1);
  EXPECT_EQ(get_obj_build_param(b), 5);
  const int m = add_man(1, 1, 20, 0);
  man[m].target = b;
  // Workers are counted from islanders whose target is the building; slot 0 counts none.
  EXPECT_EQ(count_obj_workers(b), 1);
  EXPECT_EQ(count_obj_workers(0), 0);
  // An auto_employ of 2 gives a tag in the current language; islander 0 gives an empty tag.
  obj[b].auto_employ = 2;
  EXPECT_EQ(get_auto_employed_tag(m), ":Auto Employed");
  my.lang = 1;
  EXPECT_EQ(get_auto_employed_tag(m), "(オート雇用)");
  EXPECT_EQ(get_auto_employed_tag(0), "");
}

// A test kind whose looks are named after their index.
void make_test_kind(int kind, int category) {
  // The whole entry is reset so that no field from an earlier case leaks in. Looks p1 to p10 let a
  // test read off the chosen look index from the picture name.
  tbuild& b = build_table[kind];
  b = tbuild{};
  b.base_name = b.name = "Test";
  b.category = category;
  for (int k = 1; k <= 10; ++k) b.pic[static_cast<size_t>(k)] = "p" + std::to_string(k);
}

TEST_F(Records, PictureOfGroundWorkFollowsTheCellsGrowth) {
  struct Case {
    const char* what;
    int done, sozai, sozai_num, build_step, crop, capacity, stage, grow;
    const char* pic;
  } cases[] = {
      // Unfinished without material: growth in thirds of the build step.
      {"no material, none", 0, 0, 0, 9, 0, 0, 0, 0, "p1"},
      {"no material, 1/3", 0, 0, 0, 9, 0, 0, 0, 3, "p2"},
      {"no material, past", 0, 0, 0, 9, 0, 0, 0, 30, "p4"},
      // Unfinished with material.
      {"material, nothing", 0, 5, 4, 10, 0, 0, 0, 0, "p1"},
      {"material, delivering", 0, 5, 4, 10, 0, 0, 0, 4, "p2"},
      {"material, building", 0, 5, 4, 10, 0, 0, 0, 5, "p3"},
      {"material, built", 0, 5, 4, 10, 0, 0, 0, 10, "p4"},
      {"material, stage 3", 0, 5, 4, 10, 0, 0, 3, 0, "p4"},
      // Finished store without crop: thirds of the capacity.
      {"store empty", 1, 0, 0, 9, 0, 9, 0, 0, "p4"},
      {"store 1/3", 1, 0, 0, 9, 0, 9, 0, 3, "p5"},
      {"store 2/3", 1, 0, 0, 9, 0, 9, 0, 6, "p6"},
      {"store full", 1, 0, 0, 9, 0, 9, 0, 9, "p7"},
      // Finished field; its work time is 2 for now: below 5 the steps are 1, 2, w.
      {"field bare", 1, 0, 0, 9, 6, 9, 0, 0, "p4"},
      {"field sprouting", 1, 0, 0, 9, 6, 9, 0, 1, "p5"},
      {"field ripe", 1, 0, 0, 9, 6, 9, 0, 2, "p7"},
  };
  // Kind 390 and building slot 5 are rebuilt for every case. The building's only cell is 2,2, so
  // that cell's grow value drives the picture.
  for (const Case& c : cases) {
    make_test_kind(390, 2);
    tbuild& b = build_table[390];
    b.sozai[0] = c.sozai;
    b.sozai_num[0] = c.sozai_num;
    b.build_step = c.build_step;
    b.crop = c.crop;
    b.capacity = c.capacity;
    obj[5] = tobj{};
    obj[5].name = "t";
    obj[5].build = 390;
    obj[5].done = c.done;
    obj[5].stage = c.stage;
    obj[5].x = obj[5].y = 2;
    obj[5].xw = obj[5].yw = 1;
    map_d[2][2].grow = c.grow;
    EXPECT_EQ(get_obj_image_name(5, 2, 2), c.pic) << c.what;
  }
}

TEST_F(Records, PictureOfTheGarbageStorageArea) {
  struct Case {
    int grow;
    const char* pic;
  } cases[] = {{0, "p4"}, {1, "p5"}, {2, "p5"}, {3, "p6"}, {7, "p6"}, {8, "p7"}, {9, "p7"}, {10, "p8"}, {12, "p8"}};
  for (const Case& c : cases) {
    make_test_kind(28, 2);
    // The capacity is set after make_test_kind so the reset does not wipe it. Grow 1-2 gives p5,
    // 3-7 p6, 8-9 p7 and 10 or more p8.
    build_table[build_kind::garbage_storage_area].capacity = 10;
    obj[5] = tobj{};
    obj[5].name = "g";
    obj[5].build = build_kind::garbage_storage_area;
    obj[5].done = 1;
    map_d[2][2].grow = c.grow;
    EXPECT_EQ(get_obj_image_name(5, 2, 2), c.pic) << "grow " << c.grow;
  }
}

TEST_F(Records, PictureOfAPortFollowsTheShipVisit) {
  struct Case {
    int item0, n0, n1, n2, n3, n4, n5;
    const char* pic;
  } cases[] = {
      {0, 0, 0, 0, 4, 0, 0, "p4"},  // ship asked 4, none loaded yet (0 >= 4/2 fails)
      {0, 0, 1, 0, 4, 0, 0, "p5"},  {0, 0, 2, 0, 4, 0, 0, "p6"}, {0, 0, 4, 0, 4, 0, 0, "p7"},
      {0, 0, 0, 0, 0, 0, 0, "p4"},  // no visit
      {5, 0, 0, 0, 0, 4, 2, "p4"},  // an offer, nothing brought
      {5, 1, 0, 0, 0, 4, 2, "p8"},  {5, 2, 0, 1, 0, 4, 2, "p9"}, {5, 4, 0, 2, 0, 4, 2, "p10"},
  };
  // Both port kinds must pick the same looks. Without an offer, the look follows how much of the
  // asked n3 has been loaded in n1: 1 of 4 gives p5, 2 gives p6 and 4 gives p7. With an offer in
  // item0, the brought n0 of 1, 2 or 4 gives p8, p9 or p10.
  for (int kind : {255, 338}) {
    for (const Case& c : cases) {
      make_test_kind(kind, 3);
      tobj& o = obj[6];
      o = tobj{};
      o.name = "port";
      o.build = kind;
      o.done = 1;
      o.item[0] = c.item0;
      o.item_num[0] = c.n0;
      o.item_num[1] = c.n1;
      o.item_num[2] = c.n2;
      o.item_num[3] = c.n3;
      o.item_num[4] = c.n4;
      o.item_num[5] = c.n5;
      EXPECT_EQ(get_obj_image_name(6, 0, 0), c.pic) << kind << " n1=" << c.n1 << " n0=" << c.n0;
    }
  }
}

TEST_F(Records, DarkSuffixesStack) {
  struct Case {
    int kind, category, work_job, is_house, done, workers;
    const char* pic;
  } cases[] = {
      {344, 5, 1, 0, 1, 0, "p4,dark_red,dark_red"},  // away from the sea and unstaffed
      {344, 5, 1, 0, 1, 1, "p4,dark_red"},
      {391, 5, 1, 0, 1, 0, "p4,dark_red"},
      {391, 5, 1, 0, 1, 1, "p4"},
      {391, 5, 1, 0, 0, 0, "p4"},  // unfinished: no suffix
      {392, 1, 0, 1, 1, 0, "p4,dark_balck"},
      {140, 3, 0, 0, 1, 0, "p5"},  // balloon site with no transport
  };
  for (const Case& c : cases) {
    // Clearing the world stops man[3] from an earlier staffed case counting as a worker here.
    clear_world();
    make_test_kind(c.kind, c.category);
    build_table[c.kind].work_job = c.work_job;
    build_table[c.kind].is_house = c.is_house;
    // A shop keeping wood that holds none shows its plain finished look.
    build_table[c.kind].store_item[0] = item_kind::wood;
    build_table[c.kind].capacity = 30;
    obj[8].name = "b";
    obj[8].build = c.kind;
    obj[8].done = c.done;
    // A worker is an islander whose target is building slot 8.
    if (c.workers) {
      man[3].name = "w";
      man[3].target = 8;
    }
    const std::string got = get_obj_image_name(8, 0, 0);
    // Unfinished buildings show their construction look, whose figures are not built yet.
    if (c.done) {
      EXPECT_EQ(got, c.pic) << c.kind;
    } else {
      EXPECT_EQ(got.find(",dark"), std::string::npos);
    }
  }
}

TEST_F(Records, ArkStaysWithinItsCap) {
  struct Case {
    int start, add, clears, result;
  } cases[] = {{3, -5, 0, 0}, {10, 3000, 0, 999}, {10, 3000, 1, 1999}, {500, 20, 0, 520}, {999, 1, 0, 999}};
  for (const Case& c : cases) {
    my.ark = c.start;
    my.challenge_clears[11] = c.clears;
    add_ark("Sold", c.add);
    EXPECT_EQ(my.ark, c.result) << c.start << " + " << c.add;
  }
  auto& sound = host.recorded_sound();
  // Recorded calls and se_last are cleared first, so only what add_ark plays is checked, even with
  // an empty name.
  sound.clear_calls();
  se_last.clear();
  add_ark("", 5);
  const auto names = sound.played_names();
  EXPECT_NE(std::find(names.begin(), names.end(), "kira3.wav"), names.end());
}

// ---------------------------------------------------------------------------
// Things

void fill_things(int decay) {
  // Every slot from 1 to 999 is occupied, with a nonzero tick and the given decay, so the table is
  // full.
  for (int i = 1; i <= 999; ++i) {
    thing[i] = tman{};
    thing[i].name = "Wood";
    thing[i].tick = 5;
    thing[i].item = item_kind::wood;
    thing[i].decay = decay;
  }
}

TEST_F(Records, ThingsTakeTheLowestFreeSlotAndHurricanesTheHighest) {
  // Slot 1 is taken, so the wood goes to slot 2. Hurricanes fill from the top, 999 then 998.
  thing[1].tick = 3;
  thing[1].name = "x";
  const int t = add_thing(item_kind::wood, 400, 300);
  EXPECT_EQ(t, 2);
  EXPECT_EQ(thing[t].tick, 1);
  EXPECT_EQ(thing[t].item, item_kind::wood);
  EXPECT_EQ(thing[t].name, item_table[item_kind::wood].name);
  EXPECT_EQ(thing[t].sprite, item_table[item_kind::wood].pic);
  // The resting place is within five pixels of the drop point, while x starts exactly there.
  EXPECT_LE(std::abs(thing[t].dest_x - 400), 5);
  EXPECT_EQ(thing[t].x, 400);
  EXPECT_EQ(add_thing(item_kind::hurricane, 100, 100), 999);
  EXPECT_EQ(add_thing(item_kind::hurricane, 100, 100), 998);
}

TEST_F(Records, AFullThingTableRecyclesOldLooseThingsFirst) {
  fill_things(10);
  thing[40].decay = 300;
  thing[30].decay = 200;
  thing[20].decay = 400;
  thing[20].carrier = 5;  // carried: kept
  thing[10].decay = 500;
  thing[10].animal = animal_class::livestock;  // kept
  thing[15].decay = 500;
  thing[15].item = item_kind::ufo;  // the UFO: kept
  // Slot 40 is reused even though slots 20, 10 and 15 have higher decay, because carried things,
  // livestock and the UFO are never recycled.
  EXPECT_EQ(add_thing(item_kind::wood, 50, 50), 40);
  EXPECT_EQ(thing[30].tick, 5);  // 200 is spared while 300 frees a slot
  EXPECT_EQ(thing[20].tick, 5);
  EXPECT_EQ(thing[10].tick, 5);
  EXPECT_EQ(thing[15].tick, 5);

  EXPECT_EQ(add_thing(item_kind::wood, 50, 50), 30);  // nothing at 300: then 150 counts

  // No loose thing reaches either threshold, so the add must fail, log in red and leave every slot
  // as it was.
  fill_things(149);
  msg_log.reset_all();
  EXPECT_EQ(add_thing(item_kind::wood, 50, 50), -1);
  EXPECT_TRUE(log_has("Item socket full"));
  EXPECT_EQ(msg_log[0].color, message_color_code("red"));
}

TEST_F(Records, AThingWithNowhereToLieIsGone) {
  chip2_attr[29].tuuka = 1;  // rocks block
  // Every cell within 20 cells of the drop point is rock, so there is nowhere to place the thing.
  // The add fails and slot 2 stays empty.
  for (int x = 0; x <= 40; ++x) {
    for (int y = 0; y <= 40; ++y) map_d[x][y].chip2 = upper_chip::rock;
  }
  thing[1].name = "x";
  thing[1].tick = 2;
  EXPECT_EQ(add_thing(item_kind::wood, 20 * 16, 20 * 16), -1);
  EXPECT_EQ(thing[2].tick, 0);
  EXPECT_TRUE(thing[2].name.empty());

  // With open ground a few cells away the widening search reaches it.
  for (int x = 18; x <= 22; ++x) map_d[x][17].chip2 = 0;
  // Only row 17 at columns 18 to 22 is opened, three rows above the drop cell 20,20. The search
  // must land the thing on that row.
  const int t = add_thing(item_kind::wood, 20 * 16 + 8, 20 * 16 + 8);
  ASSERT_EQ(t, 2);
  EXPECT_EQ(thing[t].dest_y / 16, 17);
}

TEST_F(Records, DroppingOnlyWhatTheIslanderReallyCarries) {
  const int m = add_man(20, 20, 25, 0);
  const int t = add_thing(item_kind::wood, 0, 0);
  man[m].carry = t;
  // The back-link names another islander. The drop must change neither side.
  thing[t].carrier = m + 1;  // a broken link
  drop_man_thing(m);
  EXPECT_EQ(man[m].carry, t);
  EXPECT_EQ(thing[t].carrier, m + 1);

  thing[t].carrier = m;
  // Once the links match, both are cleared to -1 and the thing rests within five pixels of the
  // islander.
  drop_man_thing(m);
  EXPECT_EQ(man[m].carry, -1);
  EXPECT_EQ(thing[t].carrier, -1);
  EXPECT_LE(std::abs(thing[t].dest_x - man[m].x), 5);
  EXPECT_LE(std::abs(thing[t].dest_y - man[m].y), 5);
}

TEST_F(Records, ItemSoundsComeFromTheItemsList) {
  auto& sound = host.recorded_sound();
  item_table[500] = titem{};
  item_table[500].se1 = "a.wav";
  item_table[500].se3 = "c.wav";
  // Only se1 and se3 are given. Draw 2 picks c.wav; every other scripted draw gives a.wav.
  const int draws[] = {2, 0, 2, 1, 3, 4};
  const char* want[] = {"c.wav", "a.wav", "c.wav", "a.wav", "a.wav", "a.wav"};
  for (int k = 0; k < 6; ++k) {
    sound.clear_calls();
    se_last.clear();
    // Each round scripts a single random draw, and the last sound played is checked.
    rng().script({draws[k]});
    play_item_se(500, 100, 100);
    const auto names = sound.played_names();
    ASSERT_FALSE(names.empty()) << k;
    EXPECT_EQ(names.back(), want[k]) << k;
  }
}

}  // namespace
