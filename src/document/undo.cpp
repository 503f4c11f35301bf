#include "document/undo.h"

#include "document/document_file_ops.h"

namespace drawlet {

namespace {

// The canvas repaints only the shapes the step gave back, unless it gave back whole objects.
void RedrawSwapped(Session& s, const std::vector<SwappedPart>& parts) {
  std::vector<ChangedShapes> changes;
  for (const SwappedPart& part : parts) {
    switch (part.What) {
      case StepRegion::Kind::Objects:
        s.View.RedrawCanvas();
        return;
      case StepRegion::Kind::Shapes:
        changes.push_back({part.Object, part.From, part.Count});
        break;
      case StepRegion::Kind::Shape:
        changes.push_back({part.Object, part.From, 1});
        break;
      case StepRegion::Kind::ObjectFields:
        if (part.Shown) changes.push_back({part.Object, 0});
        break;
      case StepRegion::Kind::Selection:
        break;
    }
  }
  if (changes.empty()) {
    s.View.RedrawSelection();
  } else {
    s.View.RedrawShapes(changes);
  }
}

void ShowUndone(Session& s) {
  s.View.SetWindowTitle(s.State.DocumentFile.empty() ? std::string(AppTitle)
                                                     : std::string(AppTitle) + " - " + FilePart(s.State.DocumentFile));
  RefreshPanels(s);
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
  if (s.Undo != nullptr && s.Undo->Undo(s.Doc, s.State)) ShowUndone(s);
}

void RedoStep(Session& s) {
  if (s.Undo != nullptr && s.Undo->Redo(s.Doc, s.State)) ShowUndone(s);
}

}  // namespace drawlet
