#include "render/shape_index.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace drawlet {

namespace {

// About a tile of the canvas at zoom 100 %: a click looks at one cell, a repaint at a few.
constexpr double CellSize = 128;
// A box over more cells than this is kept in one list that every look-up reads.
constexpr int64_t MaxCellsPerShape = 64;

// Boxes in document units: the view offset left out.
const EditorState& Origin() {
  static const EditorState origin;
  return origin;
}

int32_t CellOf(double v) {
  return static_cast<int32_t>(std::clamp(std::floor(v / CellSize), -1.0e6, 1.0e6));
}

void Remove(std::vector<ShapeRef>& refs, ShapeRef shape) {
  const auto at = std::find(refs.begin(), refs.end(), shape);
  if (at == refs.end()) return;
  *at = refs.back();
  refs.pop_back();
}

}  // namespace

int64_t ShapeIndex::Key(int32_t cx, int32_t cy) {
  return (static_cast<int64_t>(cx) << 32) ^ static_cast<int64_t>(static_cast<uint32_t>(cy));
}

// The cell a key names: its column in the high half, its row's bits in the low half.
int32_t ShapeIndex::CellXOf(int64_t key) { return static_cast<int32_t>(key >> 32); }
int32_t ShapeIndex::CellYOf(int64_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key & 0xFFFFFFFF)); }

ShapeIndex::Cells ShapeIndex::CellsOf(const ViewBox& box) const {
  Cells cells;
  if (box.Empty) return cells;
  if (box.Unbounded) {
    cells.Everywhere = true;
    return cells;
  }
  cells = {CellOf(box.MinX), CellOf(box.MinY), CellOf(box.MaxX), CellOf(box.MaxY), false};
  const int64_t count = (int64_t{cells.X1} - cells.X0 + 1) * (int64_t{cells.Y1} - cells.Y0 + 1);
  cells.Everywhere = count > MaxCellsPerShape;
  return cells;
}

void ShapeIndex::File(ShapeRef shape, const ViewBox& box) {
  const Cells cells = CellsOf(box);
  if (cells.Everywhere) {
    everywhere_.push_back(shape);
    return;
  }
  for (int32_t cy = cells.Y0; cy <= cells.Y1; ++cy) {
    for (int32_t cx = cells.X0; cx <= cells.X1; ++cx) cells_[Key(cx, cy)].push_back(shape);
  }
}

void ShapeIndex::Unfile(ShapeRef shape) {
  const Cells cells = CellsOf(BoxOf(shape));
  if (cells.Everywhere) {
    Remove(everywhere_, shape);
    return;
  }
  for (int32_t cy = cells.Y0; cy <= cells.Y1; ++cy) {
    for (int32_t cx = cells.X0; cx <= cells.X1; ++cx) {
      const auto cell = cells_.find(Key(cx, cy));
      if (cell == cells_.end()) continue;
      Remove(cell->second, shape);
      if (cell->second.empty()) cells_.erase(cell);
    }
  }
}

void ShapeIndex::UnfileFrom(int64_t object, int64_t first, int64_t went, int64_t moved) {
  // Keeps a ref outside the run that went, moving it along; false drops it.
  const auto keep = [&](ShapeRef& ref) {
    if (ref.Object != object || ref.Shape < first) return true;
    if (ref.Shape < first + went) return false;
    ref.Shape += moved;
    return true;
  };
  const auto sweep = [&](std::vector<ShapeRef>& refs) {
    std::erase_if(refs, [&](ShapeRef& ref) { return !keep(ref); });
  };
  sweep(everywhere_);
  for (auto cell = cells_.begin(); cell != cells_.end();) {
    sweep(cell->second);
    cell = cell->second.empty() ? cells_.erase(cell) : std::next(cell);
  }
}

void ShapeIndex::Rebuild(const Document& doc) {
  Clear();
  boxes_.resize(doc.Objects.size());
  for (size_t i = 0; i < doc.Objects.size(); ++i) {
    const std::vector<Shape>& shapes = doc.Objects[i].Shapes;
    boxes_[i].reserve(shapes.size());
    for (size_t j = 0; j < shapes.size(); ++j) {
      boxes_[i].push_back(PaintedBox(shapes[j], Origin()));
      File({static_cast<int64_t>(i), static_cast<int64_t>(j)}, boxes_[i].back());
    }
    count_ += static_cast<int64_t>(shapes.size());
  }
  valid_ = true;
}

void ShapeIndex::Refile(const Document& doc, int64_t object, int64_t first) {
  if (!valid_ || !HasIndex(doc.Objects, object)) return;
  const auto o = static_cast<size_t>(object);
  if (o >= boxes_.size()) boxes_.resize(o + 1);
  std::vector<ViewBox>& boxes = boxes_[o];
  first = std::max<int64_t>(first, 0);
  // One pass over the cells: unfiling shape by shape would search every cell a shape lies in.
  if (first < static_cast<int64_t>(boxes.size())) UnfileFrom(object, first, static_cast<int64_t>(boxes.size()) - first, 0);
  if (first < static_cast<int64_t>(boxes.size())) {
    count_ -= static_cast<int64_t>(boxes.size()) - first;
    boxes.resize(static_cast<size_t>(first));
  }
  const std::vector<Shape>& shapes = doc.Objects[o].Shapes;
  for (auto j = static_cast<size_t>(std::min<int64_t>(first, static_cast<int64_t>(boxes.size()))); j < shapes.size();
       ++j) {
    boxes.push_back(PaintedBox(shapes[j], Origin()));
    File({object, static_cast<int64_t>(j)}, boxes.back());
    ++count_;
  }
}

void ShapeIndex::Shift(const Document& doc, int64_t object, int64_t first, int64_t went, int64_t came) {
  if (!valid_ || !HasIndex(doc.Objects, object)) return;
  const auto o = static_cast<size_t>(object);
  const std::vector<Shape>& shapes = doc.Objects[o].Shapes;
  // What the index holds must be what the drawing held: otherwise it learns the object again.
  const bool fits = o < boxes_.size() && first >= 0 && went >= 0 && came >= 0 &&
                    first + went <= static_cast<int64_t>(boxes_[o].size()) &&
                    static_cast<int64_t>(boxes_[o].size()) - went + came == static_cast<int64_t>(shapes.size());
  if (!fits) {
    Refile(doc, object, first);
    return;
  }
  UnfileFrom(object, first, went, came - went);
  std::vector<ViewBox>& boxes = boxes_[o];
  const auto at = boxes.begin() + first;
  boxes.erase(at, at + went);
  std::vector<ViewBox> cameBoxes;
  for (int64_t j = first; j < first + came; ++j) cameBoxes.push_back(PaintedBox(shapes[static_cast<size_t>(j)], Origin()));
  boxes.insert(boxes.begin() + first, cameBoxes.begin(), cameBoxes.end());
  for (int64_t j = first; j < first + came; ++j) File({object, j}, boxes[static_cast<size_t>(j)]);
  count_ += came - went;
}

void ShapeIndex::RefileShape(const Document& doc, int64_t object, int64_t shape) {
  if (!valid_ || !HasIndex(doc.Objects, object) || !HasIndex(doc.Objects[static_cast<size_t>(object)].Shapes, shape)) {
    return;
  }
  if (static_cast<size_t>(object) >= boxes_.size() ||
      static_cast<size_t>(shape) >= boxes_[static_cast<size_t>(object)].size()) {
    Refile(doc, object, shape);
    return;
  }
  Unfile({object, shape});
  ViewBox& box = boxes_[static_cast<size_t>(object)][static_cast<size_t>(shape)];
  box = PaintedBox(doc.Objects[static_cast<size_t>(object)].Shapes[static_cast<size_t>(shape)], Origin());
  File({object, shape}, box);
}

void ShapeIndex::Clear() {
  boxes_.clear();
  cells_.clear();
  everywhere_.clear();
  count_ = 0;
  valid_ = false;
}

void ShapeIndex::VisitMeeting(const ViewBox& area, const std::function<bool(const ShapeRef&)>& visit) const {
  if (area.Empty) return;
  for (const ShapeRef& ref : everywhere_) {
    if (BoxOf(ref).Meets(area.MinX, area.MinY, area.MaxX, area.MaxY) && !visit(ref)) return;
  }
  const int32_t x0 = area.Unbounded ? std::numeric_limits<int32_t>::min() : CellOf(area.MinX);
  const int32_t y0 = area.Unbounded ? std::numeric_limits<int32_t>::min() : CellOf(area.MinY);
  // A shape filed in several cells the area covers is taken from the first of them alone.
  auto take = [&](const std::vector<ShapeRef>& refs, int32_t cx, int32_t cy) {
    for (const ShapeRef& ref : refs) {
      const ViewBox box = BoxOf(ref);
      if (!box.Meets(area.MinX, area.MinY, area.MaxX, area.MaxY)) continue;
      if (std::max(x0, CellOf(box.MinX)) == cx && std::max(y0, CellOf(box.MinY)) == cy && !visit(ref)) return false;
    }
    return true;
  };
  const int32_t x1 = area.Unbounded ? 0 : CellOf(area.MaxX), y1 = area.Unbounded ? 0 : CellOf(area.MaxY);
  const int64_t count = area.Unbounded ? std::numeric_limits<int64_t>::max()
                                       : (int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1);
  if (count > static_cast<int64_t>(cells_.size())) {
    for (const auto& [key, refs] : cells_) {
      if (!take(refs, CellXOf(key), CellYOf(key))) return;
    }
    return;
  }
  for (int32_t cy = y0; cy <= y1; ++cy) {
    for (int32_t cx = x0; cx <= x1; ++cx) {
      const auto cell = cells_.find(Key(cx, cy));
      if (cell != cells_.end() && !take(cell->second, cx, cy)) return;
    }
  }
}

std::vector<ShapeRef> ShapeIndex::Meeting(const ViewBox& area) const {
  std::vector<ShapeRef> found;
  VisitMeeting(area, [&found](const ShapeRef& ref) {
    found.push_back(ref);
    return true;
  });
  InDrawingOrder(found);
  return found;
}

// Sorts the found shapes; many of them are put in order by marking them and reading the marks,
// which costs a byte a shape instead of a sort.
void ShapeIndex::InDrawingOrder(std::vector<ShapeRef>& found) const {
  if (static_cast<int64_t>(found.size()) * 8 < count_) {
    std::sort(found.begin(), found.end());
    return;
  }
  std::vector<std::vector<uint8_t>> marks(boxes_.size());
  for (size_t i = 0; i < boxes_.size(); ++i) marks[i].assign(boxes_[i].size(), 0);
  for (const ShapeRef& ref : found) marks[static_cast<size_t>(ref.Object)][static_cast<size_t>(ref.Shape)] = 1;
  found.clear();
  for (size_t i = 0; i < marks.size(); ++i) {
    for (size_t j = 0; j < marks[i].size(); ++j) {
      if (marks[i][j] != 0) found.push_back({static_cast<int64_t>(i), static_cast<int64_t>(j)});
    }
  }
}

ViewBox ShapeIndex::BoxOf(ShapeRef shape) const {
  if (shape.Object < 0 || shape.Shape < 0 || static_cast<size_t>(shape.Object) >= boxes_.size()) return {};
  const std::vector<ViewBox>& boxes = boxes_[static_cast<size_t>(shape.Object)];
  return static_cast<size_t>(shape.Shape) < boxes.size() ? boxes[static_cast<size_t>(shape.Shape)] : ViewBox{};
}

}  // namespace drawlet
