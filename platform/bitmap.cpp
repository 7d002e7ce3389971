/*
 * Stores a picture as unpadded rows of B,G,R bytes, with bounds-checked pixel access, in-place
 * resize, mirror and flip, keyed-transparency settings and a drawing canvas made on first use. A
 * copy gets no canvas of its own, while a move hands its canvas over and points it at the new
 * picture.
 */
#include "platform/bitmap.h"

#include <algorithm>
#include <cstring>

#include "platform/canvas.h"

Bitmap::Bitmap() = default;

Bitmap::Bitmap(int w, int h, Color fill) {
  resize(w, h);
  this->fill(fill);
}

// A copy starts without a canvas, so canvas() later makes a fresh one for it.
Bitmap::Bitmap(const Bitmap& o)
    : transparent(o.transparent), auto_key(o.auto_key), key_color(o.key_color), w_(o.w_), h_(o.h_), px_(o.px_) {}

Bitmap& Bitmap::operator=(const Bitmap& o) {
  if (this != &o) {
    w_ = o.w_;
    h_ = o.h_;
    px_ = o.px_;
    transparent = o.transparent;
    auto_key = o.auto_key;
    key_color = o.key_color;
  }
  return *this;
}

Bitmap::Bitmap(Bitmap&& o) noexcept
    : transparent(o.transparent),
      auto_key(o.auto_key),
      key_color(o.key_color),
      w_(o.w_),
      h_(o.h_),
      px_(std::move(o.px_)),
      canvas_(std::move(o.canvas_)) {
  // The canvas draws into the picture it was made for, so after the move it must point at this
  // one; the source is left 0 by 0.
  if (canvas_) canvas_->retarget(this);
  o.w_ = o.h_ = 0;
}

Bitmap& Bitmap::operator=(Bitmap&& o) noexcept {
  if (this != &o) {
    w_ = o.w_;
    h_ = o.h_;
    px_ = std::move(o.px_);
    transparent = o.transparent;
    auto_key = o.auto_key;
    key_color = o.key_color;
    // This picture keeps its own canvas state; the moved-from one keeps its.
    o.w_ = o.h_ = 0;
    o.px_.clear();
  }
  return *this;
}

Bitmap::~Bitmap() = default;

Color Bitmap::pixel(int x, int y) const {
  if (!contains(x, y)) return colors::black;
  const uint8_t* p = row(y) + x * 3;
  // Bytes are stored blue first, so they are read back in reverse to build the colour.
  return rgb(p[2], p[1], p[0]);
}

void Bitmap::set_pixel(int x, int y, Color c) {
  if (!contains(x, y)) return;
  uint8_t* p = row(y) + x * 3;
  p[0] = static_cast<uint8_t>(blue_of(c));
  p[1] = static_cast<uint8_t>(green_of(c));
  p[2] = static_cast<uint8_t>(red_of(c));
}

void Bitmap::fill(Color c) {
  if (empty()) return;
  uint8_t b = static_cast<uint8_t>(blue_of(c)), g = static_cast<uint8_t>(green_of(c)),
          r = static_cast<uint8_t>(red_of(c));
  uint8_t* p = row(0);
  for (int x = 0; x < w_; ++x) {
    p[x * 3] = b;
    p[x * 3 + 1] = g;
    p[x * 3 + 2] = r;
  }
  // Only row 0 is filled pixel by pixel; each later row is a copy of it.
  for (int y = 1; y < h_; ++y) std::memcpy(row(y), row(0), stride());
}

void Bitmap::resize(int w, int h) {
  w = std::max(0, w);
  h = std::max(0, h);
  if (w == w_ && h == h_) return;
  std::vector<uint8_t> n(static_cast<size_t>(w) * h * 3, 0);
  // Shrinking 4 by 3 to 2 by 5 keeps the left 2 columns of the first 3 rows, and rows 3 and 4
  // start black.
  int cw = std::min(w, w_), ch = std::min(h, h_);
  for (int y = 0; y < ch; ++y)
    std::memcpy(n.data() + static_cast<size_t>(y) * w * 3, row(y), static_cast<size_t>(cw) * 3);
  px_ = std::move(n);
  w_ = w;
  h_ = h;
}

void Bitmap::mirror() {
  for (int y = 0; y < h_; ++y) {
    uint8_t* r = row(y);
    for (int a = 0, b = w_ - 1; a < b; ++a, --b)
      for (int k = 0; k < 3; ++k) std::swap(r[a * 3 + k], r[b * 3 + k]);
  }
}

void Bitmap::flip() {
  std::vector<uint8_t> tmp(stride());
  for (int a = 0, b = h_ - 1; a < b; ++a, --b) {
    std::memcpy(tmp.data(), row(a), stride());
    std::memcpy(row(a), row(b), stride());
    std::memcpy(row(b), tmp.data(), stride());
  }
}

Color Bitmap::transparent_color() const {
  if (!auto_key) return key_color;
  // On an empty picture this reads outside the picture and so gives black.
  return pixel(0, h_ - 1);
}

Canvas& Bitmap::canvas() {
  if (!canvas_) canvas_ = std::make_unique<Canvas>(this);
  return *canvas_;
}
