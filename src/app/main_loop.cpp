/*
 * Runs the editor's event loop. The platform loop calls the sink for each event and each idle
 * turn, and the sink holds the painters while it works. Each event goes through LoopPass, which
 * refreshes the zoom factor, saves automatically when due, and sends menu, control and close
 * events on. It then lets the shape list show the selection. Canvas and tool-button controls reach
 * the tools through a canvas surface made for that one event; tool-bar controls change the
 * options; all other controls go to the panels. When the loop returns, the run is marked closed.
 */
#include "app/main_loop.h"

#include "app/app.h"
#include "app/menu_commands.h"
#include "app/main_canvas.h"
#include "app/panel_dispatch.h"
#include "app/unclosed_run.h"
#include "app/unsaved_work.h"
#include "document/document_file_ops.h"
#include "panels/shape_panel.h"
#include "panels/tool_bar.h"
#include "panels/window_controls.h"
#include "tools/canvas_event.h"

namespace drawlet {

namespace {

// Shows the columns a background paint has finished, at most once in ten times what the last
// such frame cost, and at once when all are done.
void ShowFinishedColumns(App& app) {
  const int64_t start = app.Ports.Clock.Milliseconds();
  // Nothing is shown before the renderer has pieces ready. Before the time of the next frame, a
  // frame is drawn only if the paint has finished, so that the last columns appear at once.
  if (!app.Renderer.PiecesReady() || (start < app.NextPaintingFrame && !app.Renderer.PaintingFinished())) return;
  RedrawMainCanvas(app, std::nullopt, CanvasChange::Settle);
  const int64_t end = app.Ports.Clock.Milliseconds();
  // A frame drawn from 100 ms to 108 ms sets the next frame at 108 + 10 × 8 = 188 ms, so these
  // frames take at most about a tenth of the time.
  app.NextPaintingFrame = end + 10 * (end - start);
}

class AppEventSink : public platform::EventSink {
 public:
  explicit AppEventSink(App& app) : app_(app) {}
  void OnEvent(const platform::Event& event) override {
    // The painters stay held for the whole pass and are let go when held leaves scope.
    const HeldPainters held(app_.Painters);
    // A canvas event first hands its position to the renderer's Focus, and only then do the tools
    // handle it.
    if (event.Kind == platform::EventKind::Control && event.Id == MainCanvasId) {
      app_.Renderer.Focus(event.Input.X, event.Input.Y);
    }
    LoopPass(app_, event);
  }
  // While the painters paint, the canvas shows each piece they finish.
  bool OnIdle() override {
    const HeldPainters held(app_.Painters);
    if (app_.Renderer.Painting()) {
      ShowFinishedColumns(app_);
    } else {
      SettleMainCanvas(app_);
    }
    // Reports whether painting still goes on after this turn's frame.
    return app_.Renderer.Painting();
  }

 private:
  App& app_;
};

// There is no timer: a save falls due only when some event wakes the loop.
void AutosaveWhenDue(App& app) {
  // Automatic saving runs only when the option is exactly 1.
  if (app.Options.Autosave != 1) return;
  // AutosaveTime is in seconds. With a value of 60, a save falls due only once the clock is more
  // than 60000 ms past the last save.
  if (app.Ports.Clock.Milliseconds() <= app.LastAutosaveTime + app.Options.AutosaveTime * 1000) return;
  app.LastAutosaveTime = app.Ports.Clock.Milliseconds();
  SaveDocument(app.S, AutosavePath(app), true);
}

void DispatchControl(App& app, const platform::Event& event) {
  if (event.Id == MainCanvasId || (event.Id >= FirstToolButtonId && event.Id <= LastToolButtonId)) {
    MainCanvasSurface surface(app);
    ToolContext tools{app.S, app.Ports.Controls, surface, app.Tools, app.ZoomFactor};
    if (event.Id == MainCanvasId) {
      CanvasEvent(tools, event);
    } else {
      ToolButtonClicked(tools, event.Id);
    }
  } else if (event.Id >= OffsetComboId && event.Id <= SnapYSpinId) {
    ToolBarChanged(app.Ports.Controls, app.Options, event.Id);
  } else {
    DispatchPanelControl(app, event);
  }
}

void Close(App& app) {
  // If the save question is cancelled, the window stays open. The options are written only on this
  // path; the Quit menu item does not write them.
  if (!MayDiscardDrawing(app)) return;
  SaveOptions(app.Options, app.Ports.Files);
  // The empty handler unbinds the layout that StartUp bound to window resizes.
  app.Ports.Window.BindSize({});
  app.Tips.clear();
  app.Ports.Loop.Quit();
}

}  // namespace

std::string AutosavePath(const App& app) {
  // With AutosaveNumber 42, the path is AutosaveFolder followed by "autosave42.txt".
  return std::string(AutosaveFolder) + "autosave" + std::to_string(app.AutosaveNumber) + ".txt";
}

void LoopPass(App& app, const platform::Event& event) {
  // Zoom is a percentage, so 150 gives a factor of 1.5. It is read again on each pass because menu
  // commands change it.
  app.ZoomFactor = app.Options.Zoom * 0.01;
  AutosaveWhenDue(app);
  switch (event.Kind) {
    case platform::EventKind::Menu:
      RunMenuCommand(app, event.Id);
      break;
    case platform::EventKind::Control:
      DispatchControl(app, event);
      break;
    case platform::EventKind::Close:
      Close(app);
      break;
  }
  // This runs after every event so that the list catches up with redraws. A control event from the
  // shape list itself counts as the list's own change.
  app.View.ShowSelectionInShapeList(event.Kind == platform::EventKind::Control && event.Id == ShapeListId);
}

void RunEventLoop(App& app) {
  AppEventSink sink(app);
  app.Ports.Loop.Run(sink);
  // Run returns only when the loop quits, so the mark is removed only after a closed loop.
  MarkRunClosed(app);
}

}  // namespace drawlet
