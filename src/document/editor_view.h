#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace drawlet {

// Count shapes of object Object from shape First on, or all from First on when Count is negative
// (shapes that came or went). Where it is known which came or went, Went shapes at First gave way
// to Came new ones there and every later shape is the same one as before, moved along. Exchanged
// says that the two shapes from First only traded places, as a reorder swaps them.
struct ChangedShapes {
  int64_t Object = 0;
  int64_t First = 0;
  int64_t Count = -1;
  int64_t Went = -1;
  int64_t Came = -1;
  bool Exchanged = false;
  bool operator==(const ChangedShapes&) const = default;
  // Whether it is known which came or went, the later shapes moved along.
  bool MovedAlong() const { return Count < 0 && Went >= 0 && Came >= 0; }
};

// What the editing operations see of the window: the refresh steps they end with, the
// title and the mouse. The application implements it with the panels and the canvas,
// the command-line tool with nothing.
class EditorView {
 public:
  virtual ~EditorView() = default;
  virtual void DrawObjectList() = 0;
  virtual void RefillShapeList() = 0;
  // Shows that the went names from first on gave way to the names of the came shapes of the
  // current object now there (a negative count: all to the end); the list shows the other
  // shapes' names already, those after the change moved along.
  virtual void RefillShapeListPart(int64_t first, int64_t went, int64_t came) = 0;
  // Marks item index of the shape list as selected.
  virtual void SelectShapeListItem(int64_t index) = 0;
  virtual void LoadPropertyControls() = 0;
  virtual void RefillFxList() = 0;
  // Replaces the items of the preset list.
  virtual void ShowPresets(const std::vector<std::string>& names) = 0;
  virtual void RedrawCanvas() = 0;
  // Redraws the canvas for a drawing that replaced the one shown: nothing of the old one shows.
  virtual void RedrawNewDrawing() = 0;
  // Repaints the canvas after a change to the current shape alone.
  virtual void RedrawCurrentShape() = 0;
  // Repaints the canvas after the shapes named changed, came or went (all of an object's, from 0,
  // when it was shown or hidden); nothing else may have changed.
  virtual void RedrawShapes(const std::vector<ChangedShapes>& changes) = 0;
  // As RedrawShapes, when the selection flags of other shapes changed too.
  virtual void RedrawShapesAndSelection(const std::vector<ChangedShapes>& changes) = 0;
  // Shows a new current object or shape, or new selection flags, which only the aids draw.
  virtual void RedrawSelection() = 0;
  virtual void SetWindowTitle(const std::string& title) = 0;
  virtual void FocusCanvas() = 0;
  // Mouse position in the main window's inner area, -1 on an axis where it is outside.
  virtual void MousePosition(int64_t& x, int64_t& y) = 0;
};

// A view that shows nothing, for batch work without a window.
class NullView : public EditorView {
 public:
  void DrawObjectList() override {}
  void RefillShapeList() override {}
  void RefillShapeListPart(int64_t, int64_t, int64_t) override {}
  void SelectShapeListItem(int64_t) override {}
  void LoadPropertyControls() override {}
  void RefillFxList() override {}
  void ShowPresets(const std::vector<std::string>&) override {}
  void RedrawCanvas() override {}
  void RedrawNewDrawing() override {}
  void RedrawCurrentShape() override {}
  void RedrawShapes(const std::vector<ChangedShapes>&) override {}
  void RedrawShapesAndSelection(const std::vector<ChangedShapes>&) override {}
  void RedrawSelection() override {}
  void SetWindowTitle(const std::string&) override {}
  void FocusCanvas() override {}
  void MousePosition(int64_t& x, int64_t& y) override { x = -1; y = -1; }
};

}  // namespace drawlet
