// The world view: zoom easing, camera easing and clamps, drag scrolling, the map
// blit at each zoom, the mini-map, and the animated building overlay.
#include "game/map/world_view.h"
#include "game/shell/compose.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/gametime.h"
#include "game/core/globals.h"
#include "game/core/images.h"
#include "game/core/my.h"
#include "game/map/autotiles.h"
#include "game/map/cells.h"
#include "game/map/chips.h"
#include "game/map/minimap.h"
#include "game/map/obj_anime.h"
#include "game/map/renderer.h"
#include "game/shell/form.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/ui/ui.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/image_io.h"
#include "tests/map_view/fixture.h"

namespace {

// Kinds the tests give their own pictures and classes; what the game calls them plays no part.
constexpr int mill_kind = 80;
constexpr int field_kind = 81;

class WorldView : public mapfix::MapWorld {
 protected:
  std::vector<int> zoom_steps(int from, int to) {
    my.zoom = from;
    my.zoom_target = to;
    std::vector<int> seen;
    for (int i = 0; i < 100 && my.zoom != my.zoom_target; ++i) {
      ease_camera_and_zoom();
      seen.push_back(my.zoom);
    }
    return seen;
  }
  // A map image whose every pixel says where it is: r = x mod 256, g = y mod 256,
  // b = (x div 256) * 16 + y div 256.
  static void coordinate_world() {
    Bitmap& w = map_image();
    for (int y = 0; y < w.height(); ++y) {
      uint8_t* p = w.row(y);
      for (int x = 0; x < w.width(); ++x, p += 3) {
        p[2] = static_cast<uint8_t>(x & 255);
        p[1] = static_cast<uint8_t>(y & 255);
        p[0] = static_cast<uint8_t>((x >> 8) * 16 + (y >> 8));
      }
    }
  }
  static Color world_colour(int x, int y) { return rgb(x & 255, y & 255, (x >> 8) * 16 + (y >> 8)); }
};

TEST_F(WorldView, ZoomEasesInAndOutWithoutPassingTheTarget) {
  EXPECT_EQ(zoom_steps(16, 128), (std::vector<int>{73, 101, 115, 122, 126, 128}));
  std::vector<int> out = zoom_steps(128, 4);
  ASSERT_EQ(out.size(), 41u);
  EXPECT_EQ((std::vector<int>(out.begin(), out.begin() + 4)), (std::vector<int>{120, 112, 105, 98}));
  EXPECT_EQ((std::vector<int>(out.end() - 3, out.end())), (std::vector<int>{6, 5, 4}));
  struct Case {
    int from, to, first;
  };
  // r is 16 below 16, 5 below 32, 4 below 64, else 2.
  const Case cases[] = {{4, 15, 5}, {16, 31, 20}, {16, 32, 21}, {16, 63, 28}, {64, 32, 55}, {32, 16, 28}, {20, 20, 20}};
  for (const Case& c : cases) {
    my.zoom = c.from;
    my.zoom_target = c.to;
    ease_camera_and_zoom();
    EXPECT_EQ(my.zoom, c.first) << c.from << " -> " << c.to;
  }
}

TEST_F(WorldView, ZoomingKeepsTheViewCentredAndTheCameraEasesByHalves) {
  my.x = 1000;
  my.y = 700;
  my.zoom = 16;
  my.zoom_target = 32;
  ease_camera_and_zoom();
  EXPECT_EQ(my.zoom, 21);
  EXPECT_EQ(my.MapX, static_cast<int>(1000 - map_wx() * 0.5));
  EXPECT_EQ(my.MapY, static_cast<int>(700 - map_wy() * 0.5));
  EXPECT_EQ(my.cam_x, my.MapX);
  EXPECT_EQ(my.cam_y, my.MapY);

  my.zoom = my.zoom_target = 16;
  my.cam_x = 0;
  my.cam_y = 1000;
  std::vector<int> xs, ys;
  for (int i = 0; i < 12; ++i) {
    ease_camera_and_zoom();
    xs.push_back(my.cam_x);
    ys.push_back(my.cam_y);
  }
  EXPECT_EQ(my.MapX, 600);
  EXPECT_EQ(my.MapY, 460);
  EXPECT_EQ((std::vector<int>(xs.begin(), xs.begin() + 4)), (std::vector<int>{301, 451, 526, 564}));
  EXPECT_EQ(xs.back(), 600);
  EXPECT_EQ((std::vector<int>(ys.begin(), ys.begin() + 3)), (std::vector<int>{729, 594, 526}));
  EXPECT_EQ(ys.back(), 460);
}

TEST_F(WorldView, CameraFollowsTheSelection) {
  man[7].name = "Ann";
  man[7].x = 500;
  man[7].y = 400;
  thing[3].tick = 1;
  thing[3].x = 900;
  thing[3].y = 300;
  obj[2].name = "Well";
  obj[2].cx = 1200;
  obj[2].cy = 1100;
  struct Case {
    int sel_man, sel_thing, sel_obj, tool, hint, focus, msgbox, x, y;
  };
  const Case cases[] = {
      {7, -1, -1, 0, 0, 0, 0, 500, 400},   {7, -1, -1, 1, 0, 0, 0, 111, 222}, {7, 3, -1, 0, 0, 0, 0, 900, 300},
      {7, 3, 2, 0, 0, 0, 0, 900, 300},     {7, 3, 2, 0, 1, 0, 0, 1200, 1100}, {-1, -1, 2, 0, 0, 1, 1, 1200, 1050},
      {-1, -1, 2, 1, 1, 0, 0, 1200, 1100},
  };
  for (const Case& c : cases) {
    my.x = 111;
    my.y = 222;
    my.zoom = my.zoom_target = 16;
    sel_man = c.sel_man;
    sel_thing = c.sel_thing;
    sel_obj = c.sel_obj;
    tool_active = c.tool;
    hint_open = c.hint;
    focus_obj_on = c.focus;
    msgbox_state = c.msgbox;
    ease_camera_and_zoom();
    EXPECT_EQ(my.x, c.x) << c.sel_man << c.sel_thing << c.sel_obj << c.tool << c.hint << c.focus;
    EXPECT_EQ(my.y, c.y);
  }
}

TEST_F(WorldView, TargetClampsAndDragScrolling) {
  struct Case {
    int zoom, x, y, cx, cy;
  };
  const Case cases[] = {{16, 0, 0, 266, 160},       {16, 5000, 5000, 2934, 1760}, {16, 1000, 900, 1000, 900},
                        {4, -50, 3000, 1066, 1280}, {128, 10, 1919, 33, 1900}};
  for (const Case& c : cases) {
    my.zoom = c.zoom;
    my.x = c.x;
    my.y = c.y;
    clamp_camera_target();
    EXPECT_EQ(my.x, c.cx) << c.zoom;
    EXPECT_EQ(my.y, c.cy) << c.zoom;
  }

  // A fresh press no layer took starts a drag; the map then follows the mouse.
  my.game_state = 2;
  my.zoom = my.zoom_target = 32;
  my.x = 1000;
  my.y = 800;
  MOUSE_ON = 1;
  compose_world_view();
  EXPECT_EQ(drag_scroll, 1);
  EXPECT_EQ(MOUSE_ON, 0);
  Drug = 1;
  mouse_drug_start_x = 400;
  mouse_drug_start_y = 200;
  mouse_x = 390;
  mouse_y = 215;
  compose_world_view();
  EXPECT_EQ(my.x, 1005);  // 10 canvas pixels at zoom 32 are 5 map pixels
  EXPECT_EQ(my.y, 792);   // -15 canvas pixels: -7.5, truncated with the start added
  Drug = 0;
  compose_world_view();
  EXPECT_EQ(drag_scroll, 0);

  // With a map tool armed the press does not scroll.
  MOUSE_ON = 1;
  tool_active = 1;
  compose_world_view();
  EXPECT_EQ(drag_scroll, 0);
  EXPECT_EQ(MOUSE_ON, 1);
}

TEST_F(WorldView, MapBlitAtEachZoom) {
  coordinate_world();
  my.game_state = 2;
  struct Case {
    int zoom, cam_x, cam_y;
  };
  const Case cases[] = {{16, 160, 320}, {32, 500, 700}, {128, 1000, 1000}, {24, 333, 77}};
  for (const Case& c : cases) {
    my.zoom = my.zoom_target = c.zoom;
    my.x = c.cam_x + map_wx() / 2;
    my.y = c.cam_y + map_wy() / 2;
    my.cam_x = c.cam_x;
    my.cam_y = c.cam_y;
    const int wx = map_wx(), wy = map_wy();
    compose_world_view();
    // The view's map rectangle is stretched over the canvas, dropping pixels.
    for (int cx : {0, 1, 17, 399, 799})
      for (int cy : {0, 5, 240, 479}) {
        int mx = c.cam_x + cx * wx / 800, my_ = c.cam_y + cy * wy / 480;
        EXPECT_EQ(Form1.cg.pixel(cx, cy), world_colour(mx, my_)) << "zoom " << c.zoom << " at " << cx << "," << cy;
      }
  }
}

TEST_F(WorldView, SmallZoomUsesTheReducedCopyAndShowsSeaBeyondTheEdge) {
  coordinate_world();
  my.game_state = 2;
  my.zoom = my.zoom_target = 8;
  my.x = 1600;
  my.y = 960;
  my.cam_x = my.MapX = 1600 - 800;
  my.cam_y = my.MapY = 960 - 480;
  compose_world_view();
  EXPECT_EQ(my.small_map_ready, 1);
  EXPECT_EQ(Form1.bmp_pool[5].width(), 1600);
  EXPECT_EQ(Form1.bmp_pool[5].height(), 960);
  // t = 2: canvas (c) shows reduced pixel cam / 2 + c / ... = map pixel cam + 2c.
  EXPECT_EQ(Form1.cg.pixel(0, 0), world_colour(800, 480));
  EXPECT_EQ(Form1.cg.pixel(100, 50), world_colour(1000, 580));
  // A cell change is not seen below 1:1 until the copy is rebuilt.
  map_image().set_pixel(1000, 580, colors::white);
  compose_world_view();
  EXPECT_EQ(Form1.cg.pixel(100, 50), world_colour(1000, 580));
  my.small_map_ready = 0;
  compose_world_view();
  EXPECT_EQ(Form1.cg.pixel(100, 50), colors::white);

  // Past the island's edge the sea colour shows.
  my.zoom = my.zoom_target = 16;
  my.x = 266;
  my.y = 160;
  my.cam_x = my.MapX = -134;
  my.cam_y = my.MapY = -80;
  compose_world_view();
  EXPECT_EQ(Form1.cg.pixel(10, 10), rgb(0, 79, 152));
  EXPECT_EQ(Form1.cg.pixel(134, 80), world_colour(0, 0));
}

TEST_F(WorldView, MiniMapMarkerDotsAndJump) {
  my.game_state = 2;
  my.x = 1600;
  my.y = 960;
  Form1.bmp_pool[16] = Bitmap(400, 240, rgb(0, 200, 0));
  frame_no = 0;
  man[5].name = "Bo";
  man[5].x = 1600 + 80;   // 10 mini-map pixels right
  man[5].y = 960 - 160;   // 20 up
  man[6].name = "Far";
  man[6].x = 1600 + 360;  // 45 mini-map pixels: just out of reach
  man[6].y = 960;
  draw_minimap();
  const int L = 800 - 93;
  EXPECT_EQ(minimap_left(), L);
  const Color marker = shift_color(rgb(0, 153, 204), get_wave_offset(30, 10, 1));
  EXPECT_EQ(Form1.cg.pixel(L + 45, 58), marker);
  const Color dot = Form1.cg.pixel(L + 55, 38);
  EXPECT_TRUE(dot == colors::gray || dot == shift_color(colors::gray, 50)) << std::hex << dot;
  const Color far = Form1.cg.pixel(L + 90, 57);
  EXPECT_TRUE(far != colors::gray && far != shift_color(colors::gray, 50));
  EXPECT_EQ(Form1.cg.pixel(L + 20, 30), rgb(0, 200, 0));
  EXPECT_EQ(Form1.cg.pixel(L, 13), colors::gray);
  EXPECT_EQ(mouse_on_minimap, 0);

  // Near the island's left edge the copied square starts outside: the fill shows.
  my.x = 80;
  Form1.cg.fill(colors::black);
  draw_minimap();
  EXPECT_EQ(Form1.cg.pixel(L + 10, 30), rgb(17, 17, 17));
  EXPECT_EQ(Form1.cg.pixel(L + 40, 30), rgb(0, 200, 0));

  // With the icon toolbar the mini-map moves 25 pixels left.
  my.ui_icon_style = 1;
  EXPECT_EQ(minimap_left(), L - 25);
  my.ui_icon_style = 0;

  // Jump: a waiting click inside moves the camera target.
  my.x = 1600;
  my.minimap_jump = 1;
  mouse_x = L + 55;
  mouse_y = 58 - 20;
  click_latch = 1;
  draw_minimap();
  EXPECT_EQ(mouse_on_minimap, 1);
  EXPECT_EQ(click_latch, 0);
  EXPECT_EQ(my.x, 1600 + 80);
  EXPECT_EQ(my.y, 960 - 160);

  // Nothing while a menu is open, and the option off lets the click through.
  menu_no = menu_id::title;
  draw_minimap();
  EXPECT_EQ(mouse_on_minimap, 0);
  menu_no = menu_id::none;
  my.minimap_jump = 0;
  click_latch = 1;
  draw_minimap();
  EXPECT_EQ(click_latch, 1);
}

TEST_F(WorldView, AnimatedBuildingsPaintTheirFrameWhenFullyInView) {
  // Sprite strips: frame f is filled with colour (f * 40, 0, 100).
  auto strip = [](const std::string& name, int frames, int w, int h) {
    Bitmap b(w * frames, h);
    for (int f = 0; f < frames; ++f) {
      b.canvas().brush = Brush{rgb(f * 40 + 20, 0, 100), false};
      b.canvas().fill_rect({f * w, 0, f * w + w, h});
    }
    ASSERT_TRUE(save_bmp(game_path("cg/" + name), b));
  };
  strip("mill_anime.bmp", 4, 32, 32);
  strip("field_anime.bmp", 3, 16, 16);
  strip("field5.bmp", 3, 16, 16);
  strip("field6.bmp", 3, 16, 16);
  tbuild& mill = blank_kind(mill_kind);
  mill.anime = "mill_anime.bmp";
  mill.anime_frames = 0;  // reads as 4
  mill.anime_wait = 1;    // a step every 3 frames
  place_building(mill_kind, 10, 10, {.slot = 1, .xw = 2, .yw = 2});
  my.zoom = 16;
  my.cam_x = my.cam_y = 0;
  std::vector<int> frames;
  for (frame_no = 1; frame_no <= 13; ++frame_no) {
    draw_obj_animations();
    frames.push_back(obj[1].anime);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0}));
  EXPECT_EQ(map_image().pixel(10 * 16 + 20, 10 * 16 + 20), rgb(20, 0, 100));

  // Half out of view: left alone.
  obj[1].anime = 2;
  my.cam_x = 11 * 16;
  draw_obj_animations();
  EXPECT_EQ(obj[1].anime, 2);
  my.cam_x = 0;

  // A field animates only while worked, by its growth; a zero growth time is safe.
  tbuild& field = blank_kind(field_kind);
  field.category = build_category::ground_work;
  field.anime = "field_anime.bmp";
  field.anime_frames = 3;
  field.anime_wait = 0;
  field.pic[5] = "field5.bmp";
  field.pic[6] = "field6.bmp";
  field.grow_time = 100;
  place_building(field_kind, 20, 20, {.slot = 2, .xw = 3, .yw = 1});
  map_d[20][20].grow = 0;
  map_d[21][20].grow = 50;
  map_d[22][20].grow = 90;
  map_image().set_pixel(22 * 16 + 3, 20 * 16 + 3, colors::white);
  frame_no = 4;  // (4 mod 6) div 2 = frame 2
  draw_obj_animations();
  EXPECT_EQ(map_image().pixel(20 * 16 + 3, 20 * 16 + 3), colors::black);  // nobody works there
  place_man(21, 21, {.slot = 9, .job = job_id::carpenter, .work = 2});
  ASSERT_EQ(count_obj_workers(2), 1);
  draw_obj_animations();
  EXPECT_EQ(obj[2].anime, 2);
  EXPECT_EQ(map_image().pixel(20 * 16 + 3, 20 * 16 + 3), rgb(100, 0, 100));
  EXPECT_EQ(map_image().pixel(21 * 16 + 3, 20 * 16 + 3), rgb(100, 0, 100));
  EXPECT_EQ(map_image().pixel(22 * 16 + 3, 20 * 16 + 3), colors::white);
  field.grow_time = 0;
  draw_obj_animations();
}

TEST_F(WorldView, OverlayIsOredOntoTheBackBuffer) {
  Form1.cg.fill(rgb(16, 32, 64));
  Form1.bak.fill(colors::black);
  Form1.bak.set_pixel(10, 10, rgb(1, 2, 3));
  Form1.bak.set_pixel(799, 479, rgb(255, 0, 0));
  combine_overlay();
  EXPECT_EQ(Form1.cg.pixel(10, 10), rgb(17, 34, 67));
  EXPECT_EQ(Form1.cg.pixel(799, 479), rgb(255, 32, 64));
  EXPECT_EQ(Form1.cg.pixel(11, 10), rgb(16, 32, 64));
  // The composer clears the overlay each frame before the layers draw into it.
  my.game_state = 0;
  Form1.bak.fill(colors::white);
  compose_world_view();
  EXPECT_EQ(Form1.bak.pixel(400, 240), colors::black);
  EXPECT_EQ(Form1.cg.pixel(11, 10), rgb(16, 32, 64));
}

TEST_F(WorldView, GrowthPercentGuardsAZeroGrowthTime) {
  struct Case {
    int grow, time, percent;
  };
  const Case cases[] = {{0, 100, 0}, {33, 100, 33}, {1, 3, 33}, {2, 3, 66}, {7, 25, 28}, {-5, 10, -50}, {10, 0, 0}, {0, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(field_growth_percent(c.grow, c.time), c.percent) << c.grow << "/" << c.time;
}

TEST_F(WorldView, OnScreenTests) {
  my.zoom = 16;
  my.MapX = 1000;
  my.MapY = 500;
  struct Case {
    const char* name;
    int away, x, y, size, on;
  };
  const Case cases[] = {{"A", 0, 1000, 500, 16, 1}, {"A", 0, 992, 500, 16, 1},  {"A", 0, 991, 500, 16, -1},
                        {"A", 0, 1808, 980, 16, 1}, {"A", 0, 1809, 980, 16, -1}, {"A", 2, 1200, 700, 16, -1},
                        {"", 0, 1200, 700, 16, -1}, {"A", 1, 1200, 700, 16, 1}};
  for (const Case& c : cases) {
    man[4].name = c.name;
    man[4].away = c.away;
    man[4].x = c.x;
    man[4].y = c.y;
    man[4].size = c.size;
    EXPECT_EQ(is_man_on_screen(4), c.on) << c.x << "," << c.y << " away " << c.away;
  }
  // A boat under a bridge is hidden; a kind test is strict at the edges.
  item_table[item_kind::ship].move_kind = move_kind::vessel;
  thing[8].name = "Ship";
  thing[8].tick = 1;
  thing[8].item = item_kind::ship;
  thing[8].x = 1100;
  thing[8].y = 600;
  thing[8].size = 32;
  EXPECT_EQ(is_thing_on_screen(8), 1);
  map_d[1100 / 16][600 / 16].chip = ground_chip::bridge_row;
  EXPECT_EQ(is_thing_on_screen(8), -1);
  EXPECT_EQ(is_thing_kind_on_screen(71), 1);
  EXPECT_EQ(has_thing_of_kind(item_kind::ship), 1);
  EXPECT_EQ(has_thing_of_kind(item_kind::ufo), -1);
  thing[8].x = 1000;
  EXPECT_EQ(is_thing_kind_on_screen(71), -1);
  thing[8].tick = 0;
  EXPECT_EQ(has_thing_of_kind(item_kind::ship), -1);
}

}  // namespace
