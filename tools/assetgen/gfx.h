/*
 * Provides repeatable pixel drawing for generated art. Rng turns a name into a fixed random
 * stream, and the colour helpers derive shades from palette entries. Img holds a row-major colour
 * buffer, and its shape primitives all write through put(), which clips to the bounds and swaps
 * out the reserved colour. Finishing passes such as outline() and seal_holes() read the buffer as
 * drawn so far, so they run after the figure is painted. raw() and clear() skip the guard for
 * backgrounds and keys, and pal supplies the shared colours.
 */
#pragma once
// Pixel-art drawing for the asset generator: a plain colour buffer with clipped
// primitives. Kept separate from the game's Canvas so the art can use exact
// pixels and a "reserved" colour that artwork may never produce.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/color.h"

namespace ag {

constexpr Color KEY = rgb(255, 0, 255);    // bottom-left see-through colour
constexpr Color WHITE = rgb(255, 255, 255);  // sprite see-through colour
// Substitute that put() writes when the reserved colour is WHITE, so near-white artwork stays
// opaque.
constexpr Color NEAR_WHITE = rgb(254, 254, 254);
// Sentinel returned by Img::get for out-of-range reads, the skip-nothing default of blit, and the
// unset value of reserved.
constexpr Color NO_COLOR = 0xFF000000u;

// Xor-then-multiply byte hash (FNV-1a form), so the same name always yields the same seed.
inline uint64_t hash_name(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Splitmix64-style generator: each call advances the state by a fixed odd step and scrambles it,
// so a seed or name replays the same sequence on every run.
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed ^ 0x9E3779B97F4A7C15ull) {}
  explicit Rng(std::string_view name) : Rng(hash_name(name)) {}
  uint64_t next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Example: range(-2, 2) adds -2 to next() % 5, giving -2..2. When hi <= lo it returns lo without
  // consuming a value.
  int range(int lo, int hi) {  // inclusive
    if (hi <= lo) return lo;
    return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
  }
  // Keeps the top 53 bits and divides by 2^53, giving a double in [0, 1).
  double uni() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  // chance(0) is never true, and chance(1) is always true because uni() stays below 1.
  bool chance(double p) { return uni() < p; }
};

inline int clamp255(int v) { return std::clamp(v, 0, 255); }
// Scales each channel by pct percent and clamps. Example: rgb(200, 100, 40) at 150 gives 300→255,
// 150, 60.
inline Color shade(Color c, int pct) {
  return rgb(clamp255(red_of(c) * pct / 100), clamp255(green_of(c) * pct / 100),
             clamp255(blue_of(c) * pct / 100));
}
// A negative amount darkens. Channels saturate at 0 and 255, so hue drifts near the limits.
inline Color lighten(Color c, int amount) {
  return rgb(clamp255(red_of(c) + amount), clamp255(green_of(c) + amount), clamp255(blue_of(c) + amount));
}
// Linear blend per channel, rounded. t = 0 gives a and t = 1 gives b. Black to white at 0.5 gives
// 127.5, which rounds to 128.
inline Color mix(Color a, Color b, double t) {
  auto m = [t](int x, int y) { return clamp255(static_cast<int>(std::lround(x + (y - x) * t))); };
  return rgb(m(red_of(a), red_of(b)), m(green_of(a), green_of(b)), m(blue_of(a), blue_of(b)));
}
// Applies one offset to all three channels, so only brightness varies. Consumes exactly one draw.
inline Color jitter(Color c, Rng& r, int amount) {
  int d = r.range(-amount, amount);
  return lighten(c, d);
}

// A picture under construction. `reserved` is the see-through colour of the
// finished file: put() nudges it to a neighbour so artwork never becomes a hole.
struct Img {
  int w = 0, h = 0;
  // Row-major: pixel (x, y) is at y * w + x.
  std::vector<Color> px;
  // Left at NO_COLOR, put() never substitutes anything.
  Color reserved = NO_COLOR;

  Img() = default;
  // Casting before the multiply keeps the pixel count from overflowing int.
  Img(int width, int height, Color bg) : w(width), h(height), px(static_cast<size_t>(width) * height, bg) {}

  bool in(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  Color get(int x, int y) const { return in(x, y) ? px[static_cast<size_t>(y) * w + x] : NO_COLOR; }
  // Writes without the reserved-colour guard (backgrounds and keys).
  void raw(int x, int y, Color c) {
    if (in(x, y)) px[static_cast<size_t>(y) * w + x] = c;
  }
  void put(int x, int y, Color c) {
    if (!in(x, y)) return;
    // A reserved WHITE becomes NEAR_WHITE, and any other reserved colour becomes rgb(254, 0, 254).
    if (c == reserved) c = (c == WHITE) ? NEAR_WHITE : rgb(254, 0, 254);
    px[static_cast<size_t>(y) * w + x] = c;
  }
  void clear(Color c) { std::fill(px.begin(), px.end(), c); }

  // Draws nothing when rw or rh is zero or negative.
  void rect(int x, int y, int rw, int rh, Color c) {
    for (int j = y; j < y + rh; ++j)
      for (int i = x; i < x + rw; ++i) put(i, j, c);
  }
  // Corner pixels are drawn twice. A width or height of 1 collapses to a single line.
  void frame(int x, int y, int rw, int rh, Color c) {
    hline(x, x + rw - 1, y, c);
    hline(x, x + rw - 1, y + rh - 1, c);
    vline(x, y, y + rh - 1, c);
    vline(x + rw - 1, y, y + rh - 1, c);
  }
  void hline(int x0, int x1, int y, Color c) {
    if (x0 > x1) std::swap(x0, x1);
    for (int i = x0; i <= x1; ++i) put(i, y, c);
  }
  void vline(int x, int y0, int y1, Color c) {
    if (y0 > y1) std::swap(y0, y1);
    for (int j = y0; j <= y1; ++j) put(x, j, c);
  }
  // Integer Bresenham: err balances the x and y steps, each iteration moves in x, y or both, and
  // both endpoints are drawn.
  void line(int x0, int y0, int x1, int y1, Color c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      put(x0, y0, c);
      if (x0 == x1 && y0 == y1) break;
      int e2 = 2 * err;
      if (e2 >= dy) { err += dy; x0 += sx; }
      if (e2 <= dx) { err += dx; y0 += sy; }
    }
  }
  // Filled ellipse inside the box (x, y, rw, rh).
  void oval(int x, int y, int rw, int rh, Color c) {
    // Tests each pixel centre (i + 0.5) against the ellipse normalised to a unit circle.
    double cx = x + rw / 2.0, cy = y + rh / 2.0, rx = rw / 2.0, ry = rh / 2.0;
    for (int j = y; j < y + rh; ++j)
      for (int i = x; i < x + rw; ++i) {
        double dx = (i + 0.5 - cx) / rx, dy = (j + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1.0) put(i, j, c);
      }
  }
  // Example: disc(10, 10, 2) becomes oval(8, 8, 5, 5), with centre 10.5 and radius 2.5, so it is
  // symmetric around pixel 10.
  void disc(int cx, int cy, int r, Color c) { oval(cx - r, cy - r, 2 * r + 1, 2 * r + 1, c); }
  void ring(int x, int y, int rw, int rh, Color c) {
    double cx = x + rw / 2.0, cy = y + rh / 2.0, rx = rw / 2.0, ry = rh / 2.0;
    for (int j = y; j < y + rh; ++j)
      for (int i = x; i < x + rw; ++i) {
        double dx = (i + 0.5 - cx) / rx, dy = (j + 0.5 - cy) / ry;
        double d = dx * dx + dy * dy;
        // The inner ellipse has radii one smaller, floored at 0.5 so that rw = 2 never divides by
        // zero. This leaves a band about one pixel wide.
        double in_x = (i + 0.5 - cx) / std::max(rx - 1, 0.5), in_y = (j + 0.5 - cy) / std::max(ry - 1, 0.5);
        if (d <= 1.0 && in_x * in_x + in_y * in_y > 1.0) put(i, j, c);
      }
  }
  // Filled triangle (scanline, inclusive edges).
  void tri(int x0, int y0, int x1, int y1, int x2, int y2, Color c) {
    int minx = std::min({x0, x1, x2}), maxx = std::max({x0, x1, x2});
    int miny = std::min({y0, y1, y2}), maxy = std::max({y0, y1, y2});
    auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
      return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    // Twice the signed area. Its sign gives the winding order of the three points.
    double area = edge(x0, y0, x1, y1, x2, y2);
    // Collinear points have no interior, so the two lines cover the whole segment.
    if (area == 0) { line(x0, y0, x1, y1, c); line(x1, y1, x2, y2, c); return; }
    for (int j = miny; j <= maxy; ++j)
      for (int i = minx; i <= maxx; ++i) {
        double a = edge(x1, y1, x2, y2, i, j), b = edge(x2, y2, x0, y0, i, j), d = edge(x0, y0, x1, y1, i, j);
        // Flipping the signs for the opposite winding lets one test accept both orders. Zero
        // values keep edge pixels inside.
        if (area < 0) { a = -a; b = -b; d = -d; }
        if (a >= 0 && b >= 0 && d >= 0) put(i, j, c);
      }
  }
  // Speckle a rectangle with darker/lighter dots of the base colour.
  void speckle(int x, int y, int rw, int rh, Rng& r, Color base, int amount, double density) {
    for (int j = y; j < y + rh; ++j)
      for (int i = x; i < x + rw; ++i)
        if (r.chance(density)) put(i, j, lighten(base, r.range(-amount, amount)));
  }
  // Dark edge around every figure pixel that touches the background.
  void outline(Color bg, Color oc) {
    // Tests run against this snapshot, so outline pixels added in this pass do not spread further,
    // and the edge stays one pixel thick.
    std::vector<Color> copy = px;
    auto at = [&](int x, int y) { return in(x, y) ? copy[static_cast<size_t>(y) * w + x] : bg; };
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (at(x, y) != bg) continue;
        // Neighbours outside the image count as background, so figures touching the border get no
        // outline there.
        if ((in(x - 1, y) && at(x - 1, y) != bg) || (in(x + 1, y) && at(x + 1, y) != bg) ||
            (in(x, y - 1) && at(x, y - 1) != bg) || (in(x, y + 1) && at(x, y + 1) != bg))
          put(x, y, oc);
      }
  }
  // Copy src onto this picture, skipping src pixels equal to `skip`.
  void blit(const Img& src, int dx, int dy, Color skip = NO_COLOR, int scale = 1) {
    // Example: with scale 2, source pixel (3, 1) fills the 2x2 block starting at (dx + 6, dy + 2).
    for (int y = 0; y < src.h; ++y)
      for (int x = 0; x < src.w; ++x) {
        Color c = src.px[static_cast<size_t>(y) * src.w + x];
        if (c == skip) continue;
        for (int sy = 0; sy < scale; ++sy)
          for (int sx = 0; sx < scale; ++sx) put(dx + x * scale + sx, dy + y * scale + sy, c);
      }
  }
  // Nearest-neighbour shrink/grow of src into the box, skipping `skip`.
  void blit_fit(const Img& src, int dx, int dy, int dw, int dh, Color skip) {
    for (int y = 0; y < dh; ++y)
      for (int x = 0; x < dw; ++x) {
        // Example: a 32-wide source into dw = 16 samples column x * 2, so x = 5 reads column 10. A
        // dw or dh of 0 draws nothing.
        Color c = src.get(x * src.w / dw, y * src.h / dh);
        if (c != skip && c != NO_COLOR) put(dx + x, dy + y, c);
      }
  }
  Img crop(int x, int y, int cw, int ch) const {
    // Source pixels outside this picture come back from get() as NO_COLOR.
    Img out(cw, ch, 0);
    for (int j = 0; j < ch; ++j)
      for (int i = 0; i < cw; ++i) out.px[static_cast<size_t>(j) * cw + i] = get(x + i, y + j);
    return out;
  }
  void mirror() {
    // Reverses each row, flipping the picture left to right.
    for (int y = 0; y < h; ++y) std::reverse(px.begin() + static_cast<long>(y) * w, px.begin() + static_cast<long>(y + 1) * w);
  }
  // Fills background pockets that cannot reach the edge of the frame
  // (x0, 0, fw, h) with a neighbouring colour, so a figure has no holes.
  void seal_holes(Color bg, int x0, int fw) {
    // Marks background cells connected to the frame border, using frame-relative coordinates.
    std::vector<uint8_t> open(static_cast<size_t>(fw) * h, 0);
    std::vector<std::pair<int, int>> stack;
    // Seeds every border cell. Non-background seeds are rejected when popped.
    for (int x = 0; x < fw; ++x) { stack.push_back({x, 0}); stack.push_back({x, h - 1}); }
    for (int y = 0; y < h; ++y) { stack.push_back({0, y}); stack.push_back({fw - 1, y}); }
    while (!stack.empty()) {
      auto [x, y] = stack.back();
      stack.pop_back();
      // Pushed neighbours can lie outside the frame and are dropped here.
      if (x < 0 || y < 0 || x >= fw || y >= h) continue;
      size_t k = static_cast<size_t>(y) * fw + x;
      if (open[k] || get(x0 + x, y) != bg) continue;
      open[k] = 1;
      stack.push_back({x + 1, y}); stack.push_back({x - 1, y});
      stack.push_back({x, y + 1}); stack.push_back({x, y - 1});
    }
    // Fills enclosed cells from their edges inward. Each cell takes its first non-background
    // neighbour, checked left, right, up, down. Cells with none wait for a later pass, until a
    // pass leaves nothing waiting or 64 passes have run.
    for (int pass = 0; pass < 64; ++pass) {
      bool left = false;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < fw; ++x) {
          if (open[static_cast<size_t>(y) * fw + x] || get(x0 + x, y) != bg) continue;
          Color n = NO_COLOR;
          for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            Color c = get(x0 + x + dx, y + dy);
            if (c != bg && c != NO_COLOR) { n = c; break; }
          }
          if (n == NO_COLOR) { left = true; continue; }
          // raw() copies the neighbour colour exactly, and a cell filled earlier in the same scan
          // can feed the next one.
          raw(x0 + x, y, n);
        }
      if (!left) break;
    }
  }
  // Writes px directly, bypassing the reserved-colour guard.
  void replace(Color from, Color to) {
    for (auto& c : px)
      if (c == from) c = to;
  }
};

// The shared palette: one island, one light.
namespace pal {
constexpr Color ink = rgb(44, 36, 40);
constexpr Color grass = rgb(104, 178, 76);
constexpr Color grass_dk = rgb(76, 146, 60);
constexpr Color grass_lt = rgb(140, 204, 92);
constexpr Color sand = rgb(236, 214, 152);
constexpr Color sand_dk = rgb(212, 186, 122);
constexpr Color sea = rgb(0, 105, 179);
constexpr Color sea_lt = rgb(40, 140, 206);
constexpr Color foam = rgb(214, 236, 246);
constexpr Color soil = rgb(150, 104, 64);
constexpr Color soil_dk = rgb(116, 78, 46);
constexpr Color soil_lt = rgb(178, 132, 84);
constexpr Color wood = rgb(164, 112, 62);
constexpr Color wood_dk = rgb(110, 72, 40);
constexpr Color wood_lt = rgb(200, 150, 90);
constexpr Color stone = rgb(152, 152, 160);
constexpr Color stone_dk = rgb(104, 104, 114);
constexpr Color stone_lt = rgb(196, 196, 204);
constexpr Color leaf = rgb(58, 140, 60);
constexpr Color leaf_dk = rgb(34, 98, 44);
constexpr Color leaf_lt = rgb(110, 186, 80);
constexpr Color trunk = rgb(122, 80, 44);
constexpr Color window = rgb(150, 210, 240);
constexpr Color window_dk = rgb(70, 110, 150);
constexpr Color cream = rgb(244, 230, 196);
constexpr Color snow = rgb(236, 242, 250);
constexpr Color red = rgb(214, 64, 56);
constexpr Color orange = rgb(240, 144, 48);
constexpr Color yellow = rgb(250, 210, 64);
constexpr Color gold = rgb(232, 184, 40);
constexpr Color pink = rgb(240, 140, 180);
constexpr Color purple = rgb(140, 90, 180);
constexpr Color blue = rgb(64, 110, 200);
constexpr Color sky = rgb(132, 196, 240);
constexpr Color iron = rgb(90, 92, 104);
}  // namespace pal

}  // namespace ag
