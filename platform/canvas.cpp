#include "platform/canvas.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace canvas_detail {
bool fast_paths = true;
}  // namespace canvas_detail

namespace {

__extension__ typedef __int128 wide;

struct Bgr {
  uint8_t b, g, r;
};
Bgr bgr(Color c) {
  return {static_cast<uint8_t>(blue_of(c)), static_cast<uint8_t>(green_of(c)), static_cast<uint8_t>(red_of(c))};
}

// Fills columns [l, r) of row y, clipped to the picture. Four pixels are three
// words of the colour's bytes in turn, written a group at a time.
inline __attribute__((always_inline)) void hspan(Bitmap& b, int y, int l, int r, Bgr c) {
  if (y < 0 || y >= b.height()) return;
  l = std::max(l, 0);
  r = std::min(r, b.width());
  if (l >= r) return;
  uint8_t* p = b.row(y) + static_cast<ptrdiff_t>(l) * 3;
  int n = r - l;
  if (canvas_detail::fast_paths && n >= 4) {
    const uint32_t bv = c.b, gv = c.g, rv = c.r;
    const uint32_t w0 = bv | gv << 8 | rv << 16 | bv << 24;
    const uint32_t w1 = gv | rv << 8 | bv << 16 | gv << 24;
    const uint32_t w2 = rv | bv << 8 | gv << 16 | rv << 24;
    for (; n >= 4; n -= 4, p += 12) {
      std::memcpy(p, &w0, 4);
      std::memcpy(p + 4, &w1, 4);
      std::memcpy(p + 8, &w2, 4);
    }
  }
  for (; n > 0; --n, p += 3) {
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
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

// ceil and floor of a value well inside the 64-bit range, exactly, without the
// rounding-mode dance: truncate, then step once when the value lay past it.
inline long long ceil_exact(double v) {
  const long long t = static_cast<long long>(v);
  return t + (v > static_cast<double>(t));
}
inline long long floor_exact(double v) {
  const long long t = static_cast<long long>(v);
  return t - (v < static_cast<double>(t));
}

// Where row y crosses the shape: the left and right edges less one half (the
// pixels whose centres lie inside run from ceil(lv) to floor(rv)).
inline __attribute__((always_inline)) bool span_edges(const Shape& s, int y, double& lv, double& rv) {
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
  lv = l0 - 0.5;
  rv = r0 - 0.5;
  return true;
}

inline __attribute__((always_inline)) bool span_of(const Shape& s, int y, int& l, int& r) {
  double lv = 0, rv = 0;
  if (!span_edges(s, y, lv, rv)) return false;
  l = static_cast<int>(std::ceil(lv));
  r = static_cast<int>(std::floor(rv)) + 1;
  return l < r;
}

// span_edges for rows y0 .. y0 + n - 1 at once, written without calls or early
// returns so the rows' divisions and roots overlap: the same operations on the
// same values, so the same results.
void edges_batch(const Shape& s, int y0, int n, double* lv, double* rv, bool* covered) {
  const bool empty = s.x2 <= s.x1 || s.y2 <= s.y1;
  const bool round = s.rx > 0 && s.ry > 0;
  const double top = s.y1 + s.ry, bottom = s.y2 - s.ry, ry = round ? s.ry : 1.0;
  for (int i = 0; i < n; ++i) {
    const double py = (y0 + i) + 0.5;
    double dy = 0;
    if (round) dy = py < top ? top - py : py > bottom ? py - bottom : 0.0;
    const double q = dy / ry;
    const double t = 1.0 - q * q;
    const double dx = s.rx * (1.0 - std::sqrt(t < 0 ? 0.0 : t));
    const bool bends = round && dy > 0;
    covered[i] = !empty && !(py < s.y1) && !(py > s.y2) && !(bends && t < 0);
    lv[i] = (bends ? s.x1 + dx : s.x1) - 0.5;
    rv[i] = (bends ? s.x2 - dx : s.x2) - 0.5;
  }
}

Shape inset(const Shape& s, double d) {
  return {s.x1 + d, s.y1 + d, s.x2 - d, s.y2 - d, std::max(0.0, s.rx - d), std::max(0.0, s.ry - d)};
}

// The spans of a row of a shape and of its inside, as paint_shape uses them.
struct Spans {
  bool outer = false, inner = false;
  int ol = 0, orr = 0, il = 0, ir = 0;
};

// Spans of small shapes worked out once at the origin and moved to where each
// is drawn. Moving by a whole number of pixels gives the same pixels as working
// them out in place unless an edge falls a hair past a pixel centre, where the
// rounding of the larger coordinates could tip it; such a shape is never
// cached. Drawing runs on the one GUI thread.
class SpanCache {
 public:
  static constexpr int most_rows = 128;  // shapes up to this many rows
  static constexpr int most_width = 4096;
  static constexpr int far = 1 << 20;  // coordinates beyond this are worked out in place

  // The spans of row k (0 = top) of the shape of that size, pen inset d (0 for
  // no outline) and corner radii, for rows k = 0 .. (h - 1) / 2; nullptr when
  // it cannot be cached.
  const Spans* rows(int w, int h, int d, double rx, double ry) {
    if (w > most_width || h > most_rows || d > most_rows) return nullptr;
    const int rx2 = static_cast<int>(rx * 2), ry2 = static_cast<int>(ry * 2);
    if (rx2 != rx * 2 || ry2 != ry * 2) return nullptr;
    const unsigned hash = (static_cast<unsigned>(w) * 73856093u) ^ (static_cast<unsigned>(h) * 19349663u) ^
                          (static_cast<unsigned>(d) * 83492791u) ^ (static_cast<unsigned>(rx2) * 2654435761u) ^
                          (static_cast<unsigned>(ry2) * 40503u);
    Entry& e = entries_[hash % entries_.size()];
    if (!(e.used && e.w == w && e.h == h && e.d == d && e.rx2 == rx2 && e.ry2 == ry2)) build(e, w, h, d, rx2, ry2);
    return e.exact ? e.rows.data() : nullptr;
  }

 private:
  struct Entry {
    bool used = false, exact = false;
    int w = 0, h = 0, d = 0, rx2 = 0, ry2 = 0;
    std::array<Spans, most_rows / 2 + 1> rows;
  };

  // True when the edge lies a hair past a pixel boundary in the direction its
  // rounding goes (ceil for left edges, floor for right ones).
  static bool tips_left(double v) {
    const double f = v - std::floor(v);
    return f > 0 && f < 1e-6;
  }
  static bool tips_right(double v) { return v - std::floor(v) > 1 - 1e-6; }

  static bool row_at_origin(const Shape& s, int y, bool& covered, int& l, int& r) {
    double lv = 0, rv = 0;
    covered = span_edges(s, y, lv, rv);
    if (!covered) return true;
    if (tips_left(lv) || tips_right(rv)) return false;
    l = static_cast<int>(std::ceil(lv));
    r = static_cast<int>(std::floor(rv)) + 1;
    covered = l < r;
    return true;
  }

  static void build(Entry& e, int w, int h, int d, int rx2, int ry2) {
    e.used = true;
    e.w = w, e.h = h, e.d = d, e.rx2 = rx2, e.ry2 = ry2;
    e.exact = true;
    const Shape outer{0, 0, double(w), double(h), rx2 / 2.0, ry2 / 2.0};
    const Shape inner = d > 0 ? inset(outer, d) : outer;
    for (int k = 0; k <= (h - 1) / 2 && e.exact; ++k) {
      Spans& sp = e.rows[k];
      sp = Spans{};
      e.exact = row_at_origin(outer, k, sp.outer, sp.ol, sp.orr);
      if (e.exact && sp.outer) e.exact = row_at_origin(inner, k, sp.inner, sp.il, sp.ir);
    }
  }

  std::array<Entry, 256> entries_;
};

SpanCache& span_cache() {
  static SpanCache cache;
  return cache;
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
  auto spans_of = [&](int y) {
    Spans sp;
    sp.outer = span_of(outer, y, sp.ol, sp.orr);
    if (sp.outer) sp.inner = span_of(inner, y, sp.il, sp.ir);
    return sp;
  };
  auto paint_row = [&](int y, const Spans& sp) {
    if (!sp.outer) return;
    if (!outline) {
      if (!brush.clear) hspan(b, y, sp.ol, sp.orr, bc);
      return;
    }
    if (!sp.inner) {
      hspan(b, y, sp.ol, sp.orr, pc);
      return;
    }
    hspan(b, y, sp.ol, sp.il, pc);
    hspan(b, y, sp.ir, sp.orr, pc);
    if (!brush.clear) hspan(b, y, sp.il, sp.ir, bc);
  };
  if (!canvas_detail::fast_paths) {
    for (int y = top; y < bottom; ++y) paint_row(y, spans_of(y));
    return;
  }
  // The shape is symmetric about its middle row: row y1 + k and row y2 - 1 - k
  // have the same spans (every value involved is a multiple of one half, so the
  // arithmetic is exact), and each pair is worked out once.
  const long long h = static_cast<long long>(y2) - y1, mid = (h - 1) / 2;
  long long from = mid + 1, to = -1;
  auto take = [&](long long lo, long long hi) {
    lo = std::max(lo, 0LL);
    hi = std::min(hi, mid);
    if (lo > hi) return;
    from = std::min(from, lo);
    to = std::max(to, hi);
  };
  take(static_cast<long long>(top) - y1, static_cast<long long>(bottom) - 1 - y1);  // visible rows in the top half
  take(static_cast<long long>(y2) - bottom, static_cast<long long>(y2) - 1 - top);  // mirrors of those in the bottom half
  const Spans* cached = nullptr;
  if (std::abs(x1) < SpanCache::far && std::abs(x2) < SpanCache::far && std::abs(y1) < SpanCache::far &&
      std::abs(y2) < SpanCache::far)
    cached = span_cache().rows(x2 - x1, y2 - y1, outline ? std::max(1, pen.width) : 0, outer.rx, outer.ry);
  auto paint_pair = [&](long long k, const Spans& sp) {
    const int upper = static_cast<int>(y1 + k), lower = static_cast<int>(y2 - 1 - k);
    if (upper >= top && upper < bottom) paint_row(upper, sp);
    if (lower != upper && lower >= top && lower < bottom) paint_row(lower, sp);
  };
  if (cached) {
    for (long long k = from; k <= to; ++k) {
      Spans sp = cached[k];
      sp.ol += x1, sp.orr += x1, sp.il += x1, sp.ir += x1;
      paint_pair(k, sp);
    }
    return;
  }
  // Large shapes: the edges of a batch of rows first, then the rows.
  constexpr int batch = 64;
  double olv[batch], orv[batch], ilv[batch], irv[batch];
  bool oc[batch], ic[batch];
  for (long long k0 = from; k0 <= to; k0 += batch) {
    const int n = static_cast<int>(std::min<long long>(batch, to - k0 + 1));
    const int y0 = static_cast<int>(y1 + k0);
    edges_batch(outer, y0, n, olv, orv, oc);
    edges_batch(inner, y0, n, ilv, irv, ic);
    for (int i = 0; i < n; ++i) {
      Spans sp;
      if (oc[i]) {
        sp.ol = static_cast<int>(ceil_exact(olv[i]));
        sp.orr = static_cast<int>(floor_exact(orv[i])) + 1;
        sp.outer = sp.ol < sp.orr;
      }
      if (sp.outer && ic[i]) {
        sp.il = static_cast<int>(ceil_exact(ilv[i]));
        sp.ir = static_cast<int>(floor_exact(irv[i])) + 1;
        sp.inner = sp.il < sp.ir;
      }
      paint_pair(k0 + i, sp);
    }
  }
}

long long floor_div64(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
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

void blit_plain(Bitmap& dst, const Rect& d, const Bitmap& src_in, const Rect& s, Op op) {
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


// True when the `n` bytes from `p` are all zero: eight at a time.
inline bool all_zero(const uint8_t* p, size_t n) {
  uint64_t acc = 0;
  size_t k = 0;
  for (; k + 32 <= n; k += 32) {
    uint64_t w[4];
    std::memcpy(w, p + k, 32);
    if ((w[0] | w[1] | w[2] | w[3]) != 0) return false;
  }
  for (; k < n; ++k) acc |= p[k];
  return acc == 0;
}

// OR of `bytes` bytes, skipping the blocks of the source that are black (most
// of an overlay): OR with zero leaves the destination as it is.
inline void or_bytes(uint8_t* dr, const uint8_t* sp, size_t bytes) {
  size_t k = 0;
  for (; k + 32 <= bytes; k += 32) {
    uint64_t s[4];
    std::memcpy(s, sp + k, 32);
    if ((s[0] | s[1] | s[2] | s[3]) == 0) continue;
    uint64_t d[4];
    std::memcpy(d, dr + k, 32);
    for (int q = 0; q < 4; ++q) d[q] |= s[q];
    std::memcpy(dr + k, d, 32);
  }
  for (; k < bytes; ++k) dr[k] |= sp[k];
}

// A source pixel's three bytes as the low bytes of a word.
inline uint32_t pixel_word(const uint8_t* sp) {
  return static_cast<uint32_t>(sp[0]) | static_cast<uint32_t>(sp[1]) << 8 | static_cast<uint32_t>(sp[2]) << 16;
}

// Scaled copy of a row: each destination pixel is stored as a 4-byte word whose
// spare byte the next pixel overwrites; the last pixel writes its three only.
inline void copy_mapped_row(uint8_t* dr, const uint8_t* sr, const int* xs, size_t n) {
  if (n == 0) return;
  for (size_t k = 0; k + 1 < n; ++k, dr += 3) {
    const uint32_t v = pixel_word(sr + static_cast<size_t>(xs[k]) * 3);
    std::memcpy(dr, &v, 4);
  }
  const uint8_t* sp = sr + static_cast<size_t>(xs[n - 1]) * 3;
  dr[0] = sp[0], dr[1] = sp[1], dr[2] = sp[2];
}

#if defined(__x86_64__)
bool has_ssse3() {
  static const bool yes = __builtin_cpu_supports("ssse3");
  return yes;
}

struct DoubleMasks {
  alignas(16) int8_t m[3][16];
  DoubleMasks() {
    const int from[3] = {0, 6, 8};
    for (int s = 0; s < 3; ++s)
      for (int j = 0; j < 16; ++j) {
        const int out = 16 * s + j;
        m[s][j] = static_cast<int8_t>((out / 3) / 2 * 3 + out % 3 - from[s]);
      }
  }
};
const DoubleMasks double_masks;

// Eight source pixels doubled into sixteen with byte shuffles, copied or ORed
// (passing black blocks over): the three 16-byte stores take their bytes from
// loads at source offsets 0, 6 and 8, all within the block's 24 bytes.
template <bool Or>
__attribute__((target("ssse3"))) void doubled_blocks(uint8_t* dr, const uint8_t* sp, size_t blocks) {
  const __m128i m0 = _mm_load_si128(reinterpret_cast<const __m128i*>(double_masks.m[0]));
  const __m128i m1 = _mm_load_si128(reinterpret_cast<const __m128i*>(double_masks.m[1]));
  const __m128i m2 = _mm_load_si128(reinterpret_cast<const __m128i*>(double_masks.m[2]));
  for (size_t b = 0; b < blocks; ++b, sp += 24, dr += 48) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp + 8));
    if constexpr (Or) {
      const __m128i both = _mm_or_si128(a, c);
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(both, _mm_setzero_si128())) == 0xFFFF) continue;
    }
    __m128i o0 = _mm_shuffle_epi8(a, m0);
    __m128i o1 = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sp + 6)), m1);
    __m128i o2 = _mm_shuffle_epi8(c, m2);
    __m128i* d = reinterpret_cast<__m128i*>(dr);
    if constexpr (Or) {
      o0 = _mm_or_si128(o0, _mm_loadu_si128(d));
      o1 = _mm_or_si128(o1, _mm_loadu_si128(d + 1));
      o2 = _mm_or_si128(o2, _mm_loadu_si128(d + 2));
    }
    _mm_storeu_si128(d, o0);
    _mm_storeu_si128(d + 1, o1);
    _mm_storeu_si128(d + 2, o2);
  }
}
#endif

// Where the processor can, the whole blocks of a doubled run from destination
// pixel k on, leaving k, sp and dr past them; the caller does the rest.
template <bool Or>
inline void doubled_by_shuffles(uint8_t*& dr, const uint8_t*& sp, size_t& k, size_t n) {
#if defined(__x86_64__)
  if (!has_ssse3() || n - k < 16) return;
  const size_t blocks = (n - k) / 16;
  doubled_blocks<Or>(dr, sp, blocks);
  k += 16 * blocks, sp += 24 * blocks, dr += 48 * blocks;
#else
  (void)dr, (void)sp, (void)k, (void)n;
#endif
}

// Doubled copy of a row (the window picture at twice the canvas): destination
// pixels `first`.. of the run map to source pixels first/2..; each source pixel
// is one 8-byte store of two pixels whose spare bytes the next store overwrites.
inline void copy_doubled_row(uint8_t* dr, const uint8_t* sp, size_t first, size_t n) {
  size_t k = 0;
  if (first % 2 == 1 && n > 0) {  // the run starts on the second half of a source pixel
    dr[0] = sp[0], dr[1] = sp[1], dr[2] = sp[2];
    sp += 3, dr += 3, k = 1;
  }
  doubled_by_shuffles<false>(dr, sp, k, n);
  for (; k + 2 < n; k += 2, sp += 3, dr += 6) {
    const uint64_t v = pixel_word(sp);
    const uint64_t two = v | v << 24;
    std::memcpy(dr, &two, 8);
  }
  for (; k < n; ++k, dr += 3) {
    dr[0] = sp[0], dr[1] = sp[1], dr[2] = sp[2];
    if ((first + k) % 2 == 1) sp += 3;
  }
}

// Doubled OR of a row, as copy_doubled_row walks it: black stretches of eight
// source pixels are passed over whole.
inline void or_doubled_row(uint8_t* dr, const uint8_t* sp, size_t first, size_t n) {
  auto or_pixel = [](uint8_t* d, const uint8_t* s) { d[0] |= s[0], d[1] |= s[1], d[2] |= s[2]; };
  size_t k = 0;
  if (first % 2 == 1 && n > 0) {
    or_pixel(dr, sp);
    sp += 3, dr += 3, k = 1;
  }
  doubled_by_shuffles<true>(dr, sp, k, n);
  while (k + 2 <= n) {
    if (k + 16 <= n) {
      uint64_t w[3];
      std::memcpy(w, sp, 24);
      if ((w[0] | w[1] | w[2]) == 0) {
        sp += 24, dr += 48, k += 16;
        continue;
      }
    }
    if ((sp[0] | sp[1] | sp[2]) != 0) {
      or_pixel(dr, sp);
      or_pixel(dr + 3, sp);
    }
    sp += 3, dr += 6, k += 2;
  }
  if (k < n) or_pixel(dr, sp);
}

// One destination row from source row `sr` over the destination columns whose
// source column is xs[k] (all inside the source), or, for unit scale without a
// mirror, the `n` columns from source column `x0` on.
inline void op_row(uint8_t* dr, const uint8_t* sr, const int* xs, int x0, size_t n, Op op, Bgr key) {
  if (!xs) {
    const uint8_t* sp = sr + static_cast<size_t>(x0) * 3;
    const size_t bytes = n * 3;
    switch (op) {
      case Op::Copy:
        std::memmove(dr, sp, bytes);
        return;
      case Op::Or:
        or_bytes(dr, sp, bytes);
        return;
      case Op::And:
        for (size_t k = 0; k < bytes; ++k) dr[k] &= sp[k];
        return;
      case Op::Keyed:
        for (size_t k = 0; k < bytes; k += 3)
          if (sp[k] != key.b || sp[k + 1] != key.g || sp[k + 2] != key.r) {
            dr[k] = sp[k];
            dr[k + 1] = sp[k + 1];
            dr[k + 2] = sp[k + 2];
          }
        return;
    }
    return;
  }
  switch (op) {
    case Op::Copy:
      copy_mapped_row(dr, sr, xs, n);
      return;
    case Op::Or:
      for (size_t k = 0; k < n; ++k, dr += 3) {
        const uint8_t* sp = sr + static_cast<size_t>(xs[k]) * 3;
        if ((sp[0] | sp[1] | sp[2]) == 0) continue;
        dr[0] |= sp[0], dr[1] |= sp[1], dr[2] |= sp[2];
      }
      return;
    case Op::And:
      for (size_t k = 0; k < n; ++k, dr += 3) {
        const uint8_t* sp = sr + static_cast<size_t>(xs[k]) * 3;
        dr[0] &= sp[0], dr[1] &= sp[1], dr[2] &= sp[2];
      }
      return;
    case Op::Keyed:
      for (size_t k = 0; k < n; ++k, dr += 3) {
        const uint8_t* sp = sr + static_cast<size_t>(xs[k]) * 3;
        if (sp[0] != key.b || sp[1] != key.g || sp[2] != key.r) dr[0] = sp[0], dr[1] = sp[1], dr[2] = sp[2];
      }
      return;
  }
}

// The same pixels as blit_plain. The rectangle is clipped once: destination
// columns whose source column lies outside the picture are dropped up front (the
// mapping is monotonic, so the rest are one run), rows likewise; a unit-scale
// copy then moves whole rows, and a scaled one reads its column map from a
// buffer kept between calls.
void blit(Bitmap& dst, const Rect& d, const Bitmap& src_in, const Rect& s, Op op) {
  if (!canvas_detail::fast_paths) return blit_plain(dst, d, src_in, s, op);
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

  auto src_col = [&](long long i) {
    long long j = static_cast<long long>(static_cast<wide>(i) * sw / dw);
    if (flip_x) j = sw - 1 - j;
    return sl + j;
  };
  auto src_row = [&](long long i) {
    long long j = static_cast<long long>(static_cast<wide>(i) * sh / dh);
    if (flip_y) j = sh - 1 - j;
    return st + j;
  };
  // The destination columns whose source column is inside the picture are one
  // run (the source column moves one way with i): its ends by binary search.
  const long long w = src_in.width();
  auto first_where = [](long long lo, long long hi, auto pred) {  // first in [lo, hi) with pred, or hi
    while (lo < hi) {
      long long mid = lo + (hi - lo) / 2;
      if (pred(mid))
        hi = mid;
      else
        lo = mid + 1;
    }
    return lo;
  };
  // Source columns below 0 lie at the start (or, mirrored, at the end) of the range.
  auto below = [&](long long i) { return src_col(i) < 0; };
  auto above = [&](long long i) { return src_col(i) >= w; };
  if (!flip_x) {
    x_from = first_where(x_from, x_to, [&](long long i) { return !below(i); });
    x_to = first_where(x_from, x_to, above);
  } else {
    x_from = first_where(x_from, x_to, [&](long long i) { return !above(i); });
    x_to = first_where(x_from, x_to, below);
  }
  if (x_from >= x_to) return;

  // Drawing a picture onto itself reads from a copy.
  std::optional<Bitmap> copy;
  if (&src_in == &dst) copy.emplace(src_in);
  const Bitmap& src = copy ? *copy : src_in;

  const size_t n = static_cast<size_t>(x_to - x_from);
  const bool straight = !flip_x && sw == dw;
  // Twice the width without a mirror (the window picture and its glow at 1200 x
  // 720): source column (x_from + k) / 2 from sl on.
  const bool doubled = !flip_x && dw == 2 * sw && (op == Op::Copy || op == Op::Or);
  static thread_local std::vector<int> column_map;
  const int* xs = nullptr;
  if (!straight && !doubled) {
    if (column_map.size() < n) column_map.resize(n);
    for (size_t k = 0; k < n; ++k) column_map[k] = static_cast<int>(src_col(x_from + static_cast<long long>(k)));
    xs = column_map.data();
  }
  const int x0 = straight ? static_cast<int>(src_col(x_from)) : 0;

  // The source columns a row reads, for skipping black rows of an OR.
  const long long lo_col = straight ? x0 : std::min(src_col(x_from), src_col(x_to - 1));
  const long long hi_col = straight ? x0 + static_cast<long long>(n) - 1 : std::max(src_col(x_from), src_col(x_to - 1));

  Bgr key{};
  if (op == Op::Keyed) key = bgr(src.transparent_color());
  long long prev_sy = -1;
  uint8_t* prev_dr = nullptr;
  for (long long i = y_from; i < y_to; ++i) {
    long long sy = src_row(i);
    if (sy < 0 || sy >= src.height()) continue;
    uint8_t* dr = dst.row(static_cast<int>(dt + i)) + (dl + x_from) * 3;
    if (op == Op::Copy && sy == prev_sy) {
      // Enlarging repeats rows: the previous destination row already holds this one.
      std::memcpy(dr, prev_dr, n * 3);
      continue;
    }
    prev_sy = sy;
    prev_dr = dr;
    const uint8_t* sr = src.row(static_cast<int>(sy));
    if (op == Op::Or && all_zero(sr + lo_col * 3, static_cast<size_t>(hi_col - lo_col + 1) * 3)) continue;
    if (doubled && op == Op::Copy)
      copy_doubled_row(dr, sr + src_col(x_from) * 3, static_cast<size_t>(x_from), n);
    else if (doubled)
      or_doubled_row(dr, sr + src_col(x_from) * 3, static_cast<size_t>(x_from), n);
    else
      op_row(dr, sr, xs, x0, n, op, key);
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
  // Short lines (every real one) step in 64-bit arithmetic: 2 i dx stays far
  // below its limit.
  const bool small = canvas_detail::fast_paths && n < (1LL << 30);
  for (long long i = i_from; i < i_to; ++i) {
    long long px, py;
    if (small) {
      px = x0 + floor_div64(2 * i * dx + n, 2 * n);
      py = y0 + floor_div64(2 * i * dy + n, 2 * n);
    } else {
      px = x0 + floor_div(static_cast<wide>(2) * i * dx + n, static_cast<wide>(2) * n);
      py = y0 + floor_div(static_cast<wide>(2) * i * dy + n, static_cast<wide>(2) * n);
    }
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
