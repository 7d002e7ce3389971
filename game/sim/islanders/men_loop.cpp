// The islander loop: every frame each islander decides, walks, is drawn, may
// have a building accident or pass an illness on, and is counted.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/job_ids.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/world/launcher_marks.h"
#include "game/map/cells.h"
#include "game/map/passability.h"
#include "game/map/queries.h"
#include "game/map/routes.h"
#include "game/map/world_view.h"
#include "game/world/action_steps.h"
#include "game/sim/islanders/behaviour.h"
#include "game/world/census.h"
#include "game/world/home_states.h"
#include "game/sim/islanders/life.h"
#include "game/sim/islanders/loops.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/islanders/rest.h"
#include "game/world/work_states.h"
#include "game/core/ui_scale.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {
// Value of my.challenge under which building_accident never kills anyone.
constexpr int challenge_no_death = 12;
// Frames in one row of an animation sheet: anime cycles 0 to 5, and a figure facing dir_x 1 stands
// on frame 5.
constexpr int sprite_frames = 6;
constexpr int square_zoom = 15;  // at this cell size and below islanders are squares
// Pixel distance within which a very ill islander can pass his illness on.
constexpr int contagion_reach = 16;
constexpr int tick_wrap = 9999;  // past this an islander's tick starts over at 1, so it never overflows
// Values of tman::pose that choose the work sheet and sounds; any pose past 4 uses the axe sheet.
constexpr int pose_gather = 1, pose_work = 2, pose_fish = 3, pose_dance = 4, pose_axe = 5;
constexpr Color ring_colour = rgb(119, 136, 153);
constexpr Color square_fill = rgb(128, 128, 128);
constexpr Color square_pen = rgb(68, 68, 68);

// Adds one living islander to the census globals that reset_census zeroes. Adults are 12 and over,
// and carpenters and diggers are never counted as employed, even with a target.
void count_in_census(const tman& p) {
  if (p.age >= 12) {
    ++adults;
    const bool builder = p.job == job_id::carpenter || p.job == job_id::digger;
    if (p.target >= 1 && !builder) ++employed;
  } else {
    ++children;
  }
  if (is_temporary_worker(p)) ++temp_workers;
  if (is_free_man(p)) ++free_men;
  if (p.sex == 1) {
    ++women;
    if (p.age >= 16) ++women_16;
    if (p.age <= 47) ++women_young;
    if (p.spouse >= 1) ++wives;
  }
  if (p.pregnant >= 48) ++mothers_due;
  birthrate += p.children;  // at most 1e6 an islander in the island file: 1000 fit an int
}

// Zeroes the census before each loop. In creative mode adults starts at 200, and count_in_census
// adds the real adults on top.
void reset_census() {
  adults = children = employed = free_men = temp_workers = 0;
  women = women_16 = women_young = wives = mothers_due = birthrate = 0;
  if (creative_mode != 0) adults = 200;
}

// Milliseconds part of the time since the last loop, in seconds.
void time_the_frame() {
  const double now = now_days();
  const double ms = std::fabs(now - frame_last_time) * 86400000.0;
  // now_days is in days, so multiplying by 86 400 000 gives milliseconds, and only the part below
  // a whole second is kept: a 1 250 ms gap gives 0.25. A non-finite or huge gap gives 0 so that
  // llround cannot overflow.
  frame_dt = std::isfinite(ms) && ms < 1e15 ? static_cast<double>(std::llround(ms) % 1000) / 1000.0 : 0.0;
  frame_last_time = now;
}

// cam_moved is 1 only on frames where the camera differs from the last one. place_drawing snaps
// sprites instead of easing them on those frames.
void note_camera() {
  my.cam_moved = 0;
  if (my.cam_x != my.cam_prev_x || my.cam_y != my.cam_prev_y) {
    my.cam_moved = 1;
    my.cam_prev_x = my.cam_x;
    my.cam_prev_y = my.cam_y;
  }
}

// Jitters an islander standing where he may not stand until he is free; he
// stays on the island.
void rescue(int i) {
  tman& p = man[i];
  // At most 99 tries, and each try widens the jitter: each axis moves by the difference of two
  // draws of random(t + 16). It stops early once he may stand, when he is away or when the game is
  // paused.
  for (int t = 1; t < 100 && p.away == 0 && paused == 0; ++t) {
    if (map_tuuka_man(i, pixel_to_cell(p.x), pixel_to_cell(p.y)) == 0) return;
    const int ax = random(t + 16);
    const int bx = random(t + 16);
    p.x = std::clamp(p.x + ax - bx, 0, world_w - 1);
    const int ay = random(t + 16);
    const int by = random(t + 16);
    p.y = std::clamp(p.y + ay - by, 0, world_h - 1);
    // The float position follows the jump; otherwise move_man would reset x and y from the old fx
    // and fy.
    p.fx = p.x;
    p.fy = p.y;
    if (dev_view != 0) {
      const int cx = pixel_to_cell(p.x), cy = pixel_to_cell(p.y);
      add_message_color(p.name + " rescue " + std::to_string(p.x) + "," + std::to_string(p.y) + " cell " +
                            std::to_string(cx) + "," + std::to_string(cy) + " pass " +
                            std::to_string(map_tuuka_man(i, cx, cy)) + "/" + std::to_string(map_tuuka(cx, cy)) +
                            " f " + std::to_string(p.fx) + "," + std::to_string(p.fy),
                        "", "yellow");
    }
  }
}

// Pixels per second. The base of 15 is adjusted for the speed trait, illness, the road under his
// feet and boots. Example: speed 1 on a paved road with boots, at game speed 1, gives (15 + 4 + 7
// + 3) × 2 = 58.
int walking_speed(const tman& p) {
  int v = 15;
  if (p.speed == 1) v += 4;
  if (p.speed == 2) v += 7;
  if (p.ill >= 1) v -= 7;
  const int chip = map_d[cell_under(p.x)][cell_under(p.y)].chip;
  if (chip == ground_chip::road) v += 3;
  if (chip == ground_chip::brick_road) v += 5;
  if (chip == ground_chip::paved_road) v += 7;
  if (p.boots_life >= 1) v += 3;
  // Being away replaces every bonus above with a flat 8, but the slow traits and game speed still
  // apply after it.
  if (p.away == 1) v = 8;
  if (p.speed == -1) v = v * 3 / 4;
  if (p.speed == -2) v = v / 2;
  // dev_speed matters only when game_speed is not 1, because at 1 the doubling branch is taken
  // first.
  if (game_speed == 1)
    v *= 2;
  else if (game_speed == 2 || dev_speed == 1)
    v *= 4;
  else if (game_speed == 3)
    v *= 8;
  return v;
}

// One axis of a walk toward the waypoint; blocked steps are not taken.
void walk_axis(int i, double& f, int goal, double step, bool x_axis) {
  // The step is clipped to the distance left, so he never overshoots the waypoint, and he does
  // nothing once he is on it.
  const double left = std::fabs(goal - f);
  step = std::min(step, left);
  if (step <= 0.0) return;
  const double d = goal > f ? step : -step;
  const tman& p = man[i];
  // The test starts from the current float position and uses only this axis's offset, so a man
  // blocked on x can still slide along y.
  const bool blocked = x_axis ? is_man_blocked_at(i, p.fx, p.fy, d, 0) != 0 : is_man_blocked_at(i, p.fx, p.fy, 0, d) != 0;
  if (!blocked) f += d;
}

void move_man(int i, int v) {
  tman& p = man[i];
  // A float position of zero is treated as unset and taken from the integer position.
  if (p.fx == 0.0) p.fx = p.x;
  if (p.fy == 0.0) p.fy = p.y;
  route_man(i);
  // last_fx and last_fy keep the position before this step; place_drawing compares them with fx
  // and fy to turn islanders while one is selected.
  p.last_fx = p.fx;
  p.last_fy = p.fy;
  // The same step is applied to each axis: v 58 with frame_dt 0.05 moves 2.9 pixels on x and on y,
  // so diagonal walks cover more ground.
  const double step = v * frame_dt;
  walk_axis(i, p.fx, p.step_x, step, true);
  p.x = static_cast<int>(std::trunc(p.fx));
  walk_axis(i, p.fy, p.step_y, step, false);
  p.y = static_cast<int>(std::trunc(p.fy));
}

// A quarter of the gap, but at least 1 pixel: a gap of 10 moves 2 and a gap of 3 moves 1, so the
// drawing always arrives.
int ease_step(int from, int to) { return std::max(std::abs(to - from) / 4, 1); }

// Eases the drawn position and turns the islander; true while he is moving.
bool place_drawing(int i) {
  tman& p = man[i];
  const int tx = canvas_x(p.x), ty = canvas_y(p.y);
  bool moving;
  // With a still camera the drawn position eases toward the screen position, and the facing
  // follows that motion. dir_x is 0 toward larger x and 1 toward smaller x. dir_y is 1 when moving
  // down, 2 when moving up, and 0 after a purely horizontal move.
  if (my.cam_moved == 0) {
    const int ox = p.draw_x, oy = p.draw_y;
    if (tx > p.draw_x) {
      p.draw_x += std::min(ease_step(p.draw_x, tx), tx - p.draw_x);
      p.dir_x = 0;
      p.dir_y = 0;
    } else if (tx < p.draw_x) {
      p.draw_x -= std::min(ease_step(p.draw_x, tx), p.draw_x - tx);
      p.dir_x = 1;
      p.dir_y = 0;
    }
    if (ty > p.draw_y) {
      p.draw_y += std::min(ease_step(p.draw_y, ty), ty - p.draw_y);
      p.dir_y = 1;
    } else if (ty < p.draw_y) {
      p.draw_y -= std::min(ease_step(p.draw_y, ty), p.draw_y - ty);
      p.dir_y = 2;
    }
    // While any islander is selected, every islander's facing follows his float motion in this
    // step rather than the eased drawing.
    if (sel_man >= 1) {
      if (p.last_fx < p.fx) {
        p.dir_x = 0;
        p.dir_y = 0;
      } else if (p.last_fx > p.fx) {
        p.dir_x = 1;
        p.dir_y = 0;
      }
      if (p.last_fy < p.fy) p.dir_y = 1;
      if (p.last_fy > p.fy) p.dir_y = 2;
    }
    moving = p.draw_x != ox || p.draw_y != oy;
  } else {
    // A moved camera shifts every screen position, so easing would show motion that did not
    // happen. The sprite jumps into place and faces its waypoint instead.
    p.draw_x = tx;
    p.draw_y = ty;
    if (p.x < p.step_x) p.dir_x = 0;
    if (p.x > p.step_x) p.dir_x = 1;
    if (p.y < p.step_y) p.dir_y = 1;
    if (p.y > p.step_y) p.dir_y = 2;
    moving = p.x != p.step_x || p.y != p.step_y;
  }
  // Away islanders never count as moving, so animate_walk shows them standing.
  return moving && p.away < 1;
}

// At game_speed 0 the walk frame advances only on even ticks. A standing figure shows frame 0 when
// facing dir_x 0 and the last frame when facing dir_x 1.
void animate_walk(tman& p, bool moving) {
  if (moving) {
    if (paused == 0 && (game_speed != 0 || p.tick % 2 == 0)) p.anime = (p.anime + 1) % sprite_frames;
  } else {
    p.anime = p.dir_x == 0 ? 0 : sprite_frames - 1;
  }
}

void animate_work(tman& p) {
  // The frame advances every 6, 3 or 1 ticks at game_speed 0, 1 or higher. Facing dir_x 1 plays
  // the row backwards, wrapping from 0 to 5.
  const int every = game_speed == 0 ? 6 : game_speed == 1 ? 3 : 1;
  if (p.tick % every != 0) return;
  if (p.dir_x == 0)
    p.anime = (p.anime + 1) % sprite_frames;
  else
    p.anime = p.anime == 0 ? sprite_frames - 1 : p.anime - 1;
}

// A posing child uses the dance sheet only for the dance pose; any other pose falls back to the
// walking sheets for his dir_y.
std::string child_sheet(const tman& p, bool posing) {
  const std::string f = p.sex == 1 ? "_f" : "";
  if (posing && p.pose == pose_dance) return "human_anime_child_dance" + f + ".bmp";
  if (p.dir_y == 1) return "human_anime_child_front" + f + ".bmp";
  if (p.dir_y == 2) return "human_anime_child_back" + f + ".bmp";
  return "human_anime_child" + f + ".bmp";
}

std::string adult_walk_sheet(const tman& p) {
  const std::string f = p.sex == 1 ? "_f" : "";
  if (p.dir_y == 1) return "human_anime_front" + f + ".bmp";
  if (p.dir_y == 2) return "human_anime_back" + f + ".bmp";
  return "human_anime" + f + ".bmp";
}

// Needs p.target to be a valid building slot; he faces dir_x 0 when its centre lies at larger x.
void face_workplace(tman& p) { p.dir_x = obj[p.target].cx > p.x ? 0 : 1; }

std::string adult_work_sheet(tman& p) {
  const bool f = p.sex == 1;
  // Pose 0 also lands here: a builder whose build_pose is set but who has no pose draws the
  // building sheet and turns to his target.
  if (p.pose <= pose_gather) {
    face_workplace(p);
    return f ? "human_anime_f_kensetu.bmp" : "human_anime_kensetu.bmp";
  }
  if (p.pose == pose_work) {
    face_workplace(p);
    return f ? "human_anime_work2_f.bmp" : "human_anime_work2.bmp";
  }
  if (p.pose == pose_fish) {
    const int cx = pixel_to_cell(p.x), cy = cell_under(p.y);
    if (map_d[keep_cell(cx + 1)][cy].chip == ground_chip::sea) p.dir_x = 0;
    // If there is sea on both sides, this second test wins and he faces dir_x 1.
    if (map_d[keep_cell(cx - 1)][cy].chip == ground_chip::sea) p.dir_x = 1;
    return f ? "human_anime_work3_f.bmp" : "human_anime_work3.bmp";
  }
  if (p.pose == pose_dance) return f ? "human_anime_dance_f.bmp" : "human_anime_dance.bmp";
  return f ? "human_anime_ono_f.bmp" : "human_anime_ono.bmp";
}

void building_accident(int i) {
  tman& p = man[i];
  if (random(300) != 0) return;
  // Even on a roll of 0 there is no death in the first three years from the start, before year 10,
  // or in the no-death challenge. Otherwise one of the five causes below is reported, the capped
  // accident count grows, and kill_man empties the slot, which draw_man then detects.
  if (my.year - my.start_year < 3 || my.year < 10 || my.challenge == challenge_no_death) return;
  struct Death {
    const char* en;
    const char* ja;
  };
  static constexpr Death deaths[] = {
      {"Falling from roof....", "が尾根から落ちて死にしました...."},
      {"Hit the head with pillar....", "が柱で頭を打ち死にしました...."},
      {"Strike finger with hammer....", "が金槌で指を打ち死にました...."},
      {"nail bites....", "は釘が刺さり死にました...."},
      {"Sandwiched between trees....", "は木に挟まれて死にました...."},
  };
  const Death& d = deaths[random(5)];
  add_message_ex(p.name + " (" + job_table[p.job].name + ") is Deaded by " + d.en,
                 job_table[p.job].name_jp + "の " + p.name_j + d.ja, "red3", "icon_die.bmp", 0, p.target);
  my.accident_deaths = add_capped(my.accident_deaths, 1, saved_limit::total);
  kill_man(i);
}

// Sounds of work; a builder's hammering may end in an accident.
void work_sounds(int i) {
  tman& p = man[i];
  // se_wait is set to 6 after each sound, and draw_man counts it down each drawn frame, so sounds
  // stay at least six drawn frames apart.
  if (p.se_wait != 0) return;
  if (p.pose == pose_axe && p.anime == 3) {
    play_se_at_pitch(random(2) == 0 ? "ono.wav" : "ono2.wav", p.x, p.y);
    p.se_wait = 6;
    return;
  }
  // The build pose is checked before the gather pose. Ground work, animal farms and fruit trees
  // get dirt sounds, and every other building gets carpentry sounds; only the carpentry branch can
  // end in an accident.
  if (p.build_pose >= 1 && p.anime == 3) {
    const int category = build_table[obj[p.target].build].category;
    if (category == build_category::ground_work || category == build_category::animal_farm ||
        category == build_category::fruit_tree) {
      if (random(6) <= 4) {
        const int n = random(3);
        play_se_at_pitch("walk_jyari" + std::to_string(n) + ".wav", p.x, p.y);
      } else {
        play_se_at_pitch("scop.wav", p.x, p.y);
      }
      p.se_wait = 6;
      return;
    }
    if (random(5) <= 3) {
      const int n = random(6);
      play_se_at_pitch("daiku" + std::to_string(n) + ".wav", p.x, p.y);
    } else {
      play_se_at_pitch("nokogiri.wav", p.x, p.y);
    }
    p.se_wait = 6;
    // Called last because it may empty slot i; the caller checks the name right after.
    building_accident(i);
    return;
  }
  // Gathering sounds on frame 3 when facing dir_x 0 and on frame 2 when facing dir_x 1.
  if (p.pose == pose_gather && ((p.anime == 3 && p.dir_x == 0) || (p.anime == 2 && p.dir_x == 1))) {
    if (random(6) <= 2) {
      const int n = random(4);
      play_se_at_pitch("walk_grass" + std::to_string(n) + ".wav", p.x, p.y);
    } else {
      const int n = random(4);
      play_se_at_pitch("dig" + std::to_string(n + 1) + ".wav", p.x, p.y);
    }
    p.se_wait = 6;
  }
}

// Image variant for the current target zoom, passed as is to get_image; only at zoom 128 and up
// does the largest-icon request change it, from 9 to 12.
int icon_variant(bool largest) {
  const int z = my.zoom_target;
  if (z >= 128) return largest ? 12 : 9;
  if (z >= 64) return 9;
  if (z >= 48) return 10;
  if (z >= 32) return 1;
  return 6;
}

// A picture centred above the head.
void draw_over_head(const tman& p, int half, const std::string& name, int variant, int bob) {
  Bitmap& b = get_image(name, variant);
  // The picture's bottom edge sits 2 × half above the feet, where the sprite's top is, shifted by
  // bob.
  surfaces.cg.canvas().draw(p.draw_x - b.width() / 2, p.draw_y - 2 * half - b.height() + bob, b);
}

// At small zooms an islander is drawn as a small grey square around his drawn point.
void draw_square(const tman& p) {
  Canvas& c = surfaces.cg.canvas();
  c.pen = Pen{square_pen, 1, true};
  c.brush = Brush{square_fill, false};
  c.rectangle(p.draw_x - 1, p.draw_y - 1, p.draw_x + 2, p.draw_y + 2);
}

// The ring shows for one frame, and ring is cleared afterwards, so it must be requested again each
// frame. Its radius is the size that draw_man stored on an earlier frame.
void draw_ring(tman& p) {
  Canvas& c = surfaces.cg.canvas();
  c.pen = Pen{ring_colour, 1, true};
  c.brush.clear = true;
  c.ellipse(p.draw_x - p.size, p.draw_y - p.size, p.draw_x + p.size, p.draw_y + p.size);
  c.brush.clear = false;
  p.ring = 0;
}

void hover_test(int i, int half, int& hovered) {
  const tman& p = man[i];
  // The hit box reaches h pixels to each side and 2h up from the feet.
  const int h = half + scale_ui_by_2(2);
  const bool over = mouse_x >= p.draw_x - h && mouse_x <= p.draw_x + h && mouse_y >= p.draw_y - 2 * h + 1 &&
                    mouse_y <= p.draw_y + 1;
  // The selected islander is reported even when the mouse is elsewhere. While one is selected,
  // hovered always names him and hover_man is left unchanged.
  if (!over && i != sel_man) return;
  if (sel_man < 1) {
    hovered = i;
    hover_man = i;
  } else {
    hovered = sel_man;
  }
}

// Draws islander i (sprite or square) and runs what only happens on screen.
// False when he died on the spot and his slot is empty.
bool draw_man(int i, int& hovered) {
  tman& p = man[i];
  ++man_visible;
  const int zoom = masu_w();
  // At square zoom no sprite, animation, sound or accident runs, and size keeps its last value.
  if (zoom <= square_zoom) {
    draw_square(p);
    hover_test(i, std::max(p.size / 2, 1), hovered);
    return true;
  }
  // size is half a cell and half is half of size, both at least 1: zoom 40 gives size 20 and half
  // 10.
  p.size = std::max(zoom / 2, 1);
  const int half = std::max(p.size / 2, 1);

  // Children check only pose, never the build pose. Paused islanders fall back to the walking
  // sheets.
  const bool posing_child = p.pose >= 1 && paused == 0;
  const bool working = (p.build_pose >= 1 || p.pose >= 1) && paused == 0;
  std::string sheet;
  if (p.age < 12) {
    if (posing_child) animate_work(p);
    sheet = child_sheet(p, posing_child);
  } else if (working) {
    animate_work(p);
    if (p.se_wait > 0) p.se_wait -= 1;
    sheet = adult_work_sheet(p);
    work_sounds(i);
    // work_sounds may have killed him in an accident; stop before drawing an empty slot.
    if (man[i].name.empty()) return false;
  } else {
    sheet = adult_walk_sheet(p);
  }

  // kind prefixes the sheet name, for example kind 2 gives 2human_anime.bmp. The dead and light
  // suffixes are passed on to get_sprite.
  if (p.kind >= 1) sheet = std::to_string(p.kind) + sheet;
  if (p.dead >= 1) sheet += ",dead";
  if (i == sel_man) sheet += ",light";
  if (p.pass_wait > 0) p.pass_wait -= 1;

  // Uses frame anime of a six-frame row, a facing flag from dir_x, and a scale of zoom / 32.
  Bitmap& s = get_sprite(sheet, p.anime, p.dir_x == 1 ? 1 : 0, sprite_frames, zoom / 32.0);
  surfaces.cg.canvas().draw(p.draw_x - half, p.draw_y - 2 * half + 1, s);
  const int bob = get_wave_offset(2, 1, 10);
  if (p.favourite >= 1) draw_over_head(p, half, "star.bmp", 1, bob);
  p.draw_dy = half;

  if (!p.emote.empty()) {
    draw_over_head(p, half, p.emote, icon_variant(true), 0);
    // An emote shows for one second of game time after emote_time and is then cleared.
    if (get_game_msec_since(p.emote_time) >= 1000) p.emote.clear();
  }
  if (p.ill >= 1) draw_over_head(p, half, "icon_ill.bmp", icon_variant(false), bob);
  hover_test(i, half, hovered);
  return true;
}

void draw_pregnancy(const tman& p) {
  Canvas& c = surfaces.cg.canvas();
  // Red from 48 on, the same threshold at which count_in_census counts a mother as due.
  c.font.color = p.pregnant >= 48 ? colors::red : colors::yellow;
  c.brush.clear = true;
  c.text_out(p.draw_x, p.draw_y - 20, std::to_string(p.pregnant));
  c.brush.clear = false;
}

// Frames between checks for contagion: 120 at game_speed 0, halving down to 15 at speed 3. A speed
// outside 0 to 3 uses 120.
int contagion_period() {
  static constexpr int frames[] = {120, 60, 30, 15};
  return frames[game_speed >= 0 && game_speed <= 3 ? game_speed : 0];
}

// Skips the source himself, empty slots, the already ill, everyone aged 20 to 40, and adults
// without a target. Each islander left within 16 pixels gets roll_illness with base 50, which
// gives odds of at least 501 in 1000 before the hot spring and hospital adjustments.
void spread_illness(int i) {
  const tman& p = man[i];
  for (int j = 1; j <= man.last; ++j) {
    const tman& q = man[j];
    if (j == i || q.name.empty() || q.ill != 0) continue;
    if (q.age >= 20 && q.age <= 40) continue;
    if (q.target < 1 && q.age >= 12) continue;
    if (get_distance(p.x, p.y, q.x, q.y) > contagion_reach) continue;
    roll_illness(j, 50, i);
  }
}

// top_population rises to the current population. best_population only rises when top_population
// passes it, and each such rise sets launcher_dirty_record.
void raise_population_records() {
  const int population = adults + children;
  if (population > my.top_population) my.top_population = population;
  if (my.top_population > my.best_population) {
    my.best_population = my.top_population;
    launcher_dirty_record = 1;
  }
}

// Everything the loop does for islander i after his step.
void run_man(int i, int& hovered) {
  tman& p = man[i];
  if (p.ring >= 1) draw_ring(p);
  count_in_census(p);
  rescue(i);

  // With no path he walks straight at his destination, so the waypoint snaps to it. Away islanders
  // always do this.
  const bool straight = p.path_x[0] == 0 && p.path_y[0] == 0;
  if (p.away == 1 || (straight && (p.step_x != p.dest_x || p.step_y != p.dest_y))) {
    p.step_x = p.dest_x;
    p.step_y = p.dest_y;
  }
  // tick paces animation and sound. It stands still while paused and wraps from 9999 to 1.
  if (paused == 0 && ++p.tick > tick_wrap) p.tick = 1;
  const int v = walking_speed(p);
  // There is no walking while a message box or hint is open or the game is paused, but drawing and
  // facing continue.
  if (msgbox_state < 1 && hint_open < 1 && paused == 0) move_man(i, v);

  const bool moving = place_drawing(i);
  const bool building = p.koudou == construction_step::building && p.home == home_state::idle;
  // The build pose needs a building step with no home or work state, and a man standing still, so
  // a builder still walks to his site normally.
  p.build_pose = building && p.work == work_state::none && !moving ? 1 : 0;
  // Walking frames only run when no work pose owns anime.
  if (p.build_pose == 0 && p.pose == 0) animate_walk(p, moving);

  // False means he died in draw_man and slot i is empty, so nothing further may touch it.
  if (is_man_on_screen(i) == 1 && !draw_man(i, hovered)) return;
  if (dev_speed == 1 && p.pregnant >= 1) draw_pregnancy(p);
  // Adding i spreads the checks over different frames. Each islander with illness 5 or more tests
  // once per period, for example once every 120 frames at speed 0.
  if (paused == 0 && p.ill >= 5 && (frame_no + i) % contagion_period() == 0) spread_illness(i);
}
}  // namespace

// Per frame this times the frame, reads the camera, resets the census, and then gives each
// islander his behaviour step and run_man. With dev_speed 2 only the census is taken, counting
// from the top slot down.
void update_men() {
  time_the_frame();
  man_visible = 0;
  int hovered = -1;
  note_camera();
  reset_census();

  if (dev_speed == 2) {
    for (int i = man.last; i >= 1; --i)
      if (!man[i].name.empty()) count_in_census(man[i]);
    return;
  }

  for (int i = 1; i <= man.last; ++i) {
    if (man[i].name.empty()) continue;
    step_man_behaviour(i);
    // step_man_behaviour may have removed him, so his slot is checked again before run_man.
    if (man[i].name.empty()) continue;
    // In dev view with a selection only the selected islander runs. The others were stepped but
    // are neither drawn nor counted in the census.
    if (dev_view != 0 && sel_man >= 1 && i != sel_man) continue;
    run_man(i, hovered);
  }

  // When no islander was under the mouse or selected this frame, the hover is cleared.
  if (hovered == -1) hover_man = -1;
  raise_population_records();
}
