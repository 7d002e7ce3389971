/*
 * Tests what Canvas draws on a Bitmap: shapes with pen and brush, lines, flood fill, clipped and
 * stretched picture copies with copy modes and colour keys, and text. Several tests draw the same
 * seeded random work twice, once with canvas_detail::fast_paths on and once off, and require
 * identical pixels. Each such run sets the flag back to true afterwards, so later tests start with
 * it on. The helpers give pictures whose pixels differ from one another, colour counts, and a
 * nearest-neighbour reference that the copy tests check against pixel by pixel.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace {

// A picture whose every pixel has its own colour, so a wrong source pixel shows.
Bitmap numbered(int w, int h) {
  // Red grows with x and green with y, so pixel (2, 1) gets rgb(50, 30, 200).
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.set_pixel(x, y, rgb(10 + x * 20, 10 + y * 20, 200));
  return b;
}

// Walks every row and column and counts exact matches, so tests can check an area without fixing
// its shape.
int count_color(const Bitmap& b, Color c) {
  int n = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) == c;
  return n;
}

// What a nearest-neighbour copy of src_rect into dst_rect must leave at (x, y)
// of the destination, with positive extents.
Color expected_copy(const Bitmap& before, const Bitmap& src, const Rect& d, const Rect& s, int x, int y) {
  // Outside the destination rectangle, whose right and bottom edges are exclusive, the old pixel
  // must stay.
  if (x < d.left || x >= d.right || y < d.top || y >= d.bottom) return before.pixel(x, y);
  // Offsets scale by integer division; for "enlarge" (d = {1,1,9,9}, s = {1,1,3,3}) x = 5 gives sx
  // = 1 + 4 * 2 / 8 = 2. The 64-bit product keeps far-off rectangles such as "far outside" from
  // overflowing int.
  long long sx = s.left + static_cast<long long>(x - d.left) * s.width() / d.width();
  long long sy = s.top + static_cast<long long>(y - d.top) * s.height() / d.height();
  // A source position off the source picture leaves the destination untouched instead of reading
  // beyond it.
  if (!src.contains(static_cast<int>(sx), static_cast<int>(sy))) return before.pixel(x, y);
  return src.pixel(static_cast<int>(sx), static_cast<int>(sy));
}

TEST(CanvasShapes, RectanglesUseBrushAndPen) {
  Bitmap b(10, 10, colors::white);
  Canvas& c = b.canvas();
  c.brush.color = colors::red;
  // Covers columns 2..4 and rows 2..3, so six pixels.
  c.fill_rect({2, 2, 5, 4});
  EXPECT_EQ(count_color(b, colors::red), 3 * 2);  // right and bottom exclusive
  EXPECT_EQ(b.pixel(4, 3), colors::red);
  EXPECT_EQ(b.pixel(5, 3), colors::white);

  b.fill(colors::white);
  c.brush.color = colors::blue;
  // The frame is drawn in the brush colour. A 4x4 box has 16 pixels, and removing its 2x2 inside
  // leaves 12.
  c.frame_rect({0, 0, 4, 4});
  EXPECT_EQ(count_color(b, colors::blue), 12);
  EXPECT_EQ(b.pixel(1, 1), colors::white);

  b.fill(colors::white);
  c.pen.color = colors::black;
  c.pen.width = 2;
  c.brush.color = colors::lime;
  // A width-2 pen draws inside the 8x8 box, leaving a 4x4 lime inside and 64 - 16 = 48 black
  // pixels.
  c.rectangle(1, 1, 9, 9);
  EXPECT_EQ(count_color(b, colors::lime), 4 * 4);
  EXPECT_EQ(count_color(b, colors::black), 8 * 8 - 4 * 4);
  EXPECT_EQ(b.pixel(0, 0), colors::white);

  // A clear brush leaves the inside alone and fills nothing.
  b.fill(colors::white);
  c.brush.clear = true;
  c.pen.width = 1;
  // A width-1 outline of a 5x5 box is 25 - 9 = 16 pixels, and the clear fill_rect after it adds
  // none.
  c.rectangle(0, 0, 5, 5);
  c.fill_rect({0, 0, 10, 10});
  EXPECT_EQ(count_color(b, colors::black), 16);
  EXPECT_EQ(b.pixel(2, 2), colors::white);
}

TEST(CanvasShapes, EllipseAndRoundRectStayInTheirBoxAndAreSymmetric) {
  // Runs the same checks for an ellipse and for a rounded rectangle.
  for (bool round : {false, true}) {
    Bitmap b(20, 16, colors::white);
    Canvas& c = b.canvas();
    c.pen.color = colors::black;
    c.brush.color = colors::red;
    // The box 2..18 by 3..13 is centred in the 20x16 picture, so x mirrors to 19 - x and y to 15 -
    // y.
    if (round)
      c.round_rect(2, 3, 18, 13, 8, 6);
    else
      c.ellipse(2, 3, 18, 13);
    int inside = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 20; ++x) {
        bool painted = b.pixel(x, y) != colors::white;
        if (x < 2 || x >= 18 || y < 3 || y >= 13) {
          EXPECT_FALSE(painted) << x << "," << y;
        }
        EXPECT_EQ(painted, b.pixel(19 - x, y) != colors::white) << "mirror " << x << "," << y;
        EXPECT_EQ(painted, b.pixel(x, 15 - y) != colors::white) << "flip " << x << "," << y;
        inside += b.pixel(x, y) == colors::red;
      }
    // The box's own corner lies outside the curve.
    EXPECT_EQ(b.pixel(2, 3), colors::white) << "corner cut off";
    EXPECT_EQ(b.pixel(10, 3), colors::black) << "outline at the top";
    EXPECT_EQ(b.pixel(10, 8), colors::red);
    // At least 40 brush pixels show that the inside was filled, not only outlined.
    EXPECT_GT(inside, 40);
  }
}

TEST(CanvasShapes, LineLeavesItsEndPointAndHandlesFarEnds) {
  Bitmap b(10, 10, colors::white);
  Canvas& c = b.canvas();
  c.pen.color = colors::black;
  c.move_to(1, 1);
  c.line_to(6, 1);
  // A line from x = 1 to x = 6 paints x = 1..5 and leaves out its end point.
  EXPECT_EQ(count_color(b, colors::black), 5);
  EXPECT_EQ(b.pixel(6, 1), colors::white);
  // The next segment starts at (6, 1), which the last one left out, so that pixel is painted now.
  c.line_to(6, 6);  // continues from the last end point
  EXPECT_EQ(b.pixel(6, 1), colors::black);
  EXPECT_EQ(b.pixel(6, 6), colors::white);

  b.fill(colors::white);
  c.move_to(0, 0);
  c.line_to(9, 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(b.pixel(i, i), colors::black);
  // The diagonal paints exactly (0,0)..(8,8).
  EXPECT_EQ(count_color(b, colors::black), 9);

  // End points far outside: only the visible part is drawn, quickly.
  b.fill(colors::white);
  c.move_to(INT_MIN, 5);
  // The ends are about four billion apart, beyond the range of int, yet the whole visible row must
  // be painted.
  c.line_to(INT_MAX, 5);
  EXPECT_EQ(count_color(b, colors::black), 10);
  c.move_to(-1000000000, -1000000000);
  c.line_to(1000000000, 1000000000);
  EXPECT_EQ(b.pixel(3, 3), colors::black);

  b.fill(colors::white);
  // A zero width still paints x = 0..3.
  c.pen.width = 0;  // the thinnest pen, still one pixel
  c.move_to(0, 0);
  c.line_to(4, 0);
  EXPECT_EQ(count_color(b, colors::black), 4);
  // With the pen hidden the segment paints nothing, so the count stays 4.
  c.pen.visible = false;
  c.line_to(4, 9);
  EXPECT_EQ(count_color(b, colors::black), 4);
  c.pen.visible = true;

  b.fill(colors::white);
  c.pen.width = 3;
  c.move_to(2, 5);
  c.line_to(8, 5);
  // A width-3 horizontal line at y = 5 covers rows 4..6, centred on the line.
  for (int y = 0; y < 10; ++y)
    for (int x = 2; x < 8; ++x) EXPECT_EQ(b.pixel(x, y) == colors::black, y >= 4 && y <= 6) << x << "," << y;
}

// The same shapes and lines drawn by the faster roads and by the plain ones
// give the same pixels: small and large, clipped at every edge, reversed boxes,
// every pen width, clear pens and brushes, and lines with far ends.
TEST(CanvasShapes, FastPathsDrawWhatThePlainOnesDraw) {
  // A fixed seed, and a shape list built once before drawing, give both runs the same work.
  std::mt19937 gen(7);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  struct Shape {
    int what, x1, y1, x2, y2, cw, ch, tx, ty;
    Pen pen;
    Brush brush;
  };
  std::vector<Shape> shapes;
  for (int k = 0; k < 3000; ++k) {
    Shape sh{};
    sh.what = pick(0, 4);
    // Every third shape is small, the next medium and the next up to 700 pixels.
    const int size = k % 3 == 0 ? pick(0, 12) : k % 3 == 1 ? pick(0, 90) : pick(0, 700);
    sh.x1 = pick(-120, 340);
    sh.y1 = pick(-120, 260);
    // One box in six is reversed, and the extra 0 or 1 mixes odd and even extents.
    sh.x2 = sh.x1 + (pick(0, 5) == 0 ? -size : size) + pick(0, 1);
    sh.y2 = sh.y1 + (pick(0, 5) == 0 ? -size : size) + pick(0, 1);
    if (k % 40 == 0) {  // far wider than the picture
      sh.x1 -= 3000000;
      sh.x2 += 3000000;
    }
    sh.cw = pick(0, 40);
    sh.ch = pick(0, 40);
    // One line in ten gets a far end of up to two billion, still inside int, and the rest stay
    // near the picture.
    sh.tx = pick(-5000000, 5000000) * (pick(0, 9) == 0 ? 400 : 0) + pick(-150, 450);
    sh.ty = pick(-150, 350);
    // pick(0, 7) != 0 makes the flag true seven times in eight, and pick(0, 4) == 0 makes it true
    // once in five.
    sh.pen = Pen{rgb(pick(0, 255), pick(0, 255), pick(0, 255)), pick(0, 9), pick(0, 7) != 0};
    sh.brush = Brush{rgb(pick(0, 255), pick(0, 255), pick(0, 255)), pick(0, 4) == 0};
    shapes.push_back(sh);
  }
  auto draw_all = [&](bool fast) {
    // fast_paths is global and applies to every drawing call made until it is set again.
    canvas_detail::fast_paths = fast;
    // A numbered background shows any pixel painted by one run and not the other.
    Bitmap b = numbered(320, 240);
    Canvas& c = b.canvas();
    for (const Shape& sh : shapes) {
      c.pen = sh.pen;
      c.brush = sh.brush;
      switch (sh.what) {
        case 0:
          c.ellipse(sh.x1, sh.y1, sh.x2, sh.y2);
          break;
        case 1:
          c.rectangle(sh.x1, sh.y1, sh.x2, sh.y2);
          break;
        case 2:
          c.round_rect(sh.x1, sh.y1, sh.x2, sh.y2, sh.cw, sh.ch);
          break;
        case 3:
          c.fill_rect({sh.x1, sh.y1, sh.x2, sh.y2});
          break;
        default:
          c.move_to(sh.x1, sh.y1);
          c.line_to(sh.tx, sh.ty);
      }
    }
    // Sets the flag back so later tests run with fast paths on.
    canvas_detail::fast_paths = true;
    return b;
  };
  const Bitmap fast = draw_all(true), plain = draw_all(false);
  int differ = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) differ += fast.pixel(x, y) != plain.pixel(x, y);
  // Every pixel of the two pictures must match.
  EXPECT_EQ(differ, 0);

  // Large ellipses and rings on their own, at every edge of the picture.
  for (int k = 0; k < 200; ++k) {
    // A height of at least 129 keeps these ellipses large, and x from -w up to 320 places the box
    // across each edge or wholly inside.
    const int w = pick(100, 900), h = pick(129, 700), x = pick(-w, 320), y = pick(-h, 240);
    const Pen pen{colors::red, pick(1, 6), true};
    // Even cases use a clear brush, so only the ring is drawn.
    const Brush brush{colors::yellow, k % 2 == 0};
    Bitmap one[2] = {Bitmap(320, 240), Bitmap(320, 240)};
    for (int fast_path = 0; fast_path < 2; ++fast_path) {
      // Index 1 holds the fast drawing and index 0 the plain one.
      canvas_detail::fast_paths = fast_path == 1;
      Canvas& c = one[fast_path].canvas();
      c.pen = pen;
      c.brush = brush;
      c.ellipse(x, y, x + w, y + h);
    }
    canvas_detail::fast_paths = true;
    int diff = 0;
    for (int yy = 0; yy < 240; ++yy)
      for (int xx = 0; xx < 320; ++xx) diff += one[0].pixel(xx, yy) != one[1].pixel(xx, yy);
    // ASSERT stops at the first differing ellipse and reports its size and place.
    ASSERT_EQ(diff, 0) << w << "x" << h << " at " << x << "," << y;
  }

  // Each small ellipse on its own, every size up to 40 by 40 and pen widths 1..4.
  for (int w = 0; w <= 40; ++w)
    for (int h = 0; h <= 40; ++h)
      for (int pw = 1; pw <= 4; ++pw) {
        // Each of the 41 * 41 sizes with 4 pen widths makes 6724 pairs of small drawings, all with
        // a filled brush.
        Bitmap one[2] = {Bitmap(48, 48), Bitmap(48, 48)};
        for (int fast_path = 0; fast_path < 2; ++fast_path) {
          canvas_detail::fast_paths = fast_path == 1;
          Canvas& c = one[fast_path].canvas();
          c.pen = Pen{colors::red, pw, true};
          c.brush = Brush{colors::yellow, false};
          c.ellipse(3, 2, 3 + w, 2 + h);
        }
        canvas_detail::fast_paths = true;
        // Comparing red counts first gives a short message before the per-pixel check.
        ASSERT_EQ(count_color(one[0], colors::red), count_color(one[1], colors::red)) << w << "x" << h << " " << pw;
        for (int y = 0; y < 48; ++y)
          for (int x = 0; x < 48; ++x) ASSERT_EQ(one[0].pixel(x, y), one[1].pixel(x, y)) << w << "x" << h;
      }
}

TEST(CanvasShapes, FloodFillStopsAtTheBorder) {
  Bitmap b(12, 12, colors::white);
  Canvas& c = b.canvas();
  c.pen.color = colors::black;
  c.brush.clear = true;
  // Draws a one-pixel black outline on 2..9, which encloses a 6x6 white inside at 3..8.
  c.rectangle(2, 2, 10, 10);
  c.brush.clear = false;
  c.brush.color = colors::red;
  // Replaces only the white area joined to (5, 5), stopping at the black outline.
  c.flood_fill(5, 5, colors::white);
  EXPECT_EQ(count_color(b, colors::red), 6 * 6);
  EXPECT_EQ(b.pixel(0, 0), colors::white);
  // Starting on another colour or outside does nothing; filling with the surface
  // colour itself ends at once.
  c.flood_fill(2, 2, colors::white);
  // A start point off the picture does nothing.
  c.flood_fill(-1, 40, colors::white);
  c.brush.color = colors::white;
  // White over white must end at once, so the red count below is unchanged.
  c.flood_fill(0, 0, colors::white);
  EXPECT_EQ(count_color(b, colors::red), 36);
  // The outside is one connected area, around the frame.
  c.brush.color = colors::blue;
  // The outside is 144 pixels minus the 8x8 outlined box, so 80.
  c.flood_fill(0, 0, colors::white);
  EXPECT_EQ(count_color(b, colors::blue), 144 - 64);
}

// One copy case: a name for failure messages and the destination and source rectangles.
struct BlitCase {
  const char* name;
  Rect dst;
  Rect src;
};

TEST(CanvasBlit, CopyRectMatchesNearestNeighbourAndClipsAtEveryEdge) {
  // Cases cover each edge, both pictures' borders, scaling both ways, uneven ratios and an empty
  // destination (left equals right), where nothing may change.
  const BlitCase cases[] = {
      {"inside", {2, 2, 6, 6}, {0, 0, 4, 4}},
      {"left edge", {-2, 3, 2, 7}, {0, 0, 4, 4}},
      {"top edge", {3, -3, 7, 1}, {0, 0, 4, 4}},
      {"right edge", {8, 3, 12, 7}, {0, 0, 4, 4}},
      {"bottom edge", {3, 8, 7, 12}, {0, 0, 4, 4}},
      {"all corners", {-5, -5, 15, 15}, {0, 0, 5, 5}},
      {"wholly outside", {20, 20, 30, 30}, {0, 0, 5, 5}},
      {"far outside", {INT_MIN / 2, INT_MIN / 2, INT_MIN / 2 + 10, INT_MIN / 2 + 10}, {0, 0, 5, 5}},
      {"source past its right and bottom", {0, 0, 6, 6}, {3, 3, 9, 9}},
      {"source before its left and top", {0, 0, 6, 6}, {-3, -3, 3, 3}},
      {"source wholly outside", {0, 0, 6, 6}, {50, 50, 56, 56}},
      {"enlarge", {1, 1, 9, 9}, {1, 1, 3, 3}},
      {"enlarge past the source edge", {0, 0, 10, 10}, {3, 3, 8, 8}},
      {"enlarge before the source edge", {0, 0, 10, 10}, {-2, -2, 3, 3}},
      {"shrink", {0, 0, 3, 3}, {0, 0, 6, 6}},
      {"uneven", {0, 0, 7, 3}, {0, 1, 3, 6}},
      {"empty", {4, 4, 4, 9}, {0, 0, 3, 3}},
  };
  // The 6x6 source has its own colour at every pixel.
  const Bitmap src = numbered(6, 6);
  for (const auto& tc : cases) {
    // Every destination pixel differs too, so a pixel copied from a wrong place shows.
    Bitmap dst(10, 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) dst.set_pixel(x, y, rgb(x * 25, y * 25, 50));
    // Copy of the destination before drawing, used by the reference.
    const Bitmap before = dst;
    dst.canvas().copy_rect(tc.dst, src, tc.src);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        ASSERT_EQ(dst.pixel(x, y), expected_copy(before, src, tc.dst, tc.src, x, y))
            << tc.name << " at " << x << "," << y;
  }
}

TEST(CanvasBlit, DrawClipsAtEveryEdge) {
  const Bitmap src = numbered(4, 4);
  const int spots[][2] = {{-3, 2}, {2, -3}, {8, 2}, {2, 8}, {-3, -3}, {8, 8}, {-4, 0}, {10, 10}, {INT_MAX, 0},
                          {INT_MIN, INT_MIN}};
  for (const auto& s : spots) {
    Bitmap dst(10, 10, colors::white);
    const Bitmap before = dst;
    dst.canvas().draw(s[0], s[1], src);
    // At INT_MAX the right edge s[0] + 4 would overflow, so the rectangle stays empty and the
    // picture must stay white.
    Rect d{s[0], s[1], s[0], s[1]};  // stays empty when it cannot be on the picture
    if (s[0] <= INT_MAX - 4) d = {s[0], s[1], s[0] + 4, s[1] + 4};
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        ASSERT_EQ(dst.pixel(x, y), d.width() ? expected_copy(before, src, d, {0, 0, 4, 4}, x, y) : colors::white)
            << s[0] << "," << s[1] << " at " << x << "," << y;
  }
}

TEST(CanvasBlit, OrAndModesCombineBytes) {
  Bitmap src(2, 1);
  src.set_pixel(0, 0, rgb(0x0F, 0xF0, 0x00));
  src.set_pixel(1, 0, rgb(0x11, 0x22, 0x44));
  Bitmap dst(2, 1, rgb(0x30, 0x0F, 0x81));
  Canvas& c = dst.canvas();
  c.copy_mode = CopyMode::Or;
  // OR works per channel: 0x30|0x0F = 0x3F, 0x0F|0xF0 = 0xFF, 0x81|0x00 = 0x81.
  c.copy_rect({0, 0, 2, 1}, src, {0, 0, 2, 1});
  EXPECT_EQ(dst.pixel(0, 0), rgb(0x3F, 0xFF, 0x81));
  EXPECT_EQ(dst.pixel(1, 0), rgb(0x31, 0x2F, 0xC5));
  dst.fill(rgb(0x30, 0x0F, 0x81));
  c.copy_mode = CopyMode::And;
  // AND works per channel: for the second pixel 0x30&0x11 = 0x10, 0x0F&0x22 = 0x02, 0x81&0x44 =
  // 0x00.
  c.copy_rect({0, 0, 2, 1}, src, {0, 0, 2, 1});
  EXPECT_EQ(dst.pixel(0, 0), rgb(0x00, 0x00, 0x00));
  EXPECT_EQ(dst.pixel(1, 0), rgb(0x10, 0x02, 0x00));
}

TEST(CanvasBlit, KeyedDrawWithAutomaticAndFixedKeys) {
  // Bottom-left pixel magenta, one white pixel, the rest green.
  Bitmap sprite(3, 2, colors::green);
  sprite.set_pixel(0, 1, colors::fuchsia);
  sprite.set_pixel(2, 1, colors::fuchsia);
  sprite.set_pixel(1, 0, colors::white);

  Bitmap dst(3, 2, colors::navy);
  dst.canvas().draw(0, 0, sprite);  // not transparent: every pixel copied
  EXPECT_EQ(count_color(dst, colors::fuchsia), 2);

  // The key is the bottom-left colour, fuchsia, so both fuchsia pixels leave navy showing.
  sprite.set_transparent_auto();
  dst.fill(colors::navy);
  dst.canvas().draw(0, 0, sprite);
  EXPECT_EQ(count_color(dst, colors::fuchsia), 0);
  EXPECT_EQ(count_color(dst, colors::navy), 2);
  EXPECT_EQ(dst.pixel(1, 0), colors::white);

  // The automatic key follows the picture: repaint the bottom-left pixel.
  sprite.set_pixel(0, 1, colors::white);
  // The key is now white, so the white pixels at (1, 0) and (0, 1) are skipped and the fuchsia at
  // (2, 1) is copied.
  dst.fill(colors::navy);
  dst.canvas().draw(0, 0, sprite);
  EXPECT_EQ(dst.pixel(1, 0), colors::navy);
  EXPECT_EQ(dst.pixel(0, 1), colors::navy);
  EXPECT_EQ(dst.pixel(2, 1), colors::fuchsia);

  // A fixed green key skips the three green pixels.
  sprite.set_transparent_fixed(colors::green);
  dst.fill(colors::navy);
  dst.canvas().draw(0, 0, sprite);
  EXPECT_EQ(count_color(dst, colors::navy), 3);
  EXPECT_EQ(dst.pixel(1, 0), colors::white);

  // Stretched drawing honours the key too.
  dst.resize(6, 4);
  dst.fill(colors::navy);
  // Doubling turns each sprite pixel into a 2x2 block: 3 green pixels give 12 navy and 2 white
  // give 8 white.
  dst.canvas().stretch_draw({0, 0, 6, 4}, sprite);
  EXPECT_EQ(count_color(dst, colors::navy), 12);
  EXPECT_EQ(count_color(dst, colors::white), 8);
}

TEST(CanvasBlit, StretchIsNearestNeighbour) {
  Bitmap src(2, 2);
  src.set_pixel(0, 0, colors::red);
  src.set_pixel(1, 0, colors::lime);
  src.set_pixel(0, 1, colors::blue);
  src.set_pixel(1, 1, colors::yellow);
  Bitmap dst(6, 4, colors::black);
  dst.canvas().stretch_draw({0, 0, 6, 4}, src);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(dst.pixel(x, y), src.pixel(x / 3, y / 2)) << x << "," << y;
}

TEST(CanvasBlit, StretchOntoItself) {
  // Growing: the picture is enlarged, then its old content is stretched over it.
  Bitmap b = numbered(3, 2);
  const Bitmap orig = b;
  // The expectation requires resize to keep the old 3x2 pixels in the top-left corner.
  b.resize(6, 4);
  // Source and destination are the same picture, so the result must equal a copy read before any
  // pixel is written.
  b.canvas().copy_rect({0, 0, 6, 4}, b, {0, 0, 3, 2});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) ASSERT_EQ(b.pixel(x, y), orig.pixel(x / 2, y / 2)) << x << "," << y;

  // Shrinking into the top-left quarter, then cutting.
  b.canvas().stretch_draw({0, 0, 3, 2}, b);
  b.resize(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(b.pixel(x, y), orig.pixel(x, y));

  // Overlapping move of a part of itself.
  Bitmap m = numbered(5, 1);
  const Bitmap m0 = m;
  // Moves four pixels one step right within the same row. Each must come from its original left
  // neighbour, not from a pixel already overwritten.
  m.canvas().copy_rect({1, 0, 5, 1}, m, {0, 0, 4, 1});
  for (int x = 1; x < 5; ++x) EXPECT_EQ(m.pixel(x, 0), m0.pixel(x - 1, 0));
}

TEST(CanvasBlit, NegativeExtentsMirror) {
  Bitmap src = numbered(4, 1);
  Bitmap dst(4, 1);
  // A destination whose left is 4 and right is 0 mirrors the row, so x takes source 3 - x.
  dst.canvas().copy_rect({4, 0, 0, 1}, src, {0, 0, 4, 1});
  for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.pixel(x, 0), src.pixel(3 - x, 0));
}

TEST(CanvasText, OpaqueAndClearBackgrounds) {
  Bitmap b(120, 30, colors::white);
  Canvas& c = b.canvas();
  c.font.size_pt = 12;
  c.font.color = colors::red;
  c.brush.color = colors::yellow;
  // With a filled brush the text cell is painted yellow behind the red ink.
  c.text_out(5, 5, "Wm");
  int w = c.text_width("Wm"), h = c.text_height("Wm");
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  int ink = 0, box = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x) {
      Color p = b.pixel(x, y);
      // The cell comes from text_width and text_height at (5, 5), and nothing outside it may
      // change.
      bool in_cell = x >= 5 && x < 5 + w && y >= 5 && y < 5 + h;
      if (!in_cell) {
        EXPECT_EQ(p, colors::white) << x << "," << y;
      }
      ink += p == colors::red;
      box += p == colors::yellow;
    }
  EXPECT_GT(ink, 10);
  EXPECT_GT(box, 10);

  b.fill(colors::white);
  c.brush.clear = true;
  c.text_out(5, 5, "Wm");
  EXPECT_EQ(count_color(b, colors::yellow), 0);
  EXPECT_GT(count_color(b, colors::red), 10);
  // Anti-aliased edges lie between the font colour and the background.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x) {
      Color p = b.pixel(x, y);
      // Blends of the red font over white keep red at 255 and lower green and blue together.
      EXPECT_EQ(red_of(p), 255);
      EXPECT_EQ(green_of(p), blue_of(p));
    }

  // Text hanging over any edge is cut, not a crash.
  c.text_out(-7, -7, "Hello");
  c.text_out(110, 25, "Hello");
  // Far offsets, each half of the int range, must be cut off without overflow.
  c.text_out(INT_MIN / 2, INT_MAX / 2, "Hello");
}

}  // namespace

// Picture copies clipped once and moved a row at a time give the pixels of the
// column-by-column copy: seeded rectangles of every scale and mirror, inside,
// across and beyond both pictures, for each copy mode and keyed drawing, and a
// picture drawn onto itself.
TEST(CanvasCopies, ClippedRowCopiesMatchThePlainCopy) {
  // A fixed seed repeats the same 3000 cases on every run.
  std::mt19937 gen(2024);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  Bitmap src(97, 61);
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) src.set_pixel(x, y, rgb((x * 37 + y) % 256, (y * 11 + x * 3) % 256, (x ^ y) % 4 * 60));
  for (int k = 0; k < 3000; ++k) {
    const int dx = pick(-150, 250), dy = pick(-120, 200);
    // One width in ten comes from a range centred on zero, so negative and mirrored copies are
    // frequent.
    const int dw = pick(0, 9) == 0 ? pick(-200, 200) : pick(-120, 260);
    const int dh = pick(0, 9) == 0 ? pick(-150, 150) : pick(-90, 200);
    const int sx = pick(-120, 150), sy = pick(-80, 110);
    // In one case of three the source extent equals the destination extent, a 1:1 copy; otherwise
    // it is scaled.
    const bool unit = pick(0, 2) == 0;
    const int sw = unit ? dw : pick(-130, 130), sh = unit ? dh : pick(-90, 90);
    // Mode 0 copies, 1 ORs, 2 ANDs, 3 stretch-draws and 4 stretch-draws with an automatic key.
    const int mode = pick(0, 4);
    // One case in twenty copies the destination onto itself, using the copy mode of its mode
    // number.
    const bool self = pick(0, 19) == 0;
    auto draw = [&](bool fast) {
      canvas_detail::fast_paths = fast;
      Bitmap dst(160, 120);
      for (int y = 0; y < dst.height(); ++y)
        for (int x = 0; x < dst.width(); ++x) dst.set_pixel(x, y, rgb((x * 5) % 256, (y * 7) % 256, 99));
      // Each run copies src, so the key set in mode 4 stays off the shared source.
      Bitmap s = src;
      if (mode == 4) s.set_transparent_auto();
      Canvas& c = dst.canvas();
      c.copy_mode = mode == 1 ? CopyMode::Or : mode == 2 ? CopyMode::And : CopyMode::Copy;
      const Rect d{dx, dy, dx + dw, dy + dh};
      if (self)
        c.copy_rect(d, dst, {sx, sy, sx + sw, sy + sh});
      else if (mode == 3 || mode == 4)
        c.stretch_draw(d, s);
      else
        c.copy_rect(d, s, {sx, sy, sx + sw, sy + sh});
      canvas_detail::fast_paths = true;
      return dst;
    };
    const Bitmap fast = draw(true), plain = draw(false);
    // Compares the raw buffers, stride bytes for each of the 120 rows, so any differing byte
    // fails.
    ASSERT_EQ(std::vector<uint8_t>(fast.data(), fast.data() + fast.stride() * 120),
              std::vector<uint8_t>(plain.data(), plain.data() + plain.stride() * 120))
        << "case " << k << ": " << dx << "," << dy << " " << dw << "x" << dh << " from " << sx << "," << sy << " "
        << sw << "x" << sh << " mode " << mode << (self ? " onto itself" : "");
  }
}

// The window picture at twice the canvas and the glow overlays ORed over it: a
// doubled copy, and an OR whose source is mostly black, give the pixels of the
// column-by-column copy wherever the rectangle starts, ends or is clipped
// (odd first columns, one-pixel runs, mirrors, both pictures' edges).
TEST(CanvasCopies, DoubledCopiesAndBlackOverlaysMatchThePlainCopy) {
  // A fixed seed repeats the same 3000 cases on every run.
  std::mt19937 gen(2027);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  for (int k = 0; k < 3000; ++k) {
    // Odd cases OR an overlay and even cases copy a picture.
    const bool overlay = k % 2 == 1;
    Bitmap src(pick(1, 90), pick(1, 60));
    // An overlay is black but for a few spots and lines; a picture is all colour.
    for (int y = 0; y < src.height(); ++y)
      for (int x = 0; x < src.width(); ++x) {
        // Blue is at least 1, so a lit pixel is never black; cases with k % 4 == 1 also light the
        // middle row as a line.
        const bool lit = !overlay || pick(0, 40) == 0 || (y == src.height() / 2 && k % 4 == 1);
        if (lit) src.set_pixel(x, y, rgb(pick(0, 255), pick(0, 255), pick(1, 255)));
      }
    const int sx = pick(-20, src.width()), sy = pick(-20, src.height());
    // One source width in eight is negative, mirroring the copy.
    const int sw = pick(0, 7) == 0 ? -pick(1, 100) : pick(1, 100), sh = pick(1, 70);
    // The destination width is twice the source width, reversed one time in ten; the height is
    // doubled one time in three and otherwise arbitrary.
    const int dw = pick(0, 9) == 0 ? -2 * sw : 2 * sw, dh = pick(0, 2) == 0 ? 2 * sh : pick(1, 150);
    // The lower bound on dx lets a doubled run start left of the picture by up to its full width
    // and still reach it.
    const int dx = pick(-2 * std::abs(dw), 170), dy = pick(-150, 130);
    auto draw = [&](bool fast) {
      canvas_detail::fast_paths = fast;
      Bitmap dst(160, 120);
      for (int y = 0; y < dst.height(); ++y)
        for (int x = 0; x < dst.width(); ++x) dst.set_pixel(x, y, rgb((x * 5) % 256, (y * 7) % 256, 99));
      Canvas& c = dst.canvas();
      c.copy_mode = overlay ? CopyMode::Or : CopyMode::Copy;
      // The same rectangles reach both runs, so only the fast_paths flag differs.
      c.copy_rect({dx, dy, dx + dw, dy + dh}, src, {sx, sy, sx + sw, sy + sh});
      canvas_detail::fast_paths = true;
      return dst;
    };
    const Bitmap fast = draw(true), plain = draw(false);
    ASSERT_EQ(std::vector<uint8_t>(fast.data(), fast.data() + fast.stride() * 120),
              std::vector<uint8_t>(plain.data(), plain.data() + plain.stride() * 120))
        << "case " << k << ": " << dx << "," << dy << " " << dw << "x" << dh << " from " << sx << "," << sy << " "
        << sw << "x" << sh << (overlay ? " OR" : " copy");
  }
}
