/*
 * Runs the press and drag of the creation tools. CreationStep adds a shape at the press point and
 * marks which of its points the drag will move; CreationDragStep then reshapes that shape from the
 * press point to the mouse. The two share PressX/PressY, CreationMade and EditPoint in c.Memory.
 * CreationStep must run first: it sets CreateState to 2, which routes later moves to the drag
 * step.
 */
#include "tools/creation_tools.h"

#include <cstdlib>

#include "document/shape_ops.h"
#include "platform/narrow.h"

namespace drawlet {

void CreationStep(ToolContext& c) {
  EditorState& state = c.S.State;
  if (state.Tool == ToolRoundBox) return;
  const ObjectLayer& object = CurrentObjectOf(c.S);
  // This is the index the next added shape takes. An object whose only slot is the placeholder
  // counts as having no shapes, so the index is 0.
  const int64_t firstNew = object.HasShape == 1 ? LastIndex(object.Shapes) + 1 : 0;
  const bool made = AddShape(c.S, c.Memory.PressX, c.Memory.PressY) == 1;
  c.Memory.RedrawRequest = made ? 1 : 0;
  // A shape file may tidy every slot of the object; any other tool adds the current shape.
  if (made) c.Canvas.NoteShapes(state.CurrentObject, state.Tool == ToolComplex ? 0 : state.CurrentShape);
  // Only a shape this press made follows the drag: a shape file may bring none, or leave an
  // older shape current.
  c.Memory.CreationMade = made && HasCurrentShape(c.S) && c.S.State.CurrentShape >= firstNew;
  if (c.Memory.CreationMade) {
    c.Memory.EditPoint = LastIndex(CurrentShapeOf(c.S).Points);
    // For a curve, the drag moves the third-last point and the two after it.
    if (state.Tool == ToolCurve) c.Memory.EditPoint -= 2;
  }
  // This is set even when no shape was made, so the drag step still runs and returns at once.
  state.CreateState = 2;
}

void CreationDragStep(ToolContext& c, int64_t x, int64_t y) {
  if (!c.Memory.CreationMade || !HasCurrentShape(c.S)) return;
  Shape& shape = CurrentShapeOf(c.S);
  const int64_t px = c.Memory.PressX;
  const int64_t py = c.Memory.PressY;
  const int64_t e = c.Memory.EditPoint;
  switch (shape.Type) {
    case TypeLine:
      if (HasIndex(shape.Points, e)) {
        shape.Points[static_cast<size_t>(e)].X = x;
        shape.Points[static_cast<size_t>(e)].Y = y;
      }
      break;
    case TypeCurve:
      for (int64_t k = 0; k <= 2; ++k) {
        if (!HasIndex(shape.Points, e + k)) continue;
        ShapePoint& p = shape.Points[static_cast<size_t>(e + k)];
        // The three points lie 5 units apart on a diagonal through the mouse: a drag to (100, 50)
        // puts them at (95, 45), (100, 50) and (105, 55).
        p.X = x + 5 * k - 5;
        p.Y = y + 5 * k - 5;
      }
      break;
    case TypeBox:
    case TypeRoundBox:
      // A box takes the signed distance from the press point, so dragging up or left gives a
      // negative W or H. A text's width is kept at least 1.
      shape.W = WrapI16(x - px);
      shape.H = WrapI16(y - py);
      break;
    case TypeText:
      shape.W = WrapI16(std::llabs(x - px));
      if (shape.W < 1) shape.W = 1;
      shape.H = WrapI16(std::llabs(y - py));
      break;
    case TypeCircle:
      shape.W = WrapI16(std::llabs(x - px));
      shape.H = WrapI16(std::llabs(y - py));
      break;
    default:
      break;
  }
  c.Memory.RedrawRequest = 1;
}

}  // namespace drawlet
