/*
 * Animates the weather particles in the shared weather_drop pool. draw_weather maps my.weather to
 * a look; each frame every slot ages, is placed at its origin plus travelled along its angle, and
 * is stepped as rain or as a flake onto the cg canvas. A slot with age 0 is respawned above the
 * view; rain falls and then grows a splash ring, flakes fall and then shrink while melting.
 */
#include "game/events/weather.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/core/gametime.h"
#include "game/core/globals.h"
#include "game/core/images.h"
#include "game/core/my.h"
#include "game/core/resets.h"
#include "game/core/surfaces.h"
#include "game/core/view.h"
#include "game/events/world_clock.h"
#include "game/map/cells.h"
#include "platform/canvas.h"
#include "platform/random.h"

Table<tweather_drop, 200, 0> weather_drop;

namespace {
void reset_weather_drops() { weather_drop.reset_all(); }
// Registered during static initialisation, so the pool is cleared together with the game-scope
// state.
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, reset_weather_drops);
}  // namespace

namespace {
enum class Look { rain, storm, snow, cold_wave };

// Below this map row a particle has reached the ground whatever its age.
constexpr int kGroundY = world_h - 2 * cell_px;
constexpr Color kRainColour = rgb(150, 180, 200);
constexpr Color kSplashColour = rgb(155, 210, 255);

// Ground a splash ring shows on: land, sea, shallows, bridges and a few more.
constexpr int kSplashGround[] = {0, 1, 7, 8, 9, 10, 12, 15, 16, 17, 19, 29, 34, 39, 53};

bool shows_splash(const tcell& c) {
  if (c.chip2 != 0) return false;
  return std::find(std::begin(kSplashGround), std::end(kSplashGround), c.chip) != std::end(kSplashGround);
}

double rad(int degrees) { return degrees * std::numbers::pi / 180.0; }

struct View {
  int x0, y0, w, h;
  bool inside(int x, int y) const { return x > x0 && x < x0 + w && y > y0 && y < y0 + h; }
};

// Before clamping, x lies between x0 - (w/2 - 1) and x0 + 2w - 1 (w = 800: x0 - 399 to x0 + 1599);
// every angle drawn here is 90 degrees or more, so particles drift left and this right-heavy band
// keeps the view filled.
void spawn(tweather_drop& d, Look look, const View& v) {
  const int spread = random(2 * v.w);
  const int back = random(v.w / 2);
  d.x = std::clamp(spread + v.x0 - back, 0, world_w);
  const int above = random(v.h / 2);
  d.y = std::clamp(v.y0 - above, 0, world_h);
  d.travelled = 0;
  d.phase = 0;
  d.origin_x = d.x;
  d.origin_y = d.y;
  if (look == Look::rain || look == Look::storm) {
    // Rain streaks are 6 to 8 long at 90 to 104 degrees; a storm makes them 9 to 11 at 135 to 149.
    d.size = random(3) + 6;
    d.angle = random(15) + 90;
    d.colour = kRainColour;
    if (look == Look::storm) {
      d.size += 3;
      d.angle += 45;
    }
    return;
  }
  d.size = random(4) + 3;
  const int grey = d.size * 20 + 100;
  d.colour = rgb(grey, grey, grey);
  d.angle = 90;
  if (look == Look::cold_wave) d.angle = random(10) + 120;
}

void step_rain(tweather_drop& d, bool storm, const View& v, Canvas& c) {
  if (d.phase == 0) {
    const int late = random(100);
    // A drop lands between ages 121 and 220, or earlier once below kGroundY; in a storm it may
    // also land from age 21 to 60.
    bool lands = late + 120 < d.age || d.y > kGroundY;
    if (storm) {
      const int storm_late = random(40);
      if (storm_late + 20 < d.age) lands = true;
    }
    if (lands) {
      d.phase = 1;
      d.size = 0;
      return;
    }
    d.travelled += storm ? 10 : 2;
    if (!v.inside(d.x, d.y)) return;
    const int cx = canvas_x(d.x), cy = canvas_y(d.y);
    const double a = rad(d.angle);
    c.pen = Pen{shift_color(d.colour, storm ? -2 * d.age : -(d.age / 2)), 1, true};
    c.move_to(cx, cy);
    c.line_to(cx + static_cast<int>(std::trunc(std::cos(a) * d.size)),
              cy + static_cast<int>(std::trunc(std::sin(a) * d.size)));
    return;
  }
  // Age 0 makes draw_weather respawn the slot next frame, so drops off view, over ground outside
  // kSplashGround or over an upper chip end without a ring.
  if (!v.inside(d.x, d.y) || !shows_splash(map_d[pixel_to_cell(d.x)][pixel_to_cell(d.y)])) {
    d.age = 0;
    return;
  }
  if (d.phase == 1) {
    d.colour = kSplashColour;
    d.size = 1;
  }
  const int cx = canvas_x(d.x), cy = canvas_y(d.y);
  c.pen = Pen{shift_color(d.colour, -6 * d.phase), 1, true};
  c.brush.clear = true;
  c.ellipse(cx - d.size, cy - d.size / 2, cx + d.size, cy + d.size / 2);
  c.brush.clear = false;
  d.phase += 1;
  d.age += 1;
  if (d.age % 3 == 0) d.size += 1;
  // The ring widens every third frame and ends once size passes masu_w() / 6 + 1; with masu_w() 48
  // that is size 10.
  if (d.size > masu_w() / 6 + 1) d.age = 0;
}

void step_flake(tweather_drop& d, int slot, bool cold, const View& v, Canvas& c) {
  if (d.phase == 0) {
    const int late = random(100);
    // Flakes start melting after age 65 to 164 (cold wave) or 300 to 399, or once below kGroundY.
    if (late + (cold ? 65 : 300) < d.age || d.y > kGroundY) d.phase = 1;
  }
  // Snow moves one step every max(2, 7 - size) frames: size 3 every 4th frame, size 6 every 2nd.
  if (d.phase == 0) {
    // Large flakes fall faster; cold-wave flakes are driven by the wind.
    if (cold)
      d.travelled += 3;
    else if (frame_no % std::max(2, 7 - d.size) == 0)
      d.travelled += 1;
  }
  if (v.inside(d.x, d.y)) {
    const int cx = canvas_x(d.x), cy = canvas_y(d.y);
    const int w = std::max(1, static_cast<int>(std::trunc(d.size * my.zoom * 0.03125)));
    const int s = get_wave_offset(4, 1, slot);
    c.pen = Pen{shift_color(d.colour, -(d.age / 4)), 1, true};
    c.brush = Brush{d.colour, false};
    if (cold) {
      // Cold-wave flakes are centred on the point, r widening the left side so odd widths stay w
      // wide; other flakes hang down-right from it.
      const int r = w % 2;
      c.ellipse(cx + s - w / 2 - r, cy - w / 2 - r, cx + s + w / 2, cy + w / 2);
    } else {
      c.ellipse(cx + s, cy, cx + s + w, cy + w);
    }
  }
  if (d.phase >= 1) {
    if (d.age % 2 == 0) d.size -= 1;
    if (d.size <= 0 || d.age >= 400) d.age = 0;
  }
}
}  // namespace

void draw_weather() {
  Look look;
  switch (my.weather) {
    case weather_kind::rain: look = Look::rain; break;
    case weather_kind::hurricane: look = Look::storm; break;
    case weather_kind::snow: look = Look::snow; break;
    case weather_kind::cold_wave: look = Look::cold_wave; break;
    // Any other weather returns before touching the pool, so the slots keep their state.
    default: return;
  }
  const int kind = look == Look::rain || look == Look::storm ? drop_kind::rain : drop_kind::snow;
  const View v{my.cam_x, my.cam_y, map_wx(), map_wy()};
  Canvas& c = surfaces.cg.canvas();
  for (int i = weather_drop.first; i <= weather_drop.last; ++i) {
    tweather_drop& d = weather_drop[i];
    // A change of kind resets each slot and skips it for this frame, so switching between rain and
    // snow empties the whole pool in one frame.
    if (d.kind != kind) {
      d.kind = kind;
      d.age = 0;
      d.phase = 0;
      continue;
    }
    if (d.age == 0) spawn(d, look, v);
    d.age += 1;
    const double a = rad(d.angle);
    d.x = d.origin_x + static_cast<int>(std::trunc(std::cos(a) * d.travelled));
    d.y = d.origin_y + static_cast<int>(std::trunc(std::sin(a) * d.travelled));
    if (kind == drop_kind::rain)
      step_rain(d, look == Look::storm, v, c);
    else
      step_flake(d, i, look == Look::cold_wave, v, c);
  }
}
