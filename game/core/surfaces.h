#pragma once
// The window's drawing surfaces and child controls. They live here, below every
// subsystem, so the map, the simulation and the menus draw on them without
// knowing the window class; TForm1 exposes them under its own member names and
// binds the host.
#include <string>

#include "platform/bitmap.h"
#include "platform/host.h"
#include "platform/table.h"

// A panel, edit, label or button laid over the window image.
struct Widget {
  int left = 0, top = 0, width = 0, height = 0;
  int font_size = 0;
  bool visible = false;
  std::string text;
  int max_length = 0;  // edits: code points, 0 = no limit
};

// Fixed slots of the picture pool.
namespace pool_slot {
constexpr int title = 0;           // title or background picture at window size
constexpr int book_page = 1;       // the Books page
constexpr int chip = 2;            // chip.bmp, ground chips
constexpr int chip2 = 3;           // chip2.bmp, upper chips
constexpr int map = 4;             // the whole map image, 16 px a cell
constexpr int reduced_map = 5;     // the map image at the current zoom
constexpr int bar = 7;             // bar.bmp
constexpr int bar2 = 8;            // bar2.bmp
constexpr int cat = 10;            // cat01.bmp
constexpr int sprite_scratch = 11; // strip a sprite frame is cut from
constexpr int verup = 12;          // verup.bmp, stands in for a missing picture
constexpr int eighth_map = 16;     // the map image at one eighth, the mini-map's source
constexpr int mini_map = 17;       // the mini-map as drawn
constexpr int menu100 = 20;        // menu100.bmp
constexpr int menu100a = 21;       // menu100a.bmp
constexpr int auto_road = 22;      // autotile sheets
constexpr int auto_hill = 23;
constexpr int auto_sea = 24;
constexpr int auto_road2 = 25;
constexpr int message_box = 26;    // the message box window
constexpr int talk_window = 27;    // the talk window
constexpr int auto_road3 = 28;
constexpr int auto_rail = 29;
}  // namespace pool_slot

struct Surfaces {
  // The window image (what the player sees), the back buffer the world is
  // composed in, the world's glow overlay, the window glow overlay (canvas
  // size, scaled as it is ORed over the window image), and the loader of title
  // pictures.
  Bitmap cg0, cg, bak, bak2, haikei;
  // 50 pictures in fixed slots (pool_slot).
  Table<Bitmap, 49, 0> bmp_pool;

  // Island-name panel and the person-name panel; the chip editor panel.
  Widget name_box, name_l = edit(12), name_prompt, name_island_label = label("island"), name_b = label("<OK>");
  Widget name_box2, user_name_l = edit(12);
  Widget map_box;
  std::string caption;  // the window caption

  // The window's host (input, questions, presenting); nullptr without a window.
  Host* host = nullptr;
  // A question could not be shown and the log said so (it says so once).
  bool question_refusal_logged = false;

  static Widget edit(int max_length) {
    Widget w;
    w.max_length = max_length;
    return w;
  }
  static Widget label(const char* text) {
    Widget w;
    w.text = text;
    return w;
  }

  // Back to the start-up state: empty pictures, default controls (the host stays).
  void reset();
};

extern Surfaces surfaces;
