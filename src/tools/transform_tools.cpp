#include "tools/transform_tools.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/narrow.h"
#include "tools/gesture_step.h"

namespace drawlet {

namespace {

int64_t RoundToEven(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

// Uniform scaling about point 0 by 1 + factor, from the points as they stood at the press.
void ScaleShape(Shape& shape, double factor) {
  const double g0x = static_cast<double>(shape.Points[0].GrabX);
  const double g0y = static_cast<double>(shape.Points[0].GrabY);
  for (ShapePoint& p : shape.Points) {
    p.X = RoundToEven(static_cast<double>(p.GrabX) * (factor + 1) - g0x * factor);
    p.Y = RoundToEven(static_cast<double>(p.GrabY) * (factor + 1) - g0y * factor);
  }
}

// Turns the points as they stood at the press by degrees about the shape's pivot.
void RotateShape(Shape& shape, int64_t degrees) {
  const auto radians = static_cast<float>(static_cast<double>(degrees) * std::numbers::pi / 180);
  const float cosA = std::cos(radians);
  const float sinA = std::sin(radians);
  const auto px = static_cast<float>(shape.PivotX + shape.CX);
  const auto py = static_cast<float>(shape.PivotY + shape.CY);
  for (ShapePoint& p : shape.Points) {
    const float u = static_cast<float>(p.GrabX) - px;
    const float v = static_cast<float>(p.GrabY) - py;
    p.X = static_cast<int64_t>(std::nearbyint(px + (u * cosA - v * sinA)));
    p.Y = static_cast<int64_t>(std::nearbyint(py + (v * cosA + u * sinA)));
  }
}

int64_t SnappedStart(const sVdOptions& options, int64_t mx) {
  if (options.Snap == 0) return mx;
  const int64_t step = options.SnapX < 1 ? 1 : options.SnapX;
  return mx / step * step;
}

}  // namespace

namespace {

// Whether the gesture's shapes are still the current shape and the selected ones.
bool StillTransformed(const ToolContext& c) {
  const EditorState& state = c.S.State;
  const std::vector<int64_t>& transformed = c.Memory.Transformed;
  if (!std::binary_search(transformed.begin(), transformed.end(), state.CurrentShape)) return false;
  const std::vector<Shape>& shapes = CurrentObjectOf(c.S).Shapes;
  return std::all_of(transformed.begin(), transformed.end(), [&](int64_t j) {
    return HasIndex(shapes, j) && (j == state.CurrentShape || shapes[static_cast<size_t>(j)].Selected == 1);
  });
}

}  // namespace

void TakeTransformedShapes(ToolContext& c, std::vector<int64_t> transformed) {
  const int64_t count = HasIndex(c.S.Doc.Objects, c.S.State.CurrentObject)
                            ? static_cast<int64_t>(CurrentObjectOf(c.S).Shapes.size())
                            : 0;
  std::erase_if(transformed, [count](int64_t j) { return j < 0 || j >= count; });
  c.Memory.Transformed = std::move(transformed);
  c.Memory.Starts.clear();
}

void TransformPressStep(ToolContext& c, int64_t mx) {
  // The drag is snapped like the press, so a press and a move without travel change nothing.
  c.Memory.DragStart = SnappedStart(c.S.Options, mx);
  ObjectLayer& object = CurrentObjectOf(c.S);
  c.Memory.Starts.clear();
  for (const int64_t j : c.Memory.Transformed) {
    Shape& shape = object.Shapes[static_cast<size_t>(j)];
    c.Memory.Starts.push_back({shape.Scale, shape.Angle});
    for (ShapePoint& p : shape.Points) {
      p.GrabX = p.X;
      p.GrabY = p.Y;
    }
  }
}

void TransformStep(ToolContext& c, int64_t mx, int64_t my) {
  const EditorState& state = c.S.State;
  ObjectLayer& object = CurrentObjectOf(c.S);
  // An operation during the drag (a reorder with Up or Down, a selection) may have changed which
  // shapes the gesture holds: they are found again, and a Scale or Rotate goes on from here.
  if (!StillTransformed(c)) {
    TakeTransformedShapes(c, TransformedShapes(c.S));
    if (state.Tool == ToolScale || state.Tool == ToolRotate) TransformPressStep(c, mx);
  }
  const int64_t travel = mx - c.Memory.DragStart;
  for (size_t k = 0; k < c.Memory.Transformed.size(); ++k) {
    const int64_t j = c.Memory.Transformed[k];
    if (!HasIndex(object.Shapes, j)) continue;
    Shape& shape = object.Shapes[static_cast<size_t>(j)];
    if (shape.Points.empty()) continue;
    const TransformStart start = k < c.Memory.Starts.size() ? c.Memory.Starts[k] : TransformStart{shape.Scale, shape.Angle};
    switch (state.Tool) {
      case ToolMove:
        for (ShapePoint& p : shape.Points) {
          p.X = mx - p.GrabX;
          p.Y = my - p.GrabY;
        }
        shape.PivotX = WrapI16(shape.Points[0].X);
        shape.PivotY = WrapI16(shape.Points[0].Y);
        break;
      case ToolScale: {
        const double factor = static_cast<double>(travel) * 0.01;
        shape.Scale = start.Scale + factor;
        ScaleShape(shape, factor);
        break;
      }
      case ToolRotate: {
        const int64_t degrees = RoundToEven(static_cast<double>(travel) * 0.1);
        shape.Angle = WrapI16(start.Angle + degrees);
        RotateShape(shape, degrees);
        break;
      }
      default:
        break;
    }
  }
}

void RecordCurrentGrabOffsets(ToolContext& c, int64_t mx, int64_t my) {
  for (ShapePoint& p : CurrentShapeOf(c.S).Points) {
    p.GrabX = mx - p.X;
    p.GrabY = my - p.Y;
  }
}

}  // namespace drawlet
