/*
 * Runs one redraw. BeginFrame first makes the click selection and takes the hit at the zoomed
 * scale. RedrawCanvas then lists the shapes meeting the canvas and has the workers paint them cell
 * by cell. EndFrame draws the editing aids, and FinishFrame ends the drawing before it refreshes
 * any panels.
 */
#include "render/scene.h"

#include "render/overlays.h"
#include "render/scene_frame.h"
#include "render/scene_list.h"

namespace drawlet {

ClickOutcome BeginFrame(Document& doc, EditorState& state, const sVdOptions& options, platform::VectorCanvas& canvas,
                        const std::optional<Click>& click, const ShapeIndex* index,
                        const std::vector<int64_t>* selected) {
  ClickOutcome outcome;
  // With no shapes or no click, the empty outcome leaves every flag alone and refreshes no panel.
  if (state.HasShapes < 1 || !click) return outcome;
  // Zoom is a percentage: 150 scales by 1.5.
  const double zoom = options.Zoom * 0.01;
  canvas.ResetTransform();
  canvas.Scale(zoom, zoom);
  if (TakesClick(state)) {
    outcome = SelectAtClick(doc, state, options, canvas, click->X, click->Y, index);
    outcome.Tested = true;
  }
  // A click test may have changed flags the known selection does not follow.
  const std::vector<int64_t>* settled = outcome.Selected ? &*outcome.Selected : outcome.Tested ? nullptr : selected;
  if (state.CreateState == 0) SettleHit(doc, state, click->X, click->Y, settled);
  return outcome;
}

void EndFrame(const Document& doc, const EditorState& state, const sVdOptions& options, platform::VectorCanvas& canvas,
              EditorView& view, const ClickOutcome& outcome) {
  const double zoom = options.Zoom * 0.01;
  // Reset and scale again so the aids use the click test's scale, whatever transform the painting
  // left.
  canvas.ResetTransform();
  canvas.Scale(zoom, zoom);
  DrawOverlays(doc, state, options, canvas, outcome.Selected ? &*outcome.Selected : nullptr);
  FinishFrame(canvas, view, outcome);
}

void FinishFrame(platform::VectorCanvas& canvas, EditorView& view, const ClickOutcome& outcome) {
  canvas.EndDrawing();

  // After the drawing has ended, so a panel that redraws on refresh never nests in this one.
  if (outcome.ObjectChanged) {
    view.DrawObjectList();
    view.RefillShapeList();
  }
  if (outcome.ShapeChanged) {
    view.LoadPropertyControls();
    view.RefillFxList();
  }
}

void RedrawCanvas(Document& doc, EditorState& state, const sVdOptions& options, platform::VectorCanvas& canvas,
                  EditorView& view, const std::optional<Click>& click) {
  RedrawCanvas(doc, state, options, canvas, view, click, SharedRenderWorkers());
}

void RedrawCanvas(Document& doc, EditorState& state, const sVdOptions& options, platform::VectorCanvas& canvas,
                  EditorView& view, const std::optional<Click>& click, RenderWorkers& workers) {
  // A canvas that cannot begin drawing keeps its last image, and the click is not handled either.
  if (!canvas.BeginDrawing()) return;
  const ClickOutcome outcome = BeginFrame(doc, state, options, canvas, click);
  const double zoom = options.Zoom * 0.01;
  std::vector<ListedShape> shapes;
  // The area is the whole canvas in view units; with no shapes the list stays empty and only the
  // background is painted.
  if (state.HasShapes >= 1) shapes = ListShapes(doc, state, options, AreaOfPixels({0, 0, canvas.Width(), canvas.Height()}, zoom));
  // The run covers every listed shape, and the empty box means the whole canvas. The underlay is
  // the background colour with no image.
  PaintScene(doc, state, shapes, {0, shapes.size()}, {options.BgColor, {}}, zoom, {}, canvas, workers,
             ViewCells(state, zoom));
  EndFrame(doc, state, options, canvas, view, outcome);
}

}  // namespace drawlet
