/*
 * Keeps the interface font face and a table that maps nominal font sizes to calibrated point
 * sizes, plus two blink colours that follow the frame counter. setup_fonts picks the face from
 * my.lang, writes it into the canvases of the main surfaces, then shrinks each bold size from 22
 * down to 8 until the height of "A" fits kLimit. get_font_size reads the table. A game-scope state
 * reset puts the table and face back to nominal, and they stay that way until setup_fonts runs
 * again.
 */
#include "game/core/fonts.h"

#include "game/core/surfaces.h"
#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/core/resets.h"
#include "platform/canvas.h"
#include "platform/font.h"

namespace {
constexpr std::array<int, 23> nominal_sizes = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                               12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
}  // namespace

std::array<int, 23> font_sizes = nominal_sizes;

namespace {
std::string g_face = kFaceLatin;

// Until the window measures its fonts, every size stands for itself.
void reset_fonts() {
  font_sizes = nominal_sizes;
  g_face = kFaceLatin;
}
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, reset_fonts);

// Largest height of "A" allowed for nominal sizes 8..22.
constexpr int kLimit[23] = {0, 0, 0, 0, 0, 0, 0, 0, 11, 12, 13, 15, 16, 17, 19, 20, 21, 23, 24, 25, 27, 28, 29};
}  // namespace

const std::string& ui_font_face() { return g_face; }

void setup_fonts() {
  g_face = my.lang != 0 ? kFaceJapanese : kFaceLatin;
  surfaces.cg.canvas().font.face = g_face;
  surfaces.cg0.canvas().font.face = g_face;
  surfaces.bak.canvas().font.face = g_face;
  surfaces.bmp_pool[pool_slot::message_box].canvas().font.face = g_face;
  surfaces.bmp_pool[pool_slot::talk_window].canvas().font.face = g_face;

  // Only 0..7 keep these identity values, because the loop below rewrites every entry from 8 to
  // 22.
  for (int i = 0; i <= 20; ++i) font_sizes[i] = i;
  FontSpec f = surfaces.cg.canvas().font;
  f.bold = true;
  for (int n = 22; n >= 8; --n) {
    f.size_pt = n;
    int steps = 0;
    // Each step lowers the point size by one. If size 14 draws "A" 21 pixels high against a limit
    // of 19, it drops to 13, then 12, and so on until it fits. The 99-step cap ends the loop if
    // nothing fits, and a result reached after more than 90 steps falls back to n.
    while (text_height(f, "A") > kLimit[n] && steps < 99) {
      --f.size_pt;
      ++steps;
    }
    font_sizes[n] = steps > 90 ? n : f.size_pt;
  }
}

int get_font_size(int n) {
  // Values outside 0..20, including negative ones, come back unchanged instead of indexing the
  // table.
  if (n < 0 || n > 20) return n;
  return font_sizes[n];
}

Color get_blink_red() {
  static constexpr Color k[8] = {rgb(255, 85, 51), rgb(255, 51, 17), rgb(255, 0, 0), rgb(221, 0, 0),
                                 rgb(187, 0, 0),   rgb(153, 0, 0),   rgb(119, 0, 0), rgb(85, 0, 0)};
  // Adding 8 before the second modulo keeps the index in 0..7 even for a negative frame_no. The
  // colour repeats every 8 frames.
  return k[((frame_no % 8) + 8) % 8];
}

Color get_blink_green() {
  static constexpr Color k[7] = {rgb(85, 255, 85), rgb(51, 255, 51), rgb(34, 255, 34), rgb(17, 221, 17),
                                 rgb(0, 187, 0),   rgb(0, 153, 0),   rgb(0, 119, 0)};
  // Same cycle as the red one, over 7 colours.
  return k[((frame_no % 7) + 7) % 7];
}
