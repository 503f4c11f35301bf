#include "app/main_canvas.h"

#include "app/app.h"
#include "panels/window_controls.h"
#include "platform/narrow.h"

namespace drawlet {

namespace {

// The canvas's target follows the control's size; false when there is none to draw on.
bool FitCanvasToControl(App& app) {
  const platform::Rect r = app.Ports.Controls.Geometry(MainCanvasId);
  if (r.W < 1 || r.H < 1) return false;
  const auto w = static_cast<int32_t>(r.W);
  const auto h = static_cast<int32_t>(r.H);
  if (!app.Canvas) {
    app.Canvas = app.Ports.Canvases.Create(w, h, 0);
    return app.Canvas != nullptr;
  }
  return (app.Canvas->Width() == w && app.Canvas->Height() == h) || app.Canvas->Resize(w, h);
}

}  // namespace

std::optional<std::vector<int64_t>> RedrawMainCanvas(App& app, const std::optional<Click>& click, CanvasChange change) {
  if (!app.Ports.Controls.Exists(MainCanvasId) || !FitCanvasToControl(app)) return std::nullopt;
  app.Renderer.SetRevision(app.UndoHistory.Revision());
  std::optional<std::vector<int64_t>> selected =
      app.Renderer.Redraw(app.Doc, app.State, app.Options, *app.Canvas, app.View, click, change);
  if (change != CanvasChange::Settle) app.View.NoteFrame();
  // The background is painted first and everything after over it: a frame is as opaque as it is.
  app.Ports.Controls.ShowImage(MainCanvasId, app.Canvas->DrawnImage(), AlphaOf(app.Options.BgColor) == 255);
  return selected;
}

void SettleMainCanvas(App& app) {
  if (app.Renderer.Unsettled()) {
    RedrawMainCanvas(app, std::nullopt, CanvasChange::Settle);
  } else {
    app.Renderer.Stamp(app.UndoHistory.Revision());
  }
}

bool MainCanvasSurface::BeginDrawing() {
  return app_.Ports.Controls.Exists(MainCanvasId) && FitCanvasToControl(app_) && app_.Canvas->BeginDrawing();
}

void MainCanvasSurface::EndDrawing() { app_.Canvas->EndDrawing(); }

void MainCanvasSurface::NoteShapes(int64_t object, int64_t first) { app_.Renderer.NoteShapes(object, first); }

}  // namespace drawlet
