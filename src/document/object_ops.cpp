/*
 * Creates, deletes, reorders, renames and edits the objects of a Session's drawing. Every
 * operation that changes the drawing, InitDocument aside, first opens a StepScope naming the
 * region it will touch: the objects from an index on, or one object's fields. Objects are kept
 * sorted by their Order key through SortObjects, so moving an object trades keys and re-sorts
 * instead of moving elements.
 */
#include "document/object_ops.h"

#include <algorithm>
#include <string>

#include "document/text_parts.h"
#include "document/undo.h"

namespace drawlet {

namespace {

constexpr size_t MaxObjectNameChars = 20;

int64_t ClampToObjects(const Session& s, int64_t index) {
  return std::clamp<int64_t>(index, 0, LastIndex(s.Doc.Objects));
}

// The step covers objects from the lower of the two indexes on: only the two traded keys change,
// so every object before them keeps its place after SortObjects.
void SwapObjectOrderWith(Session& s, int64_t partner) {
  StepScope step(s, ObjectsFrom(std::min(s.State.CurrentObject, partner)));
  std::swap(CurrentObjectOf(s).Order, s.Doc.Objects[static_cast<size_t>(partner)].Order);
  SortObjects(s.Doc);
  RefreshAll(s);
}

// The first index whose object a sort may move once an object with key order is placed at
// index placed: objects are kept sorted, so only those with a larger key can move.
int64_t FirstObjectAfterSort(const Document& doc, int64_t placed, uint8_t order) {
  // Example: keys 0, 2, 5 and a new object with key 3 placed at index 3 give 2, so the step need
  // not copy objects 0 and 1.
  for (int64_t i = 0; i < placed && i <= LastIndex(doc.Objects); ++i) {
    if (doc.Objects[static_cast<size_t>(i)].Order > order) return i;
  }
  return placed;
}

}  // namespace

void InitDocument(Session& s) {
  s.Doc.Objects = std::vector<ObjectLayer>(1);
  s.Doc.Objects[0].Shapes[0].Color = StartPlaceholderColor;
}

void NewDocument(Session& s) {
  // The whole drawing is recorded and marked as naming it, so an undo brings back the old objects
  // together with the old file name.
  StepScope step(s, WholeDrawing());
  if (s.Undo != nullptr) s.Undo->NameTheDrawing();
  s.Doc.Objects = std::vector<ObjectLayer>(1);
  s.State.HasShapes = -1;
  s.State.CurrentObject = 0;
  s.State.CurrentShape = 0;
  s.State.CurrentFx = 0;
  s.State.CurrentPoint = 0;
  // A new drawing has no file yet, so the next save asks for one instead of overwriting the last.
  s.State.DocumentFile.clear();
  s.View.SetWindowTitle(AppTitle);
  // Neither the old drawing nor the old shape's fields may stay on screen.
  RefreshAll(s);
}

void AddObject(Session& s, int64_t offset) {
  const int64_t n = LastIndex(s.Doc.Objects) + offset;
  // The step starts where the sort may put the new object, not at its slot: its key is n wrapped
  // to a byte, so with 256 objects the next one gets key 0 and may land first.
  StepScope step(s, ObjectsFrom(FirstObjectAfterSort(s.Doc, std::min<int64_t>(n, LastIndex(s.Doc.Objects) + 1), WrapU8(n))));
  ResizeTo(s.Doc.Objects, n + 1);
  ObjectLayer& object = s.Doc.Objects[static_cast<size_t>(n)];
  object.Alpha = 255;
  object.Order = WrapU8(n);
  object.Name = "Obj_" + std::to_string(n);
  s.State.CurrentObject = n;
  s.State.CurrentShape = 0;
  SortObjects(s.Doc);
  RefreshAll(s);
}

void AppendEmptyObject(Session& s) {
  // Only appends without sorting, so the step starts at the new index and leaves every existing
  // object out.
  StepScope step(s, ObjectsFrom(LastIndex(s.Doc.Objects) + 1));
  ResizeTo(s.Doc.Objects, LastIndex(s.Doc.Objects) + 2);
  s.State.CurrentObject = LastIndex(s.Doc.Objects);
  s.State.CurrentShape = 0;
  s.View.DrawObjectList();
}

void DeleteObject(Session& s) {
  // Ends any drag first, since its step holds shapes by index and the erase shifts every later
  // object.
  StopGestureTransform(s);
  StepScope step(s, ObjectsFrom(s.State.CurrentObject));
  // The last remaining object is never erased; CurrentObject still returns to 0 either way.
  if (s.Doc.Objects.size() > 1 && HasIndex(s.Doc.Objects, s.State.CurrentObject)) {
    s.Doc.Objects.erase(s.Doc.Objects.begin() + s.State.CurrentObject);
  }
  s.State.CurrentObject = 0;
  s.State.CurrentShape = 0;
  RefreshAll(s);
}

void MoveObjectUp(Session& s) {
  if (s.State.CurrentObject < 0 || s.State.CurrentObject >= LastIndex(s.Doc.Objects)) return;
  SwapObjectOrderWith(s, s.State.CurrentObject + 1);
}

void MoveObjectDown(Session& s) {
  if (s.State.CurrentObject < 1 || s.State.CurrentObject > LastIndex(s.Doc.Objects)) return;
  SwapObjectOrderWith(s, s.State.CurrentObject - 1);
}

void RenameObject(Session& s) {
  StepScope step(s, ObjectFieldsOf(s.State.CurrentObject));
  ObjectLayer& object = CurrentObjectOf(s);
  // A cancelled dialog gives an empty answer and leaves the name as it was; a longer answer is cut
  // to MaxObjectNameChars.
  const std::string answer =
      FirstChars(s.Dialogs.Input("New Name", "Set the name for this object", object.Name).value_or(""),
                 MaxObjectNameChars);
  if (!answer.empty()) object.Name = answer;
  RefreshPanels(s);
  s.View.RedrawSelection();
}

void SelectObject(Session& s, int64_t index) {
  s.State.CurrentShape = 0;
  s.State.CurrentObject = ClampToObjects(s, index);
  RefreshPanels(s);
  s.View.RedrawSelection();
}

void ToggleHidden(Session& s, int64_t row) {
  // Rows are counted from the last object down: with row 0 the last object is toggled, with row 1
  // the one before it.
  const int64_t index = ClampToObjects(s, LastIndex(s.Doc.Objects) - row);
  StepScope step(s, ObjectFieldsOf(index));
  ObjectLayer& object = s.Doc.Objects[static_cast<size_t>(index)];
  object.Hidden = object.Hidden == 0 ? 1 : 0;
  s.State.CurrentShape = 0;
  RefreshPanels(s);
  s.View.RedrawShapes({{index, 0}});
}

void SetLocked(Session& s, uint8_t state) {
  StepScope step(s, ObjectFieldsOf(s.State.CurrentObject));
  CurrentObjectOf(s).Locked = state;
  RefreshPanels(s);
  s.View.RedrawSelection();
}

void SetObjectPosition(Session& s, int64_t x, int64_t y) {
  StepScope step(s, ObjectFieldsOf(s.State.CurrentObject));
  ObjectLayer& object = CurrentObjectOf(s);
  object.X = x;
  object.Y = y;
  s.View.RedrawSelection();
}

void SetObjectSize(Session& s, int64_t w, int64_t h) {
  StepScope step(s, ObjectFieldsOf(s.State.CurrentObject));
  ObjectLayer& object = CurrentObjectOf(s);
  object.H = WrapI16(h);
  object.W = WrapI16(w);
  s.View.RedrawSelection();
}

}  // namespace drawlet
