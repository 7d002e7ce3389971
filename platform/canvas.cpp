#include "platform/canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

__extension__ typedef __int128 wide;

struct Bgr {
  uint8_t b, g, r;
};
Bgr bgr(Color c) {
  return {static_cast<uint8_t>(blue_of(c)), static_cast<uint8_t>(green_of(c)), static_cast<uint8_t>(red_of(c))};
}

// Fills columns [l, r) of row y, clipped to the picture.
void hspan(Bitmap& b, int y, int l, int r, Bgr c) {
  if (y < 0 || y >= b.height()) return;
  l = std::max(l, 0);
  r = std::min(r, b.width());
  uint8_t* p = b.row(y);
  for (int x = l; x < r; ++x) {
    p[x * 3] = c.b;
    p[x * 3 + 1] = c.g;
    p[x * 3 + 2] = c.r;
  }
}

void fill_box(Bitmap& b, int l, int t, int r, int bo, Bgr c) {
  t = std::max(t, 0);
  bo = std::min(bo, b.height());
  for (int y = t; y < bo; ++y) hspan(b, y, l, r, c);
}

// A box with elliptic corners: a rectangle has no corners, an ellipse has corners
// as large as half the box. Coordinates are edges, pixels are covered when their
// centre is inside.
struct Shape {
  double x1, y1, x2, y2, rx, ry;
};

bool span_of(const Shape& s, int y, int& l, int& r) {
  double py = y + 0.5;
  if (s.x2 <= s.x1 || s.y2 <= s.y1 || py < s.y1 || py > s.y2) return false;
  double l0 = s.x1, r0 = s.x2;
  if (s.rx > 0 && s.ry > 0) {
    double dy = 0;
    if (py < s.y1 + s.ry)
      dy = s.y1 + s.ry - py;
    else if (py > s.y2 - s.ry)
      dy = py - (s.y2 - s.ry);
    if (dy > 0) {
      double t = 1.0 - (dy / s.ry) * (dy / s.ry);
      if (t < 0) return false;
      double dx = s.rx * (1.0 - std::sqrt(t));
      l0 += dx;
      r0 -= dx;
    }
  }
  l = static_cast<int>(std::ceil(l0 - 0.5));
  r = static_cast<int>(std::floor(r0 - 0.5)) + 1;
  return l < r;
}

Shape inset(const Shape& s, double d) {
  return {s.x1 + d, s.y1 + d, s.x2 - d, s.y2 - d, std::max(0.0, s.rx - d), std::max(0.0, s.ry - d)};
}

// Pen outline of width pen.width inside the shape, brush inside the outline.
void paint_shape(Bitmap& b, const Pen& pen, const Brush& brush, int x1, int y1, int x2, int y2, double rx,
                 double ry) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  Shape outer{double(x1), double(y1), double(x2), double(y2), std::min(rx, (x2 - x1) / 2.0),
              std::min(ry, (y2 - y1) / 2.0)};
  // A width below 1 draws the thinnest pen rather than nothing.
  bool outline = pen.visible;
  Shape inner = outline ? inset(outer, std::max(1, pen.width)) : outer;
  Bgr pc = bgr(pen.color), bc = bgr(brush.color);
  int top = std::max(y1, 0), bottom = std::min(y2, b.height());
  for (int y = top; y < bottom; ++y) {
    int ol, orr;
    if (!span_of(outer, y, ol, orr)) continue;
    int il, ir;
    bool has_inner = span_of(inner, y, il, ir);
    if (!outline) {
      if (!brush.clear) hspan(b, y, ol, orr, bc);
      continue;
    }
    if (!has_inner) {
      hspan(b, y, ol, orr, pc);
      continue;
    }
    hspan(b, y, ol, il, pc);
    hspan(b, y, ir, orr, pc);
    if (!brush.clear) hspan(b, y, il, ir, bc);
  }
}

long long floor_div(wide a, wide b) {
  wide q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return static_cast<long long>(q);
}

template <typename F>
void combine_row(uint8_t* dr, const uint8_t* sr, const std::vector<int>& xs, F f) {
  for (size_t k = 0; k < xs.size(); ++k, dr += 3)
    if (xs[k] >= 0) f(dr, sr + xs[k] * 3);
}

// Nearest-neighbour mapping from a destination rectangle to a source rectangle,
// clipped to both pictures. A negative extent mirrors along that axis.
enum class Op { Copy, Or, And, Keyed };

void blit(Bitmap& dst, const Rect& d, const Bitmap& src_in, const Rect& s, Op op) {
  int dl = std::min(d.left, d.right), dt = std::min(d.top, d.bottom);
  long long dw = std::llabs(static_cast<long long>(d.right) - d.left);
  long long dh = std::llabs(static_cast<long long>(d.bottom) - d.top);
  int sl = std::min(s.left, s.right), st = std::min(s.top, s.bottom);
  long long sw = std::llabs(static_cast<long long>(s.right) - s.left);
  long long sh = std::llabs(static_cast<long long>(s.bottom) - s.top);
  bool flip_x = (d.right < d.left) != (s.right < s.left);
  bool flip_y = (d.bottom < d.top) != (s.bottom < s.top);
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0 || dst.empty() || src_in.empty()) return;

  long long x_from = std::max<long long>(0, -static_cast<long long>(dl));
  long long x_to = std::min<long long>(dw, static_cast<long long>(dst.width()) - dl);
  long long y_from = std::max<long long>(0, -static_cast<long long>(dt));
  long long y_to = std::min<long long>(dh, static_cast<long long>(dst.height()) - dt);
  if (x_from >= x_to || y_from >= y_to) return;

  // Drawing a picture onto itself reads from a copy.
  std::optional<Bitmap> copy;
  if (&src_in == &dst) copy.emplace(src_in);
  const Bitmap& src = copy ? *copy : src_in;

  std::vector<int> xs(static_cast<size_t>(x_to - x_from));
  bool any = false, all = true;
  for (long long i = x_from; i < x_to; ++i) {
    long long j = static_cast<long long>(static_cast<wide>(i) * sw / dw);
    if (flip_x) j = sw - 1 - j;
    long long sx = sl + j;
    int v = (sx >= 0 && sx < src.width()) ? static_cast<int>(sx) : -1;
    any |= v >= 0;
    all &= v >= 0;
    xs[static_cast<size_t>(i - x_from)] = v;
  }
  if (!any) return;

  Bgr key{};
  if (op == Op::Keyed) key = bgr(src.transparent_color());
  // A plain copy with the same source columns at unit scale is a block move.
  bool straight = op == Op::Copy && !flip_x && sw == dw && all;
  long long prev_sy = -1;
  uint8_t* prev_dr = nullptr;
  for (long long i = y_from; i < y_to; ++i) {
    long long j = static_cast<long long>(static_cast<wide>(i) * sh / dh);
    if (flip_y) j = sh - 1 - j;
    long long sy = st + j;
    if (sy < 0 || sy >= src.height()) continue;
    const uint8_t* sr = src.row(static_cast<int>(sy));
    uint8_t* dr = dst.row(static_cast<int>(dt + i)) + (dl + x_from) * 3;
    if (op == Op::Copy && all && sy == prev_sy) {
      // Enlarging repeats rows: the previous destination row already holds this one.
      std::memcpy(dr, prev_dr, xs.size() * 3);
      continue;
    }
    prev_sy = sy;
    prev_dr = dr;
    switch (op) {
      case Op::Copy:
        if (straight) {
          std::memcpy(dr, sr + xs.front() * 3, xs.size() * 3);
          break;
        }
        combine_row(dr, sr, xs, [](uint8_t* d, const uint8_t* sp) { d[0] = sp[0], d[1] = sp[1], d[2] = sp[2]; });
        break;
      case Op::Or:
        combine_row(dr, sr, xs, [](uint8_t* d, const uint8_t* sp) { d[0] |= sp[0], d[1] |= sp[1], d[2] |= sp[2]; });
        break;
      case Op::And:
        combine_row(dr, sr, xs, [](uint8_t* d, const uint8_t* sp) { d[0] &= sp[0], d[1] &= sp[1], d[2] &= sp[2]; });
        break;
      case Op::Keyed:
        combine_row(dr, sr, xs, [key](uint8_t* d, const uint8_t* sp) {
          if (sp[0] != key.b || sp[1] != key.g || sp[2] != key.r) d[0] = sp[0], d[1] = sp[1], d[2] = sp[2];
        });
        break;
    }
  }
}

}  // namespace

void Canvas::fill_rect(const Rect& r) {
  if (brush.clear) return;
  fill_box(*bmp_, std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
           std::max(r.top, r.bottom), bgr(brush.color));
}

void Canvas::frame_rect(const Rect& r) {
  if (brush.clear) return;
  int l = std::min(r.left, r.right), t = std::min(r.top, r.bottom);
  int rr = std::max(r.left, r.right), b = std::max(r.top, r.bottom);
  if (l >= rr || t >= b) return;
  Bgr c = bgr(brush.color);
  hspan(*bmp_, t, l, rr, c);
  hspan(*bmp_, b - 1, l, rr, c);
  fill_box(*bmp_, l, t, l + 1, b, c);
  fill_box(*bmp_, rr - 1, t, rr, b, c);
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) { paint_shape(*bmp_, pen, brush, x1, y1, x2, y2, 0, 0); }

void Canvas::round_rect(int x1, int y1, int x2, int y2, int cw, int ch) {
  paint_shape(*bmp_, pen, brush, x1, y1, x2, y2, std::abs(cw) / 2.0, std::abs(ch) / 2.0);
}

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
  paint_shape(*bmp_, pen, brush, x1, y1, x2, y2, std::abs(x2 - x1) / 2.0, std::abs(y2 - y1) / 2.0);
}

void Canvas::move_to(int x, int y) {
  pen_x_ = x;
  pen_y_ = y;
}

void Canvas::line_to(int x, int y) {
  int x0 = pen_x_, y0 = pen_y_;
  pen_x_ = x;
  pen_y_ = y;
  if (!pen.visible) return;
  long long dx = static_cast<long long>(x) - x0, dy = static_cast<long long>(y) - y0;
  long long n = std::max(std::llabs(dx), std::llabs(dy));
  if (n == 0) return;
  int w = std::clamp(pen.width, 1, 4096);
  int half = (w - 1) / 2;
  // Only the steps that can touch the picture are walked, so far-off end points
  // cost nothing.
  double lo = 0, hi = static_cast<double>(n);
  auto clip_axis = [&](long long start, long long delta, int size) {
    double minv = -static_cast<double>(w) - 1, maxv = static_cast<double>(size) + w + 1;
    if (delta == 0) {
      if (start < minv || start > maxv) hi = -1;
      return;
    }
    double ta = (minv - start) * static_cast<double>(n) / static_cast<double>(delta);
    double tb = (maxv - start) * static_cast<double>(n) / static_cast<double>(delta);
    lo = std::max(lo, std::min(ta, tb));
    hi = std::min(hi, std::max(ta, tb));
  };
  clip_axis(x0, dx, bmp_->width());
  clip_axis(y0, dy, bmp_->height());
  if (hi < lo) return;
  long long i_from = std::max<long long>(0, static_cast<long long>(std::floor(lo)) - 1);
  long long i_to = std::min<long long>(n, static_cast<long long>(std::ceil(hi)) + 2);
  Bgr c = bgr(pen.color);
  for (long long i = i_from; i < i_to; ++i) {
    long long px = x0 + floor_div(static_cast<wide>(2) * i * dx + n, static_cast<wide>(2) * n);
    long long py = y0 + floor_div(static_cast<wide>(2) * i * dy + n, static_cast<wide>(2) * n);
    if (w == 1) {
      if (px >= 0 && py >= 0 && px < bmp_->width() && py < bmp_->height())
        bmp_->set_pixel(static_cast<int>(px), static_cast<int>(py), pen.color);
    } else {
      fill_box(*bmp_, static_cast<int>(px - half), static_cast<int>(py - half), static_cast<int>(px - half + w),
               static_cast<int>(py - half + w), c);
    }
  }
}

void Canvas::flood_fill(int x, int y, Color surface) {
  Bitmap& b = *bmp_;
  if (!b.contains(x, y) || b.pixel(x, y) != surface || brush.clear || brush.color == surface) return;
  Bgr s = bgr(surface), f = bgr(brush.color);
  auto is_surface = [&](int px, int py) {
    const uint8_t* p = b.row(py) + px * 3;
    return p[0] == s.b && p[1] == s.g && p[2] == s.r;
  };
  std::vector<std::pair<int, int>> stack{{x, y}};
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    if (!is_surface(sx, sy)) continue;
    int l = sx, r = sx;
    while (l > 0 && is_surface(l - 1, sy)) --l;
    while (r + 1 < b.width() && is_surface(r + 1, sy)) ++r;
    hspan(b, sy, l, r + 1, f);
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= b.height()) continue;
      bool in_run = false;
      for (int px = l; px <= r; ++px) {
        bool hit = is_surface(px, ny);
        if (hit && !in_run) stack.emplace_back(px, ny);
        in_run = hit;
      }
    }
  }
}

void Canvas::text_out(int x, int y, std::string_view utf8) {
  TextMetrics m = measure_text(font, utf8);
  if (!brush.clear) {
    auto edge = [](int v, int d) { return static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(v) + d)); };
    fill_box(*bmp_, x, y, edge(x, m.width), edge(y, m.height), bgr(brush.color));
  }
  draw_text(*bmp_, x, y, font, utf8);
  pen_x_ = static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(x) + m.width));
  pen_y_ = y;
}

int Canvas::text_width(std::string_view utf8) const { return ::text_width(font, utf8); }
int Canvas::text_height(std::string_view utf8) const { return ::text_height(font, utf8); }

void Canvas::draw(int x, int y, const Bitmap& src) {
  if (x >= bmp_->width() || y >= bmp_->height()) return;  // also keeps x + width from overflowing
  Rect whole{0, 0, src.width(), src.height()};
  blit(*bmp_, Rect{x, y, x + src.width(), y + src.height()}, src, whole, src.transparent ? Op::Keyed : Op::Copy);
}

void Canvas::stretch_draw(const Rect& dst, const Bitmap& src) {
  Rect whole{0, 0, src.width(), src.height()};
  blit(*bmp_, dst, src, whole, src.transparent ? Op::Keyed : Op::Copy);
}

void Canvas::copy_rect(const Rect& dst, const Bitmap& src, const Rect& src_rect) {
  Op op = copy_mode == CopyMode::Or ? Op::Or : copy_mode == CopyMode::And ? Op::And : Op::Copy;
  blit(*bmp_, dst, src, src_rect, op);
}
