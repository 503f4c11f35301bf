#include "render/shape_cover.h"

#include <algorithm>
#include <cmath>

#include "render/drawn_shapes.h"
#include "render/path_chains.h"

namespace drawlet {

namespace {

// How far inside the figure's edge the box must stay, in pixels, for every pixel of it to be wholly
// covered, which alone takes the colour exactly: the rasterizer rounds points to a 256th of a
// pixel, and flattens a curve to chords within a tenth of one.
constexpr double StraightEdgeMargin = 1.0 / 64;
constexpr double EdgeMargin = 0.5;

// A canvas clips figures reaching farther out than this before it fills them, so only nearer
// ones are known to fill as drawn.
constexpr double FarOut = 30000;

bool Near(double v) { return std::abs(v) < FarOut; }

bool BoxHolds(double x0, double y0, double x1, double y1, const platform::PixelBox& box) {
  return std::min(x0, x1) <= box.Left - StraightEdgeMargin && std::max(x0, x1) >= box.Right + StraightEdgeMargin &&
         std::min(y0, y1) <= box.Top - StraightEdgeMargin && std::max(y0, y1) >= box.Bottom + StraightEdgeMargin;
}

// With f(x, y) = (x/rx)^2 + (y/ry)^2, whose gradient inside the ellipse is at most 2/min(rx, ry)
// long, a point where f <= 1 - 2m/min(rx, ry) lies at least m inside the edge. That set is convex,
// so it holds the box when it holds the box's corners.
bool EllipseHolds(double cx, double cy, double rx, double ry, const platform::PixelBox& box) {
  const double limit = 1 - 2 * EdgeMargin / std::min(rx, ry);
  if (limit <= 0) return false;
  auto inside = [&](double x, double y) {
    const double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= limit;
  };
  return inside(box.Left, box.Top) && inside(box.Right, box.Top) && inside(box.Left, box.Bottom) &&
         inside(box.Right, box.Bottom);
}

}  // namespace

bool CoversPixels(const Shape& shape, const EditorState& state, double zoom, const platform::PixelBox& box) {
  if (shape.Style != StyleFilled || AlphaOf(shape.Color) != 255 || !ShapeHasFigure(shape) || zoom <= 0) return false;
  if (shape.Type != TypeBox && shape.Type != TypeCircle) return false;
  const PathPoint start = OffsetPoint(shape, 0, ViewOriginX(state, shape), ViewOriginY(state, shape));
  const double x = start.X * zoom, y = start.Y * zoom, w = shape.W * zoom, h = shape.H * zoom;
  if (shape.Type == TypeBox) {
    return Near(x) && Near(y) && Near(x + w) && Near(y + h) && BoxHolds(x, y, x + w, y + h, box);
  }
  const double rx = std::abs(w), ry = std::abs(h);
  return Near(x - rx) && Near(x + rx) && Near(y - ry) && Near(y + ry) && EllipseHolds(x, y, rx, ry, box);
}

}  // namespace drawlet
