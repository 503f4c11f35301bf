/*
 * Implements the point tools: a press hit-tests the transformed shapes' points, and then either
 * starts a Move drag or deletes the hit point together with its neighbours. A Move press stores
 * the point's index in the editor state and saves the start positions of the point and its two
 * neighbours in ToolMemory. PointDragStep later measures every drag from those saved positions.
 * The Add-point press appends points to the first eligible shape and sets TransformState to 3,
 * which stops the loop. Neighbour indexes wrap around, so the first and last points are
 * neighbours.
 */
#include "tools/point_tools.h"

#include <set>
#include <string>

#include "tools/gesture_step.h"

namespace drawlet {

namespace {

// Steps past the last index back to 0, so with four points (0 to 3) the next point after 3 is 0.
int64_t NextOf(const Shape& shape, int64_t k) { return k + 1 > LastIndex(shape.Points) ? 0 : k + 1; }
// Steps back from 0 to the last index, the mirror of NextOf.
int64_t PrevOf(const Shape& shape, int64_t k) { return k - 1 < 0 ? LastIndex(shape.Points) : k - 1; }

PointPosition PositionOf(const Shape& shape, int64_t k) {
  const ShapePoint& p = shape.Points[static_cast<size_t>(k)];
  return {p.X, p.Y};
}

// Points are hit where they are stored, in an 11 by 11 square whatever the zoom.
int64_t FirstHitPoint(const Shape& shape, int64_t dx, int64_t dy) {
  // Points are tried in index order and the first one inside the bounds is returned, so when
  // points overlap the lower index wins.
  for (int64_t k = 0; k <= LastIndex(shape.Points); ++k) {
    const ShapePoint& p = shape.Points[static_cast<size_t>(k)];
    // The bounds are inclusive on both sides, so a point at (100, 50) is hit from 95 to 105 in X
    // and from 45 to 55 in Y.
    if (p.X - 5 <= dx && dx <= p.X + 5 && p.Y - 5 <= dy && dy <= p.Y + 5) return k;
  }
  return -1;
}

void StartPointDrag(ToolContext& c, const Shape& shape, int64_t k) {
  c.S.State.CurrentPoint = k;
  c.S.State.TransformState = 1;
  // The press positions are saved so that each drag step places the neighbours by offset from
  // where they started rather than by adding up step deltas.
  c.Memory.PointStart = PositionOf(shape, k);
  c.Memory.NextStart = PositionOf(shape, NextOf(shape, k));
  c.Memory.PrevStart = PositionOf(shape, PrevOf(shape, k));
}

// The dragged point must belong to the current shape, so the shape whose point was hit becomes it.
void MakeShapeCurrent(ToolContext& c, int64_t index) {
  EditorState& state = c.S.State;
  if (index == state.CurrentShape) return;
  state.CurrentShape = index;
  // The new shape may have fewer Fx entries than the old one, so an index beyond its list falls
  // back to 0.
  if (state.CurrentFx > LastIndex(CurrentShapeOf(c.S).Fx)) state.CurrentFx = 0;
  // The panels are refilled only after CurrentShape changes, so they show the shape that now holds
  // the dragged point.
  c.S.View.LoadPropertyControls();
  c.S.View.RefillFxList();
}

}  // namespace

void PointHitPressStep(ToolContext& c, int64_t dx, int64_t dy, const std::vector<int64_t>& transformed) {
  EditorState& state = c.S.State;
  ObjectLayer& object = CurrentObjectOf(c.S);
  int64_t dragged = -1;
  // Every hit shape is handled. With the Move tool, each hit overwrites CurrentPoint and the drag
  // memory, so the last hit shape in ascending order is the one dragged.
  for (const int64_t i : transformed) {
    if (!HasIndex(object.Shapes, i)) continue;
    Shape& shape = object.Shapes[static_cast<size_t>(i)];
    const int64_t k = FirstHitPoint(shape, dx, dy);
    if (k < 0) continue;
    JoinTransformedShapes(c.S, {i});
    if (state.Tool == ToolMove) {
      StartPointDrag(c, shape, k);
      dragged = i;
    } else if (state.Tool == ToolDeletePoint) {
      DeletePointAndNeighbours(shape, k);
    }
  }
  // The shape is made current once, after the loop, so it is the same shape that the last
  // StartPointDrag recorded.
  if (dragged >= 0) MakeShapeCurrent(c, dragged);
}

void PointDragStep(ToolContext& c, int64_t dx, int64_t dy) {
  Shape& shape = CurrentShapeOf(c.S);
  const int64_t p = c.S.State.CurrentPoint;
  // Returns when CurrentPoint is not a valid index of the current shape's points, for example -1
  // or an index left behind after points were removed.
  if (!HasIndex(shape.Points, p)) return;
  shape.Points[static_cast<size_t>(p)].X = dx;
  shape.Points[static_cast<size_t>(p)].Y = dy;
  c.Controls.SetText(PointXSpinId, std::to_string(dx));
  c.Controls.SetText(PointYSpinId, std::to_string(dy));
  // Only an anchor, an index that is a multiple of 3, of a Complex or Curve shape carries its
  // neighbours. Dragging point 3 moves points 2 and 4; dragging point 0 moves point 1 and the last
  // point.
  if ((shape.Type != TypeComplex && shape.Type != TypeCurve) || p % 3 != 0) return;
  // If the anchor was pressed at (100, 50) and is now at (110, 45), the move is (10, -5), and a
  // neighbour that started at (120, 50) goes to (130, 45).
  const int64_t moveX = dx - c.Memory.PointStart.X;
  const int64_t moveY = dy - c.Memory.PointStart.Y;
  ShapePoint& next = shape.Points[static_cast<size_t>(NextOf(shape, p))];
  next.X = c.Memory.NextStart.X + moveX;
  next.Y = c.Memory.NextStart.Y + moveY;
  ShapePoint& prev = shape.Points[static_cast<size_t>(PrevOf(shape, p))];
  prev.X = c.Memory.PrevStart.X + moveX;
  prev.Y = c.Memory.PrevStart.Y + moveY;
}

void AddPointPressStep(ToolContext& c, int64_t dx, int64_t dy) {
  EditorState& state = c.S.State;
  ObjectLayer& object = CurrentObjectOf(c.S);
  // The loop stops as soon as TransformState becomes non-zero. Only the first eligible shape
  // receives points, and nothing happens if a gesture was already under way.
  for (int64_t i = 0; i <= LastIndex(object.Shapes) && state.TransformState == 0; ++i) {
    Shape& shape = object.Shapes[static_cast<size_t>(i)];
    if (!InTransformedSet(state, i, shape)) continue;
    if (shape.Type == TypeComplex || shape.Type == TypeCurve || shape.Type == TypeLine) JoinTransformedShapes(c.S, {i});
    if (shape.Type == TypeComplex || shape.Type == TypeCurve) {
      // With k running from 0 to 2, the X values are dx-10, dx and dx+10, all at dy, so a press at
      // (200, 80) adds (190, 80), (200, 80) and (210, 80).
      for (int64_t k = 0; k <= 2; ++k) shape.Points.push_back({.X = dx + 10 * k - 10, .Y = dy});
      state.TransformState = 3;
    } else if (shape.Type == TypeLine) {
      shape.Points.push_back({.X = dx, .Y = dy});
      state.TransformState = 3;
    }
  }
}

void DeletePointAndNeighbours(Shape& shape, int64_t k) {
  // Nothing is removed from an empty or single-point shape, or when k is out of range.
  if (shape.Points.size() <= 1 || !HasIndex(shape.Points, k)) return;
  // The set merges duplicates. With two points and k = 0, the previous and next points are both 1,
  // so the set is {0, 1}.
  std::set<int64_t> doomed = {PrevOf(shape, k), k, NextOf(shape, k)};
  // Taking every point would leave an empty shape: the hit point stays.
  if (doomed.size() == shape.Points.size()) doomed.erase(k);
  // Points are erased from the highest index down, so each erase leaves the lower indexes still to
  // be erased where they were.
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) shape.Points.erase(shape.Points.begin() + *it);
}

}  // namespace drawlet
