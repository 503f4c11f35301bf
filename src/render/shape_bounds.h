#pragma once

#include "model/editor_state.h"
#include "model/records.h"
#include "platform/vector_canvas.h"

namespace drawlet {

// An axis-aligned box in view units. Empty holds nothing; Unbounded may reach anywhere (text,
// whose size only the font knows).
struct ViewBox {
  double MinX = 0;
  double MinY = 0;
  double MaxX = 0;
  double MaxY = 0;
  bool Empty = true;
  bool Unbounded = false;

  void Add(double x, double y);
  void Add(const ViewBox& other);
  void Grow(double margin);
  // The same box moved by (dx, dy); one without bounds stays as it is.
  ViewBox Moved(double dx, double dy) const;
  // Whether some point of the box lies in the rectangle from (x0, y0) to (x1, y1).
  bool Meets(double x0, double y0, double x1, double y1) const {
    if (Empty) return false;
    if (Unbounded) return true;
    return MaxX >= x0 && MinX <= x1 && MaxY >= y0 && MinY <= y1;
  }
};

// The box that holds the shape's own figure, the part the click test reads.
ViewBox FigureBox(const Shape& shape, const EditorState& state);

// The box that holds all a shape paints: its figure with its stroke, and the figures of its
// drawn effects with theirs.
ViewBox PaintedBox(const Shape& shape, const EditorState& state);

// PaintedBox with a text's layout box measured on the canvas, so that a text too has a bounded
// box; the canvas's font changes.
ViewBox MeasuredPaintedBox(const Shape& shape, const EditorState& state, platform::VectorCanvas& measure);

}  // namespace drawlet
