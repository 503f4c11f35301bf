#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "document/editor_view.h"
#include "platform/raster_canvas.h"

namespace drawlet {

struct App;

// The editor's window as the editing operations see it: the side panels and the main canvas.
class ShellView : public EditorView {
 public:
  explicit ShellView(App& app) : app_(app) {}

  // Draws the object list, growing the list and its scroll range to hold every row.
  void DrawObjectList() override;
  void RefillShapeList() override;
  void RefillShapeListPart(int64_t first, int64_t went, int64_t came) override;
  void SelectShapeListItem(int64_t index) override;
  void LoadPropertyControls() override;
  void RefillFxList() override;
  void ShowPresets(const std::vector<std::string>& names) override;

  // Repaints the main canvas without a click: only the mouse on the canvas selects.
  void RedrawCanvas() override;
  void RedrawNewDrawing() override;
  void RedrawCurrentShape() override;
  void RedrawShapes(const std::vector<ChangedShapes>& changes) override;
  void RedrawShapesAndSelection(const std::vector<ChangedShapes>& changes) override;
  void RedrawSelection() override;
  void SetWindowTitle(const std::string& title) override;
  void FocusCanvas() override;
  // The pointer in the area below the menu bar, -1 on an axis where it is outside.
  void MousePosition(int64_t& x, int64_t& y) override;

  // A frame was drawn, which may have changed the selection.
  void NoteFrame() { listedDue_ = true; }
  // Marks the current object's selected shapes in the shape list when they are not what it shows,
  // with the current shape's row brought into view. A change the list made itself (byTheList) is
  // shown already; the list is left as the user marked it.
  void ShowSelectionInShapeList(bool byTheList);

 private:
  App& app_;
  // The drawing target of the object list, made at its first drawing.
  std::unique_ptr<platform::RasterCanvas> objectList_;
  // The first shape-list row a refill skipped during a creation drag; none when nothing waits.
  static constexpr int64_t NothingWaits = std::numeric_limits<int64_t>::max();
  int64_t waitingFrom_ = NothingWaits;
  // The object whose shapes the list was last filled with; marks are shown only while it is current.
  int64_t filledFor_ = -1;
  // The rows the shape list marks; unknown after a refill cleared them.
  std::vector<int64_t> listedRows_;
  bool listedKnown_ = false;
  bool listedDue_ = false;
};

}  // namespace drawlet
