/*
 * Starts the editor in an order the later steps rely on. It checks the codecs, loads the document
 * and the options, opens the window, and builds the menus and icons. It then builds the tool bar,
 * the left panel, the canvas and the right panel, and fits them to the window. After that it adds
 * the first object, sets up automatic saving and the resize handler, shows a tip, attaches the
 * undo history and offers the work of a run that was not closed. It returns false only when the
 * codecs are missing or the window does not open.
 */
#include "app/start_up.h"

#include "app/app.h"
#include "app/editor_icons.h"
#include "app/help.h"
#include "app/main_window.h"
#include "app/menu_commands.h"
#include "app/unclosed_run.h"
#include "document/object_ops.h"
#include "panels/shape_panel.h"
#include "panels/tool_bar.h"

namespace drawlet {

namespace {

constexpr int16_t StartPanelW = 150;
constexpr int16_t StartToolBarH = 30;
constexpr int64_t MaxAutosaveNumber = 1000000;
// Drawings from this many shapes on paint a full redraw in the background.
constexpr int64_t BackgroundShapes = 1000;

}  // namespace

bool StartUp(App& app, const CodecCheck& codecsAvailable) {
  AppPorts& ports = app.Ports;
  app.State.Clipboard = Shape{};
  if (!codecsAvailable()) {
    ports.Messages.Show("Error", "Unable to open the image encode/decoder", platform::MessageIcon::Error);
    return false;
  }
  InitDocument(app.S);
  LoadOptions(app.Options, ports.Files);
  // If the window cannot open, start-up ends here.
  if (!ports.Window.Open(app.Options.WinW, app.Options.WinH, AppTitle)) return false;
  BuildMenus(app);
  LoadEditorIcons(ports.Images, app.ToolIcons, app.ObjectIcons);
  app.State.ShapeFile = DefaultShapeFile;
  app.State.Tool = ToolMove;
  // The panels are laid out at these sizes whatever the options file held.
  app.Options.PanelW = StartPanelW;
  app.Options.ToolBarH = StartToolBarH;
  BuildToolBar(ports.Controls, app.Options, app.ToolIcons, app.State.Tool);
  // Drawings of at least 1000 shapes paint a full redraw in the background.
  app.Renderer.PaintInBackground(&app.Painters, BackgroundShapes);
  BuildLeftPanel(app);
  CreateMainCanvas(app);
  BuildRightPanel(app);
  app.View.RedrawCanvas();
  EnableShapeControls(ports.Controls, app.S, 1);
  ports.Window.SetState(app.Options.WinState);
  LayoutMainWindow(app);
  AddObject(app.S, 0);
  // The number that names this run's automatic save and its run mark.
  app.AutosaveNumber = ports.Random.Next(MaxAutosaveNumber);
  // The first save waits two periods. With AutosaveTime 60, the last-save time is set to now +
  // 60000 ms, so the first save comes after now + 120000 ms.
  app.LastAutosaveTime = ports.Clock.Milliseconds() + app.Options.AutosaveTime * 1000;
  ports.Window.BindSize([&app] {
    // Resizes lay the window out with the painters held, as the loop's own events do.
    const HeldPainters held(app.Painters);
    LayoutMainWindow(app);
  });
  app.Tips = BuildTips();
  ShowStartupTip(app.Tips, app.Options.ShowTip, ports.Random, ports.Messages);
  BuildToolBar(ports.Controls, app.Options, app.ToolIcons, app.State.Tool);
  app.S.Undo = &app.UndoHistory;
  // This comes last because it may load a saved drawing and set the window title.
  OfferUnclosedRunsWork(app);
  return true;
}

}  // namespace drawlet
