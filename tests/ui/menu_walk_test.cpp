// Every menu of the catalogue a player can reach, reached the way the player
// reaches it (clicks on the title, on the map and on menu entries, through the
// window's own mouse and key handlers), must show entries and let him go back:
// by its Back entry, by a right click and by Esc. From the title's pages each of
// the three returns to the page he came from; on the island Esc asks whether to
// go back to the title, and its Cancel returns to the map. The answers of the
// message window have no Back: they are left by answering. A picture of every
// menu is written for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/core/title_picture.h"
#include "game/events/achievements.h"
#include "game/core/hint_topics.h"
#include "game/map/island_file.h"
#include "game/map/island_list.h"
#include "game/map/renderer.h"
#include "game/shell/form.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/menu_blocks.h"
#include "game/ui/panels/message_box.h"
#include "game/ui/menus/option_menus.h"
#include "game/ui/ui.h"
#include "platform/host.h"
#include "tests/support/harness.h"

namespace {

enum class Start { title, island };

// One reachable menu: where the walk starts, what the player does to open it,
// and where its Back leads.
struct reach_case {
  const char* name;
  int menu;
  Start start;
  std::function<void()> reach;
  int back_to;  // menu_id::none: the map (or the tool or the picking it came from)
  // Its content is a panel or a picture beside the Back (a ruin's information,
  // a Books page), not entries.
  bool panel = false;
  // Its >Back is a button only: a right click and Esc leave the page up (the new
  // island's settings, left by >Back or by Done).
  bool back_button_only = false;
};

// The menus each test walks: the catalogue test checks that they are all of it.
const std::set<int> walked_from_title = {
    menu_id::island_list, menu_id::load_or_delete, menu_id::new_island,  menu_id::island_size,
    menu_id::island_race, menu_id::play_level,     menu_id::island_preview, menu_id::game_start,
    menu_id::exit_confirm, menu_id::option,        menu_id::language,     menu_id::sound,
    menu_id::screen,      menu_id::config,         menu_id::window_size,  menu_id::log_visual,
    menu_id::ui_style,    menu_id::achievements,   menu_id::challenges,   menu_id::challenge_page,
    menu_id::books,       menu_id::books_page};
const std::set<int> walked_on_island = {
    menu_id::main_menu,      menu_id::build_categories, menu_id::house,         menu_id::farm_storage,
    menu_id::ranch_storage,  menu_id::field,            menu_id::storage_area,  menu_id::farm_field_list,
    menu_id::center,         menu_id::factory,          menu_id::food_shop,     menu_id::public_list,
    menu_id::event_list,     menu_id::use_item,         menu_id::option,        menu_id::manual,
    menu_id::manual_page,    menu_id::language,         menu_id::sound,         menu_id::screen,
    menu_id::config,         menu_id::achievements,     menu_id::people,        menu_id::evolution,
    menu_id::islander,       menu_id::gather_orders,    menu_id::job_change,    menu_id::production,
    menu_id::recipes,        menu_id::recipe_confirm,   menu_id::treasure,      menu_id::ruin,
    menu_id::creative_items, menu_id::creative_jobs,    menu_id::use_confirm,   menu_id::destroy_confirm,
    menu_id::back_to_title};
const std::set<int> building_menus = {menu_id::worker_facility, menu_id::storage, menu_id::farm_field,
                                      menu_id::production,      menu_id::ranch,   menu_id::treasure};
const std::set<int> answer_menus = {menu_id::yes_no, menu_id::ok, menu_id::message_choices};

std::string joined(const std::vector<std::string>& v) {
  std::ostringstream out;
  for (const std::string& s : v) out << '"' << s << "\" ";
  return out.str();
}

class MenuWalk : public IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    // A player who has read every hint, done every achievement and has islands saved.
    for (int t = 0; t <= hint_topic::last; ++t) my.hint_seen[t] = 1;
    init_achieve_table();
    my.achieve_done.fill(1);
    my.achieve_any = 1;
    my.level_unlocked = 3;  // the unlocked play levels already announced
    my.culture_level = 7;   // every culture level's conditions can be looked at
    my.island_started = 1;
    my.ark = 100000;
    for (int k = 0; k <= build_table.last; ++k) {
      my.build_count[k] = 1;
      my.build_open[k] = 1;
      my.build_seen[k] = 2;
    }
    for (int e = my.event_state.first; e <= my.event_state.last; ++e) my.event_state[e] = 1;
    build_island();
  }

  // The island: land all round, an islander, a production facility, a treasure
  // chest and a found ruin, each under a cell the walk right-clicks; saved once
  // as "Palm" so that the title lists an island.
  void build_island() {
    show_island(100, 60);
    man_cell = cell_under(centre_x, centre_y);
    bakers_cell = cell_under(centre_x + 160, centre_y);
    chest_cell = cell_under(centre_x - 160, centre_y);
    ruin_cell = cell_under(centre_x, centre_y + 128);
    land_cell = cell_under(centre_x - 160, centre_y + 128);
    const cell mason_cell = cell_under(centre_x + 160, centre_y - 128);
    const int mason = place_building(kind_named("Mason Center"), mason_cell.x, mason_cell.y);
    adult = place_man(man_cell.x, man_cell.y,
                      {.age = 30, .job = job_id::stone_mason, .work = mason, .name = "Ann"});
    bakers = place_building(kind_named("Bread Bakers"), bakers_cell.x, bakers_cell.y);
    chest = place_building(build_kind::treasure_chest, chest_cell.x, chest_cell.y);
    place_ruin(1, ruin_cell.x, ruin_cell.y, {.xw = 1, .yw = 1, .mark_cells = true});
    for (int o : {mason, bakers, chest}) redraw_obj_cells(o);
    my.item_held[item_with_use()] = 1;
    my.island_name = my.last_island = "Palm";
    save_island(0);
    list_island_files();
    // The player pauses: the island stays as it is while he walks the menus.
    press_key(vk::Space);
    ASSERT_EQ(paused, 1);
  }

  struct cell {
    int x, y;    // the map cell
    int px, py;  // the window pixel over it
  };
  // The map cell under a window pixel, as the cursor finds it in a frame.
  cell cell_under(int x, int y) {
    mouse_to(x, y);
    run_frames(1);
    return {my.xn, my.yn, x, y};
  }
  static int item_with_use() {
    for (int k = 1; k <= item_table.last; ++k)
      if (item_table[k].use_kind >= 1 && !item_table[k].name.empty()) return k;
    return 1;
  }

  // ---- what the player does -----------------------------------------------------

  // Waits a moment (the entries slide in), then clicks the entry whose English
  // caption starts with `caption`.
  void pick(const std::string& caption) {
    run_frames(3);
    std::string exact;
    for (int k = 0; k < menu_entry_last && exact.empty(); ++k) {
      const tmenu& e = menu_table[k];
      if (e.visible == 1 && e.head == 0 && e.caption_en.rfind(caption, 0) == 0) exact = e.caption_en;
    }
    ASSERT_FALSE(exact.empty()) << "no \"" << caption << "\" in menu " << menu_no << ": "
                                << joined(shown_menu_captions());
    ASSERT_TRUE(click_menu_entry(exact));
    run_frames(2);
  }
  // Clicks the first entry of the open menu that is neither a heading nor Back.
  void pick_first() {
    run_frames(3);
    for (int k = 0; k < menu_entry_last; ++k) {
      const tmenu& e = menu_table[k];
      if (e.visible != 1 || e.head != 0 || e.is_back == 1 || e.state != 0) continue;
      ASSERT_TRUE(click_menu_entry(e.caption_en.empty() ? e.caption : e.caption_en));
      run_frames(2);
      return;
    }
    FAIL() << "nothing to pick in menu " << menu_no << ": " << joined(shown_menu_captions());
  }
  void right_click_at(int x, int y) {
    mouse_to(x, y);
    run_frames(1);
    mouse_click(x, y, MouseButton::Right);
    run_frames(2);
  }
  void right_click_cell(cell c) {
    const auto [x, y] = pixel_of(c);
    right_click_at(x, y);
  }
  // The window pixel over a cell: where it was found (the camera goes back there
  // before every walk).
  static std::pair<int, int> pixel_of(cell c) { return {c.px, c.py}; }
  // Over the islander's figure, where he stands now (drawn from his feet up).
  std::pair<int, int> pixel_of_man() {
    run_frames(1);
    return {man[adult].draw_x, man[adult].draw_y - 6};
  }
  void right_click_man() {
    const auto [x, y] = pixel_of_man();
    right_click_at(x, y);
  }
  void click_man() {
    auto [x, y] = pixel_of_man();
    mouse_to(x, y);
    run_frames(1);
    std::tie(x, y) = pixel_of_man();
    mouse_to(x, y);
    run_frames(1);
    mouse_click(x, y);
    run_frames(2);
  }
  // Presses on the cell, moves a little within it and lets go: a one-cell drag.
  void drag_over(cell c) {
    const auto [x, y] = pixel_of(c);
    mouse_to(x, y);
    run_frames(2);
    Form1.on_mouse(MouseEvent{MouseEvent::Down, MouseButton::Left, x, y, 0});
    run_frames(2);
    mouse_to(x + 2, y + 2);
    run_frames(2);
    Form1.on_mouse(MouseEvent{MouseEvent::Up, MouseButton::Left, x + 2, y + 2, 0});
    run_frames(3);
  }
  void main_menu() { right_click_at(centre_x - 160, centre_y + 128); }
  void to_title() {
    // From the opening picture: one click brings the title picture, the next the menu.
    close_menu();
    options_from_title = 0;
    my.game_state = 0;
    scene = -2;
    mouse_click(centre_x, centre_y);
    run_frames(1);
    mouse_click(centre_x, centre_y);
    run_frames(2);
  }
  void to_map() {
    close_menu();
    tool_active = 0;
    rect_mode = 0;
    pick_man_mode = 0;
    sel_man = sel_obj = sel_ruin = -1;
    creative_mode = 0;
    options_from_title = 0;  // as the title's OPTION leaves it by its Back
    my.game_state = 2;
    scene = 0;
    look_at(100, 60);
    run_frames(1);
  }
  void start(Start s) {
    if (s == Start::title)
      to_title();
    else
      to_map();
  }

  // ---- what the walk checks -----------------------------------------------------

  // The menu shows something beyond its Back, and a Back a right click runs.
  void check_shown(const reach_case& c) {
    ASSERT_EQ(menu_no, c.menu) << "did not reach it; menu " << menu_no << " shows "
                               << joined(shown_menu_captions());
    run_frames(8);
    int shown = 0;
    for (int k = 0; k < menu_entry_last; ++k)
      if (menu_table[k].visible == 1 && menu_table[k].is_back == 0) shown += 1;
    if (!c.panel) {
      EXPECT_GE(shown, 1) << "an empty menu: " << joined(shown_menu_captions());
    }
    if (c.back_button_only) {
      EXPECT_EQ(menu_back_entry, 0);
      return;
    }
    ASSERT_GE(menu_back_entry, 1) << "no Back entry: " << joined(shown_menu_captions());
    EXPECT_EQ(menu_table[menu_back_entry].visible, 1);
    EXPECT_EQ(menu_table[menu_back_entry].menu_id, c.menu);
  }
  void check_left(const reach_case& c, const char* how) {
    EXPECT_EQ(menu_no, c.back_to) << how << " led to menu " << menu_no << " showing "
                                  << joined(shown_menu_captions());
    if (c.start == Start::island) {
      EXPECT_EQ(my.game_state, 2) << how;
    } else {
      EXPECT_LT(my.game_state, 2) << how;
    }
  }

  // The table of menus and how the player reaches each; the walk of those that
  // start at `from`, returning the menus walked.
  std::vector<reach_case> reachable_menus();
  void walk(Start from, std::set<int>& walked);

  static constexpr int centre_x = 400, centre_y = 240;
  cell man_cell{}, bakers_cell{}, chest_cell{}, ruin_cell{}, land_cell{};
  int adult = -1, bakers = -1, chest = -1;
};

std::vector<reach_case> MenuWalk::reachable_menus() {
  using enum Start;
  const auto title_path = [this](std::vector<std::string> captions) {
    return [this, captions] {
      for (const std::string& c : captions) {
        pick(c);
        if (HasFatalFailure()) return;
      }
    };
  };
  const auto named_island = [this] {
    host.queue_answer(true);  // "Reef OK?"
    pick("NEW Island");
    run_frames(2);
    Form1.on_text_input("Reef");
    run_frames(1);
    // The OK button stands inside the name box.
    const Widget& box = surfaces.name_box;
    const Widget& ok = surfaces.name_b;
    mouse_click(box.left + ok.left + ok.width / 2, box.top + ok.top + ok.height / 2);
    run_frames(2);
  };
  const auto then = [this](std::function<void()> first, std::vector<std::string> captions) {
    return [this, first, captions] {
      first();
      for (const std::string& c : captions) {
        if (HasFatalFailure()) return;
        pick(c);
      }
    };
  };
  const auto first_of = [this](std::function<void()> path) {
    return [this, path] {
      path();
      if (!HasFatalFailure()) pick_first();
    };
  };
  const auto on_map = [this](std::vector<std::string> captions) {
    return [this, captions] {
      main_menu();
      for (const std::string& c : captions) {
        if (HasFatalFailure()) return;
        pick(c);
      }
    };
  };
  const auto option = [&](std::vector<std::string> captions) {
    captions.insert(captions.begin(), "OPTION");
    return on_map(captions);
  };
  const auto creative = [on_map](std::vector<std::string> captions) {
    return [on_map, captions] {
      creative_mode = 1;  // the Developer Mode's island
      on_map(captions)();
    };
  };
  const auto islander = [this] { right_click_man(); };
  const auto production = [this] { right_click_cell(bakers_cell); };

  std::vector<reach_case> cases = {
      // The title and its pages.
      {"island_list", menu_id::island_list, title, title_path({"List of Island"}), menu_id::title},
      {"load_or_delete", menu_id::load_or_delete, title, title_path({"List of Island", "Palm"}),
       menu_id::island_list},
      {"new_island", menu_id::new_island, title, named_island, menu_id::title, false, true},
      {"island_size", menu_id::island_size, title, then(named_island, {"Island size"}), menu_id::new_island},
      {"island_race", menu_id::island_race, title, then(named_island, {"Race"}), menu_id::new_island},
      {"play_level", menu_id::play_level, title, then(named_island, {"Difficulty"}), menu_id::new_island},
      {"island_preview", menu_id::island_preview, title, then(named_island, {"Done"}), menu_id::new_island},
      {"game_start", menu_id::game_start, title, then(named_island, {"Done", "OK"}), menu_id::island_preview},
      {"exit_confirm", menu_id::exit_confirm, title, title_path({"< Exit Game >"}), menu_id::title},
      {"option_from_title", menu_id::option, title, title_path({"OPTION"}), menu_id::title},
      {"language_from_title", menu_id::language, title, title_path({"OPTION", "LANGUAGE"}), menu_id::option},
      {"sound_from_title", menu_id::sound, title, title_path({"OPTION", "SOUND"}), menu_id::option},
      {"screen_from_title", menu_id::screen, title, title_path({"OPTION", "SCREEN"}), menu_id::option},
      {"config_from_title", menu_id::config, title, title_path({"OPTION", "CONFIG"}), menu_id::option},
      {"window_size", menu_id::window_size, title, title_path({"OPTION", "SCREEN", "WINDOW SIZE"}), menu_id::screen},
      {"log_visual", menu_id::log_visual, title, title_path({"OPTION", "SCREEN", "LOG SIZE"}), menu_id::screen},
      {"ui_style", menu_id::ui_style, title, title_path({"OPTION", "SCREEN", "UI"}), menu_id::screen},
      {"achievements", menu_id::achievements, title, title_path({"Achievement"}), menu_id::title},
      {"challenges", menu_id::challenges, title, title_path({"Challenge"}), menu_id::title},
      {"challenge_page", menu_id::challenge_page, title, first_of(title_path({"Challenge"})), menu_id::challenges},
      {"books", menu_id::books, title, title_path({"Books"}), menu_id::title},
      {"books_page", menu_id::books_page, title, first_of(title_path({"Books"})), menu_id::books, true},
      // The island: the game menu, the build lists, OPTION and its pages.
      {"main_menu", menu_id::main_menu, island, on_map({}), menu_id::none},
      {"build_categories", menu_id::build_categories, island, on_map({"BUILD"}), menu_id::main_menu},
      {"house", menu_id::house, island, on_map({"BUILD", "HOUSE"}), menu_id::build_categories},
      {"farm_storage", menu_id::farm_storage, island, on_map({"BUILD", "HOUSE", "FARM STORAGE"}), menu_id::house},
      {"ranch_storage", menu_id::ranch_storage, island, on_map({"BUILD", "HOUSE", "RANCH STORAGE"}),
       menu_id::house},
      {"field", menu_id::field, island, on_map({"BUILD", "FIELD"}), menu_id::build_categories},
      {"storage_area", menu_id::storage_area, island, on_map({"BUILD", "FIELD", "STORAGE AREA"}), menu_id::field},
      {"farm_field_list", menu_id::farm_field_list, island, on_map({"BUILD", "FIELD", "FARM FIELD"}),
       menu_id::field},
      {"center", menu_id::center, island, on_map({"BUILD", "CENTER"}), menu_id::build_categories},
      {"factory", menu_id::factory, island, on_map({"BUILD", "FACTORY"}), menu_id::build_categories},
      {"food_shop", menu_id::food_shop, island, on_map({"BUILD", "FACTORY", "FOOD SHOP"}), menu_id::factory},
      {"public_list", menu_id::public_list, island, on_map({"BUILD", "PUBLIC"}), menu_id::build_categories},
      {"event_list", menu_id::event_list, island, on_map({"BUILD", "EVENT"}), menu_id::build_categories},
      {"use_item", menu_id::use_item, island, on_map({"USE ITEM"}), menu_id::main_menu},
      {"option", menu_id::option, island, option({}), menu_id::main_menu},
      {"manual", menu_id::manual, island, option({"MANUAL"}), menu_id::option},
      {"manual_page", menu_id::manual_page, island, first_of(option({"MANUAL"})), menu_id::manual},
      {"language", menu_id::language, island, option({"LANGUAGE"}), menu_id::option},
      {"sound", menu_id::sound, island, option({"SOUND"}), menu_id::option},
      {"screen", menu_id::screen, island, option({"SCREEN"}), menu_id::option},
      {"config", menu_id::config, island, option({"CONFIG"}), menu_id::option},
      {"achievements_in_play", menu_id::achievements, island, option({"Achievement"}), menu_id::option},
      {"people", menu_id::people, island, option({"People List"}), menu_id::option},
      {"evolution", menu_id::evolution, island, option({"Evolution List"}), menu_id::option},
      // The islander, the production facility, the chest and the ruin under a right click.
      {"islander", menu_id::islander, island, islander, menu_id::none},
      {"gather_orders", menu_id::gather_orders, island, then(islander, {"ACTION"}), menu_id::islander},
      {"job_change", menu_id::job_change, island, then(islander, {"return to FreeMan"}), menu_id::islander},
      {"production", menu_id::production, island, production, menu_id::none},
      {"recipes", menu_id::recipes, island, then(production, {"Change recipi"}), menu_id::production},
      {"recipe_confirm", menu_id::recipe_confirm, island, then(production, {"Change recipi", "Bakers (Croissant)"}),
       menu_id::recipes},
      {"treasure", menu_id::treasure, island, [this] { right_click_cell(chest_cell); }, menu_id::none},
      {"ruin", menu_id::ruin, island, [this] { right_click_cell(ruin_cell); }, menu_id::none, true},
      {"creative_items", menu_id::creative_items, island, creative({"ITEM"}), menu_id::main_menu},
      {"creative_jobs", menu_id::creative_jobs, island, creative({"JOBLIST"}), menu_id::main_menu},
      {"use_confirm", menu_id::use_confirm, island,
       [=, this] {
         then(on_map({"USE ITEM"}), {item_table[item_with_use()].name})();
         if (!HasFatalFailure()) click_man();  // the islander to use it on
       },
       menu_id::none},
      {"destroy_confirm", menu_id::destroy_confirm, island,
       [=, this] {
         on_map({"BUILD", "DESTROY"})();
         if (!HasFatalFailure()) drag_over(chest_cell);  // the chest to take away
       },
       menu_id::none},
      {"back_to_title", menu_id::back_to_title, island, [this] { press_key(vk::Escape); }, menu_id::none},
  };
  for (int level = 2; level <= 8; ++level)
    cases.push_back({"culture_level", menu_id::culture_first + level - 2, island,
                     option({"Evolution List", "Culture Lv" + std::to_string(level)}), menu_id::evolution});
  return cases;
}

void MenuWalk::walk(Start from, std::set<int>& walked) {
  using enum Start;
  for (const reach_case& c : reachable_menus()) {
    if (c.start != from) continue;
    SCOPED_TRACE(c.name);
    for (int how = 0; how < 3; ++how) {
      start(c.start);
      c.reach();
      if (HasFatalFailure()) return;
      check_shown(c);
      if (HasFatalFailure()) return;
      walked.insert(c.menu);
      if (how == 0) {
        write_world_picture(std::string("menu_walk/") + c.name + ".png");
        ASSERT_TRUE(click_menu_entry(menu_back_entry >= 1 ? menu_table[menu_back_entry].caption_en : ">Back"));
        check_left(c, "its Back");
      } else if (c.back_button_only) {
        if (how == 1) mouse_click(centre_x, centre_y, MouseButton::Right);
        if (how == 2) press_key(vk::Escape);
        EXPECT_EQ(menu_no, c.menu) << "the page stays up";
      } else if (how == 1) {
        mouse_click(centre_x, centre_y, MouseButton::Right);
        check_left(c, "a right click");
      } else if (c.start == title && my.game_state == 0) {
        press_key(vk::Escape);
        check_left(c, "Esc");
      } else {
        // On an island, also a new one in its preview, Esc asks whether to leave it;
        // Cancel returns to the map, or to the new island's page.
        const int state = my.game_state;
        press_key(vk::Escape);
        EXPECT_EQ(menu_no, menu_id::back_to_title) << "Esc asks whether to leave the island";
        run_frames(3);
        ASSERT_TRUE(click_menu_entry(">Cancel"));
        EXPECT_EQ(menu_no, state == 1 ? c.menu : menu_id::none) << "Cancel returns where Esc was pressed";
        EXPECT_EQ(my.game_state, state);
      }
      run_frames(1);
    }
  }
}

// The title's pages, over the title picture with no island behind it (as leaving
// an island leaves the world).
TEST_F(MenuWalk, TheTitlesPagesShowEntriesAndAreLeftByBackRightClickAndEsc) {
  clear_world();
  std::set<int> walked;
  walk(Start::title, walked);
  EXPECT_EQ(walked, walked_from_title);
}

TEST_F(MenuWalk, TheIslandsMenusShowEntriesAndAreLeftByBackRightClickAndEsc) {
  std::set<int> walked;
  walk(Start::island, walked);
  for (int id = menu_id::culture_first; id <= menu_id::culture_last; ++id) EXPECT_TRUE(walked.erase(id) == 1) << id;
  EXPECT_EQ(walked, walked_on_island);
}

}  // namespace

namespace {

// Every building kind a player can place, right-clicked on the map: the menu it
// opens (a workplace, a store or house, a field, a workshop, a ranch, a chest)
// shows entries and its Back returns to the map; for each of those menus a right
// click does too, and Esc asks whether to leave the island.
TEST_F(MenuWalk, EveryBuildingKindsMenuShowsEntriesAndGoesBackToTheMap) {
  to_map();
  look_at(40, 30);
  run_frames(1);
  const cell spot = cell_under(centre_x, centre_y);
  std::set<int> seen, left_every_way;
  int kinds = 0;
  for (int kind = 1; kind <= build_table.last; ++kind) {
    const tbuild& b = build_table[kind];
    if (b.name.empty() || b.xw < 1 || b.yw < 1) continue;
    SCOPED_TRACE(b.name);
    const int o = place_building(kind, spot.x, spot.y);
    ASSERT_GE(o, 1);
    redraw_obj_cells(o);
    kinds += 1;
    for (int how = 0; how < 3; ++how) {
      right_click_at(spot.px, spot.py);
      if (menu_no == menu_id::main_menu || menu_no == menu_id::none) break;  // a kind without a menu of its own
      ASSERT_TRUE(building_menus.contains(menu_no)) << "menu " << menu_no;
      seen.insert(menu_no);
      run_frames(2);
      int shown = 0;
      for (int k = 0; k < menu_entry_last; ++k)
        if (menu_table[k].visible == 1 && menu_table[k].is_back == 0) shown += 1;
      // A store or a storage area shows its building's panel beside a lone Back.
      EXPECT_TRUE(shown >= 1 || sel_obj == o) << "an empty menu " << menu_no;
      ASSERT_GE(menu_back_entry, 1) << "no Back in menu " << menu_no << ": " << joined(shown_menu_captions());
      const int menu = menu_no;
      if (how == 0) {
        ASSERT_TRUE(click_menu_entry(menu_table[menu_back_entry].caption_en));
        EXPECT_EQ(menu_no, menu_id::none) << "its Back from menu " << menu;
        if (left_every_way.contains(menu)) break;
      } else if (how == 1) {
        mouse_click(centre_x, 40, MouseButton::Right);
        EXPECT_EQ(menu_no, menu_id::none) << "a right click from menu " << menu;
      } else {
        press_key(vk::Escape);
        EXPECT_EQ(menu_no, menu_id::back_to_title) << "Esc from menu " << menu;
        ASSERT_TRUE(click_menu_entry(">Cancel"));
        EXPECT_EQ(menu_no, menu_id::none);
        left_every_way.insert(menu);
        write_world_picture("menu_walk/building_menu_" + std::to_string(menu) + ".png");
      }
      run_frames(1);
    }
    close_menu();
    tool_active = 0;
    sel_obj = -1;
    remove_obj(o);
  }
  EXPECT_GT(kinds, 100);
  EXPECT_EQ(seen, building_menus) << "a building menu no kind opens";
  EXPECT_EQ(left_every_way, building_menus);
}

// The message window's answers (Yes/No, OK, a present's choices) have no Back: a
// right click and Esc leave the question up, and answering closes the window,
// also through the result it shows.
TEST_F(MenuWalk, TheMessageWindowIsLeftByAnsweringIt) {
  struct dialog {
    const char* name;
    int kind;
    int menu;
  };
  std::set<int> answered;
  const dialog dialogs[] = {
      {"yes_no", msgbox_answer::yes_no, menu_id::yes_no},
      {"ok", msgbox_answer::ok, menu_id::ok},
      {"choices", msgbox_answer::choices, menu_id::message_choices},
  };
  for (const dialog& d : dialogs) {
    SCOPED_TRACE(d.name);
    to_map();
    // As a request or a present leaves the window.
    msgbox_title = "Request";
    msgbox_lines = {"A visitor asks to stay."};
    msgbox_result[0] = "Welcome.";
    msgbox_result[1] = "";
    msgbox_result[2] = "Maybe next time.";
    msgbox_result[3] = "";
    msgbox_kind = d.kind;
    msgbox_id = 0;
    msgbox_choice[1] = item_table[1].name;
    msgbox_choice_item[1] = 1;
    msgbox_state = 1;
    run_frames(4);
    ASSERT_EQ(menu_no, d.menu);
    answered.insert(d.menu);
    EXPECT_FALSE(shown_menu_captions().empty());
    EXPECT_EQ(menu_back_entry, 0);
    write_world_picture(std::string("menu_walk/answer_") + d.name + ".png");
    mouse_click(centre_x, 40, MouseButton::Right);
    press_key(vk::Escape);
    run_frames(2);
    EXPECT_EQ(menu_no, d.menu) << "the question stays until it is answered";
    // Answer with the last entry (No, OK, the choice) until the window is gone.
    for (int answer = 0; answer < 3 && menu_no != menu_id::none; ++answer) {
      const std::vector<std::string> shown = shown_menu_captions();
      ASSERT_FALSE(shown.empty()) << "an answer menu without answers: " << menu_no;
      ASSERT_TRUE(click_menu_entry(shown.back()));
      run_frames(4);
    }
    EXPECT_EQ(menu_no, menu_id::none) << "answered, the window leaves the map";
    EXPECT_EQ(msgbox_state, 0);
  }
  EXPECT_EQ(answered, answer_menus);
}

// The title: shown after the opening clicks, with its entries; Esc asks whether
// to exit and Cancel comes back; a right click goes back to the opening picture,
// from which a click brings the title again.
TEST_F(MenuWalk, TheTitleIsReachedAndComesBack) {
  to_title();
  ASSERT_EQ(menu_no, menu_id::title);
  run_frames(8);
  write_world_picture("menu_walk/title.png");
  const std::vector<std::string> shown = shown_menu_captions();
  for (const char* c : {"CONTINUE Palm", "List of Island", "NEW Island", "Challenge", "Achievement", "Books", "OPTION",
                        "< Exit Game >"})
    EXPECT_NE(std::find(shown.begin(), shown.end(), c), shown.end()) << c << " in " << joined(shown);
  press_key(vk::Escape);
  ASSERT_EQ(menu_no, menu_id::exit_confirm);
  run_frames(3);
  ASSERT_TRUE(click_menu_entry(">Cancel"));
  EXPECT_EQ(menu_no, menu_id::title);
  mouse_click(centre_x, centre_y, MouseButton::Right);
  EXPECT_EQ(menu_no, menu_id::none);
  mouse_click(centre_x, centre_y);
  run_frames(1);
  mouse_click(centre_x, centre_y);
  EXPECT_EQ(menu_no, menu_id::title);
}

// Every menu of the catalogue is walked by one of the tests above, but for the
// category-6 building menu, which no catalogue kind opens.
TEST(MenuCatalogue, EveryMenuIsWalked) {
  std::set<int> every = walked_from_title;
  every.insert(walked_on_island.begin(), walked_on_island.end());
  every.insert(building_menus.begin(), building_menus.end());
  every.insert(answer_menus.begin(), answer_menus.end());
  every.insert(menu_id::title);
  for (const menu_row& r : menu_rows())
    for (int id = r.id; id <= r.id_last; ++id) {
      const bool culture = id >= menu_id::culture_first && id <= menu_id::culture_last;
      EXPECT_TRUE(culture || every.contains(id)) << "menu " << id << " is not walked";
    }
}

}  // namespace
