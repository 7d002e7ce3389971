// The Evolution List and the condition lists of the culture levels.
#include <gtest/gtest.h>

#include "game/core/core.h"
#include "game/map/generator.h"
#include "game/world/census.h"
#include "game/catalogues/kinds.h"
#include "game/ui/menus/menu.h"
#include "tests/support/harness.h"

namespace {
using captions = std::vector<std::string>;

// Puts the game in play (`game_state` 2) at play level 5 before any list opens.
class Evolution : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
    my.game_state = 2;
    my.play_level = 5;
  }
};

TEST_F(Evolution, ReachedLevelsHaveFullStarsTheNextAnEmptyOneLaterOnesAreHidden) {
  my.culture_level = 2;  // C.Lv3
  open_menu(menu_id::evolution);
  EXPECT_EQ(shown_menu_captions(), (captions{"Evolution List", "Culture Lv2", "Culture Lv3", "Culture Lv4", "????",
                                             "????", "????", "????", ">Back"}));
  EXPECT_EQ(menu_table[2751].icon, "star_blue.bmp");
  EXPECT_EQ(menu_table[2752].icon, "star_blue.bmp");
  EXPECT_EQ(menu_table[2753].icon, "star_blue0.bmp");
  EXPECT_EQ(menu_table[2753].color, 6);
  EXPECT_EQ(menu_table[2753].help, "Click to view the conditions for reaching culture Lv4");
  EXPECT_EQ(menu_table[2754].state, 1);
  EXPECT_TRUE(menu_table[2754].icon.empty());
  EXPECT_TRUE(menu_table[2754].help.empty());

  // The Lv4 entry opens its condition list (menu 83), and that list's Back returns to the
  // Evolution List.
  run_menu_command(2753);
  EXPECT_EQ(menu_no, 83);
  run_menu_command(menu_back_entry);
  EXPECT_EQ(menu_no, menu_id::evolution);
  run_menu_command(2759);
  EXPECT_EQ(menu_no, menu_id::option);
  // With icon style 1 and the options opened, Back (2759) closes the menus entirely and clears
  // `option_open`, instead of returning to OPTION.
  my.ui_icon_style = 1;
  option_open = 1;
  open_menu(menu_id::evolution);
  run_menu_command(2759);
  EXPECT_EQ(menu_no, menu_id::none);
  EXPECT_EQ(option_open, 0);
}

// Each condition's progress is its value over its target, truncated and capped at 100%. Years: 19
// / 20 = 95%. ARKs: 100 against 60 is full, with a check icon and colour 0. Brick houses: 2 / 6 =
// 33%. A building with none yet is 0% with colour 8.
TEST_F(Evolution, TheLv4ListHoldsAllTwelveEntriesWithTruncatedProgress) {
  my.culture_level = 2;
  my.year = 19;
  my.culture_up_year = 0;
  my.ark = 100;
  my.build_count[build_kind::brick_house] = 2;
  my.build_count[build_kind::observatory] = 1;
  adults = 10;
  children = 0;
  open_menu(83);
  const int base = get_culture_pop_base();
  EXPECT_EQ(shown_menu_captions(),
            (captions{"Achieve for C.Lv4", "20 years have passed since C.Lv3",
                      "Population more than " + std::to_string(base + 40) + " people", "Having 60 or more ARKs",
                      "Building 6 brick houses", "Building Precious Metal Storage", "Building Observatory",
                      "Building Balloon landing site", "Building Fertilizer plant", "Building Mining Site",
                      "Building IRON STORAGE AREA", ">Back"}));
  EXPECT_EQ(menu_table[2779].head, 1);
  EXPECT_EQ(menu_table[2790].is_back, 1);
  EXPECT_EQ(menu_back_entry, 2790);
  const tmenu& years = menu_table[2780];
  EXPECT_EQ(years.value_text, "95%") << "19 of 20 years";
  EXPECT_EQ(years.icon, "icon_check0.bmp");
  EXPECT_EQ(years.color, 6);
  const tmenu& ark = menu_table[2782];
  EXPECT_EQ(ark.value_text, "100%") << "a value above its target is full";
  EXPECT_EQ(ark.icon, "icon_check.bmp");
  EXPECT_EQ(ark.color, 0);
  EXPECT_EQ(menu_table[2783].value_text, "33%");
  EXPECT_EQ(menu_table[2784].value_text, "0%");
  EXPECT_EQ(menu_table[2784].color, 8);
  EXPECT_EQ(menu_table[2784].help, "If all these conditions are met, culture Lv will be 4.");
  EXPECT_EQ(menu_table[2784].w, 220);
  EXPECT_EQ(menu_table[2784].font_size, 8);

  // A row only sounds.
  forget_sounds();
  run_menu_command(2781);
  EXPECT_EQ(menu_no, 83);
  EXPECT_EQ(sounds(), (captions{"kon.wav"}));

  // The years of a level already passed are full; of one further ahead, empty.
  my.culture_level = 3;
  open_menu(83);
  EXPECT_EQ(menu_table[2780].value_text, "100%");
  open_menu(85);
  EXPECT_EQ(menu_table[2801].caption_en, "20 years have passed since C.Lv5");
  EXPECT_EQ(menu_table[2801].value_text, "0%");

  // In Japanese the rows are narrower (190 against 220) with a larger font (9 against 8).
  my.lang = 1;
  open_menu(83);
  EXPECT_EQ(menu_table[2784].w, 190);
  EXPECT_EQ(menu_table[2784].font_size, 9);
}

// Covers every level list (menus 81 to 87). Each has at least four laid entries and a Back that
// returns to the Evolution List.
TEST_F(Evolution, EachLevelListEndsWithItsBack) {
  for (int id = 81; id <= 87; ++id) {
    SCOPED_TRACE(id);
    open_menu(id);
    ASSERT_GE(menu_back_entry, 1);
    EXPECT_EQ(menu_table[menu_back_entry].caption_en, ">Back");
    EXPECT_GE(menu_laid_count, 4);
    run_menu_command(menu_back_entry);
    EXPECT_EQ(menu_no, menu_id::evolution);
  }
}
}  // namespace
