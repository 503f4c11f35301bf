/*
 * Implements the editor view over the app's controls and its main canvas. Each redraw request
 * becomes a RedrawMainCanvas call with a CanvasChange saying how much changed; some requests first
 * note the changed shapes with the renderer. Refills of the shape list wait during a creation
 * drag, recording the first row they skipped, and the next partial refill covers the list from
 * that row. ShowSelectionInShapeList marks the selected rows only when a frame or a refill has
 * made it due, and only while the list holds the current object's shapes.
 */
#include "app/shell_view.h"

#include <algorithm>

#include "app/app.h"
#include "app/main_canvas.h"
#include "panels/fx_panel.h"
#include "panels/object_panel.h"
#include "panels/shape_panel.h"
#include "panels/window_controls.h"

namespace drawlet {

void ShellView::DrawObjectList() {
  platform::Controls& controls = app_.Ports.Controls;
  if (!controls.Exists(ObjectListId)) return;
  const size_t objects = app_.Doc.Objects.size();
  platform::Rect list = controls.Geometry(ObjectListId);
  const int64_t height = ObjectListHeight(objects);
  // The geometry and the scroll range, which is PanelW − 42 wide, are set only when the row count
  // changes the height.
  if (list.H != height) {
    list.H = height;
    controls.SetGeometry(ObjectListId, list);
    controls.SetInnerSize(ObjectListAreaId, app_.Options.PanelW - 42, ObjectListScrollHeight(objects));
  }
  // The raster is made at the first drawing. If it cannot be made, nothing is drawn, and the next
  // call tries again.
  if (!objectList_) objectList_ = app_.Ports.Rasters.Create();
  if (!objectList_) return;
  drawlet::DrawObjectList(*objectList_, app_.ObjectIcons, app_.Doc, app_.State.CurrentObject,
                          static_cast<int32_t>(list.W), static_cast<int32_t>(list.H));
  controls.ShowImage(ObjectListId, objectList_->DrawnImage(), false);
}

namespace {

// The panels wait through a creation drag, whose release fills the shape list: a list of 100,000
// names takes longer to fill than a press may.
bool ShapeListWaits(const App& app) { return app.State.MouseDown == 1 && app.State.CreateState != 0; }

}  // namespace

void ShellView::RefillShapeList() {
  if (ShapeListWaits(app_)) {
    // Recording row 0 makes the next partial refill start from the top of the list.
    waitingFrom_ = 0;
    return;
  }
  waitingFrom_ = NothingWaits;
  drawlet::RefillShapeList(app_.Ports.Controls, app_.S);
  filledFor_ = app_.State.CurrentObject;
  listedKnown_ = false;
  listedDue_ = true;
}

// Rows a refill skipped while the list waited are shown with the next one, to the end of the list.
void ShellView::RefillShapeListPart(int64_t first, int64_t went, int64_t came) {
  if (ShapeListWaits(app_)) {
    // The lowest skipped row is kept: skips at row 7 and then row 3 leave 3.
    waitingFrom_ = std::min(waitingFrom_, first);
    return;
  }
  if (waitingFrom_ != NothingWaits) {
    first = std::min(first, waitingFrom_);
    // If rows have waited from 3 and a refill comes at 10, the refill runs from 3, with went and
    // came passed as −1.
    went = came = -1;
    waitingFrom_ = NothingWaits;
  }
  drawlet::RefillShapeListPart(app_.Ports.Controls, app_.S, first, went, came);
  filledFor_ = app_.State.CurrentObject;
  // A refill clears the list's marks, so what it shows is unknown until the marks are set again.
  listedKnown_ = false;
  listedDue_ = true;
}

void ShellView::ShowSelectionInShapeList(bool byTheList) {
  // Each due state is used once. While the list waits it stays due, so the marks follow after the
  // drag ends.
  if (!listedDue_ || ShapeListWaits(app_)) return;
  listedDue_ = false;
  const EditorState& state = app_.State;
  // An object made current without a refill ("Add a new object") leaves the list showing another's rows.
  if (state.CurrentObject != filledFor_) return;
  // A function-level static, so the reference below always binds to a live empty list.
  static const std::vector<int64_t> none;
  const bool listed = state.HasShapes > 0 && HasIndex(app_.Doc.Objects, state.CurrentObject);
  const std::vector<int64_t>& selected = listed ? app_.Renderer.SelectedShapes(app_.Doc, state.CurrentObject) : none;
  // If the rows are already known to be marked, nothing is sent to the control.
  if (listedKnown_ && selected == listedRows_) return;
  listedRows_ = selected;
  listedKnown_ = true;
  // The rows are still recorded, so a later redraw with the same selection does nothing.
  if (byTheList) return;
  // The current shape's index is passed only when a current shape exists in a listed object;
  // otherwise −1 is passed.
  app_.Ports.Controls.MarkItems(ShapeListId, selected, listed && HasCurrentShape(app_.S) ? state.CurrentShape : -1);
}

void ShellView::SelectShapeListItem(int64_t index) { app_.Ports.Controls.SelectItem(ShapeListId, index, true); }

void ShellView::LoadPropertyControls() { drawlet::LoadPropertyControls(app_.Ports.Controls, app_.S); }

void ShellView::RefillFxList() { drawlet::RefillFxList(app_.Ports.Controls, app_.S); }

void ShellView::ShowPresets(const std::vector<std::string>& names) { drawlet::ShowPresets(app_.Ports.Controls, names); }

void ShellView::RedrawCanvas() { RedrawMainCanvas(app_, std::nullopt, CanvasChange::Anything); }

void ShellView::RedrawNewDrawing() {
  // The renderer is told of the new drawing before it repaints.
  app_.Renderer.NoteNewDrawing();
  RedrawMainCanvas(app_, std::nullopt, CanvasChange::Anything);
}

void ShellView::RedrawCurrentShape() { RedrawMainCanvas(app_, std::nullopt, CanvasChange::CurrentShape); }

void ShellView::RedrawShapes(const std::vector<ChangedShapes>& changes) {
  for (const ChangedShapes& change : changes) app_.Renderer.NoteShapes(change);
  // The renderer is told that only the noted shapes' flags changed. This is the only difference
  // from RedrawShapesAndSelection.
  app_.Renderer.NoteFlagsOnlyOfNotedShapes();
  RedrawMainCanvas(app_, std::nullopt, CanvasChange::Selection);
}

void ShellView::RedrawShapesAndSelection(const std::vector<ChangedShapes>& changes) {
  for (const ChangedShapes& change : changes) app_.Renderer.NoteShapes(change);
  RedrawMainCanvas(app_, std::nullopt, CanvasChange::Selection);
}

void ShellView::RedrawSelection() { RedrawMainCanvas(app_, std::nullopt, CanvasChange::Selection); }

void ShellView::SetWindowTitle(const std::string& title) { app_.Ports.Window.SetTitle(title); }

void ShellView::FocusCanvas() { app_.Ports.Controls.SetFocus(MainCanvasId); }

void ShellView::MousePosition(int64_t& x, int64_t& y) { app_.Ports.Window.MousePosition(x, y); }

}  // namespace drawlet
