#include "tools/gesture_step.h"

#include "document/history.h"

namespace drawlet {

void BeginGestureStep(Session& s, const std::vector<int64_t>& transformed) {
  if (s.Undo == nullptr) return;
  EndGestureStep(s);
  s.Undo->Begin(s.Doc, s.State, AllSelectionFlags());
  JoinTransformedShapes(s, transformed);
}

void JoinTransformedShapes(Session& s, const std::vector<int64_t>& transformed) {
  if (s.Undo == nullptr || !s.Undo->Recording()) return;
  for (const int64_t j : transformed) s.Undo->Include(s.Doc, OneShape(s.State.CurrentObject, j));
}

std::vector<int64_t> TransformedShapes(const Session& s) {
  std::vector<int64_t> transformed;
  if (!HasIndex(s.Doc.Objects, s.State.CurrentObject)) return transformed;
  const std::vector<Shape>& shapes = s.Doc.Objects[static_cast<size_t>(s.State.CurrentObject)].Shapes;
  for (int64_t j = 0; j <= LastIndex(shapes); ++j) {
    if (j == s.State.CurrentShape || shapes[static_cast<size_t>(j)].Selected == 1) transformed.push_back(j);
  }
  return transformed;
}

void EndGestureStep(Session& s) {
  while (s.Undo != nullptr && s.Undo->Recording()) s.Undo->End(s.Doc, s.State);
}

}  // namespace drawlet
