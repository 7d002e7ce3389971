#pragma once
// The command menus a right click on the island opens: an islander's actions and
// his items (islander_menus.cpp), a building's facility menu by its class
// (facility_menus.cpp; the Port and Dock requests in port_requests.cpp, the
// offerings and storage locks in offerings.cpp). A menu may stay open while its
// building burns down or its islander dies, so every command first checks that
// what the menu was built for is still there.
#include <string>

// Commands of the worker facility (47), field (49), production (53) and ranch
// (55) menus. The storage menu (48) numbers its own (storage_cmd).
namespace facility_cmd {
constexpr int hire = 1;
constexpr int lay_off = 2;
constexpr int priority = 3;
constexpr int grade_up = 4;
constexpr int balloon = 5;         // 47: balloon transport
constexpr int product_level = 6;   // 55: the ranch's product level
constexpr int request = 6;         // 47: open the Port's request or the Dock's relief
constexpr int cancel_request = 7;  // 47
constexpr int reward = 8;          // 47
constexpr int auto_employ = 9;
constexpr int recipes = 10;             // 53: the recipe list
constexpr int transport_quantity = 11;  // 47: a Station's load
}  // namespace facility_cmd

namespace storage_cmd {
constexpr int grade_up = 1;
constexpr int priority = 3;
constexpr int offering = 4;  // start an offering
constexpr int hire_manager = 5;
constexpr int lay_off_manager = 6;
constexpr int stop_offering = 7;
constexpr int restart_offering = 8;
constexpr int collect_offering = 9;
constexpr int lock = 10;
constexpr int auto_employ = 11;
}  // namespace storage_cmd

// The offering state of a monument (tobj.link).
namespace offering_state {
constexpr int idle = 0;
constexpr int running = 1;  // an offering manager may carry the goods in
constexpr int cleared = 2;  // the asked amount is in; the player collects
}  // namespace offering_state

// The lock of a storage building (tobj.lock).
namespace store_lock {
constexpr int open = 0;
constexpr int half = 1;  // its stock is not eaten
constexpr int full = 2;  // nothing is taken out
}  // namespace store_lock

// What the open command menu was built for, and the choices carried from one
// menu to the next.
struct CommandMenuState {
  int obj = -1;  // building of the open facility menu
  int kind = 0;  // its kind when the menu was built
  int x = 0;     // its top-left cell then: a reused slot stands elsewhere
  int y = 0;
  int recipe_pick = 0;    // kind chosen in the recipe list, 0 none
  int recipe_others = 0;  // recipes the list offers besides the group's base kind
};
extern CommandMenuState command_menus;
// Nothing picked, no menu target: the state of a fresh island.
void reset_command_menus();

// Records sel_obj as the building the facility menu being built is for.
void note_menu_building();
// True when sel_obj is still the building the open menu was built for (in use,
// same kind, same place). Otherwise the command is refused: "no.wav", the
// building deselected and the menu closed.
bool menu_building_still_there();
// The same refusal for a stale islander or an offer that no longer stands.
void refuse_stale_command();

// Sets an entry's caption from an (English, Japanese) pair in the game's language
// (the facility menus do not follow the English-menu setting).
void set_lang_caption(int k, const std::string& en, const std::string& ja);

// Puts n units of store slot s of building o down around it as loose things,
// each made first and only then taken from the slot. False when a thing could not
// be made (the thing table is full or there is no free cell): the rest stays in
// the slot. Says so in the log.
bool put_slot_goods_down(int o, int s, int n);

// A building's name after a change of kind: the kind's name (its base name when
// the kind is hidden) followed directly by the slot number.
void rename_for_kind(int o, int kind);

// Shared commands of the facility menus, each acting on sel_obj.
// Grade Up: the building becomes a construction site of the kind in the entry.
void grade_up_command(int entry, int menu);
// Lay Off: one worker leaves; automatic employment is switched off.
void lay_off_command(int menu);
// Automatic employment: 0 -> 1 -> 2 (-> 3 for menus 47 and 53) -> 0.
void auto_employ_command(int menu);
void priority_command(int menu);
// Hire: the islander find_worker_for_obj names; `check_places` refuses a full
// building first.
void hire_command(int menu, bool check_places);
// The Grade Up entry of a facility menu, filled when the building's kind has one.
void grade_up_entry(int k, int menu);
// The automatic-employment entry (only where it is offered).
void auto_employ_entry(int k, int menu);
// The priority entry (only while the site lacks workers).
void priority_entry(int k);
// The Back entry.
void back_entry(int k);
// The last pass of a facility menu: its id, width and default height on every
// entry of its range, and (menus 49, 53, 55) no colour presets.
void finish_entries(int first, int last, int menu, int w, bool plain_colours);

// The Port and Dock entries of the worker facility menu (port_requests.cpp).
void request_entries();
void request_command(int entry);
