#pragma once
// Frame, window, input, game-mode and selection state shared by every layer.
// All of it lives on the one GUI thread.
#include <string>

// The values with their start-up values; every layer names them directly through
// the references below.
struct ShellGlobals {
  // Frame and window
  int frame_no = 0;      // 0..99999, +1 per frame
  std::string fps_text;  // "Fps" + frames of the last second
  int fps_count = 0;
  double fps_time = 0;         // calendar time (days) of the next fps update
  double next_frame_time = 0;  // calendar time (days) the next frame may run
  double frame_ms = 33.3333;
  int canvas_w = 800, canvas_h = 480;   // back buffer cg (800 x 480; half the screen in mode 3)
  int window_w = 1280, window_h = 720;  // window image cg0
  int scene = -3;                       // -3 opening picture, -2/-1 title picture, 0+ menus and play
  int halt = 0;                         // 1: start-up failed, the program is inert
  int input_latch = 0;                  // 1 after a good start, -1 while closing
  int close_requested = 0;              // 1: the window closes (saving first) after this frame
  int screen_mode_requested = 0;        // 1: my.screen_mode is applied after this frame
  int profile_locked = 0;  // 1: dat2/my.dat could not be read, or no copy of a damaged one was kept; not written
  int title_variant = 1;                // 1..7
  int bak2_on = 0;                      // something was drawn into bak2 this frame
  int mouse_on_zoom = 0, mouse_on_toolbar = 0, mouse_on_minimap = 0, mouse_on_ui = 0;

  // Input
  int mouse_x = 0, mouse_y = 0;    // canvas pixels
  int mouse_x0 = 0, mouse_y0 = 0;  // window pixels
  int MOUSE_ON = 0;                // left presses not yet taken by a layer
  int click_latch = 0;             // a left click waiting for a layer this frame
  int right_press = 0;             // right presses since the button went down
  int right_down = 0;
  int Z = 0;     // Z key: 1 pressed, 2 consumed
  int Drug = 0;  // left button held (drag scrolling)
  int mouse_drug_start_x = 0, mouse_drug_start_y = 0;
  int zoom_in_key = 0, zoom_out_key = 0;  // 1 pressed, 2 acted on

  // Game mode
  int game_speed = 0;  // 0..3: time x1, x2, x4, x8
  int paused = 0;      // the pause flag ("pause" is a POSIX function)
  int dev_view = 0;
  int ruin_view = 0;  // developer display switch of the map drawing (OPTION's RUIN VIEW)
  int dev_speed = 0;      // 0..2
  int creative_mode = 0;  // 1 or 2 on the developer island
  int hint_open = 0;      // a hint, tip or talk window is open
  int msgbox_state = 0;   // 0 closed, 1 being laid out, 2 shown
  int menu_no = 0;        // open menu (a menu_id, game/core/menu_ids.h), menu_id::none when none

  // Selection and tools
  int sel_man = -1, sel_obj = -1, sel_ruin = -1, sel_thing = -1, sel_build = -1;  // -1 = none
  int hover_man = -1, hover_thing = -1;
  int tool_mode = 0, tool_active = 0;  // tool_mode: game/core/map_tools.h
  int rect_mode = 0, rect_on = 0, rect_x = 0, rect_y = 0;
  int place_blocked = 0;  // the map cursor found the armed placement invalid
  int pick_man_mode = 0, item_pick = 0;
  int option_open = 0, opened_from_option = 0;
  int focus_obj_on = 0;
  int create_item_kind = 0;
  int ark_icon_x = 0, ark_icon_y = 0;  // the status bar's Ark counter (canvas pixels); the Ark popup starts there
};

extern ShellGlobals shell_globals;

// Puts every value back to its start-up value.
void reset_shell_globals();

// Nothing selected, no tool armed, no option page.
void clear_selection();

// Frame and window
inline int& frame_no = shell_globals.frame_no;
inline std::string& fps_text = shell_globals.fps_text;
inline int& fps_count = shell_globals.fps_count;
inline double& fps_time = shell_globals.fps_time;
inline double& next_frame_time = shell_globals.next_frame_time;
inline double& frame_ms = shell_globals.frame_ms;
inline int& canvas_w = shell_globals.canvas_w;
inline int& canvas_h = shell_globals.canvas_h;
inline int& window_w = shell_globals.window_w;
inline int& window_h = shell_globals.window_h;
inline int& scene = shell_globals.scene;
inline int& halt = shell_globals.halt;
inline int& input_latch = shell_globals.input_latch;
inline int& profile_locked = shell_globals.profile_locked;
inline int& close_requested = shell_globals.close_requested;
inline int& screen_mode_requested = shell_globals.screen_mode_requested;
inline int& title_variant = shell_globals.title_variant;
inline int& bak2_on = shell_globals.bak2_on;
inline int& mouse_on_zoom = shell_globals.mouse_on_zoom;
inline int& mouse_on_toolbar = shell_globals.mouse_on_toolbar;
inline int& mouse_on_minimap = shell_globals.mouse_on_minimap;
inline int& mouse_on_ui = shell_globals.mouse_on_ui;

// Input
inline int& mouse_x = shell_globals.mouse_x;
inline int& mouse_y = shell_globals.mouse_y;
inline int& mouse_x0 = shell_globals.mouse_x0;
inline int& mouse_y0 = shell_globals.mouse_y0;
inline int& MOUSE_ON = shell_globals.MOUSE_ON;
inline int& click_latch = shell_globals.click_latch;
inline int& right_press = shell_globals.right_press;
inline int& right_down = shell_globals.right_down;
inline int& Z = shell_globals.Z;
inline int& Drug = shell_globals.Drug;
inline int& mouse_drug_start_x = shell_globals.mouse_drug_start_x;
inline int& mouse_drug_start_y = shell_globals.mouse_drug_start_y;
inline int& zoom_in_key = shell_globals.zoom_in_key;
inline int& zoom_out_key = shell_globals.zoom_out_key;

// Game mode
inline int& game_speed = shell_globals.game_speed;
inline int& paused = shell_globals.paused;
inline int& dev_view = shell_globals.dev_view;
inline int& ruin_view = shell_globals.ruin_view;
inline int& dev_speed = shell_globals.dev_speed;
inline int& creative_mode = shell_globals.creative_mode;
inline int& hint_open = shell_globals.hint_open;
inline int& msgbox_state = shell_globals.msgbox_state;

// Selection and tools
inline int& sel_man = shell_globals.sel_man;
inline int& sel_obj = shell_globals.sel_obj;
inline int& sel_ruin = shell_globals.sel_ruin;
inline int& sel_thing = shell_globals.sel_thing;
inline int& sel_build = shell_globals.sel_build;
inline int& hover_man = shell_globals.hover_man;
inline int& hover_thing = shell_globals.hover_thing;
inline int& menu_no = shell_globals.menu_no;
inline int& tool_mode = shell_globals.tool_mode;
inline int& ark_icon_x = shell_globals.ark_icon_x;
inline int& ark_icon_y = shell_globals.ark_icon_y;
inline int& tool_active = shell_globals.tool_active;
inline int& rect_mode = shell_globals.rect_mode;
inline int& rect_on = shell_globals.rect_on;
inline int& rect_x = shell_globals.rect_x;
inline int& rect_y = shell_globals.rect_y;
inline int& place_blocked = shell_globals.place_blocked;
inline int& pick_man_mode = shell_globals.pick_man_mode;
inline int& item_pick = shell_globals.item_pick;
inline int& option_open = shell_globals.option_open;
inline int& opened_from_option = shell_globals.opened_from_option;
inline int& focus_obj_on = shell_globals.focus_obj_on;
inline int& create_item_kind = shell_globals.create_item_kind;
