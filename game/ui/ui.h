#pragma once
// Menus, panels, hints and overlays: what the shell and the world view call.

#include "game/core/globals.h"   // menu_no
#include "game/core/menu_ids.h"  // the values of menu_no

// Menus
void open_menu(int id);
void close_menu();
void make_menu();
// Draws the open menu; acts on a waiting left click or Z over an entry.
void draw_menu();
void run_menu_command(int entry);
extern int menu_prev;        // the menu open before
extern int menu_back_entry;  // entry a right click runs, 0 none

// Hint windows
void show_hint(int topic);
extern int hint_arg1, hint_arg2;

// Window layers, drawn on the window image after the world, in this order.
void draw_messages();
void draw_info_panel();
void draw_status_bar();
void draw_message_box();
void draw_talk_window();
void draw_side_toolbar();
void draw_zoom_buttons();

void enter_destroy_mode();

// The save made on leaving the island. True when leaving may go on: the island
// was saved or there was nothing to save. A failed save keeps the island open
// and tells why in the message window, so the player can free space and leave
// again; when the window is being closed, the message adds that closing again
// closes without saving.
enum class leaving { island, window };
bool save_island_before_leaving(leaving how = leaving::island);

// Opens a building's command menu by its kind (repairing its cells first): 1 when
// one opened, else 0.
int open_obj_menu(int obj_index);

extern int book_page;          // Books page shown, 0 closed
extern int env_overlay;        // environment view from the status bar
extern int options_from_title;
