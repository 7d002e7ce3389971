// Meteorites: a picture falls onto its point for 99 frames, then the impact
// shakes the view, throws up fire and smoke and changes the island: the
// fire-challenge meteorite kills whoever stands on the cell and sets it on
// fire; the Astronomer's kills everybody but Astronomers within two cells,
// demolishes what stands there and leaves a crater.
#include <cmath>
#include <cstdlib>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/globals.h"
#include "game/core/requests.h"
#include "game/core/images.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/core/sound.h"
#include "game/effects/pool.h"
#include "game/effects/spawn.h"
#include "game/map/cells.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "platform/canvas.h"

namespace {

constexpr int fall_height = 400;
constexpr int fall_step = 4;
constexpr int playing = 2;  // my.game_state

// The picture's size by the zoom asked for: half, natural, 1.5, twice, three times.
int picture_variant(int zoom) {
  if (zoom < 32) return 6;
  if (zoom < 48) return 1;
  if (zoom < 64) return 10;
  if (zoom < 128) return 9;
  return 12;
}

void strike(int kind, int x, int y) {
  const int n = std::max(1, (900 - get_distance(x, y, my.x, my.y)) / 60 + 1);
  add_effect(x, y, effect::screen_shake, std::to_string(n));
  add_effect(x, y, effect::fire_glow, "");
  add_effect(x, y, effect::embers, "");
  add_effect(x, y, effect::rock_dust, "");
  add_effect(x, y, effect::smoke_ring, "16");
  add_effect(x, y, effect::shock_ring, "");

  const bool crater = kind == effect::meteorite_crater;
  const int cx = pixel_to_cell(x), cy = pixel_to_cell(y);
  // Who dies and what burns or craters are the simulation's rules.
  ask({request_kind::meteorite_impact, cx, cy, crater ? 1 : 0});
  play_se_at_pitch("misail.wav", x, y);
  if (crater) return;

  if (ask({request_kind::start_fire, cx, cy}) != 0) {
    my.x = cx * cell_px;
    my.y = cy * cell_px;
    add_message_color("Fire by meteo!!", "隕石で火事だ！！", "pink2");
  } else {
    add_message("Meteo! ....but no fire.", "隕石だ！ ....でも火事にはならなかった。");
  }
}

}  // namespace

void step_meteorite(effect_slot& s, int x, int y) {
  const int kind = s.kind;
  const unsigned mine = s.serial;
  if (s.work.ready == 0) {
    s.aux1 = fall_height;
    s.work.ready = 1;
  }
  s.aux1 -= fall_step;
  const int h = s.aux1;
  const int px = x + static_cast<int>(std::cos(-45 * pi_full / 180) * h);
  const int py = y + static_cast<int>(std::sin(-45 * pi_full / 180) * h);
  if (frame_no % 2 == 0) add_effect(px, py, effect::trail_sparks, "2");
  if (frame_no % 5 == 0) add_effect(px, py, effect::smoke, "");
  const Bitmap& picture = get_image("suisei3.bmp", picture_variant(my.zoom_target));
  const int w = picture.width();
  back_canvas().draw(canvas_x(px) - w / 2, canvas_y(py) - w / 2, picture);
  // A full pool hands the newest slot to the newest effect: the trail may have
  // taken this one.
  if (!still_mine(s, mine) || h > fall_step) return;

  s.age = -1;
  // The island it was meant for may be gone: then it only ends.
  if (my.game_state != playing) return;
  strike(kind, x, y);
}
