#include "game/ui/ui.h"

int menu_no = 0;
int menu_prev = 0;
int menu_back_entry = 0;
int hint_arg1 = 0, hint_arg2 = 0;
int book_page = 0;
int env_overlay = 0;
int options_from_title = 0;

// Not built yet: opening a menu and building its entries.
void open_menu(int) {}
// Not built yet: closing the open menu.
void close_menu() {}
// Not built yet: building the entries of the open menu.
void make_menu() {}
// Not built yet: drawing the open menu and its click handling.
void draw_menu() {}
// Not built yet: running a menu entry's command.
void run_menu_command(int) {}
// Not built yet: the one-time hint windows.
void show_hint(int) {}
// Not built yet: the message-log display.
void draw_messages() {}
// Not built yet: the information panels.
void draw_info_panel() {}
// Not built yet: the status bar.
void draw_status_bar() {}
// Not built yet: the message box.
void draw_message_box() {}
// Not built yet: the talk window.
void draw_talk_window() {}
// Not built yet: the side toolbar.
void draw_side_toolbar() {}
// Not built yet: the zoom buttons.
void draw_zoom_buttons() {}
// Not built yet: choosing the destroy tool.
void enter_destroy_mode() {}

#include "game/ui/world_layers.h"

// Not built yet: the Books page.
void draw_book() {}
// Not built yet: the map cursor with placement preview and map clicks.
void update_map_cursor() {}
// Not built yet: the gather marks.
void update_gather_points() {}
// Not built yet: the selected islander's markers.
void draw_man_marks() {}
// Not built yet: the building status icons.
void draw_obj_marks() {}
// Not built yet: the developer overlay lines.
void draw_debug_info() {}
// Not built yet: the chip-editor header.
void draw_editor_info() {}

#include "game/ui/construction.h"

// Not built yet: construction points done.
int get_obj_build_done(int) { return 0; }
// Not built yet: construction points needed.
int get_obj_build_need(int) { return 0; }

#include "game/ui/status_bar.h"

int ark_icon_x = 0, ark_icon_y = 0;

#include "game/ui/ui_scale.h"

// Not built yet: scaling by screen mode (the 800 x 480 size meanwhile).
int scale_ui_by_2(int v) { return v; }
int scale_ui_by_14(int v) { return v; }
