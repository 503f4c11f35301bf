/*
 * Lays out the editor's window: the left tabbed panel, the main canvas and the right tabbed panel.
 * They are first created at sizes taken from the options, then fitted to the window. The right
 * panel's position is read from the canvas's width, so CreateMainCanvas must run before
 * BuildRightPanel. LayoutMainWindow stretches all three to the window's inner size, repaints the
 * canvas, moves the right panel to sit beside it, and saves the new window size and state in the
 * options.
 */
#include "app/main_window.h"

#include "app/app.h"
#include "app/main_canvas.h"
#include "document/document_file_ops.h"
#include "platform/narrow.h"
#include "panels/fx_panel.h"
#include "panels/object_panel.h"
#include "panels/shape_panel.h"
#include "panels/tool_bar.h"
#include "panels/window_controls.h"

namespace drawlet {

namespace {

// The space on each side of the canvas, between it and a panel.
constexpr int64_t PanelGap = 5;
// Where the object tab's controls start.
constexpr int64_t PanelTop = 10;
// The strip left free below the panels and the canvas.
constexpr int64_t BottomStrip = 50;

// The creation height is 10 short of the saved window height; LayoutMainWindow replaces it
// afterwards.
int64_t CreationHeight(const App& app) { return app.Options.WinH - 10; }

}  // namespace

void BuildLeftPanel(App& app) {
  platform::Controls& controls = app.Ports.Controls;
  if (!controls.CreateTabbedPanel(LeftPanelId, {0, app.Options.ToolBarH, app.Options.PanelW, CreationHeight(app)})) {
    return;
  }
  BuildShapePanel(controls, ListShapeFiles(app.S));
  BuildFxPanel(controls, app.S);
  controls.CloseContainer();
}

void CreateMainCanvas(App& app) {
  const sVdOptions& o = app.Options;
  // With WinW 1000 and PanelW 150, the canvas starts at x 155 and is 1000 − 300 − 10 = 690 wide.
  app.Ports.Controls.CreateCanvas(
      MainCanvasId, {o.PanelW + PanelGap, o.ToolBarH, o.WinW - 2 * o.PanelW - 2 * PanelGap, CreationHeight(app)});
}

void BuildRightPanel(App& app) {
  platform::Controls& controls = app.Ports.Controls;
  // In that example, the right panel starts at 150 + 690 + 10 = 850.
  const int64_t x = app.Options.PanelW + controls.Geometry(MainCanvasId).W + 2 * PanelGap;
  if (!controls.CreateTabbedPanel(RightPanelId, {x, app.Options.ToolBarH, app.Options.PanelW, CreationHeight(app)})) {
    return;
  }
  // used is the height the object panel took, so the property controls start below it.
  const int64_t used = BuildObjectPanel(controls, app.ObjectIcons, app.Options.PanelW);
  app.View.DrawObjectList();
  BuildObjectProperties(controls, PanelTop + used, app.Options.PanelW);
  controls.CloseContainer();
}

void LayoutMainWindow(App& app) {
  platform::MainWindow& window = app.Ports.Window;
  platform::Controls& controls = app.Ports.Controls;
  sVdOptions& o = app.Options;
  const int64_t w = window.InnerWidth();
  const int64_t h = window.InnerHeight();
  // With an inner height of 700, a menu bar of 20 and a tool bar of 30, all three get 700 − 20 −
  // 30 − 50 = 600.
  const int64_t d = h - window.MenuBarHeight() - o.ToolBarH - BottomStrip;

  platform::Rect left = controls.Geometry(LeftPanelId);
  left.H = d;
  controls.SetGeometry(LeftPanelId, left);

  platform::Rect canvas = controls.Geometry(MainCanvasId);
  canvas.W = w - 2 * o.PanelW - 2 * PanelGap;
  canvas.H = d;
  controls.SetGeometry(MainCanvasId, canvas);

  // The canvas is repainted at its new size before the right panel is moved.
  RedrawMainCanvas(app, std::nullopt, CanvasChange::View);

  platform::Rect right = controls.Geometry(RightPanelId);
  right.X = canvas.X + canvas.W + 2 * PanelGap;
  right.H = d;
  controls.SetGeometry(RightPanelId, right);

  o.WinW = WrapI16(w);
  o.WinH = WrapI16(h);
  o.WinState = window.State();
  SaveOptions(o, app.Ports.Files);
  // The tool bar is rebuilt on every layout, showing the current tool.
  BuildToolBar(controls, o, app.ToolIcons, app.State.Tool);
}

}  // namespace drawlet
