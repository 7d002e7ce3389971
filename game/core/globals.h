#pragma once
// Frame, window, input, game-mode and selection state shared by every layer.
// All of it lives on the one GUI thread.
#include <string>

// Frame and window
extern int frame_no;          // 0..99999, +1 per frame
extern std::string fps_text;  // "Fps" + frames of the last second
extern int fps_count;
extern double fps_time;         // calendar time (days) of the next fps update
extern double next_frame_time;  // calendar time (days) the next frame may run
extern double frame_ms;         // 33.3333
extern int canvas_w, canvas_h;  // back buffer cg (800 x 480; half the screen in mode 3)
extern int window_w, window_h;  // window image cg0
extern int scene;               // -3 opening picture, -2/-1 title picture, 0+ menus and play
extern int halt;                // 1: start-up failed, the program is inert
extern int input_latch;         // 1 after a good start, -1 while closing
extern int close_requested;     // 1: the window closes (saving first) after this frame
extern int title_variant;       // 1..7
extern int bak2_on;             // something was drawn into bak2 this frame
extern int mouse_on_zoom, mouse_on_toolbar, mouse_on_minimap, mouse_on_ui;

// Input
extern int mouse_x, mouse_y;    // canvas pixels
extern int mouse_x0, mouse_y0;  // window pixels
extern int MOUSE_ON;            // left presses not yet taken by a layer
extern int click_latch;         // a left click waiting for a layer this frame
extern int right_press;         // right presses since the button went down
extern int right_down;
extern int Z;                   // Z key: 1 pressed, 2 consumed
extern int Drug;                // left button held (drag scrolling)
extern int mouse_drug_start_x, mouse_drug_start_y;
extern int zoom_in_key, zoom_out_key;  // 1 pressed, 2 acted on

// Game mode
extern int game_speed;  // 0..3: time x1, x2, x4, x8
extern int paused;  // the pause flag ("pause" is a POSIX function)
extern int dev_view;
extern int dev_speed;      // 0..2
extern int creative_mode;  // 1 or 2 on the developer island
extern int hint_open;      // a hint, tip or talk window is open
extern int msgbox_state;   // 0 closed, 1 being laid out, 2 shown

// Selection and tools
extern int sel_man, sel_obj, sel_ruin, sel_thing, sel_build;  // -1 = none
extern int hover_man, hover_thing;
extern int tool_mode, tool_active;
extern int rect_mode, rect_on, rect_x, rect_y;
extern int place_blocked;  // the map cursor found the armed placement invalid
inline int& cursor_blocked = place_blocked;
extern int pick_man_mode, item_pick;
extern int option_open, opened_from_option;
extern int focus_obj_on;
extern int create_item_kind;

// Nothing selected, no tool armed, no option page.
void clear_selection();

// Puts every value above back to its start-up value.
void reset_shell_globals();
