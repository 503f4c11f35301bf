/*
 * Implements the Session helpers that test the current shape, end a canvas drag and refresh the
 * views.
 */
#include "document/session.h"

namespace drawlet {

bool HasCurrentShape(const Session& s) {
  if (!HasIndex(s.Doc.Objects, s.State.CurrentObject)) return false;
  const ObjectLayer& object = s.Doc.Objects[static_cast<size_t>(s.State.CurrentObject)];
  return HasIndex(object.Shapes, s.State.CurrentShape);
}

Shape& CurrentShapeOf(Session& s) { return CurrentObjectOf(s).Shapes[static_cast<size_t>(s.State.CurrentShape)]; }

void StopGestureTransform(Session& s) {
  // Nothing happens without a recording step; otherwise the transform, create and hit states all
  // return to 0, ending the drag.
  if (s.Undo == nullptr || !s.Undo->Recording()) return;
  s.State.TransformState = 0;
  s.State.CreateState = 0;
  s.State.HitState = 0;
}

void RefreshPanels(Session& s) {
  s.View.DrawObjectList();
  s.View.RefillShapeList();
  s.View.RefillFxList();
  s.View.LoadPropertyControls();
}

void RefreshAll(Session& s) {
  RefreshPanels(s);
  s.View.RedrawCanvas();
}

}  // namespace drawlet
