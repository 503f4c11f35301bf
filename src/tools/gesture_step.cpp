#include "tools/gesture_step.h"

#include <algorithm>

#include "document/history.h"

namespace drawlet {

namespace {

// The current shape joined to the selected ones, in order.
std::vector<int64_t> WithCurrentShape(const Session& s, std::vector<int64_t> selected) {
  const auto at = std::lower_bound(selected.begin(), selected.end(), s.State.CurrentShape);
  if (at == selected.end() || *at != s.State.CurrentShape) selected.insert(at, s.State.CurrentShape);
  return selected;
}

}  // namespace

std::vector<int64_t> BeginGestureStep(Session& s) {
  if (s.Undo == nullptr) return TransformedShapes(s);
  EndGestureStep(s);
  s.Undo->Begin(s.Doc, s.State, AllSelectionFlags());
  // The step has just copied every flag: reading the copy spares a pass over large records.
  std::vector<int64_t> transformed;
  const std::vector<uint8_t>* flags = s.Undo->SelectionAtStart(s.State.CurrentObject);
  if (flags == nullptr) {
    transformed = TransformedShapes(s);
  } else {
    for (int64_t j = 0; j <= LastIndex(*flags); ++j) {
      if (j == s.State.CurrentShape || (*flags)[static_cast<size_t>(j)] == 1) transformed.push_back(j);
    }
  }
  // Joined as the press changes them, and the rest once the click has made the selection: a
  // click among 100,000 selected shapes would otherwise copy them all.
  return transformed;
}

void BeginCreationStep(Session& s) {
  if (s.Undo == nullptr) return;
  EndGestureStep(s);
  s.Undo->Begin(s.Doc, s.State, ObjectFieldsOf(s.State.CurrentObject));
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

std::vector<int64_t> TransformedShapes(const Session& s, const std::vector<int64_t>& selected) {
  if (!HasIndex(s.Doc.Objects, s.State.CurrentObject)) return {};
  const int64_t count = static_cast<int64_t>(s.Doc.Objects[static_cast<size_t>(s.State.CurrentObject)].Shapes.size());
  std::vector<int64_t> transformed = WithCurrentShape(s, selected);
  std::erase_if(transformed, [count](int64_t j) { return j < 0 || j >= count; });
  return transformed;
}

void EndGestureStep(Session& s) {
  while (s.Undo != nullptr && s.Undo->Recording()) s.Undo->End(s.Doc, s.State);
}

}  // namespace drawlet
