// The island rules of the building and item fill, one table of cases per rule.
#include <string>
#include <vector>

#include "tests/catalogues/fixture.h"

namespace {

using Rules = CatalogueTest;

struct CropCase {
  int crop;
  int own, before, after;  // fields of the own, preceding and following crop
};

TEST_F(Rules, SpecialCropChoosesFieldInputsAndPrerequisites) {
  const CropCase cases[] = {{1, 8, 11, 10}, {2, 10, 8, 11}, {3, 11, 10, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.crop);
    reset_world();
    my.special_crop = c.crop;
    fill();
    EXPECT_EQ(build_table[c.own].use_item[0], 3);
    EXPECT_EQ(build_table[c.own].use_num[0], 2);
    EXPECT_EQ(build_table[c.own].need_build, 120);
    EXPECT_EQ(build_table[c.before].use_item[0], 23);
    EXPECT_EQ(build_table[c.before].use_num[0], 1);
    EXPECT_EQ(build_table[c.before].need_build, 180);
    EXPECT_EQ(build_table[c.after].use_num[0], 2);
    EXPECT_TRUE(named(c.own));
    EXPECT_TRUE(named(c.before));
    EXPECT_FALSE(named(c.after)) << "the following crop waits for 100 people";
    adults = 90;
    children = 10;
    fill();
    EXPECT_TRUE(named(c.after));
  }
}

TEST_F(Rules, TomatoIslandValues) {
  my.special_crop = 1;
  fill();
  EXPECT_EQ(build_table[8].desc,
            "Grow tomatoes. We use herb as material. You need a tomato storage to store harvested tomatoes");
  EXPECT_EQ(build_table[11].desc,
            "Grow potetos. We use Fertilizer. You need a poteto storage to store harvested potetos");
  EXPECT_EQ(build_table[14].use_item[0], 16);
  EXPECT_EQ(build_table[14].desc, "Use tomato as feed,grow sheep and get wools");
  EXPECT_EQ(build_table[22].use_item[0], 23);
  EXPECT_EQ(build_table[22].use_item[1], 16);
  EXPECT_EQ(build_table[271].offer_item, 26);
  EXPECT_EQ(build_table[295].offer_item, 24);
  creative_mode = 1;
  fill();
  EXPECT_TRUE(named(10)) << "creative mode lists the grape field at once";
}

TEST_F(Rules, MonumentsOfTheThirdCropStillTakeOfferings) {
  // Crop 0 is the state before any island is set up.
  const int crops[][4] = {{0, 22, 16, 16}, {2, 27, 25, 25}, {3, 22, 16, 16}};
  for (const auto& c : crops) {
    SCOPED_TRACE(c[0]);
    my.special_crop = c[0];
    fill();
    EXPECT_EQ(build_table[271].offer_item, c[1]);
    EXPECT_EQ(build_table[295].offer_item, c[2]);
    EXPECT_EQ(build_table[297].offer_item, c[3]);
  }
}

struct HideCase {
  const char* what;
  void (*set)();
  int kind;
  bool hidden;
};

TEST_F(Rules, HidingByIslandState) {
  const HideCase cases[] = {
      {"fresh island hides the garden house", [] {}, 36, true},
      {"culture 5 shows it", [] { my.culture_level = 5; }, 36, false},
      {"pretty house before five small houses", [] {}, 38, true},
      {"pretty house after five", [] { my.build_count[30] = 5; }, 38, false},
      {"pretty house in creative mode", [] { creative_mode = 1; }, 38, false},
      {"chicken farm on a cow island", [] { my.friendly_animal = 1; }, 12, true},
      {"chicken farm late on a busy cow island",
       [] {
         my.friendly_animal = 1;
         my.year = 90;
         adults = 120;
       },
       12, false},
      {"fried chicken without chicken in store", [] {}, 168, true},
      {"apple pie needs 50 apples", [] { my.build_count[60] = 1; my.item_made[89] = 49; }, 186, true},
      {"apple pie with 50 apples", [] { my.build_count[60] = 1; my.item_made[89] = 50; }, 186, false},
      {"curry needs all three storages", [] { my.build_count[67] = my.build_count[71] = 1; }, 188, true},
      {"fertilizer plant on challenge 5", [] { my.challenge = 5; }, 180, false},
      {"muddy house after challenge 10", [] { my.challenge_clears[10] = 1; }, 37, false},
      {"gate on challenge 8", [] { my.challenge = 8; }, 304, false},
      {"gate after challenge 8 at culture 4", [] { my.challenge_clears[8] = 1; my.culture_level = 4; }, 304, false},
      {"temple after challenge 8 at culture 1", [] { my.challenge_clears[8] = 1; my.culture_level = 1; }, 306, true},
      {"balloon site with the balloon modifier", [] { my.mod_balloon = 1; }, 140, false},
      {"brewery on a grape island without wine", [] { my.special_crop = 2; my.build_count[61] = 1; my.culture_level = 1; }, 160, true},
      {"brewery on a tomato island", [] { my.special_crop = 1; my.build_count[61] = 1; my.culture_level = 1; }, 160, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset_world();
    c.set();
    fill();
    EXPECT_EQ(!named(c.kind), c.hidden);
    EXPECT_FALSE(build_table[c.kind].base_name.empty()) << "a hidden kind keeps the name its buildings show";
  }
}

TEST_F(Rules, BooksScreenNamesEveryKindButTwo) {
  my.challenge = 10;
  challenge_table[10].start_culture = 2;
  book_page = 1;
  fill();
  for (int k = 1; k <= 399; ++k) {
    if (build_table[k].base_name.empty()) continue;
    EXPECT_EQ(named(k), k != 259 && k != 288) << k;
  }
  EXPECT_EQ(my.build_count[259], 1);
  EXPECT_EQ(my.build_count[140], 0) << "the Books screen does not unlock the balloon site";
  book_page = 0;
  fill();
  EXPECT_EQ(my.build_count[140], 1);
  EXPECT_FALSE(named(140));
}

TEST_F(Rules, ChallengeFillValuesComeBackOnTheNextOrdinaryFill) {
  my.challenge = 5;
  fill();
  EXPECT_EQ(build_table[4].price, 0);
  EXPECT_EQ(build_table[129].need_build, 0);
  my.challenge = 7;
  fill();
  EXPECT_EQ(build_table[154].price, 0);
  EXPECT_EQ(build_table[4].price, 0) << "challenge 5's values are gone";
  EXPECT_EQ(build_table[4].need_build, 113);
  my.challenge = 0;
  fill();
  EXPECT_EQ(build_table[154].price, 40);
  EXPECT_EQ(build_table[129].need_build, 102);
  EXPECT_EQ(build_table[129].price, 35);
}

TEST_F(Rules, Challenge13KeepsOnlySmallHomes) {
  my.challenge = 13;
  fill();
  for (int k : {31, 32, 34, 35}) {
    EXPECT_EQ(build_table[k].no_menu, 1) << k;
    EXPECT_EQ(my.build_count[k], 1) << k;
  }
  EXPECT_EQ(build_table[36].no_menu, 0) << "hidden at this fill, skipped";
  EXPECT_EQ(build_table[30].no_menu, 0);
  EXPECT_EQ(build_table[17].need_build, 190);
  EXPECT_EQ(build_table[155].need_build, 190);
  my.challenge = 0;
  fill();
  EXPECT_EQ(build_table[31].no_menu, 0);
  EXPECT_EQ(build_table[17].need_build, 31);
}

TEST_F(Rules, OfferingLevelGrowsTheRadius) {
  const int levels[][2] = {{0, 7}, {1, 7}, {2, 8}, {3, 9}, {4, 7}};
  for (auto [level, radius] : levels) {
    my.offering_level[271] = level;
    fill();
    EXPECT_EQ(get_build_level(271), radius - 7);
    EXPECT_EQ(build_table[271].radius, radius) << level;
    EXPECT_NE(build_table[271].desc.find("within the " + std::to_string(radius) + " square"), std::string::npos);
  }
  my.offering_level[290] = 2;
  fill();
  EXPECT_EQ(build_table[290].radius, 11);
}

TEST_F(Rules, OfferingsFollowEventAndAnimal) {
  fill();
  EXPECT_EQ(build_table[290].offer_item, 0);
  EXPECT_EQ(build_table[290].capacity, 0);
  EXPECT_EQ(build_table[284].offer_item, 14);
  my.event_state[39] = 1;
  my.friendly_animal = 1;
  fill();
  EXPECT_EQ(build_table[290].offer_item, 3);
  EXPECT_EQ(build_table[291].capacity, 10);
  EXPECT_EQ(build_table[284].offer_item, 21);
  my.event_state[39] = 0;
  fill();
  EXPECT_EQ(build_table[286].offer_item, 0);
}

TEST_F(Rules, ComposedTextsFollowTheIsland) {
  my.island_name = "Wren";
  fill();
  EXPECT_EQ(build_table[291].name, "Statue of Wren God");
  EXPECT_EQ(build_table[291].name_jp, "Wren神の彫像");
  my.island_name = "Moss";
  my.lang = 1;
  fill();
  EXPECT_EQ(build_table[291].name, "Statue of Moss God");
  EXPECT_EQ(build_table[291].desc.rfind("民がこの地に宿ると考えるMoss神", 0), 0u);
  EXPECT_EQ(build_table[208].desc.rfind("約 16日で実がなる", 0), 0u);
  my.lang = 0;
  fill();
  EXPECT_NE(build_table[304].desc.find("Time Limit Island"), std::string::npos);
  my.challenge = 3;
  my.play_level = 2;
  fill();
  EXPECT_NE(build_table[304].desc.find("[This is need for claer challenge]"), std::string::npos);
  EXPECT_NE(build_table[111].desc.find("also many can"), std::string::npos);
  EXPECT_NE(build_table[199].desc.find("radius of 6 squares"), std::string::npos);
}

TEST_F(Rules, ClearedChallengesAndGearFactory) {
  fill();
  EXPECT_EQ(build_table[50].capacity, 12);
  EXPECT_EQ(build_table[100].upgrade_to, 0);
  my.challenge_clears[1] = 1;
  my.challenge_clears[9] = 1;
  my.build_count[191] = 1;
  fill();
  EXPECT_EQ(build_table[50].capacity, 24);
  EXPECT_EQ(build_table[91].capacity, 60);
  EXPECT_EQ(build_table[253].radius, 20);
  EXPECT_EQ(build_table[100].upgrade_to, 145);
  EXPECT_EQ(build_table[130].upgrade_to, 133);
  EXPECT_EQ(build_table[129].upgrade_to, 0);
}

struct ItemCase {
  int crop, cleared7;
  int tomato, grape, poteto, fuel, soylent;
};

TEST_F(Rules, ItemValuesByIsland) {
  const ItemCase cases[] = {
      {1, 0, 20, 15, 17, 13, 19},
      {2, 0, 16, 19, 17, 13, 19},
      {3, 1, 16, 15, 21, 19, 28},
  };
  for (const auto& c : cases) {
    reset_world();
    my.special_crop = c.crop;
    my.challenge_clears[7] = c.cleared7;
    fill();
    EXPECT_EQ(item_table[16].value, c.tomato);
    EXPECT_EQ(item_table[24].value, c.grape);
    EXPECT_EQ(item_table[25].value, c.poteto);
    EXPECT_EQ(item_table[44].value, c.fuel);
    EXPECT_EQ(item_table[95].value, c.soylent);
  }
  EXPECT_EQ(item_table[110].desc, "50 up the stomach of one person.");
  EXPECT_EQ(item_table[155].desc, "Grow mountains on the green space in the radius 1 from the specified position");
}

TEST_F(Rules, RefreshGatingAndTheRefreshingFlag) {
  struct Gate {
    int frame, state, hint, box, menu;
    bool due;
  };
  const Gate gates[] = {
      {30, 2, 0, 0, 0, true}, {31, 2, 0, 0, 0, false}, {30, 1, 0, 0, 0, false},
      {30, 2, 1, 0, 0, false}, {30, 2, 0, 1, 0, false}, {30, 2, 0, 0, 4, false},
  };
  for (const auto& g : gates) {
    my.game_state = g.state;
    hint_open = g.hint;
    msgbox_state = g.box;
    menu_no = g.menu;
    EXPECT_EQ(periodic_refresh_due(g.frame), g.due) << g.frame << g.state << g.hint << g.box << g.menu;
  }
  hint_open = msgbox_state = menu_no = 0;

  {
    TablesRefreshingGuard outer;
    EXPECT_EQ(tables_refreshing, 1);
    {
      TablesRefreshingGuard inner;
    }
    EXPECT_EQ(tables_refreshing, 1);
  }
  EXPECT_EQ(tables_refreshing, 0);

  my.item_held[100] = 2;
  my.item_held[150] = 1;
  my.item_held[3] = 5;  // not usable
  refresh_tables_and_menus();
  EXPECT_EQ(held_item_kinds, 2);
  EXPECT_EQ(tables_refreshing, 0);
  EXPECT_EQ(build_table[30].name, "SMALL HOUSE");
}

TEST_F(Rules, LanguageChangeRenamesAndKeepsFinds) {
  init_ruin_table();
  ruin_table[1].found = 1;
  ruin_table[1].x = 40;
  my.lang = 1;
  init_build_item_tables();
  init_ruin_table();
  EXPECT_EQ(ruin_table[1].name, "ピラミッド");
  EXPECT_EQ(ruin_table[1].found, 1);
  EXPECT_EQ(ruin_table[1].x, 40);
  EXPECT_EQ(build_table[50].desc, "山菜を保管する。これを建設することで、採取した山菜が使用可能になる");
  EXPECT_EQ(build_table[50].name, "Herb Storage") << "both names stay stored";
  init_job_data();
  EXPECT_EQ(job_table[0].name, "Free Man");
  EXPECT_EQ(job_table[0].name_jp, "無職");
  ruin_table.reset_all();
}

}  // namespace
