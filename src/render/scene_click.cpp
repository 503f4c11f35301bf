#include "render/scene_click.h"

#include <algorithm>
#include <vector>

#include "render/scene_list.h"
#include "render/shape_bounds.h"
#include "render/shape_index.h"
#include "render/shape_path.h"

namespace drawlet {

namespace {

// Clears the selection of the objects a click makes current. An object is cleared whole the first
// time; after that only the flags this click has set can be on, so only they are cleared, and a
// click over many shapes of a large object costs one pass over it.
class ClickFlags {
 public:
  void ClearObject(Document& doc, int64_t object) {
    if (!HasIndex(doc.Objects, object)) return;
    std::vector<Shape>& shapes = doc.Objects[static_cast<size_t>(object)].Shapes;
    if (std::find(cleared_.begin(), cleared_.end(), object) == cleared_.end()) {
      cleared_.push_back(object);
      for (Shape& s : shapes) s.Selected = 0;
    }
    std::erase_if(set_, [&](const ShapeRef& ref) {
      if (ref.Object != object) return false;
      if (HasIndex(shapes, ref.Shape)) shapes[static_cast<size_t>(ref.Shape)].Selected = 0;
      return true;
    });
  }
  // An object whose every flag was cleared before the click test began.
  void MarkCleared(int64_t object) { cleared_.push_back(object); }
  // The shapes of an object cleared before the test that are selected now, ascending.
  std::optional<std::vector<int64_t>> SelectedIn(const Document& doc, int64_t object) const {
    if (std::find(cleared_.begin(), cleared_.end(), object) == cleared_.end()) return std::nullopt;
    std::vector<int64_t> selected;
    for (const ShapeRef& ref : set_) {
      if (ref.Object == object && doc.Objects[static_cast<size_t>(object)].Shapes[static_cast<size_t>(ref.Shape)].Selected == 1) {
        selected.push_back(ref.Shape);
      }
    }
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    return selected;
  }
  void Select(Document& doc, int64_t object, int64_t shape) {
    doc.Objects[static_cast<size_t>(object)].Shapes[static_cast<size_t>(shape)].Selected = 1;
    set_.push_back({object, shape});
  }

 private:
  std::vector<int64_t> cleared_;
  std::vector<ShapeRef> set_;
};

// Makes a hit shape current; a shape of another object brings its object along, so
// CurrentShape always names a shape of the current object.
void MakeCurrent(Document& doc, EditorState& state, int64_t object, int64_t shape, ClickFlags& flags,
                 ClickOutcome& outcome) {
  if (object != state.CurrentObject) {
    flags.ClearObject(doc, state.CurrentObject);
    state.CurrentObject = object;
    outcome.ObjectChanged = true;
  }
  flags.ClearObject(doc, object);
  ObjectLayer& current = doc.Objects[static_cast<size_t>(object)];
  state.HitState = -1;
  state.CurrentShape = shape;
  if (state.CurrentFx > LastIndex(current.Shapes[static_cast<size_t>(shape)].Fx)) state.CurrentFx = 0;
  outcome.ShapeChanged = true;
}

// What the click test leaves on every drawn shape that is not under the mouse, without Shift.
void ClearDrawnSelection(Document& doc, const EditorState& state, const sVdOptions& options, ClickFlags& flags) {
  for (int64_t i = 0; i <= LastIndex(doc.Objects); ++i) {
    ObjectLayer& object = doc.Objects[static_cast<size_t>(i)];
    if (!ObjectIsDrawn(object)) continue;
    if (options.ShowOnlySel != 0) {
      if (HasIndex(object.Shapes, state.CurrentShape)) object.Shapes[static_cast<size_t>(state.CurrentShape)].Selected = 0;
      continue;
    }
    // Written only where set: a write to every record would dirty memory the size of the drawing.
    for (Shape& s : object.Shapes) {
      if (s.Selected != 0) s.Selected = 0;
    }
    flags.MarkCleared(i);
  }
}

// The click test of one shape whose figure holds the mouse or not.
void TestHit(Document& doc, EditorState& state, int64_t object, int64_t shape, bool inside, ClickFlags& flags,
             ClickOutcome& outcome) {
  if (inside && state.TransformState == 0) {
    if (state.ShiftDown != 0) {
      state.TransformState = 2;
    } else {
      MakeCurrent(doc, state, object, shape, flags, outcome);
    }
    flags.Select(doc, object, shape);
  } else if (state.ShiftDown == 0) {
    doc.Objects[static_cast<size_t>(object)].Shapes[static_cast<size_t>(shape)].Selected = 0;
  }
}

// Whether the figure of a shape the canvas shows holds the mouse. An image is painted, not
// built as a figure, so no click lands on it.
bool FigureHolds(const Document& doc, const EditorState& state, int64_t object, int64_t shape,
                 platform::VectorCanvas& canvas, double mx, double my) {
  const Shape& s = doc.Objects[static_cast<size_t>(object)].Shapes[static_cast<size_t>(shape)];
  // The exact test walks the whole path; the box answers most misses first.
  if (s.Type == TypeImage || !FigureBox(s, state).Meets(mx, my, mx, my)) return false;
  AppendShapePath(doc, state, object, shape, canvas);
  const bool inside = canvas.ContainsPoint(mx, my);
  canvas.DiscardPath();
  return inside;
}

// Without Shift, of the shapes under the mouse in drawing order, the topmost that holds it becomes
// current and alone selected; a lower one that holds it too leaves a mark only by bringing another
// object along (the object lists refill) or by having too few effects for the current one (which
// goes back to 0). So the test goes down from the top and stops at the first hold, testing lower
// shapes only while one of them could still leave such a mark. The holds that count come back in
// drawing order, and testing just them leaves what testing all would.
template <typename Holds>
std::vector<ShapeRef> HitsThatCount(const Document& doc, const EditorState& state, const std::vector<ShapeRef>& under,
                                    Holds holds) {
  std::vector<ShapeRef> hits;
  bool objectLeft = false, fxReset = false;
  for (auto at = under.rbegin(); at != under.rend(); ++at) {
    const Shape& s = doc.Objects[static_cast<size_t>(at->Object)].Shapes[static_cast<size_t>(at->Shape)];
    const bool leavesObject = at->Object != state.CurrentObject;
    const bool resetsFx = state.CurrentFx != 0 && state.CurrentFx > LastIndex(s.Fx);
    if (!hits.empty() && !(leavesObject && !objectLeft) && !(resetsFx && !fxReset)) continue;
    if (!holds(*at)) continue;
    hits.push_back(*at);
    objectLeft = objectLeft || leavesObject;
    fxReset = fxReset || resetsFx;
    if (objectLeft && fxReset) break;
  }
  std::reverse(hits.begin(), hits.end());
  return hits;
}

}  // namespace

bool TakesClick(const EditorState& state) {
  return state.CreateState == 0 && (state.HitState == 0 || state.HitState == -1);
}

ClickOutcome SelectAtClick(Document& doc, EditorState& state, const sVdOptions& options,
                           platform::VectorCanvas& canvas, int64_t x, int64_t y, const ShapeIndex* index) {
  ClickOutcome outcome;
  ClickFlags flags;
  const ViewBox shown = AreaOfPixels({0, 0, canvas.Width(), canvas.Height()}, options.Zoom * 0.01);
  const double mx = static_cast<double>(x);
  const double my = static_cast<double>(y);
  // A shape that paints nothing on the canvas cannot hold the mouse, which is on the canvas;
  // its flag is still settled.
  auto onCanvas = [&](const Shape& s) { return PaintedBox(s, state).Meets(shown.MinX, shown.MinY, shown.MaxX, shown.MaxY); };
  auto test = [&](int64_t i, int64_t j, bool shownShape) {
    TestHit(doc, state, i, j, shownShape && FigureHolds(doc, state, i, j, canvas, mx, my), flags, outcome);
  };
  if (index == nullptr || !index->Valid()) {
    ForEachDrawnShape(doc, state, options, [&](int64_t i, int64_t j, const Shape& s) { test(i, j, onCanvas(s)); });
    return outcome;
  }
  // A shape away from the mouse only loses its flag, as the test of every shape would leave it;
  // the shapes under the mouse are then tested in drawing order.
  if (state.ShiftDown == 0) {
    ClearDrawnSelection(doc, state, options, flags);
  }
  ViewBox point;
  point.Add(mx - state.ViewOffsetX, my - state.ViewOffsetY);
  // With the mouse on the canvas, a figure holding it is on the canvas too: no box to measure.
  const bool mouseShown = shown.Meets(mx, my, mx, my);
  std::vector<ShapeRef> under;
  for (const FoundShape& found : index->Meeting(point)) {
    if (IsDrawnRef(found.Ref, doc, state, options)) under.push_back(found.Ref);
  }
  auto holds = [&](const ShapeRef& ref) {
    const Shape& s = doc.Objects[static_cast<size_t>(ref.Object)].Shapes[static_cast<size_t>(ref.Shape)];
    return (mouseShown || onCanvas(s)) && FigureHolds(doc, state, ref.Object, ref.Shape, canvas, mx, my);
  };
  if (state.ShiftDown == 0 && options.ShowOnlySel == 0) {
    for (const ShapeRef& ref : HitsThatCount(doc, state, under, holds)) {
      TestHit(doc, state, ref.Object, ref.Shape, true, flags, outcome);
    }
  } else {
    for (const ShapeRef& ref : under) TestHit(doc, state, ref.Object, ref.Shape, holds(ref), flags, outcome);
  }
  if (HasIndex(doc.Objects, state.CurrentObject)) outcome.Selected = flags.SelectedIn(doc, state.CurrentObject);
  return outcome;
}

void SettleHit(Document& doc, EditorState& state, int64_t x, int64_t y, const std::vector<int64_t>* selected) {
  if (!HasIndex(doc.Objects, state.CurrentObject)) return;
  ObjectLayer& current = doc.Objects[static_cast<size_t>(state.CurrentObject)];
  if (state.HitState == -1 || state.TransformState == 2) {
    state.HitState = 1;
    state.TransformState = 2;
    if (state.Tool == ToolScale || state.Tool == ToolRotate) return;
    auto grab = [&](Shape& s) {
      if (s.Selected != 1) return;
      for (ShapePoint& p : s.Points) {
        p.GrabX = x - p.X;
        p.GrabY = y - p.Y;
      }
    };
    if (selected != nullptr) {
      for (const int64_t j : *selected) {
        if (HasIndex(current.Shapes, j)) grab(current.Shapes[static_cast<size_t>(j)]);
      }
    } else {
      for (Shape& s : current.Shapes) grab(s);
    }
  } else if (state.HitState == 0 && state.Tool == ToolSelect) {
    for (Shape& s : current.Shapes) s.Selected = 0;
  }
}

}  // namespace drawlet
