#pragma once
// Drawing on a Bitmap with a pen, brush and font that stay set between calls: the
// game sets them once and then draws several shapes or texts with them. Every
// operation clips: any rectangle partly or wholly outside the source or
// destination is safe.
#include <string_view>

#include "platform/bitmap.h"
#include "platform/font.h"

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

struct Pen {
  Color color = colors::black;
  int width = 1;
  bool visible = true;  // false: no outline (the "clear pen")
};

struct Brush {
  Color color = colors::white;
  bool clear = false;  // true: shapes are not filled and text has no background
};

enum class CopyMode { Copy, Or, And };

class Canvas {
 public:
  explicit Canvas(Bitmap* target) : bmp_(target) {}
  void retarget(Bitmap* b) { bmp_ = b; }
  Bitmap& bitmap() { return *bmp_; }

  Pen pen;
  Brush brush;
  FontSpec font;
  CopyMode copy_mode = CopyMode::Copy;  // used by copy_rect

  // Pixels
  Color pixel(int x, int y) const { return bmp_->pixel(x, y); }
  void set_pixel(int x, int y, Color c) { bmp_->set_pixel(x, y, c); }

  // Shapes (right/bottom exclusive).
  // These two paint with the brush alone, so with a clear brush they draw nothing.
  void fill_rect(const Rect& r);                     // brush colour, no outline
  void frame_rect(const Rect& r);                    // 1-pixel frame in the brush colour
  // Outlines are pen.width thick, inside the box.
  void rectangle(int x1, int y1, int x2, int y2);    // pen outline + brush fill
  void round_rect(int x1, int y1, int x2, int y2, int cw, int ch);
  void ellipse(int x1, int y1, int x2, int y2);      // bounding box
  void move_to(int x, int y);
  void line_to(int x, int y);                        // pen; the end point is not drawn
  // Fill-surface flood fill: replaces the connected area of colour `surface` with the brush.
  void flood_fill(int x, int y, Color surface);

  // Text in font.color; (x, y) is the top-left of the line cell. Opaque background
  // (the cell) in the brush colour unless brush.clear is set. Moves the pen to the
  // end of the text.
  void text_out(int x, int y, std::string_view utf8);
  int text_width(std::string_view utf8) const;
  int text_height(std::string_view utf8) const;

  // Draw a picture at (x, y) honouring its transparency.
  void draw(int x, int y, const Bitmap& src);
  // Stretch a picture into dst (nearest neighbour), honouring its transparency.
  // src may be this canvas's own bitmap.
  void stretch_draw(const Rect& dst, const Bitmap& src);
  // Copy the src rectangle of a picture into the dst rectangle (stretching when the
  // sizes differ), combining pixels by copy_mode; ignores transparency. src may be
  // this canvas's own bitmap. A rectangle with right < left (or bottom < top)
  // mirrors. Source pixels outside src leave the destination unchanged.
  void copy_rect(const Rect& dst, const Bitmap& src, const Rect& src_rect);

 private:
  Bitmap* bmp_;
  int pen_x_ = 0, pen_y_ = 0;
};

namespace canvas_detail {
// The shape, span and line routines take faster roads that give the same pixels;
// tests turn them off to compare with the plain ones.
extern bool fast_paths;
}  // namespace canvas_detail
