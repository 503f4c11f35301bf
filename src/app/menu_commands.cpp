/*
 * Builds the menu bar from the menu table and runs the chosen items. RunMenuCommand looks up the
 * id first among the five view toggles, then in the command table; an id found in neither does
 * nothing. A toggle flips an option byte, sets its check mark and redraws. The commands call
 * document operations on the session, or change the zoom or the view offset and repaint.
 * BuildMenus sets the check marks from the options and the lock state, so it must run after both
 * are loaded.
 */
#include "app/menu_commands.h"

#include <array>
#include <optional>

#include "app/app.h"
#include "app/help.h"
#include "app/main_canvas.h"
#include "app/menu_table.h"
#include "app/unsaved_work.h"
#include "document/document_file_ops.h"
#include "document/object_ops.h"
#include "document/shape_ops.h"
#include "document/undo.h"
#include "panels/window_controls.h"
#include "render/image_export.h"
#include "render/vector_export.h"

namespace drawlet {

namespace {

// Zoom is kept as a uint8_t percentage from 1 to 255, which gives a factor from 0.01 to 2.55.
constexpr uint8_t MaxZoom = 255;
constexpr uint8_t MinZoom = 1;

// The view aids with a check mark: the item and the option it shows.
struct ViewToggle {
  int64_t Id;
  // A pointer to the option byte, so one Toggle serves all five items.
  uint8_t sVdOptions::*Field;
};

constexpr std::array<ViewToggle, 5> ViewToggles{{
    {MenuId::ShowGrid, &sVdOptions::ShowGrid},
    {MenuId::ShowCameraBorder, &sVdOptions::ShowCameraBorder},
    {MenuId::HideAnchor, &sVdOptions::HideAncre},
    {MenuId::ShowSelection, &sVdOptions::ShowSelection},
    {MenuId::ShowOnlySelected, &sVdOptions::ShowOnlySel},
}};

// The drawing is as it was; only how it is shown changed.
void RedrawView(App& app) { RedrawMainCanvas(app, std::nullopt, CanvasChange::View); }

void Toggle(App& app, const ViewToggle& toggle) {
  uint8_t& field = app.Options.*toggle.Field;
  // Any nonzero value becomes 0, and 0 becomes 1.
  field = field == 0 ? 1 : 0;
  app.Ports.Menus.SetCheck(toggle.Id, field != 0);
  // Only showing the current shape alone changes what the shapes paint; the rest are aids.
  if (toggle.Id == MenuId::ShowOnlySelected) {
    RedrawView(app);
  } else {
    app.View.RedrawSelection();
  }
}

void SetZoom(App& app, uint8_t zoom) {
  app.Options.Zoom = zoom;
  RedrawView(app);
}

// A name ending in ".svg" or ".pdf" is written as that document, any other name as a PNG image.
void Export(App& app, ExportMode mode) {
  const std::string chosen = app.Ports.Dialogs.SaveFile(ExportDialogTitle, "", ExportDialogFilter, 0);
  const platform::Rect canvas = app.Ports.Controls.Geometry(MainCanvasId);
  // The exporters take 32-bit sizes, so the canvas's width and height are narrowed.
  const auto canvasWidth = static_cast<int32_t>(canvas.W);
  const auto canvasHeight = static_cast<int32_t>(canvas.H);
  // When VectorFormatOf recognises the name, the vector writer is used and the image path is
  // skipped.
  if (const std::optional<platform::VectorFormat> format = VectorFormatOf(chosen)) {
    ExportVector(app.Doc, app.State, app.Options, mode, *format, chosen, canvasWidth, canvasHeight,
                 {app.Ports.Documents, app.Ports.Files, app.Ports.Messages});
    return;
  }
  ExportImage(app.Doc, app.State, app.Options, mode, chosen, canvasWidth, canvasHeight,
              {app.Ports.Canvases, app.Ports.Images, app.Ports.Messages});
}

struct MenuCommand {
  int64_t Id;
  void (*Run)(App&);
};

// The entries are plain function pointers, so each lambda captures nothing and receives the app as
// its argument. The array's size has to equal the number of entries.
constexpr std::array<MenuCommand, 28> Commands{{
    {MenuId::NewDocument,
     [](App& app) {
       if (MayDiscardDrawing(app)) NewDocument(app.S);
     }},
    {MenuId::LoadDocument,
     [](App& app) {
       if (MayDiscardDrawing(app)) LoadDocument(app.S, LoadMode::Load, "", true);
     }},
    {MenuId::Merge, [](App& app) { LoadDocument(app.S, LoadMode::Merge, "", true); }},
    {MenuId::Save, [](App& app) { SaveDocument(app.S, app.State.DocumentFile, false); }},
    {MenuId::SaveCopy, [](App& app) { SaveDocument(app.S, "", false); }},
    {MenuId::ExportShape, [](App& app) { Export(app, ExportDrawn); }},
    {MenuId::ExportScene, [](App& app) { Export(app, ExportCamera); }},
    // Leaves without writing the options; only unsaved work is asked about.
    {MenuId::Quit,
     [](App& app) {
       if (MayDiscardDrawing(app)) app.Ports.Loop.Quit();
     }},
    {MenuId::Undo, [](App& app) { UndoStep(app.S); }},
    {MenuId::Redo, [](App& app) { RedoStep(app.S); }},
    {MenuId::SelectAll, [](App& app) { SetSelectionOfAll(app.S, 1); }},
    {MenuId::DeselectAll, [](App& app) { SetSelectionOfAll(app.S, 0); }},
    {MenuId::CopyShape, [](App& app) { CopyCurrentShape(app.S); }},
    {MenuId::Paste, [](App& app) { Paste(app.S); }},
    {MenuId::PasteToShape, [](App& app) { PasteToShape(app.S); }},
    {MenuId::LockSelection,
     [](App& app) {
       ToggleLockSelection(app.S);
       // The check mark is set from the state after the toggle, not by flipping the old mark.
       app.Ports.Menus.SetCheck(MenuId::LockSelection, app.State.LockSelection != 0);
     }},
    {MenuId::DeleteShape, [](App& app) { DeleteCurrentShape(app.S); }},
    // The item is named after the object panel's delete button, so it does the same.
    {MenuId::DeleteObject, [](App& app) { DeleteObject(app.S); }},
    {MenuId::AddObject, [](App& app) { AppendEmptyObject(app.S); }},
    {MenuId::ZoomIn,
     [](App& app) {
       // This guard keeps the uint8_t from wrapping: zoom 254 goes to 255, and 255 stays at 255.
       if (app.Options.Zoom < MaxZoom) SetZoom(app, static_cast<uint8_t>(app.Options.Zoom + 1));
     }},
    {MenuId::ZoomOut,
     [](App& app) {
       // At 1, Zoom Out does nothing, so the zoom never reaches 0.
       if (app.Options.Zoom > MinZoom) SetZoom(app, static_cast<uint8_t>(app.Options.Zoom - 1));
     }},
    {MenuId::Zoom100, [](App& app) { SetZoom(app, 100); }},
    {MenuId::Zoom200, [](App& app) { SetZoom(app, 200); }},
    {MenuId::Zoom50, [](App& app) { SetZoom(app, 50); }},
    {MenuId::ViewReset,
     [](App& app) {
       // Only the offset goes back to the origin; the zoom is kept.
       app.State.ViewOffsetX = 0;
       app.State.ViewOffsetY = 0;
       RedrawView(app);
     }},
    {MenuId::About, [](App& app) { ShowAbout(app.Ports.Messages); }},
    {MenuId::HelpRtf, [](App& app) { OpenHelp(false, app.Ports.Files, app.Ports.Shell, app.Ports.Messages); }},
    {MenuId::HelpHtml, [](App& app) { OpenHelp(true, app.Ports.Files, app.Ports.Shell, app.Ports.Messages); }},
}};

}  // namespace

void BuildMenus(App& app) {
  platform::Menus& menus = app.Ports.Menus;
  if (!menus.CreateMenuBar()) return;
  // The table is played in order: each OpenSubmenu nests the following entries until its
  // CloseSubmenu.
  for (const MenuEntry& entry : MenuTree) {
    switch (entry.Kind) {
      case MenuEntryKind::Title:
        menus.Title(entry.Text);
        break;
      case MenuEntryKind::Item:
        menus.Item(entry.Id, entry.Text);
        break;
      case MenuEntryKind::Separator:
        menus.Separator();
        break;
      case MenuEntryKind::OpenSubmenu:
        menus.OpenSubmenu(entry.Text);
        break;
      case MenuEntryKind::CloseSubmenu:
        menus.CloseSubmenu();
        break;
    }
  }
  for (const ViewToggle& toggle : ViewToggles) menus.SetCheck(toggle.Id, app.Options.*toggle.Field != 0);
  menus.SetCheck(MenuId::LockSelection, app.State.LockSelection != 0);
  for (const Shortcut& shortcut : Shortcuts) menus.AddShortcut(shortcut.Key, shortcut.Modifiers, shortcut.Id);
}

void RunMenuCommand(App& app, int64_t id) {
  for (const ViewToggle& toggle : ViewToggles) {
    // Toggles are searched first, so an id that is also in the command table only toggles.
    if (toggle.Id == id) return Toggle(app, toggle);
  }
  for (const MenuCommand& command : Commands) {
    if (command.Id == id) return command.Run(app);
  }
}

}  // namespace drawlet
