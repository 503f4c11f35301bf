#include "document/undo.h"

#include <algorithm>
#include <limits>

#include "document/document_file_ops.h"

namespace drawlet {

namespace {

// The canvas repaints only the shapes the step gave back, unless it gave back whole objects.
void RedrawSwapped(Session& s, const std::vector<SwappedPart>& parts) {
  std::vector<ChangedShapes> changes;
  bool flags = false;
  for (const SwappedPart& part : parts) {
    switch (part.What) {
      case StepRegion::Kind::Objects:
        s.View.RedrawCanvas();
        return;
      case StepRegion::Kind::Shapes:
        changes.push_back({part.Object, part.From, part.Count, part.Went, part.Came, part.Exchanged});
        break;
      case StepRegion::Kind::Shape:
        changes.push_back({part.Object, part.From, 1});
        break;
      case StepRegion::Kind::ObjectFields:
        if (part.Shown) changes.push_back({part.Object, 0});
        break;
      case StepRegion::Kind::Selection:
        flags = true;
        break;
    }
  }
  if (changes.empty()) {
    s.View.RedrawSelection();
  } else if (flags) {
    s.View.RedrawShapesAndSelection(changes);
  } else {
    s.View.RedrawShapes(changes);
  }
}

// What the list shows before an undo or redo: the shapes of this object, or none.
struct ListedShapes {
  int64_t Object = 0;
  int64_t HasShapes = 0;
  bool operator==(const ListedShapes&) const = default;
};

ListedShapes Listed(const Session& s) { return {s.State.CurrentObject, s.State.HasShapes}; }

// Shows again the names the step gave back: a list of 100,000 names is not read whole for a step
// that changed a few shapes; a step that gave back whole objects, or left another object current,
// fills it whole.
void RefillListedNames(Session& s, const std::vector<SwappedPart>& parts, const ListedShapes& before) {
  if (!(Listed(s) == before)) {
    s.View.RefillShapeList();
    return;
  }
  int64_t first = std::numeric_limits<int64_t>::max(), end = 0;
  bool toTheEnd = false;
  const SwappedPart* listed = nullptr;
  int64_t listedParts = 0;
  for (const SwappedPart& part : parts) {
    if (part.What == StepRegion::Kind::Objects) {
      s.View.RefillShapeList();
      return;
    }
    if ((part.What != StepRegion::Kind::Shapes && part.What != StepRegion::Kind::Shape) ||
        part.Object != s.State.CurrentObject) {
      continue;
    }
    listed = &part;
    ++listedParts;
    const int64_t count = part.What == StepRegion::Kind::Shape ? 1 : part.Count;
    first = std::min(first, part.From);
    if (count < 0) {
      toTheEnd = true;
    } else {
      end = std::max(end, part.From + count);
    }
  }
  // Shapes that came or went at one place: only their rows are taken out or put in.
  if (listedParts == 1 && listed->Count < 0 && listed->Went >= 0 && listed->Came >= 0) {
    s.View.RefillShapeListPart(listed->From, listed->Went, listed->Came);
    return;
  }
  // No name changed: the rows stay, none selected as after any refill.
  if (first == std::numeric_limits<int64_t>::max()) first = end = 0;
  const int64_t count = toTheEnd ? -1 : end - first;
  s.View.RefillShapeListPart(first, count, count);
}

void ShowUndone(Session& s, const ListedShapes& before) {
  s.View.SetWindowTitle(s.State.DocumentFile.empty() ? std::string(AppTitle)
                                                     : std::string(AppTitle) + " - " + FilePart(s.State.DocumentFile));
  s.View.DrawObjectList();
  RefillListedNames(s, s.Undo->LastSwapped(), before);
  s.View.RefillFxList();
  s.View.LoadPropertyControls();
  RedrawSwapped(s, s.Undo->LastSwapped());
}

}  // namespace

StepScope::StepScope(Session& s, StepRegion region, MergeKey key) : s_(s) {
  if (s_.Undo != nullptr) s_.Undo->Begin(s_.Doc, s_.State, region, key);
}

StepScope::~StepScope() {
  if (s_.Undo != nullptr) s_.Undo->End(s_.Doc, s_.State);
}

void UndoStep(Session& s) {
  const ListedShapes before = Listed(s);
  if (s.Undo != nullptr && s.Undo->Undo(s.Doc, s.State)) ShowUndone(s, before);
}

void RedoStep(Session& s) {
  const ListedShapes before = Listed(s);
  if (s.Undo != nullptr && s.Undo->Redo(s.Doc, s.State)) ShowUndone(s, before);
}

}  // namespace drawlet
