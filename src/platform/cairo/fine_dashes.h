#pragma once

#include <cairo.h>

#include <cstdint>

namespace drawlet::platform {

// The ARGB32 pixels a stroke goes into, and where its device pixel (0, 0) lies in them.
struct DashTarget {
  unsigned char* Data = nullptr;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Stride = 0;
  double OffsetX = 0;
  double OffsetY = 0;
};

// Widest stroke and shortest dash, in device pixels, drawn here rather than by cairo: wider
// dashes cover so many pixels that cairo's spans are as quick, and so few shapes show at such a
// zoom; shorter dashes blur into a line, which cairo draws without walking every dash.
inline constexpr double FineDashesWidest = 4;
inline constexpr double FineDashesShortest = 1;

// Strokes a flattened path (device pixels) with dashes and gaps both dash long, starting with a
// dash at each figure's start, flat ends and mitred corners, width wide, in the colour (RGBA as
// VectorCanvas::SetColor takes it), blended over the target. Each dash's coverage is worked out
// pixel by pixel in the dash's own frame, so the cost follows the pixels inked: cairo's scan
// conversion costs every pixel row a dash spans, which made the outline of thousands of selected
// shapes take seconds. A pixel's value depends only on the dashes reaching it, in path order, so
// any split of the target into regions gives the same pixels. Dashes that cross are blended one
// over the other. Draws nothing for a width or dash outside the sizes above.
void StrokeFineDashes(const cairo_path_t* flat, double width, double dash, int64_t rgba, const DashTarget& target);

}  // namespace drawlet::platform
