#include "render/shape_index.h"

#include <algorithm>
#include <cmath>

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
  for (int64_t j = LastIndex(boxes); j >= first; --j) Unfile({object, j});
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

std::vector<ShapeRef> ShapeIndex::Meeting(const ViewBox& area) const {
  std::vector<ShapeRef> found;
  if (area.Empty) return found;
  auto take = [&](const std::vector<ShapeRef>& refs) {
    for (const ShapeRef& ref : refs) {
      if (BoxOf(ref).Meets(area.MinX, area.MinY, area.MaxX, area.MaxY)) found.push_back(ref);
    }
  };
  take(everywhere_);
  if (area.Unbounded) {
    for (const auto& [key, refs] : cells_) take(refs);
  } else {
    const int32_t x0 = CellOf(area.MinX), y0 = CellOf(area.MinY), x1 = CellOf(area.MaxX), y1 = CellOf(area.MaxY);
    const int64_t count = (int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1);
    if (count > static_cast<int64_t>(cells_.size())) {
      for (const auto& [key, refs] : cells_) take(refs);
    } else {
      for (int32_t cy = y0; cy <= y1; ++cy) {
        for (int32_t cx = x0; cx <= x1; ++cx) {
          const auto cell = cells_.find(Key(cx, cy));
          if (cell != cells_.end()) take(cell->second);
        }
      }
    }
  }
  // A shape filed in several cells the area covers is found once.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

ViewBox ShapeIndex::BoxOf(ShapeRef shape) const {
  if (shape.Object < 0 || shape.Shape < 0 || static_cast<size_t>(shape.Object) >= boxes_.size()) return {};
  const std::vector<ViewBox>& boxes = boxes_[static_cast<size_t>(shape.Object)];
  return static_cast<size_t>(shape.Shape) < boxes.size() ? boxes[static_cast<size_t>(shape.Shape)] : ViewBox{};
}

}  // namespace drawlet
