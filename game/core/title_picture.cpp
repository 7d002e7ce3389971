/*
 * Loads a title or background picture, keeps it unscaled in haikei and stretches a copy to window
 * size into pool slot 0; fade_title_right then darkens that copy in place, scaling each pixel's
 * three bytes.
 */
#include "game/core/title_picture.h"

#include <algorithm>
#include <cmath>

#include "game/core/globals.h"
#include "game/core/my.h"
#include "game/core/surfaces.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/image_io.h"

void fade_title_right() {
  Bitmap& b = surfaces.bmp_pool[pool_slot::title];
  const int w = b.width();
  if (w <= 0) return;
  for (int y = 0; y < b.height(); ++y) {
    uint8_t* row = b.row(y);
    // From column trunc(0.7 w) the factor falls linearly: at w 800, column 560 keeps 1.0 and
    // column 799 about 0.70.
    for (int j = static_cast<int>(std::trunc(w * 0.7)); j < w; ++j) {
      double f = 1 - (static_cast<double>(j) / w - 0.7);
      f = std::clamp(f, 0.0, 1.0);
      for (int k = 0; k < 3; ++k) row[j * 3 + k] = static_cast<uint8_t>(std::clamp(std::trunc(row[j * 3 + k] * f), 0.0, 255.0));
    }
  }
}

void load_title_image(const std::string& name_in) {
  // Tested on the name as given, so "title0.jpg" darkens even though it is then renamed to the
  // title variant.
  const bool darken = name_in.find('0') != std::string::npos;
  std::string name = name_in;
  if (name == "title0.jpg") name = "title.jpg";
  if (name == "title.jpg")
    name = "title_3_" + std::to_string(title_variant) + (my.lang == 0 ? "_e" : "") + ".jpg";
  Bitmap pic;
  // On a failed load nothing changes: slot 0 and haikei keep the previous picture.
  if (!load_image(game_path("cg/" + name), pic)) return;
  surfaces.haikei = pic;
  Bitmap& slot = surfaces.bmp_pool[pool_slot::title];
  Bitmap out(window_w, window_h);
  out.canvas().copy_rect({0, 0, window_w, window_h}, pic, {0, 0, pic.width(), pic.height()});
  out.set_transparent_auto();
  slot = std::move(out);
  if (darken) fade_title_right();
}
