#pragma once
// The people's requests, medals, ideas, hints and presents ("events"): the table
// filled from code, the daily check that makes one pending, and the event window.
// The answers come through the message box's menus (56 Yes/No, 57 OK, 90 present).
#include <string>

#include "platform/table.h"
#include "game/world/event_globals.h"

// How an event is answered (tevent.kind), as the message box offers it.
namespace msgbox_answer {
constexpr int ok = 0;
constexpr int yes_no = 1;
constexpr int choices = 2;
}  // namespace msgbox_answer

// One row of the event table, filled for the current language and island.
struct tevent {
  std::string icon;   // notice picture, which also names the family (event_icon below)
  std::string name;   // a short label; not empty = the row is defined
  std::string title;  // window title; empty shows the window's default
  Table<std::string, 11, 0> line;  // 1..10 shown, empty ones skipped
  int done_on_ok = 0;   // 1: OK (or a present's choice) adds 1 to the row's state
  int reward_item = 0;
  int reward_ark = 0;   // paid by OK
  int focus_obj = 0;
  int min_years = 0;    // years since my.event_year before the row may fire
  int value = 0;        // the watched counter as of the last fill
  int target = 0;       // the row fires once value >= target
  int kind = 0;         // msgbox_answer: 0 OK, 1 Yes/No, 2 present
  Table<std::string, 3, 0> result;   // 0-1 after Yes, 2-3 after No
  Table<std::string, 5, 0> choice;   // captions 1..5 of a window that is not a present
  Table<int, 5, 0> choice_item;      // item kinds 1..5 a present offers, 0 none
};

// Ids 1..152 are defined; the check looks at 1..298.
extern Table<tevent, 300> event_table;

// The notice pictures; each names a family and its jingles.
namespace event_icons {
inline constexpr const char* letter = "icon_letter.bmp";    // requests and the garbage notice
inline constexpr const char* medal = "icon_kunsyou.bmp";    // record medals and the Ark reward
inline constexpr const char* idea = "icon_denkyuu2.bmp";
inline constexpr const char* hint = "icon_hint.bmp";
inline constexpr const char* present = "present_box2.bmp";
}  // namespace event_icons

// No event pending, the counts 0, the table blank (a new island, the test world).
void reset_event_globals();

// Fills every defined row from the island as it is now, in the current language.
void init_event_table();
// Islander slots in use (bodies included): the population the rows count.
int count_men();

// The daily look (hour 15) for the first row whose condition is met.
void check_events();
// Recounts road_length, flower_cells and rail_length over the map.
void count_map_lengths();
// Event row id holds a defined event.
bool is_event_defined(int id);
