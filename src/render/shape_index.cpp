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

// Cells farther out than this are one cell.
constexpr double LastCell = 1.0e6;

int32_t CellOf(double v) { return static_cast<int32_t>(std::clamp(std::floor(v / CellSize), -LastCell, LastCell)); }

// A coordinate v lies in cell c or a later one exactly when InCells(v) >= c, as CellOf counts:
// the scale by a power of two is exact, and the first cell holds everything before it.
double InCells(double v) { return v * (1 / CellSize); }
double FirstIn(int32_t cell) { return cell <= -LastCell ? -std::numeric_limits<double>::infinity() : cell; }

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
    if (FileIn(everywhere_, shape, box)) everywhereOutOfOrder_ = true;
    return;
  }
  for (int32_t cy = cells.Y0; cy <= cells.Y1; ++cy) {
    for (int32_t cx = cells.X0; cx <= cells.X1; ++cx) {
      if (FileIn(cells_[Key(cx, cy)], shape, box)) outOfOrder_.push_back(Key(cx, cy));
    }
  }
}

uint64_t ShapeIndex::PlaceOf(ShapeRef shape) {
  return (uint64_t{static_cast<uint32_t>(shape.Object)} << 32) | static_cast<uint32_t>(shape.Shape);
}

ShapeRef ShapeIndex::RefOf(uint64_t place) {
  return {static_cast<int64_t>(place >> 32), static_cast<int64_t>(place & 0xFFFFFFFF)};
}

// Added at the end; a shape that goes before the last one marks the cell to be put in order, and
// the first such one says so.
bool ShapeIndex::FileIn(Cell& cell, ShapeRef shape, const ViewBox& box) {
  const uint64_t place = PlaceOf(shape);
  const bool nowOutOfOrder =
      cell.OrderedUpTo == Cell::InOrder && !cell.Places.empty() && place < cell.Places.back();
  if (nowOutOfOrder) cell.OrderedUpTo = cell.Places.size();
  cell.Places.push_back(place);
  cell.Boxes.push_back({box.MinX, box.MinY, box.MaxX, box.MaxY});
  return nowOutOfOrder;
}

void ShapeIndex::PutCellsInOrder() {
  // Cells are named by their keys: a change stopped half way (out of memory) may leave names of
  // cells that are gone.
  for (const int64_t key : outOfOrder_) {
    const auto cell = cells_.find(key);
    if (cell != cells_.end()) PutInOrder(cell->second);
  }
  outOfOrder_.clear();
  if (everywhereOutOfOrder_) PutInOrder(everywhere_);
  everywhereOutOfOrder_ = false;
}

void ShapeIndex::PutInOrder(Cell& cell) {
  if (cell.OrderedUpTo == Cell::InOrder) return;
  std::vector<uint64_t>& places = cell.Places;
  if (cell.OrderedUpTo + 1 == places.size()) {
    // One shape filed anew, as an undo or a changed shape files: moved to its place.
    const auto at = std::upper_bound(places.begin(), places.end() - 1, places.back());
    const auto k = at - places.begin();
    std::rotate(at, places.end() - 1, places.end());
    std::rotate(cell.Boxes.begin() + k, cell.Boxes.end() - 1, cell.Boxes.end());
    cell.OrderedUpTo = Cell::InOrder;
    return;
  }
  using Filing = std::pair<uint64_t, Corners>;
  const auto earlier = [](const Filing& a, const Filing& b) { return a.first < b.first; };
  std::vector<Filing> filings;
  filings.reserve(places.size());
  for (size_t k = 0; k < places.size(); ++k) filings.emplace_back(places[k], cell.Boxes[k]);
  const auto middle = filings.begin() + static_cast<std::ptrdiff_t>(cell.OrderedUpTo);
  // A change files its shapes in order, so the cell is two ordered runs to merge.
  if (std::is_sorted(middle, filings.end(), earlier)) {
    std::inplace_merge(filings.begin(), middle, filings.end(), earlier);
  } else {
    std::sort(filings.begin(), filings.end(), earlier);
  }
  for (size_t k = 0; k < filings.size(); ++k) {
    places[k] = filings[k].first;
    cell.Boxes[k] = filings[k].second;
  }
  cell.OrderedUpTo = Cell::InOrder;
}

// Takes out the cell's shapes from place from up to place to, which are side by side as the
// cell is in order.
void ShapeIndex::EraseRun(Cell& cell, size_t from, size_t to) {
  cell.Places.erase(cell.Places.begin() + static_cast<std::ptrdiff_t>(from),
                    cell.Places.begin() + static_cast<std::ptrdiff_t>(to));
  cell.Boxes.erase(cell.Boxes.begin() + static_cast<std::ptrdiff_t>(from),
                   cell.Boxes.begin() + static_cast<std::ptrdiff_t>(to));
}

void ShapeIndex::Unfile(ShapeRef shape) {
  const uint64_t place = PlaceOf(shape);
  const auto remove = [&](Cell& cell) {
    const auto at = std::lower_bound(cell.Places.begin(), cell.Places.end(), place);
    if (at == cell.Places.end() || *at != place) return;
    const auto k = static_cast<size_t>(at - cell.Places.begin());
    EraseRun(cell, k, k + 1);
  };
  const Cells cells = CellsOf(BoxOf(shape));
  if (cells.Everywhere) {
    remove(everywhere_);
    return;
  }
  for (int32_t cy = cells.Y0; cy <= cells.Y1; ++cy) {
    for (int32_t cx = cells.X0; cx <= cells.X1; ++cx) {
      const auto cell = cells_.find(Key(cx, cy));
      if (cell == cells_.end()) continue;
      remove(cell->second);
      if (cell->second.Places.empty()) cells_.erase(cell);
    }
  }
}

void ShapeIndex::UnfileFrom(int64_t object, int64_t first, int64_t went, int64_t moved) {
  // In a cell in order the object's shapes from first on are side by side: those that went first,
  // then those that move along, whose places change by the same step, their order kept.
  const uint64_t from = PlaceOf({object, first}), kept = PlaceOf({object, first + went});
  const uint64_t after = PlaceOf({object, 0}) + (uint64_t{1} << 32);
  const auto step = static_cast<uint64_t>(moved);
  const auto sweep = [&](Cell& cell) {
    std::vector<uint64_t>& places = cell.Places;
    const auto gone = std::lower_bound(places.begin(), places.end(), from);
    if (gone == places.end() || *gone >= after) return;
    const auto stay = std::lower_bound(gone, places.end(), kept);
    const auto end = std::lower_bound(stay, places.end(), after);
    for (auto place = stay; place != end; ++place) *place += step;
    EraseRun(cell, static_cast<size_t>(gone - places.begin()), static_cast<size_t>(stay - places.begin()));
  };
  sweep(everywhere_);
  for (auto cell = cells_.begin(); cell != cells_.end();) {
    sweep(cell->second);
    cell = cell->second.Places.empty() ? cells_.erase(cell) : std::next(cell);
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
  PutCellsInOrder();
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
  PutCellsInOrder();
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
  PutCellsInOrder();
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
  PutCellsInOrder();
}

void ShapeIndex::Clear() {
  boxes_.clear();
  cells_.clear();
  everywhere_ = {};
  outOfOrder_.clear();
  everywhereOutOfOrder_ = false;
  count_ = 0;
  valid_ = false;
}

template <typename Visit, typename EndCell>
void ShapeIndex::ForEachMeeting(const ViewBox& area, Visit&& visit, EndCell&& endCell) const {
  if (area.Empty) return;
  for (const uint64_t place : everywhere_.Places) {
    const ShapeRef ref = RefOf(place);
    const ViewBox box = BoxOf(ref);
    if (box.Meets(area.MinX, area.MinY, area.MaxX, area.MaxY) && !visit(ref, box)) return;
  }
  endCell();
  const int32_t x0 = area.Unbounded ? std::numeric_limits<int32_t>::min() : CellOf(area.MinX);
  const int32_t y0 = area.Unbounded ? std::numeric_limits<int32_t>::min() : CellOf(area.MinY);
  // A shape filed in several cells the area covers is taken from the first of them alone: the
  // cell where it starts, or the area's first column or row where it starts before them.
  auto take = [&](const Cell& cell, int32_t cx, int32_t cy) {
    const double left = cx == x0 ? -std::numeric_limits<double>::infinity() : FirstIn(cx);
    const double top = cy == y0 ? -std::numeric_limits<double>::infinity() : FirstIn(cy);
    for (size_t k = 0; k < cell.Places.size(); ++k) {
      const Corners& box = cell.Boxes[k];
      if (!box.Meets(area) || InCells(box.MinX) < left || InCells(box.MinY) < top) continue;
      if (!visit(RefOf(cell.Places[k]), ViewBox{box.MinX, box.MinY, box.MaxX, box.MaxY, false, false})) return false;
    }
    endCell();
    return true;
  };
  const int32_t x1 = area.Unbounded ? 0 : CellOf(area.MaxX), y1 = area.Unbounded ? 0 : CellOf(area.MaxY);
  const int64_t count = area.Unbounded ? std::numeric_limits<int64_t>::max()
                                       : (int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1);
  if (count > static_cast<int64_t>(cells_.size())) {
    for (const auto& [key, cell] : cells_) {
      // A cell before the area's first column or row holds no shape the area takes from it.
      if (CellXOf(key) < x0 || CellYOf(key) < y0) continue;
      if (!take(cell, CellXOf(key), CellYOf(key))) return;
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

void ShapeIndex::VisitMeeting(const ViewBox& area, const std::function<bool(const ShapeRef&)>& visit) const {
  ForEachMeeting(area, [&visit](const ShapeRef& ref, const ViewBox&) { return visit(ref); }, [] {});
}

std::vector<FoundShape> ShapeIndex::Meeting(const ViewBox& area) const {
  std::vector<FoundShape> found;
  std::vector<size_t> cellEnds;
  ForEachMeeting(
      area,
      [&found](const ShapeRef& ref, const ViewBox& box) {
        found.push_back({ref, box});
        return true;
      },
      [&] {
        if (cellEnds.empty() ? !found.empty() : cellEnds.back() != found.size()) cellEnds.push_back(found.size());
      });
  InDrawingOrder(found, cellEnds);
  return found;
}

// Each cell's shapes come in drawing order: a few cells' runs are merged, and many shapes are put
// in order by marking them and reading the marks, which costs a byte a shape of the drawing.
void ShapeIndex::InDrawingOrder(std::vector<FoundShape>& found, std::vector<size_t>& cellEnds) const {
  if (cellEnds.size() <= 1) return;
  if (static_cast<int64_t>(found.size()) * 8 < count_) {
    const auto earlier = [](const FoundShape& a, const FoundShape& b) { return a.Ref < b.Ref; };
    // Neighbouring runs merged pairwise until one is left.
    while (cellEnds.size() > 1) {
      std::vector<size_t> merged;
      size_t start = 0;
      for (size_t k = 0; k < cellEnds.size(); k += 2) {
        if (k + 1 < cellEnds.size()) {
          std::inplace_merge(found.begin() + static_cast<std::ptrdiff_t>(start),
                             found.begin() + static_cast<std::ptrdiff_t>(cellEnds[k]),
                             found.begin() + static_cast<std::ptrdiff_t>(cellEnds[k + 1]), earlier);
          start = cellEnds[k + 1];
        } else {
          start = cellEnds[k];
        }
        merged.push_back(start);
      }
      cellEnds = std::move(merged);
    }
    return;
  }
  std::vector<std::vector<uint8_t>> marks(boxes_.size());
  for (size_t i = 0; i < boxes_.size(); ++i) marks[i].assign(boxes_[i].size(), 0);
  for (const FoundShape& shape : found) marks[static_cast<size_t>(shape.Ref.Object)][static_cast<size_t>(shape.Ref.Shape)] = 1;
  found.clear();
  for (size_t i = 0; i < marks.size(); ++i) {
    for (size_t j = 0; j < marks[i].size(); ++j) {
      if (marks[i][j] != 0) found.push_back({{static_cast<int64_t>(i), static_cast<int64_t>(j)}, boxes_[i][j]});
    }
  }
}

ViewBox ShapeIndex::BoxOf(ShapeRef shape) const {
  if (shape.Object < 0 || shape.Shape < 0 || static_cast<size_t>(shape.Object) >= boxes_.size()) return {};
  const std::vector<ViewBox>& boxes = boxes_[static_cast<size_t>(shape.Object)];
  return static_cast<size_t>(shape.Shape) < boxes.size() ? boxes[static_cast<size_t>(shape.Shape)] : ViewBox{};
}

}  // namespace drawlet
