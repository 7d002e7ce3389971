#pragma once
// 24-bit picture with BGR rows, the unit every canvas draws into.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/color.h"

class Canvas;

class Bitmap {
 public:
  Bitmap();
  Bitmap(int w, int h, Color fill = colors::black);
  Bitmap(const Bitmap& o);
  Bitmap& operator=(const Bitmap& o);
  Bitmap(Bitmap&& o) noexcept;
  Bitmap& operator=(Bitmap&& o) noexcept;
  ~Bitmap();

  int width() const { return w_; }
  int height() const { return h_; }
  bool empty() const { return w_ <= 0 || h_ <= 0; }

  // Row y as width*3 bytes B,G,R. y must be in 0..height-1.
  uint8_t* row(int y) { return px_.data() + static_cast<size_t>(y) * stride(); }
  const uint8_t* row(int y) const { return px_.data() + static_cast<size_t>(y) * stride(); }
  size_t stride() const { return static_cast<size_t>(w_) * 3; }
  uint8_t* data() { return px_.data(); }
  const uint8_t* data() const { return px_.data(); }

  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  // Outside the picture: reads black, writes are ignored.
  Color pixel(int x, int y) const;
  void set_pixel(int x, int y, Color c);
  void fill(Color c);

  // New size; the top-left content that still fits is kept, new area is black.
  void resize(int w, int h);
  // Mirror left-right / flip top-bottom in place.
  void mirror();
  void flip();

  // Transparency for keyed drawing. With the automatic key the see-through colour
  // is the bottom-left pixel at draw time; otherwise the fixed colour.
  bool transparent = false;
  bool auto_key = true;
  Color key_color = colors::white;
  Color transparent_color() const;
  void set_transparent_auto() {
    transparent = true;
    auto_key = true;
  }
  void set_transparent_fixed(Color c) {
    transparent = true;
    auto_key = false;
    key_color = c;
  }

  // The drawing surface of this picture; keeps its pen, brush and font between calls.
  Canvas& canvas();

 private:
  int w_ = 0, h_ = 0;
  std::vector<uint8_t> px_;
  std::unique_ptr<Canvas> canvas_;
};
