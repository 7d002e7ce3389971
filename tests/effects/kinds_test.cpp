// Every kind: how long it lives, and what a few of them draw, checked pixel by
// pixel on the canvases.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "game/core/fonts.h"
#include "game/core/images.h"
#include "game/sim/islanders/man.h"
#include "tests/effects/fixture.h"

namespace {

using Kinds = EffectTest;

// Each case starts one effect in an emptied pool at frame 0 and counts the passes until slot 1's
// age drops below 1. The table shows the rules by example: hopping letters live 90 passes plus 3
// per letter ("AB" gives 96, "COMPLETED!" 120). A screen shake lives as many passes as its
// positive number, 30 for empty or non-numeric text, and 1 for "0" or "-3".
TEST_F(Kinds, EachLivesItsNumberOfPasses) {
  // Item sparkles follow the islander whose slot is their text. Without a living one they end
  // after a single pass, as the last test shows, so Ann is placed first.
  const int ann = place_man(20, 20, {.name = "Ann"});
  struct Case {
    int kind;
    std::string text;
    int passes;
    // Cases that leave this false go through add_effect on the map; true ones go through
    // add_screen_effect.
    bool screen = false;
  };
  const Case cases[] = {
      {effect::ark_loss, "Tax > -5", 239, true},
      {effect::ark_gain, "Sale > +5", 239, true},
      {effect::embers, "", 40},
      {effect::smoke, "", 60},
      {effect::smoke_ring, "16", 1},
      {effect::fire_glow, "", 80},
      {effect::dust, "", 80},
      {effect::work_dust, "", 80},
      {effect::rock_dust, "", 80},
      {effect::douse_plume, "", 80},
      {effect::crash_cloud, "", 60},
      {effect::crash_dust, "", 80},
      {effect::debris, "", 60},
      {effect::splash_sparks, "3", 60},
      {effect::pull_sparks, "3", 50},
      {effect::trail_sparks, "2", 20},
      {effect::beam_strokes, "4", 15},
      {effect::gold_fountain, "1", 60},
      {effect::light_pillars, "1", 60},
      {effect::item_sparkles, std::to_string(ann), 60, true},
      {effect::treasure_swirl, "", 40},
      {effect::unlock_rays, "", 17, true},
      {effect::unreachable_mark, "", 120},
      {effect::search_mark, "xn", 30},
      {effect::notice_rays, "", 40, true},
      {effect::shock_ring, "", 17},
      {effect::crash_ring, "", 17},
      {effect::ripple, "", 50},
      {effect::level_rays, "2", 60},
      {effect::convert_rays, "", 60},
      {effect::rising_flames, "", 60},
      {effect::starburst, "", 60},
      {effect::hopping_letters, "COMPLETED!", 120},
      {effect::hopping_letters, "AB", 96},
      {effect::hopping_letters, "", 90},
      {effect::screen_shake, "2", 2},
      {effect::screen_shake, "5", 5},
      {effect::screen_shake, "", 30},
      {effect::screen_shake, "junk", 30},
      {effect::screen_shake, "0", 1},
      {effect::screen_shake, "-3", 1},
      {effect::rising_picture, "suisei3.bmp", 59},
      {effect::meteorite_fire, "", 99},
      {effect::meteorite_crater, "", 99},
  };
  // Clearing the pool and the frame counter for every case keeps each effect in slot 1 and on the
  // same frame phase, so the counts do not depend on the case before.
  for (const Case& c : cases) {
    clear_effects();
    frame_no = 0;
    // Item sparkles are started at (2, 0) and every other screen kind at (300, 200).
    if (c.screen)
      add_screen_effect(c.kind == effect::item_sparkles ? 2 : 300, c.kind == effect::item_sparkles ? 0 : 200, c.kind,
                        c.text);
    else
      add_effect(300, 200, c.kind, c.text);
    // passes_until_free(1) watches slot 1 only, so the case stops here if the effect landed
    // anywhere else.
    ASSERT_EQ(effect_pool.next, 1);
    // Kind and text are both printed, since hopping_letters and screen_shake appear several times
    // with different texts.
    EXPECT_EQ(passes_until_free(1), c.passes) << c.kind << " \"" << c.text << "\"";
  }
}

TEST_F(Kinds, TheRisingPictureEndsInAStarburstAndTheRingInTwelvePuffs) {
  const int picture = spawn(effect::rising_picture, 300, 200, "suisei3.bmp");
  EXPECT_EQ(passes_until_free(picture), 59);
  ASSERT_EQ(slot(picture + 1).kind, effect::starburst);
  EXPECT_EQ(slot(picture + 1).x, 300);
  // The starburst starts 14 pixels above the picture's start point, at y 186.
  EXPECT_EQ(slot(picture + 1).y, 200 - 16 + 2);
  // Started in the pass the picture ended in, above it: stepped there already.
  EXPECT_EQ(passes_until_free(picture + 1), 59);
  // No forget_calls ran before the picture's 59 passes, so this finds the sound started at any
  // point in them.
  EXPECT_TRUE(heard("kira.wav"));

  clear_effects();
  forget_calls();
  spawn(effect::smoke_ring, 500, 400, "16");
  pass();
  // The ring itself stays in the list first, followed by its 12 smoke puffs, so the loop starts at
  // index 1.
  ASSERT_EQ(effects().size(), 13u);
  std::set<std::pair<int, int>> points;
  for (size_t k = 1; k < effects().size(); ++k) {
    EXPECT_EQ(effects()[k].kind, effect::smoke);
    points.insert({effects()[k].x - 500, effects()[k].y - 400});
  }
  // A flat ring 16 wide and 16 / 3 high.
  EXPECT_EQ(points.size(), 12u);
  for (const auto& [dx, dy] : points) {
    EXPECT_LE(std::abs(dx), 16);
    EXPECT_LE(std::abs(dy), 5);
  }
  for (const auto& p : {std::pair{16, 0}, {0, 5}, {-16, 0}, {0, -5}}) EXPECT_TRUE(points.contains(p));

  forget_calls();
  spawn(effect::smoke_ring, 500, 400, "99999999999");  // no 32-bit number: the ring's own 50
  pass();
  ASSERT_EQ(effects().size(), 13u);
  // With radius 50 the first puff sits at 500 + 50. The puff three places on is a quarter of the
  // way round the 12, at the bottom, 400 + 50 / 3 = 416.
  EXPECT_EQ(effects()[1].x, 550);
  EXPECT_EQ(effects()[4].y, 400 + 16);
}

TEST_F(Kinds, AnEmberIsOutlinedByItsLifeAndFilledNearlyBlack) {
  struct Case {
    int life;  // before the step
    Color pen;
    Color fill;
    int size;  // after the step
  };
  // The fill is the pen plus 0x1111 as a plain integer, for example 0x00CCEE giving 0x00DDFF.
  const Case cases[] = {
      {1, 0x00FFFF, 0x011110, 5},  // the carry of + 0x1111 runs into the next byte
      {2, 0x00CCEE, 0x00DDFF, 4}, {5, 0x00AAEE, 0x00BBFF, 5}, {11, 0x0066EE, 0x0077FF, 3}, {26, 0x000033, 0x001144, 3},
  };
  for (const Case& c : cases) {
    clear_effects();
    clear_canvases();
    const int i = spawn(effect::embers, 200, 200);
    effect_slot& s = slot(i);
    s.work.ready = 1;  // one ember, set by hand; the others burnt out
    effect_part& p = s.work.part[0];
    p.px = p.py = 200;
    p.size = 4;
    p.rate = 3;
    p.life = c.life;
    frame_no = 6;  // frame 7: it neither rises, slows nor drifts
    pass();
    // The pixel checks below use the stepped size, so they would read the wrong places if it
    // differed.
    ASSERT_EQ(p.size, c.size) << c.life;
    const Bitmap& bak = surfaces.bak;
    EXPECT_EQ(bak.pixel(200 - c.size, 200), c.pen) << c.life;
    EXPECT_EQ(bak.pixel(200, 200), c.fill) << c.life;
    // The pixel at 200 + size is expected black, so the drawn disc spans 200 - size up to but not
    // including 200 + size.
    EXPECT_EQ(bak.pixel(200 + c.size, 200), colors::black) << c.life;
  }
  // At life 30 it burns out and draws nothing.
  clear_effects();
  clear_canvases();
  effect_slot& s = slot(spawn(effect::embers, 200, 200));
  s.work.ready = 1;
  s.work.part[0] = {.px = 200, .py = 200, .rate = 3, .size = 4, .life = 29};
  frame_no = 6;
  pass();
  // The step takes life from 29 to 30, and the part's life is then set back to 0.
  EXPECT_EQ(s.work.part[0].life, 0);
  EXPECT_EQ(lit_pixels(surfaces.bak), 0);
}

// A popup's text is drawn with its right end at the point's x and its top `top` pixels above the
// point. Its colour is the base shifted by (2 - age) times 5 for a loss and times 2 for a gain, so
// age 1 gives shifts of 5 and 2.
TEST_F(Kinds, ArkPopupsEndAtTheirPointAndFade) {
  struct Case {
    int kind;
    Color colour;  // on the first pass, at age 1
    int top;       // above the point
  };
  const Case cases[] = {
      {effect::ark_loss, shift_color(0x7070FF, 5), 20},
      {effect::ark_gain, shift_color(0xF0C090, 2), 10},
  };
  for (const Case& c : cases) {
    clear_effects();
    clear_canvases();
    add_screen_effect(600, 300, c.kind, "Tax > -5");
    frame_no = 1;  // the first pass falls on an even frame: age 1
    pass();
    // The canvas is used only to measure the text in the font the popup draws with.
    Canvas& glow = surfaces.bak.canvas();
    const int w = glow.text_width("Tax > -5"), h = glow.text_height("Tax > -5");
    int inside = 0, outside = 0, tinted = 0, brightest = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 800; ++x) {
        const Color px = surfaces.bak.pixel(x, y);
        if (px == colors::black) continue;
        const bool in = x >= 600 - w && x < 600 && y >= 300 - c.top && y < 300 - c.top + h;
        (in ? inside : outside) += 1;
        // Anti-aliased over black: never brighter than the colour in any channel.
        tinted +=
            red_of(px) <= red_of(c.colour) && green_of(px) <= green_of(c.colour) && blue_of(px) <= blue_of(c.colour);
        brightest = std::max(brightest, red_of(px) + green_of(px) + blue_of(px));
      }
    EXPECT_GT(inside, 20) << c.kind;
    EXPECT_EQ(outside, 0) << c.kind;
    EXPECT_EQ(tinted, inside) << c.kind;
    // At least one pixel reaches nine tenths of the colour's channel sum, so anti-aliasing dims
    // only the edges and not the whole text.
    EXPECT_GE(brightest, (red_of(c.colour) + green_of(c.colour) + blue_of(c.colour)) * 9 / 10) << c.kind;
  }
  // Black from age 39 (loss) and 104 (gain) on, though they live on.
  EXPECT_EQ(shift_color(0x7070FF, (2 - 39) * 5), colors::black);
  EXPECT_NE(shift_color(0x7070FF, (2 - 38) * 5), colors::black);
  EXPECT_EQ(shift_color(0xF0C090, (2 - 104) * 2), colors::black);
  EXPECT_NE(shift_color(0xF0C090, (2 - 103) * 2), colors::black);
}

// A spark's outline colour is chosen by its life after the step. At lives 2 and 3 the step leaves
// the pen as it found it, so the colour set beforehand shows through. From 4 on it walks from
// 0x00FFFF down to 0x000011, which it keeps at 25 and after.
TEST_F(Kinds, TheMeteoriteTrailWalksAFireRamp) {
  struct Case {
    int life;  // after the step
    Color outline;
  };
  constexpr Color left_by_another = 0x123456;
  const Case cases[] = {
      {2, left_by_another}, {3, left_by_another}, {4, 0x00FFFF},  {5, 0x00FFFF},
      {9, 0x00AAEE},        {24, 0x000033},       {25, 0x000011}, {40, 0x000011},
  };
  for (const Case& c : cases) {
    clear_effects();
    clear_canvases();
    surfaces.bak.canvas().pen.color = left_by_another;
    effect_slot& s = slot(spawn(effect::trail_sparks, 200, 200, "2"));
    s.work.ready = 1;
    s.x0 = 2;  // the colour set, as the first step reads it
    // The step raises life by one, so c.life - 1 here gives c.life when the outline is drawn.
    s.work.part[0] = {.px = 200, .py = 200, .size = 5, .life = c.life - 1};
    script_draws({0, 0, 1});  // no jitter, no drift
    frame_no = 6;
    pass();
    EXPECT_GT(pixels_of(surfaces.bak, c.outline), 0) << c.life;
    // (197, 199) lies on the outline of a spark of size 5 centred at (200, 200).
    EXPECT_EQ(surfaces.bak.pixel(200 - 3, 200 - 1), c.outline) << c.life;
  }
}

TEST_F(Kinds, LightPillarsKeepTheirCoreOnceTheirSizeIsGone) {
  for (int size : {0, 2}) {
    clear_effects();
    clear_canvases();
    effect_slot& s = slot(spawn(effect::light_pillars, 400, 300, "1"));
    s.work.ready = 1;
    s.work.part[0] = {.angle = 0, .px = 400, .py = 300, .aux_a = 20, .rate = 1, .size = size, .life = 2};
    pass();
    std::set<Color> core, glow;
    // For j from 0 to 6 the core shifts run from +24 down to +12 and the glow shifts from +4 down
    // to -8. Every lit pixel must be one of these fourteen colours.
    for (int j = 0; j <= 6; ++j) {
      core.insert(shift_color(0x00CCFF, 2 * (15 - 3 - j)));
      glow.insert(shift_color(0x00CCFF, 2 * (5 - 3 - j)));
    }
    int core_px = 0, glow_px = 0, other = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 800; ++x) {
        const Color c = surfaces.bak.pixel(x, y);
        if (c == colors::black) continue;
        if (core.contains(c))
          core_px += 1;
        else if (glow.contains(c))
          glow_px += 1;
        else
          other += 1;
      }
    EXPECT_GT(core_px, 0) << size;
    EXPECT_EQ(other, 0) << size;
    // With size 0 only the core is drawn; with size 2 the glow appears as well.
    if (size == 0)
      EXPECT_EQ(glow_px, 0);
    else
      EXPECT_GT(glow_px, 0);
  }
}

// The rays draw only on the overlay and switch it on; the back buffer and the game canvas stay
// black.
TEST_F(Kinds, UnlockRaysLightTheWindowOverlay) {
  bak2_on = 0;
  add_screen_effect(400, 240, effect::unlock_rays, "");
  pass();
  EXPECT_EQ(bak2_on, 1);
  EXPECT_GT(lit_pixels(surfaces.bak2), 0);
  EXPECT_EQ(lit_pixels(surfaces.bak), 0);
  EXPECT_EQ(lit_pixels(surfaces.cg), 0);
}

TEST_F(Kinds, TheUnreachableMarkTurnsTwoRingsOppositeWays) {
  my.zoom = 48;  // rings of 17 and 13 map pixels, three canvas pixels to one
  // The rings are centred 12 map pixels below the effect's point.
  const int x = 100, cy = 80 + 12;
  const int i = spawn(effect::unreachable_mark, 100, 80);
  // The red ring starts at angle 3 per frame on a 17 by 11 ellipse, and the gold ring at -3 per
  // frame on a 13 by 9 one, so they turn opposite ways.
  auto red_start = [&](int frame) {
    const int a = 3 * frame;
    return std::pair{canvas_x(x + cos_off(a, 17, pi_full)), canvas_y(cy + sin_off(a, 11, pi_full))};
  };
  auto gold_start = [&](int frame) {
    const int a = -3 * frame;
    return std::pair{canvas_x(x + cos_off(a, 13, pi_full)), canvas_y(cy + sin_off(a, 9, pi_full))};
  };
  constexpr Color red = 0x0000FF, gold = 0x0099CC;
  for (int frame : {10, 20}) {
    clear_canvases();
    frame_no = frame;
    // update_effects is called directly rather than pass(), so the frame counter stays exactly 10
    // or 20 instead of moving on by one.
    update_effects();
    const auto [rx, ry] = red_start(frame);
    const auto [gx, gy] = gold_start(frame);
    EXPECT_EQ(surfaces.bak.pixel(rx, ry), red) << frame;
    EXPECT_EQ(surfaces.bak.pixel(gx, gy), gold) << frame;
    const int other = frame == 10 ? 20 : 10;
    // The red ring's start point for the other frame is not red, so the ring has turned between
    // the two frames.
    EXPECT_NE(surfaces.bak.pixel(red_start(other).first, red_start(other).second), red) << frame;
  }
  EXPECT_GE(slot(i).age, 1);
}

TEST_F(Kinds, HoppingLettersStepOnlyTheWordsLetters) {
  // A slot that last held particles: the word's letters alone are set up.
  const int i = spawn(effect::embers, 300, 200);
  pass();
  clear_effects();
  // Setting next one below slot i makes the following spawn land in slot i again, over the embers'
  // used parts.
  effect_pool.next = i - 1;
  spawn(effect::hopping_letters, 300, 200, "AB");
  pass(5);
  for (int l = 2; l < effect_parts; ++l) EXPECT_EQ(slot(i).work.part[l].life, 0) << l;
  // A word longer than 20 letters shows its first 20.
  clear_effects();
  const std::string word(25, 'W');
  const int j = spawn(effect::hopping_letters, 300, 200, word);
  pass();
  // After one pass the twentieth letter, index 19, has life (25 - 19) * 3 + 1 = 19.
  EXPECT_EQ(slot(j).work.part[19].life, (25 - 19) * 3 + 1);
  // 3 * 25 + 90 = 165 passes in all, less the one already run. The lifetime counts all 25 letters
  // even though only 20 are shown.
  EXPECT_EQ(passes_until_free(j), 3 * 25 + 90 - 1);
}

TEST_F(Kinds, ItemSparklesFollowTheirIslanderAndStayWhereHeWasLast) {
  const int ann = place_man(20, 20, {.name = "Ann"});
  add_screen_effect(3, 0, effect::item_sparkles, std::to_string(ann));
  const int i = effect_pool.next;
  pass();
  EXPECT_EQ(slot(i).x, canvas_x(man[ann].x));
  EXPECT_EQ(slot(i).y, canvas_y(man[ann].y));
  // x0 holds the x given to add_screen_effect.
  EXPECT_EQ(slot(i).x0, 3) << "the colour set";
  for (int step = 0; step < 5; ++step) {
    man[ann].x += 7;
    man[ann].y -= 2;
    pass();
    EXPECT_EQ(slot(i).x, canvas_x(man[ann].x));
    EXPECT_EQ(slot(i).y, canvas_y(man[ann].y));
  }
  const int last_x = slot(i).x, last_y = slot(i).y;
  // Once his slot is cleared the sparkles stop moving but stay alive.
  man.clear(ann);
  pass();
  // Somebody new in his slot is not followed either.
  place_man(40, 40, {.slot = ann, .name = "Bob"});
  pass(3);
  EXPECT_EQ(slot(i).x, last_x);
  EXPECT_EQ(slot(i).y, last_y);
  EXPECT_GE(slot(i).age, 1);

  for (const std::string& text :
       std::vector<std::string>{"", "abc", "0", "-1", "1000", "12x", std::to_string(ann - 1)}) {
    clear_effects();
    add_screen_effect(0, 0, effect::item_sparkles, text);
    EXPECT_EQ(passes_until_free(effect_pool.next), 1) << '"' << text << '"';
  }
}

}  // namespace
