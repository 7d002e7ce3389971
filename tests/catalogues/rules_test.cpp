// The island rules of the building and item fill, one table of cases per rule.
#include <string>
#include <vector>

#include "game/catalogues/kinds.h"
#include "game/core/menu_ids.h"
#include "tests/catalogues/fixture.h"

namespace {

using Rules = CatalogueTest;

// One case per special crop. The fields form the cycle tomato, grape, potato, so crop 1 owns
// tomato, follows potato and precedes grape.
struct CropCase {
  int crop;
  int own, before, after;  // fields of the own, preceding and following crop
};

// The own field takes two herbs and needs the tree planting center. The field before it takes one
// fertilizer and needs the fertilizer plant. The field after it stays unnamed until the island
// reaches 100 people.
TEST_F(Rules, SpecialCropChoosesFieldInputsAndPrerequisites) {
  const CropCase cases[] = {{1, build_kind::tomato_field, build_kind::potato_field, build_kind::grape_field},
                            {2, build_kind::grape_field, build_kind::tomato_field, build_kind::potato_field},
                            {3, build_kind::potato_field, build_kind::grape_field, build_kind::tomato_field}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.crop);
    // Resets the world for each case so one crop's table changes cannot carry into the next.
    reset_world();
    my.special_crop = c.crop;
    fill();
    EXPECT_EQ(build_table[c.own].use_item[0], item_kind::herb);
    EXPECT_EQ(build_table[c.own].use_num[0], 2);
    EXPECT_EQ(build_table[c.own].need_build, build_kind::plant_tree_center);
    EXPECT_EQ(build_table[c.before].use_item[0], item_kind::fertilizer);
    EXPECT_EQ(build_table[c.before].use_num[0], 1);
    EXPECT_EQ(build_table[c.before].need_build, build_kind::fertilizer_plant);
    EXPECT_EQ(build_table[c.after].use_num[0], 2);
    EXPECT_TRUE(named(c.own));
    EXPECT_TRUE(named(c.before));
    EXPECT_FALSE(named(c.after)) << "the following crop waits for 100 people";
    // 90 adults plus 10 children make the 100 people that name the following crop.
    adults = 90;
    children = 10;
    fill();
    EXPECT_TRUE(named(c.after));
  }
}

// On a tomato island the tomato feeds the sheep and the strawberries, and the fire monuments take
// wine and grapes.
TEST_F(Rules, TomatoIslandValues) {
  my.special_crop = 1;
  fill();
  EXPECT_EQ(build_table[build_kind::tomato_field].desc,
            "Grow tomatoes. We use herb as material. You need a tomato storage to store harvested tomatoes");
  EXPECT_EQ(build_table[build_kind::potato_field].desc,
            "Grow potetos. We use Fertilizer. You need a poteto storage to store harvested potetos");
  EXPECT_EQ(build_table[build_kind::sheep_farm].use_item[0], item_kind::tomato);
  EXPECT_EQ(build_table[build_kind::sheep_farm].desc, "Use tomato as feed,grow sheep and get wools");
  EXPECT_EQ(build_table[build_kind::strawberry_field].use_item[0], item_kind::fertilizer);
  EXPECT_EQ(build_table[build_kind::strawberry_field].use_item[1], item_kind::tomato);
  EXPECT_EQ(build_table[build_kind::fire_hydrant].offer_item, item_kind::wine);
  EXPECT_EQ(build_table[build_kind::odo_fire_protection].offer_item, item_kind::grape);
  // Creative mode names the grape field without waiting for the population rule.
  creative_mode = 1;
  fill();
  EXPECT_TRUE(named(build_kind::grape_field)) << "creative mode lists the grape field at once";
}

// Crop 0 gives the same offerings as crop 3, red beer and tomatoes, while crop 2 takes vodka and
// potatoes.
TEST_F(Rules, MonumentsOfTheThirdCropStillTakeOfferings) {
  // Crop 0 is the state before any island is set up.
  const int crops[][4] = {{0, item_kind::red_beer, item_kind::tomato, item_kind::tomato},
                          {2, item_kind::vodka, item_kind::potato, item_kind::potato},
                          {3, item_kind::red_beer, item_kind::tomato, item_kind::tomato}};
  for (const auto& c : crops) {
    SCOPED_TRACE(c[0]);
    my.special_crop = c[0];
    fill();
    EXPECT_EQ(build_table[build_kind::fire_hydrant].offer_item, c[1]);
    EXPECT_EQ(build_table[build_kind::odo_fire_protection].offer_item, c[2]);
    EXPECT_EQ(build_table[build_kind::scarecrow].offer_item, c[3]);
  }
}

// One hiding rule: a label for the trace, a function that sets up the island, the kind to check,
// and whether its menu name should end up empty.
struct HideCase {
  const char* what;
  void (*set)();
  int kind;
  bool hidden;
};

// Each case starts from a reset world, applies its setup, refills and then checks the menu name.
TEST_F(Rules, HidingByIslandState) {
  const HideCase cases[] = {
      {"fresh island hides the garden house", [] {}, build_kind::garden_house, true},
      {"culture 5 shows it", [] { my.culture_level = 5; }, build_kind::garden_house, false},
      {"pretty house before five small houses", [] {}, build_kind::pretty_house, true},
      {"pretty house after five", [] { my.build_count[build_kind::small_house] = 5; }, build_kind::pretty_house, false},
      {"pretty house in creative mode", [] { creative_mode = 1; }, build_kind::pretty_house, false},
      {"chicken farm on a cow island", [] { my.friendly_animal = 1; }, build_kind::chicken_farm, true},
      {"chicken farm late on a busy cow island",
       [] {
         // A cow island alone hides the chicken farm; year 90 with 120 adults brings it back.
         my.friendly_animal = 1;
         my.year = 90;
         adults = 120;
       },
       build_kind::chicken_farm, false},
      {"fried chicken without chicken in store", [] {}, build_kind::fried_chicken_stand, true},
      {"apple pie needs 50 apples",
       [] {
         // With the wheat storage built, 49 apples made keeps the pie shop hidden, while 50 in the
         // next case shows it.
         my.build_count[build_kind::wheat_storage] = 1;
         my.item_made[item_kind::apple] = 49;
       },
       build_kind::apple_pie_shop, true},
      {"apple pie with 50 apples",
       [] {
         my.build_count[build_kind::wheat_storage] = 1;
         my.item_made[item_kind::apple] = 50;
       },
       build_kind::apple_pie_shop, false},
      {"curry needs all three storages",
       [] { my.build_count[build_kind::rice_storage] = my.build_count[build_kind::carrot_storage] = 1; },
       build_kind::curry_restaurant, true},
      {"fertilizer plant on challenge 5", [] { my.challenge = 5; }, build_kind::fertilizer_plant, false},
      {"muddy house after challenge 10", [] { my.challenge_clears[10] = 1; }, build_kind::muddy_house, false},
      {"gate on challenge 8", [] { my.challenge = 8; }, build_kind::dimension_gate, false},
      {"gate after challenge 8 at culture 4",
       [] {
         // After challenge 8 the gate shows at culture 4, while in the next case the temple stays
         // hidden at culture 1.
         my.challenge_clears[8] = 1;
         my.culture_level = 4;
       },
       build_kind::dimension_gate, false},
      {"temple after challenge 8 at culture 1",
       [] {
         my.challenge_clears[8] = 1;
         my.culture_level = 1;
       },
       build_kind::island_stone_temple, true},
      {"balloon site with the balloon modifier", [] { my.mod_balloon = 1; }, build_kind::balloon_site, false},
      {"brewery on a grape island without wine",
       [] {
         // Tomato storage and culture 1 are the same in both brewery cases, so only the crop
         // decides: the grape island hides it and the tomato island shows it.
         my.special_crop = 2;
         my.build_count[build_kind::tomato_storage] = 1;
         my.culture_level = 1;
       },
       build_kind::brewery, true},
      {"brewery on a tomato island",
       [] {
         my.special_crop = 1;
         my.build_count[build_kind::tomato_storage] = 1;
         my.culture_level = 1;
       },
       build_kind::brewery, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset_world();
    c.set();
    fill();
    // A hidden kind is one whose menu name is empty.
    EXPECT_EQ(!named(c.kind), c.hidden);
    EXPECT_FALSE(build_table[c.kind].base_name.empty()) << "a hidden kind keeps the name its buildings show";
  }
}

// With the Books page open, every kind with a base name is named except the windmill and the
// government office, even under challenge 10.
TEST_F(Rules, BooksScreenNamesEveryKindButTwo) {
  my.challenge = 10;
  challenge_table[10].start_culture = 2;
  book_page = 1;
  fill();
  for (int k = 1; k <= 399; ++k) {
    if (build_table[k].base_name.empty()) continue;
    EXPECT_EQ(named(k), k != build_kind::windmill && k != build_kind::government_office) << k;
  }
  // This fill counts one windmill as built but leaves the balloon site's count alone while the
  // Books page is open.
  EXPECT_EQ(my.build_count[build_kind::windmill], 1);
  EXPECT_EQ(my.build_count[build_kind::balloon_site], 0) << "the Books screen does not unlock the balloon site";
  // On the ordinary fill the balloon site count becomes 1, yet the site stays unnamed.
  book_page = 0;
  fill();
  EXPECT_EQ(my.build_count[build_kind::balloon_site], 1);
  EXPECT_FALSE(named(build_kind::balloon_site));
}

// Each fill starts again from base values. The fisher center change from challenge 5 does not
// survive into challenge 7, and with no challenge the base prices 40 and 35 return.
TEST_F(Rules, ChallengeFillValuesComeBackOnTheNextOrdinaryFill) {
  my.challenge = 5;
  fill();
  EXPECT_EQ(build_table[build_kind::clay_storage_area].price, 0);
  EXPECT_EQ(build_table[build_kind::fisher_center].need_build, 0);
  my.challenge = 7;
  fill();
  EXPECT_EQ(build_table[build_kind::recycling_fuel_factory].price, 0);
  EXPECT_EQ(build_table[build_kind::clay_storage_area].price, 0) << "challenge 5's values are gone";
  // The clay storage gets its clay miner prerequisite back once challenge 5 is no longer active.
  EXPECT_EQ(build_table[build_kind::clay_storage_area].need_build, build_kind::clay_miner_center);
  my.challenge = 0;
  fill();
  EXPECT_EQ(build_table[build_kind::recycling_fuel_factory].price, 40);
  EXPECT_EQ(build_table[build_kind::fisher_center].need_build, build_kind::mushroom_hunt_center);
  EXPECT_EQ(build_table[build_kind::fisher_center].price, 35);
}

// Challenge 13 takes the four larger homes off the menu and counts each as built once. It also
// makes the brickyard the prerequisite that the brick house otherwise is.
TEST_F(Rules, Challenge13KeepsOnlySmallHomes) {
  my.challenge = 13;
  fill();
  for (int k : {build_kind::brick_house, build_kind::big_house, build_kind::huge_house, build_kind::lodge}) {
    EXPECT_EQ(build_table[k].no_menu, 1) << k;
    EXPECT_EQ(my.build_count[k], 1) << k;
  }
  EXPECT_EQ(build_table[build_kind::garden_house].no_menu, 0) << "hidden at this fill, skipped";
  EXPECT_EQ(build_table[build_kind::small_house].no_menu, 0);
  EXPECT_EQ(build_table[build_kind::brick_road].need_build, build_kind::brickyard);
  EXPECT_EQ(build_table[build_kind::big_firewood_factory].need_build, build_kind::brickyard);
  // Leaving the challenge puts the brick house back on the menu and back as the brick road's
  // prerequisite.
  my.challenge = 0;
  fill();
  EXPECT_EQ(build_table[build_kind::brick_house].no_menu, 0);
  EXPECT_EQ(build_table[build_kind::brick_road].need_build, build_kind::brick_house);
}

// Pairs of offering level and expected radius. Levels 0 and 1 keep the base 7, level 2 gives 8,
// level 3 gives 9, and level 4 falls back to 7. The build level read back is therefore the radius
// minus 7.
TEST_F(Rules, OfferingLevelGrowsTheRadius) {
  const int levels[][2] = {{0, 7}, {1, 7}, {2, 8}, {3, 9}, {4, 7}};
  for (auto [level, radius] : levels) {
    my.offering_level[build_kind::fire_hydrant] = level;
    fill();
    EXPECT_EQ(get_build_level(build_kind::fire_hydrant), radius - 7);
    EXPECT_EQ(build_table[build_kind::fire_hydrant].radius, radius) << level;
    // The description is composed at fill time, so it must quote the grown radius.
    EXPECT_NE(build_table[build_kind::fire_hydrant].desc.find("within the " + std::to_string(radius) + " square"),
              std::string::npos);
  }
  // The grave also grows with its offering level, reaching 11 at level 2.
  my.offering_level[build_kind::grave] = 2;
  fill();
  EXPECT_EQ(build_table[build_kind::grave].radius, 11);
}

// With event 39 set on a cow island, the grave takes herbs, the god statue holds 10, and the 50th
// monument wants milk instead of eggs.
TEST_F(Rules, OfferingsFollowEventAndAnimal) {
  fill();
  EXPECT_EQ(build_table[build_kind::grave].offer_item, 0);
  EXPECT_EQ(build_table[build_kind::grave].capacity, 0);
  EXPECT_EQ(build_table[build_kind::monument_50th].offer_item, item_kind::egg);
  my.event_state[39] = 1;
  my.friendly_animal = 1;
  fill();
  EXPECT_EQ(build_table[build_kind::grave].offer_item, item_kind::herb);
  EXPECT_EQ(build_table[build_kind::island_god_statue].capacity, 10);
  EXPECT_EQ(build_table[build_kind::monument_50th].offer_item, item_kind::milk);
  // Clearing event 39 again leaves the birth monument with no offering.
  my.event_state[39] = 0;
  fill();
  EXPECT_EQ(build_table[build_kind::birth_monument].offer_item, 0);
}

// The island name is written into both the English and the Japanese statue names. With Japanese
// on, the name field keeps the English text while the description turns Japanese.
TEST_F(Rules, ComposedTextsFollowTheIsland) {
  my.island_name = "Wren";
  fill();
  EXPECT_EQ(build_table[build_kind::island_god_statue].name, "Statue of Wren God");
  EXPECT_EQ(build_table[build_kind::island_god_statue].name_jp, "Wren神の彫像");
  my.island_name = "Moss";
  my.lang = 1;
  fill();
  EXPECT_EQ(build_table[build_kind::island_god_statue].name, "Statue of Moss God");
  // rfind from position 0 works as a starts-with check.
  EXPECT_EQ(build_table[build_kind::island_god_statue].desc.rfind("民がこの地に宿ると考えるMoss神", 0), 0u);
  EXPECT_EQ(build_table[build_kind::apple_tree].desc.rfind("約 16日で実がなる", 0), 0u);
  my.lang = 0;
  fill();
  EXPECT_NE(build_table[build_kind::dimension_gate].desc.find("Time Limit Island"), std::string::npos);
  // Challenge 3 at play level 2 adds the clear note to the gate's description.
  my.challenge = 3;
  my.play_level = 2;
  fill();
  EXPECT_NE(build_table[build_kind::dimension_gate].desc.find("[This is need for claer challenge]"), std::string::npos);
  EXPECT_NE(build_table[build_kind::lumber_jack_center].desc.find("also many can"), std::string::npos);
  EXPECT_NE(build_table[build_kind::ark_convert_factory].desc.find("radius of 6 squares"), std::string::npos);
}

// Clearing challenges 1 and 9 with a gear factory built raises herb storage from 12 to 24. It also
// opens upgrades for the carry and hunter centers but not for the fisher center.
TEST_F(Rules, ClearedChallengesAndGearFactory) {
  fill();
  EXPECT_EQ(build_table[build_kind::herb_storage].capacity, 12);
  EXPECT_EQ(build_table[build_kind::carry_center].upgrade_to, 0);
  my.challenge_clears[1] = 1;
  my.challenge_clears[9] = 1;
  my.build_count[build_kind::gear_factory] = 1;
  fill();
  EXPECT_EQ(build_table[build_kind::herb_storage].capacity, 24);
  EXPECT_EQ(build_table[build_kind::mushroom_storage_ex].capacity, 60);
  EXPECT_EQ(build_table[build_kind::hospital].radius, 20);
  EXPECT_EQ(build_table[build_kind::carry_center].upgrade_to, build_kind::carry_center_ex);
  EXPECT_EQ(build_table[build_kind::hunter_center].upgrade_to, build_kind::hunter_center_ex);
  EXPECT_EQ(build_table[build_kind::fisher_center].upgrade_to, 0);
}

// Expected item values for one island: the crop, whether challenge 7 is cleared, then five values.
struct ItemCase {
  int crop, cleared7;
  int tomato, grape, poteto, fuel, soylent;
};

// Tomato is worth 20 only on the tomato island and 16 elsewhere, and grape is worth 19 only on the
// grape island. The third case, crop 3 with challenge 7 cleared, raises potato to 21, recycled
// fuel from 13 to 19, and soylent from 19 to 28.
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
    EXPECT_EQ(item_table[item_kind::tomato].value, c.tomato);
    EXPECT_EQ(item_table[item_kind::grape].value, c.grape);
    EXPECT_EQ(item_table[item_kind::potato].value, c.poteto);
    EXPECT_EQ(item_table[item_kind::recycled_fuel].value, c.fuel);
    EXPECT_EQ(item_table[item_kind::soylent_blue].value, c.soylent);
  }
  EXPECT_EQ(item_table[item_kind::stomach_medicine].desc, "50 up the stomach of one person.");
  EXPECT_EQ(item_table[item_kind::mountain_seeds].desc,
            "Grow mountains on the green space in the radius 1 from the specified position");
}

// Frame 30 with game state 2 and nothing open is due. Frame 31, another state, an open hint, an
// open message box or an open menu each makes it not due.
TEST_F(Rules, RefreshGatingAndTheRefreshingFlag) {
  struct Gate {
    int frame, state, hint, box, menu;
    bool due;
  };
  const Gate gates[] = {
      {30, 2, 0, 0, menu_id::none, true},
      {31, 2, 0, 0, menu_id::none, false},
      {30, 1, 0, 0, menu_id::none, false},
      {30, 2, 1, 0, menu_id::none, false},
      {30, 2, 0, 1, menu_id::none, false},
      {30, 2, 0, 0, menu_id::build_categories, false},
  };
  for (const auto& g : gates) {
    my.game_state = g.state;
    hint_open = g.hint;
    msgbox_state = g.box;
    menu_no = g.menu;
    EXPECT_EQ(periodic_refresh_due(g.frame), g.due) << g.frame << g.state << g.hint << g.box << g.menu;
  }
  // Clears the hint, box and menu settings that the gate cases left behind.
  hint_open = msgbox_state = 0;
  menu_no = menu_id::none;

  {
    // Guards nest: the inner one ending leaves the flag at 1 while the outer is alive, and only
    // the outer's end brings it back to 0.
    TablesRefreshingGuard outer;
    EXPECT_EQ(tables_refreshing, 1);
    {
      TablesRefreshingGuard inner;
    }
    EXPECT_EQ(tables_refreshing, 1);
  }
  EXPECT_EQ(tables_refreshing, 0);

  // Two usable kinds are held, so the count is 2; the herb is held but not counted.
  my.item_held[item_kind::longevity_secrets] = 2;
  my.item_held[item_kind::mushroom_seeds] = 1;
  my.item_held[item_kind::herb] = 5;  // not usable
  // After the refresh the flag is down again and the tables are filled, giving the small house its
  // upper-case menu name.
  refresh_tables_and_menus();
  EXPECT_EQ(held_item_kinds, 2);
  EXPECT_EQ(tables_refreshing, 0);
  EXPECT_EQ(build_table[build_kind::small_house].name, "SMALL HOUSE");
}

// Switching to Japanese and refilling renames the first ruin but keeps its found flag and
// position.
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
  EXPECT_EQ(build_table[build_kind::herb_storage].desc,
            "山菜を保管する。これを建設することで、採取した山菜が使用可能になる");
  // The building row stores both languages, so the English name stays while the description
  // follows the language.
  EXPECT_EQ(build_table[build_kind::herb_storage].name, "Herb Storage") << "both names stay stored";
  init_job_data();
  EXPECT_EQ(job_table[0].name, "Free Man");
  EXPECT_EQ(job_table[0].name_jp, "無職");
  // Clears every ruin row so the find marked here does not reach later tests.
  ruin_table.reset_all();
}

}  // namespace
