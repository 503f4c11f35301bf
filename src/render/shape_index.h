#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "model/records.h"
#include "render/shape_bounds.h"

namespace drawlet {

// A shape by its place in the drawing; ordered as the shapes are drawn.
struct ShapeRef {
  int64_t Object = 0;
  int64_t Shape = 0;
  auto operator<=>(const ShapeRef&) const = default;
};

// A shape the index found, with its painted box in document units.
struct FoundShape {
  ShapeRef Ref;
  ViewBox Box;
};

// The painted boxes of every shape of the drawing, filed in a grid of square cells so that the
// shapes reaching a box or a point are found without looking at the others. Boxes are kept in
// document units (without the view offset), so a pan leaves the index as it is. It holds what the
// drawing held when it was last told; whoever changes shapes tells it which.
class ShapeIndex {
 public:
  // Files every shape of the drawing anew.
  void Rebuild(const Document& doc);
  // Files the shapes of one object from index first on anew, after shapes there were changed,
  // added or removed; an object the index has not seen is filed whole.
  void Refile(const Document& doc, int64_t object, int64_t first);
  // Files the shapes of one object anew after went shapes at index first gave way to came others
  // there, every later shape the same as before, moved along: their boxes are kept.
  void Shift(const Document& doc, int64_t object, int64_t first, int64_t went, int64_t came);
  // Files one shape anew after it changed.
  void RefileShape(const Document& doc, int64_t object, int64_t shape);
  // Drops everything; Valid is false until the next Rebuild.
  void Clear();
  bool Valid() const { return valid_; }
  // How many shapes it files.
  int64_t Count() const { return count_; }

  // The shapes whose painted box meets the area (document units), in drawing order, with their
  // boxes. Shapes without bounds (texts) meet every area.
  std::vector<FoundShape> Meeting(const ViewBox& area) const;
  // Calls visit for each shape whose painted box meets the area, each once and in no order, until
  // visit returns false.
  void VisitMeeting(const ViewBox& area, const std::function<bool(const ShapeRef&)>& visit) const;
  // The painted box filed for a shape, in document units; empty for one the index does not hold.
  ViewBox BoxOf(ShapeRef shape) const;

 private:
  struct Cells {
    int32_t X0 = 0, Y0 = 0, X1 = -1, Y1 = -1;  // inclusive; none when X1 < X0
    bool Everywhere = false;                    // unbounded, or too large to file cell by cell
  };
  // A filed shape's painted box, kept in its cell so that a look-up reads the cell alone.
  struct Corners {
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    bool Meets(const ViewBox& area) const {
      return MaxX >= area.MinX && MinX <= area.MaxX && MaxY >= area.MinY && MinY <= area.MaxY;
    }
  };
  // The shapes filed in a cell in drawing order, their places apart from their boxes, so that
  // moving the later shapes along reads and writes the places alone. A place holds the object in
  // its high half and the shape in its low one, as no drawing holds four billion of either.
  // Shapes filed out of order are put in place when the change that filed them ends.
  struct Cell {
    static constexpr size_t InOrder = SIZE_MAX;
    std::vector<uint64_t> Places;
    std::vector<Corners> Boxes;  // unused in everywhere_, whose boxes may have no bounds
    size_t OrderedUpTo = InOrder;  // the places before this one are in order; the rest too, among themselves
  };
  static uint64_t PlaceOf(ShapeRef shape);
  static ShapeRef RefOf(uint64_t place);
  Cells CellsOf(const ViewBox& box) const;
  void File(ShapeRef shape, const ViewBox& box);
  static bool FileIn(Cell& cell, ShapeRef shape, const ViewBox& box);
  static void EraseRun(Cell& cell, size_t from, size_t to);
  void Unfile(ShapeRef shape);
  // Drops every filed shape of the object from first on and moves those from first + went on by
  // moved places, in one pass over the cells.
  void UnfileFrom(int64_t object, int64_t first, int64_t went, int64_t moved);
  void PutCellsInOrder();
  static void PutInOrder(Cell& cell);
  // Calls visit(ref, box) for each shape meeting the area, each once, the shapes of one cell in
  // drawing order, and endCell() after each cell's; stops when visit returns false.
  template <typename Visit, typename EndCell>
  void ForEachMeeting(const ViewBox& area, Visit&& visit, EndCell&& endCell) const;
  void InDrawingOrder(std::vector<FoundShape>& found, std::vector<size_t>& cellEnds) const;
  static int64_t Key(int32_t cx, int32_t cy);
  static int32_t CellXOf(int64_t key);
  static int32_t CellYOf(int64_t key);

  std::vector<std::vector<ViewBox>> boxes_;  // by object, by shape
  std::unordered_map<int64_t, Cell> cells_;
  Cell everywhere_;
  std::vector<int64_t> outOfOrder_;  // the keys of cells filed out of order in the change under way
  bool everywhereOutOfOrder_ = false;
  int64_t count_ = 0;
  bool valid_ = false;
};

}  // namespace drawlet
