// The Books: the page list and the open page, what a page lists and in which
// order, its completion line and rate, paging, the construction stages a click
// shows, and the total the Books hand to the launcher.
#include "game/ui/menus/books.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/core/fonts.h"
#include "game/core/surfaces.h"
#include "game/core/title_picture.h"
#include "game/map/world_view.h"
#include "game/catalogues/kinds.h"
#include "game/ui/menus/menu.h"
#include "game/core/ui_scale.h"
#include "game/ui/map/world_layers.h"
#include "tests/support/harness.h"
#include "tests/support/picture.h"

namespace {
using captions = std::vector<std::string>;

// Each test starts from an 800 x 480 window and empty item, building and ruin tables. A page
// therefore lists only the entries the test defines itself.
class Books : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_stand_ins();
    window_w = 800;
    window_h = 480;
    // A plain page background, so that the drawn text can be found on it.
    surfaces.bmp_pool[pool_slot::title] = Bitmap(window_w, window_h, colors::black);
    // The clearing runs over every slot up to each table's `last`. Catalogue entries filled by the
    // harness would otherwise show up in every page's list and in its completion count.
    for (int i = 0; i <= item_table.last; ++i) item_table.clear(i);
    for (int k = 0; k <= build_table.last; ++k) build_table.clear(k);
    for (int r = 0; r <= ruin_table.last; ++r) ruin_table.clear(r);
  }
  // Gives the item an English name, a Japanese name with a suffix, and a picture. It returns the
  // entry so that a test can set one more field on the same line.
  titem& item(int id, const char* name) {
    titem& t = item_table[id];
    t.name = name;
    t.name_jp = std::string(name) + "の実";
    t.pic = "kinoko.bmp";
    return t;
  }
  // Makes a 1 x 1 kind with pictures in `pic[1]` to `pic[4]`. Those are the looks the stage clicks
  // step through.
  tbuild& kind(int k, const char* name, int category) {
    tbuild& b = build_table[k];
    b.name = b.name_jp = name;
    b.category = category;
    b.xw = b.yw = 1;
    b.pic[1] = "mush_naya0.bmp";
    b.pic[2] = "mush_naya1.bmp";
    b.pic[3] = "mush_naya2.bmp";
    b.pic[4] = "mush_naya3.bmp";
    return b;
  }
  // Setting `book_redraw` makes `draw_book` lay the page out again. The food test checks that the
  // flag is cleared once drawing is done.
  void draw(int page, int index = 0) {
    book_page = page;
    book_page_index = index;
    book_redraw = 1;
    draw_book();
  }
  // Reads `book_list` up to its first entry with an empty name, which marks the end of the list.
  std::vector<int> listed_ids() const {
    std::vector<int> ids;
    for (int i = 0; i <= book_list.last && !book_list[i].name.empty(); ++i) ids.push_back(book_list[i].id);
    return ids;
  }
  // Searches only the band from y 300 to the bottom of the page picture, against the black
  // background. It looks for text in the bold silver 14-point UI font.
  bool page_shows(const std::string& text) {
    FontSpec f;
    f.face = ui_font_face();
    f.size_pt = scale_ui_by_175(get_font_size(14));
    f.bold = true;
    f.color = colors::silver;
    return test_support::picture_has_text(surfaces.bmp_pool[pool_slot::book_page], {0, 300, window_w, window_h}, f,
                                          text, colors::black);
  }
};

// Apple (5) and Salt (9) have no maker, and the Bakery's store makes Bread (7) a made food, so the
// order is 5, 9, 7. Plank is not listed. Only Salt is known, so 1 of 3 shows as 33.33%, while the
// stored rate is truncated to 33.
TEST_F(Books, TheFoodPageListsFoodsWithoutAMakerFirst) {
  item(5, "Apple").edible = 1;
  item(7, "Bread").edible = 1;
  item(9, "Salt").book_food = 1;
  item(12, "Plank");  // not food
  kind(150, "Bakery", build_category::workshop).store_item[0] = 7;
  my.item_book[9] = 1;
  draw(book_page_id::food);
  EXPECT_EQ(listed_ids(), (std::vector<int>{5, 9, 7}));
  EXPECT_EQ(book_list[2].maker, 150);
  EXPECT_EQ(my.book_rate[book_page_id::food], 33) << "truncated";
  EXPECT_TRUE(page_shows("Percent Complete: 33.33% (1 / 3)"));
  EXPECT_EQ(book_redraw, 0);
  EXPECT_EQ(book_per_page, 30);
  write_picture_file("books_food_page.png", surfaces.bmp_pool[pool_slot::book_page]);
}

// With nothing listed, the line still shows a denominator of 1 and a 0% rate. Neither paging arrow
// is lit.
TEST_F(Books, AnEmptyPageIsZeroOfOne) {
  draw(book_page_id::treasure);
  EXPECT_TRUE(listed_ids().empty());
  EXPECT_EQ(my.book_rate[book_page_id::treasure], 0);
  EXPECT_TRUE(page_shows("Percent Complete: 0.00% (0 / 1)"));
  EXPECT_EQ(menu_prev_page_on, 0);
  EXPECT_EQ(menu_next_page_on, 0);
}

// On the product page, items that are not home goods come first in id order (20, 22), then the
// home good 21. On the treasure page, use_kind 1 comes before use_kind 3, and use_kind 2 is left
// off. This page holds 25 entries, against the food page's 30.
TEST_F(Books, ProductAndTreasurePagesKeepTheirPasses) {
  item(20, "Cloth").store_build = 152;
  item(21, "Rug").store_build = 151;
  item_table[21].home_good = 1;
  item(22, "Plank").store_build = 150;
  item(30, "Potion").use_kind = 3;
  item(31, "Elixir").use_kind = 1;
  item(32, "Note").use_kind = 2;  // only listed for use: not on the page
  draw(book_page_id::product);
  EXPECT_EQ(listed_ids(), (std::vector<int>{20, 22, 21}));
  draw(book_page_id::treasure);
  EXPECT_EQ(listed_ids(), (std::vector<int>{31, 30}));
  EXPECT_EQ(book_per_page, 25);
}

// The house page lists houses in id order (30, 40), then the farm sub-list (42), then the ranch
// sub-list (41). The Shed is in neither and is dropped. The treasure chest never reaches the event
// page.
TEST_F(Books, BuildingPagesFollowTheirPassesAndPage) {
  kind(40, "Hut", build_category::home_or_storage).is_house = 1;
  kind(41, "Ranch store", build_category::home_or_storage).sub_list = storage_sub_list::ranch;
  kind(42, "Farm store", build_category::home_or_storage).sub_list = storage_sub_list::farm;
  kind(43, "Shed", build_category::home_or_storage);  // neither a house nor in a sub-list
  kind(30, "Villa", build_category::home_or_storage).is_house = 1;
  draw(book_page_id::house);
  EXPECT_EQ(listed_ids(), (std::vector<int>{30, 40, 42, 41}));

  kind(250, "Post office", build_category::public_building);
  kind(251, "Well", build_category::public_building);
  draw(book_page_id::public_building);
  EXPECT_EQ(listed_ids(), (std::vector<int>{251, 250}));

  kind(build_kind::treasure_chest, "Treasure Chest", build_category::monument);
  kind(264, "Shrine", build_category::monument);
  draw(book_page_id::event_building);
  EXPECT_EQ(listed_ids(), (std::vector<int>{264}));

  // 31 kinds: a second page with one entry.
  for (int k = 100; k < 131; ++k) kind(k, "Center", build_category::gathering_centre);
  // At 30 entries a page, 31 kinds make two pages: index 0 only lights next, and index 1 only
  // lights previous.
  draw(book_page_id::center);
  EXPECT_EQ(menu_prev_page_on, 0);
  EXPECT_EQ(menu_next_page_on, 1);
  draw(book_page_id::center, 1);
  EXPECT_EQ(menu_prev_page_on, 1);
  EXPECT_EQ(menu_next_page_on, 0);
}

// With 125 entries, index 3 still has a next page because (3 + 1) x 30 = 120 < 125. At index 4,
// 150 >= 125, so the next arrow turns off. This holds even though no entry past the 99th is drawn.
TEST_F(Books, OnlyTheFirstNinetyNineEntriesAreEverDrawn) {
  for (int k = 1; k <= 125; ++k) kind(k + 100, "Center", build_category::gathering_centre);
  draw(book_page_id::center, 3);
  EXPECT_EQ(listed_ids().size(), 125u);
  EXPECT_EQ(menu_next_page_on, 1) << "paging follows the whole list, not the 99 drawn";
  draw(book_page_id::center, 4);
  EXPECT_EQ(menu_next_page_on, 0);
}

// The click lands at (72, 71), inside the picture of the first cell. Each draw takes the click and
// steps the shown stage 1, 2, 3, then 0 for the finished look, and then back to 1.
TEST_F(Books, ClicksOnABuildingShowItsStagesThenItsFinishedLook) {
  kind(101, "Mushroom Hunt Center", build_category::gathering_centre);
  my.build_book[101] = 1;
  // The first cell is 85 x 83 at (30, 30); a 1 x 1 picture stands 32 inside it.
  mouse_x = 30 + 42;
  mouse_y = 30 + 41;
  for (int expected : {1, 2, 3, 0, 1}) {
    MOUSE_ON = 1;
    draw(book_page_id::center);
    EXPECT_EQ(MOUSE_ON, 0) << "the click was taken";
    EXPECT_EQ(book_stage_click, expected);
  }
  // A click beside the picture is not the Books'.
  mouse_x = 31;
  mouse_y = 31;
  MOUSE_ON = 1;
  draw(book_page_id::center);
  EXPECT_EQ(MOUSE_ON, 1);
}

// Leaving a page sums the ten rates and divides by nine: 10 x 100 / 9 gives 111, and 10 x 90 / 9
// gives 100. Going back to the title writes dat2/ach.dat only when the total differs from
// `book_total_sent`, and then updates that field.
TEST_F(Books, LeavingAPageTotalsTheRatesByNineAndTheBooksTellTheLauncherOnlyOfAChange) {
  my.book_total = 0;
  my.book_total_sent = 0;
  open_menu(menu_id::books);
  EXPECT_EQ(shown_menu_captions(),
            (captions{"Books", "Food book", "Product book", "Field book", "House book", "Center book", "Factory book",
                      "Public building book", "Event building book", "Treasure book", "Ruin book", ">Back"}));
  run_menu_command(2987);  // Product book
  EXPECT_EQ(book_page, book_page_id::product);
  EXPECT_EQ(book_title, "Product book");
  ASSERT_EQ(menu_no, menu_id::books_page);
  EXPECT_EQ(shown_menu_captions(), (captions{"Product book", ">Back"}));
  EXPECT_EQ(menu_back_entry, 2998);

  for (int p = 1; p <= 10; ++p) my.book_rate[p] = 100;
  run_menu_command(2998);
  EXPECT_EQ(my.book_total, 111);
  EXPECT_EQ(book_page, 0);
  EXPECT_TRUE(book_title.empty());
  EXPECT_EQ(menu_no, menu_id::books);

  // Setting the sent total equal to the new total is the case where nothing has changed, so no
  // file may appear.
  my.book_total_sent = 111;
  run_menu_command(2996);
  EXPECT_EQ(menu_no, menu_id::title);
  EXPECT_FALSE(fs::exists(path("dat2/ach.dat"))) << "nothing changed";

  open_menu(menu_id::books);
  // Opens a book page only so that its Back (2998) totals the changed rates again.
  run_menu_command(2986);
  for (int p = 1; p <= 10; ++p) my.book_rate[p] = 90;
  run_menu_command(2998);
  EXPECT_EQ(my.book_total, 100);
  run_menu_command(2996);
  EXPECT_EQ(my.book_total_sent, 100);
  EXPECT_TRUE(fs::exists(path("dat2/ach.dat")));
}
}  // namespace
