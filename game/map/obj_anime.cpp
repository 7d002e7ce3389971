/*
 * Paints each frame of animated buildings over the map image: every completed building with an
 * animation whose whole rectangle lies inside the camera view gets its current sprite frame copied
 * onto its cells. Ground-work buildings instead paint each cell by its growth, and their frame
 * comes straight from frame_no, so all of them stay in step.
 */
#include "game/map/obj_anime.h"

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/globals.h"
#include "game/core/images.h"
#include "game/core/my.h"
#include "game/map/cells.h"
#include "game/map/chips.h"
#include "game/map/world_view.h"
#include "game/world/obj_fields.h"
#include "game/world/records.h"
#include "platform/canvas.h"

int field_growth_percent(int grow, int grow_time) {
  if (grow_time == 0) return 0;  // a kind without growth time shows its working look
  // Widened to 64 bits so grow * 100 cannot overflow; grow 50 of 150 gives 33.
  return static_cast<int>(static_cast<long long>(grow) * 100 / grow_time);
}

void draw_obj_animations() {
  Bitmap& world = map_image();
  Canvas& wc = world.canvas();
  wc.copy_mode = CopyMode::Copy;
  const int vx0 = pixel_to_cell(my.cam_x), vy0 = pixel_to_cell(my.cam_y);
  const int vx1 = pixel_to_cell(map_wx() + my.cam_x), vy1 = pixel_to_cell(map_wy() + my.cam_y);
  for (int i = 1; i <= obj.last; ++i) {
    tobj& o = obj[i];
    const tbuild& kind = build_table[o.build];
    if (kind.anime.empty() || o.done < 1) continue;
    if (o.x < vx0 || o.x + o.xw - 1 > vx1 || o.y < vy0 || o.y + o.yw - 1 > vy1) continue;
    const int F = kind.anime_frames > 0 ? kind.anime_frames : 4;
    const int W = kind.anime_wait + 2;
    if (W <= 0) continue;
    if (kind.category == build_category::ground_work) {
      if (count_obj_workers(i) <= 0) continue;
      // Frame from the clock: with W 3 and F 4, frame_no 7 gives 7 % 12 / 3 = frame 2.
      o.anime = (frame_no % (W * F)) / W;
      for (int fx = o.x; fx <= o.x + o.xw - 1; ++fx)
        for (int fy = o.y; fy <= o.y + o.yw - 1; ++fy) {
          int g = field_growth_percent(map_d[fx][fy].grow, kind.grow_time);
          const std::string* pic = nullptr;
          // Up to 0 percent shows the working animation, 1..33 and 34..79 the growth pictures 5
          // and 6; any other value draws nothing, so the cell keeps its static picture.
          if (g >= -99 && g <= 0)
            pic = &kind.anime;
          else if (g >= 1 && g <= 33)
            pic = &kind.pic[5];
          else if (g >= 34 && g <= 79)
            pic = &kind.pic[6];
          if (!pic) continue;
          const Bitmap& frame = get_sprite(*pic, o.anime, 0, F, 1);
          wc.copy_rect({fx * 16, fy * 16, fx * 16 + 16, fy * 16 + 16}, frame, {0, 0, 16, 16});
        }
      continue;
    }
    if (o.build == build_kind::ark_convert_factory && count_obj_workers(i) <= 0) continue;
    if (o.build == build_kind::thermal_power_plant && (count_obj_workers(i) <= 0 || o.link < 1)) continue;
    if (frame_no % W == 0) o.anime += 1;
    if (o.anime >= F) o.anime = 0;
    const Bitmap& frame = get_sprite(kind.anime, o.anime, 0, F, 1);
    wc.copy_rect({o.x * 16, o.y * 16, (o.x + o.xw) * 16, (o.y + o.yw) * 16}, frame, {0, 0, 16 * o.xw, 16 * o.yw});
  }
}
