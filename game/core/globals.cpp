#include "game/core/globals.h"

int frame_no = 0;
std::string fps_text;
int fps_count = 0;
double fps_time = 0;
double next_frame_time = 0;
double frame_ms = 33.3333;
int canvas_w = 800, canvas_h = 480;
int window_w = 1280, window_h = 720;
int scene = -3;
int halt = 0;
int input_latch = 0;
int close_requested = 0;
int title_variant = 1;
int bak2_on = 0;
int mouse_on_zoom = 0, mouse_on_toolbar = 0, mouse_on_minimap = 0, mouse_on_ui = 0;

int mouse_x = 0, mouse_y = 0;
int mouse_x0 = 0, mouse_y0 = 0;
int MOUSE_ON = 0;
int click_latch = 0;
int right_press = 0;
int right_down = 0;
int Z = 0;
int Drug = 0;
int mouse_drug_start_x = 0, mouse_drug_start_y = 0;
int zoom_in_key = 0, zoom_out_key = 0;

int game_speed = 0;
int paused = 0;
int dev_view = 0;
int dev_speed = 0;
int creative_mode = 0;
int hint_open = 0;
int msgbox_state = 0;

int sel_man = -1, sel_obj = -1, sel_ruin = -1, sel_thing = -1, sel_build = -1;
int hover_man = -1, hover_thing = -1;
int tool_mode = 0, tool_active = 0;
int rect_mode = 0, rect_on = 0, rect_x = 0, rect_y = 0;
int place_blocked = 0;
int pick_man_mode = 0, item_pick = 0;
int option_open = 0, opened_from_option = 0;
int focus_obj_on = 0;
int create_item_kind = 0;

void reset_shell_globals() {
  frame_no = 0;
  fps_text.clear();
  fps_count = 0;
  fps_time = 0;
  next_frame_time = 0;
  frame_ms = 33.3333;
  canvas_w = 800, canvas_h = 480;
  window_w = 1280, window_h = 720;
  scene = -3;
  halt = 0;
  input_latch = 0;
  close_requested = 0;
  title_variant = 1;
  bak2_on = 0;
  mouse_on_zoom = mouse_on_toolbar = mouse_on_minimap = mouse_on_ui = 0;
  mouse_x = mouse_y = mouse_x0 = mouse_y0 = 0;
  MOUSE_ON = click_latch = right_press = right_down = Z = Drug = 0;
  mouse_drug_start_x = mouse_drug_start_y = 0;
  zoom_in_key = zoom_out_key = 0;
  game_speed = paused = dev_view = dev_speed = creative_mode = hint_open = msgbox_state = 0;
  sel_man = sel_obj = sel_ruin = sel_thing = sel_build = -1;
  hover_man = hover_thing = -1;
  tool_mode = tool_active = 0;
  rect_mode = rect_on = rect_x = rect_y = 0;
  place_blocked = 0;
  pick_man_mode = item_pick = 0;
  option_open = opened_from_option = 0;
  focus_obj_on = 0;
  create_item_kind = 0;
}

void clear_selection() {
  sel_thing = sel_man = sel_obj = sel_build = sel_ruin = -1;
  item_pick = tool_active = tool_mode = rect_on = rect_mode = pick_man_mode = 0;
  option_open = opened_from_option = 0;
}
