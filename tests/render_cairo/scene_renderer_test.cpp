#include "render/scene_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "param_name.h"
#include "render/scene.h"
#include "render/shape_builders.h"
#include "render_cairo/cairo_scene.h"
#include "render_cairo/editing_fixture.h"
#include "render_cairo/random_scene.h"

namespace drawlet {
namespace {

using namespace editing;

double D(int64_t v) { return static_cast<double>(v); }

void ScaleBy(Shape& s, double k) {
  const ShapePoint a = s.Points[0];
  for (ShapePoint& p : s.Points) {
    p.X = a.X + std::lround(D(p.X - a.X) * k);
    p.Y = a.Y + std::lround(D(p.Y - a.Y) * k);
  }
  s.W = WrapI16(std::lround(s.W * k));
  s.H = WrapI16(std::lround(s.H * k));
}

void TurnBy(Shape& s, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  const double cx = D(s.Points[0].X), cy = D(s.Points[0].Y);
  for (ShapePoint& p : s.Points) {
    const double u = D(p.X) - cx, v = D(p.Y) - cy;
    p.X = std::lround(cx + u * std::cos(a) - v * std::sin(a));
    p.Y = std::lround(cy + v * std::cos(a) + u * std::sin(a));
  }
}


// A pan under way, as its press left it.
void Pressed(Editing& e) {
  e.State.MouseDown = 1;
  e.State.HitState = 1;
  e.State.PanMode = 1;
}

struct Edit {
  const char* Name;
  std::function<void(Editing&)> Press;
  std::function<void(Editing&, int step)> Step;
  CanvasChange Change;
};

void PrintTo(const Edit& edit, std::ostream* out) { *out << edit.Name; }

class CachedFrames : public testing::TestWithParam<Edit> {};

// A frame composed from a drag's layers rounds a translucent pixel under the upper layer up to
// this many steps otherwise than painting the shapes over it one by one.
constexpr int ComposedStep = 2;

// Each move of a drag or panel edit is the full redraw's within the composed step (a pan's to the
// bit, as nothing is composed there), and once the drag ends the canvas is the full redraw's to
// the bit.
TEST_P(CachedFrames, EqualTheFullRedrawOfTheSameStateOnceSettled) {
  const Edit& edit = GetParam();
  Editing e;
  edit.Press(e);
  Difference d = e.Frame(CanvasChange::Anything);
  EXPECT_EQ(d.Pixels, 0) << edit.Name << " press: " << Describe(d);
  const int allowed = edit.Change == CanvasChange::ViewOffset ? 0 : ComposedStep;
  for (int step = 1; step <= 4; ++step) {
    edit.Step(e, step);
    d = e.Frame(edit.Change);
    EXPECT_LE(d.Largest, allowed) << edit.Name << " move " << step << ": " << Describe(d);
  }
  EXPECT_GT(e.Renderer.CachedBytes(), 0) << edit.Name;
  e.Release();
  d = e.Frame(CanvasChange::Settle);
  EXPECT_EQ(d.Pixels, 0) << edit.Name << " settled: " << Describe(d);
  EXPECT_FALSE(e.Renderer.Unsettled()) << edit.Name;
}

const Edit Edits[] = {
    {"move in the middle of the order", [](Editing& e) { e.PressOn({30}); },
     [](Editing& e, int step) { MoveBy(e.At(30), 7 * step, -5 * step); }, CanvasChange::GestureShapes},
    {"long jumps of a shape", [](Editing& e) { e.PressOn({30}); },
     [](Editing& e, int step) { MoveBy(e.At(30), step % 2 == 0 ? -170 : 150, step % 2 == 0 ? 90 : -60); },
     CanvasChange::GestureShapes},
    // The tiles' sides sit 37 pixels in from the canvas's left side: the first tile lies left of them.
    {"move along the left side of a panned view",
     [](Editing& e) {
       e.State.ViewOffsetX = 37;
       e.PressOn({30});
     },
     [](Editing& e, int step) {
       MoveBy(e.At(30), 6 + 3 * step - (e.At(30).Points[0].X + e.State.ViewOffsetX), 5);
     },
     CanvasChange::GestureShapes},
    // The tiles' sides 200 pixels in: more than a layer tile (128) from the canvas's left side.
    {"move along the left side of a view panned past half a column",
     [](Editing& e) {
       e.State.ViewOffsetX = -56;
       e.PressOn({30});
     },
     [](Editing& e, int step) {
       MoveBy(e.At(30), 6 + 3 * step - (e.At(30).Points[0].X + e.State.ViewOffsetX), 5);
     },
     CanvasChange::GestureShapes},
    {"move at zoom 130 in a panned view",
     [](Editing& e) {
       e.Options.Zoom = 130;
       e.State.ViewOffsetX = -51;
       e.State.ViewOffsetY = 23;
       e.PressOn({30});
     },
     [](Editing& e, int step) { MoveBy(e.At(30), -9 * step, 6 * step); }, CanvasChange::GestureShapes},
    {"move of the topmost shape", [](Editing& e) { e.PressOn({59}); },
     [](Editing& e, int step) { MoveBy(e.At(59), -9 * step, 4 * step); }, CanvasChange::GestureShapes},
    {"move of a hundred selected shapes, outlined on a layer",
     [](Editing& e) {
       e.SelectMany();
       e.State.MouseDown = 1;
       e.State.HitState = 1;
       e.State.TransformState = 2;
     },
     [](Editing& e, int step) {
       for (Shape& s : e.Doc.Objects[static_cast<size_t>(Edited)].Shapes) MoveBy(s, 4 * step, -3 * step);
     },
     CanvasChange::GestureShapes},
    {"move of two shapes far apart", [](Editing& e) { e.PressOn({3, 50}); },
     [](Editing& e, int) {
       MoveBy(e.At(3), 6, 6);
       MoveBy(e.At(50), -6, 3);
     },
     CanvasChange::GestureShapes},
    {"scale", [](Editing& e) { e.PressOn({24}); }, [](Editing& e, int) { ScaleBy(e.At(24), 1.2); },
     CanvasChange::GestureShapes},
    {"rotate", [](Editing& e) { e.PressOn({27}); }, [](Editing& e, int) { TurnBy(e.At(27), 15); },
     CanvasChange::GestureShapes},
    {"point drag",
     [](Editing& e) {
       e.State.CurrentShape = 33;
       e.State.MouseDown = 1;
       e.State.HitState = 1;
       e.State.TransformState = 1;
     },
     [](Editing& e, int step) {
       e.At(33).Points.back().X += 8 * step;
       e.At(33).Points.back().Y -= 3 * step;
     },
     CanvasChange::GestureShapes},
    {"creation drag",
     [](Editing& e) {
       e.State.MouseDown = 1;
       e.State.CreateState = 2;
       e.State.HitState = 0;
       Shape box = fakes::BoxAt(150, 100, 5, 5);
       box.Color = Rgba(30, 200, 90, 180);
       box.Fx = {fakes::EffectOf(DepthBack, Rgba(0, 0, 0, 90), 5, 5)};
       e.Doc.Objects[static_cast<size_t>(Edited)].Shapes.push_back(box);
       e.State.CurrentShape = 60;
     },
     [](Editing& e, int step) {
       e.At(60).W = WrapI16(20 * step);
       e.At(60).H = WrapI16(15 * step);
     },
     CanvasChange::GestureShapes},
    // The shape a drag before left selected stays where it is.
    {"creation drag with another shape selected",
     [](Editing& e) {
       e.At(12).Selected = 1;
       e.State.MouseDown = 1;
       e.State.CreateState = 2;
       e.State.HitState = 0;
       e.Doc.Objects[static_cast<size_t>(Edited)].Shapes.push_back(fakes::BoxAt(300, 120, 5, 5));
       e.State.CurrentShape = 60;
     },
     [](Editing& e, int step) {
       e.At(60).W = WrapI16(25 * step);
       e.At(60).H = WrapI16(10 * step);
     },
     CanvasChange::GestureShapes},
    // A shape drawn between the dragged ones keeps their tiles from being copied from the picture.
    {"move of two of the topmost shapes with one between them",
     [](Editing& e) {
       e.Doc.Objects[3].Hidden = 1;
       for (const int64_t j : {57, 58, 59}) {
         e.At(j) = j == 58 ? fakes::BoxAt(40, 40, 300, 220) : fakes::BoxAt(j == 57 ? 60 : 200, 60, 70, 50);
         e.At(j).Color = Rgba(WrapU8(j * 3), 30, 200, 140);
         e.At(j).Order = j;
       }
       e.PressOn({57, 59});
     },
     [](Editing& e, int) {
       MoveBy(e.At(57), 30, 20);
       MoveBy(e.At(59), -40, 25);
     },
     CanvasChange::GestureShapes},
    {"panel colour change", [](Editing&) {},
     [](Editing& e, int step) { e.At(30).Color = Rgba(WrapU8(40 * step), 80, 200, WrapU8(120 + 30 * step)); },
     CanvasChange::CurrentShape},
    {"panel change with only the current shape shown", [](Editing& e) { e.Options.ShowOnlySel = 1; },
     [](Editing& e, int step) { MoveBy(e.At(30), step, step); }, CanvasChange::CurrentShape},
    {"pan up and down", [](Editing& e) { Pressed(e); },
     [](Editing& e, int step) { e.State.ViewOffsetY = WrapI16(e.State.ViewOffsetY + (step < 3 ? 11 : -29)); },
     CanvasChange::ViewOffset},
    // Steps that cross the sides of tiles, and one that stays within a tile.
    {"pan sideways", [](Editing& e) { Pressed(e); },
     [](Editing& e, int step) {
       static constexpr int Steps[] = {23, -17, 5, -70};
       e.State.ViewOffsetX = WrapI16(e.State.ViewOffsetX + Steps[step - 1]);
       e.State.ViewOffsetY = WrapI16(e.State.ViewOffsetY + 3);
     },
     CanvasChange::ViewOffset},
};

INSTANTIATE_TEST_SUITE_P(Edits, CachedFrames, testing::ValuesIn(Edits), ParamName<Edit>);

// Edits that name the shapes they change: each step changes the drawing, notes what it changed
// and redraws as the operation does; every frame must equal the full redraw of the same state,
// the outline of the selected shapes, which the notes move along, included.
struct NotedEdit {
  const char* Name;
  std::function<void(Editing&)> Press;
  std::function<void(Editing&, int step)> Step;
  // Whether the edit sets no selection flag but the noted shapes'.
  bool FlagsOnlyOfNoted = true;
};

void PrintTo(const NotedEdit& edit, std::ostream* out) { *out << edit.Name; }

class NotedFrames : public testing::TestWithParam<NotedEdit> {};

TEST_P(NotedFrames, EqualTheFullRedrawOfTheSameState) {
  const NotedEdit& edit = GetParam();
  // A canvas large enough that a change repaints only a part of it.
  Editing e(1200, 900);
  for (const int64_t j : {3, 9, 11, 14, 22, 35, 47, 59}) e.At(j).Selected = 1;
  edit.Press(e);
  Difference d = e.Frame(CanvasChange::Anything);
  EXPECT_EQ(d.Pixels, 0) << edit.Name << " first frame: " << Describe(d);
  for (int step = 1; step <= 4; ++step) {
    edit.Step(e, step);
    if (edit.FlagsOnlyOfNoted) e.Renderer.NoteFlagsOnlyOfNotedShapes();
    d = e.Frame(CanvasChange::Selection);
    EXPECT_EQ(d.Pixels, 0) << edit.Name << " step " << step << ": " << Describe(d);
  }
}

Shape NewBox(int64_t x, int64_t y) {
  Shape box = fakes::BoxAt(x, y, 60, 40);
  box.Color = Rgba(200, 40, 90, 170);
  box.Fx = {fakes::EffectOf(DepthBack, Rgba(0, 0, 0, 90), 6, 6)};
  return box;
}

std::vector<Shape>& ShapesOf(Editing& e, int64_t object) { return e.Doc.Objects[static_cast<size_t>(object)].Shapes; }

const NotedEdit NotedEdits[] = {
    {"a click that changes only the selection", [](Editing&) {},
     [](Editing& e, int step) {
       e.State.CurrentShape = 7 * step;
       e.At(3 * step).Selected = 1;
       e.State.CurrentObject = step % 2 == 0 ? Edited : 3;
     },
     false},
    {"an undo that gives back a selected shape and clears another", [](Editing&) {},
     [](Editing& e, int step) {
       std::vector<Shape>& shapes = ShapesOf(e, Edited);
       Shape back = NewBox(30 * step, 60);
       back.Selected = 1;
       shapes.insert(shapes.begin() + 8 + step, back);
       shapes[20].Selected = 0;
       e.Renderer.NoteShapes({Edited, 8 + step, -1, 0, 1});
     },
     false},
    {"a delete of a selected shape, of the current one and of one before both", [](Editing&) {},
     [](Editing& e, int step) {
       const int64_t deleted[] = {11, e.State.CurrentShape, 2, 40};
       const int64_t at = deleted[step - 1];
       ShapesOf(e, Edited).erase(ShapesOf(e, Edited).begin() + at);
       e.State.CurrentShape = 0;
       e.Renderer.NoteShapes({Edited, at, -1, 1, 0});
     }},
    {"a reorder of a selected shape", [](Editing&) {},
     [](Editing& e, int step) {
       std::swap(e.At(13 + step), e.At(14 + step));
       e.Renderer.NoteShapes(Edited, 13 + step, 2);
     }},
    {"an undo that moves a shape of another object", [](Editing&) {},
     [](Editing& e, int step) {
       MoveBy(ShapesOf(e, 0)[10], 150 * (step % 2 == 0 ? -1 : 1), 40);
       e.Renderer.NoteShapes(0, 10, 1);
     }},
    {"a delete", [](Editing&) {},
     [](Editing& e, int step) {
       ShapesOf(e, Edited).erase(ShapesOf(e, Edited).begin() + 10 * step);
       e.Renderer.NoteShapes({Edited, 10 * step, -1, 1, 0});
     }},
    {"a delete that names every later shape", [](Editing&) {},
     [](Editing& e, int step) {
       ShapesOf(e, Edited).erase(ShapesOf(e, Edited).begin() + 10 * step);
       e.Renderer.NoteShapes(Edited, 10 * step);
     }},
    {"a delete at zoom 70 in a panned view",
     [](Editing& e) {
       e.Options.Zoom = 70;
       e.State.ViewOffsetX = 45;
     },
     [](Editing& e, int step) {
       ShapesOf(e, 0).erase(ShapesOf(e, 0).begin() + 7 * step);
       e.Renderer.NoteShapes({0, 7 * step, -1, 1, 0});
     }},
    // A surface cairo knows to be clear takes its first figure with another rounding: the shape
    // painted first differs between a box and the full redraw.
    {"deletes and a reorder over a see-through background colour",
     [](Editing& e) { e.Options.BgColor = Rgba(120, 120, 120, 0); },
     [](Editing& e, int step) {
       if (step == 4) {
         std::swap(e.At(12), e.At(13));
         e.Renderer.NoteShapes(Edited, 12, 2);
         return;
       }
       ShapesOf(e, Edited).erase(ShapesOf(e, Edited).begin() + 10 * step);
       e.Renderer.NoteShapes({Edited, 10 * step, -1, 1, 0});
     }},
    {"a reorder", [](Editing&) {},
     [](Editing& e, int step) {
       std::swap(e.At(12 + step), e.At(13 + step));
       e.Renderer.NoteShapes(Edited, 12 + step, 2);
     }},
    {"a paste on top", [](Editing&) {},
     [](Editing& e, int step) {
       ShapesOf(e, 3).push_back(NewBox(40 * step, 30 * step));
       e.Renderer.NoteShapes(3, LastIndex(ShapesOf(e, 3)));
     }},
    {"a new shape under everything", [](Editing&) {},
     [](Editing& e, int step) {
       ShapesOf(e, 0).push_back(NewBox(60 * step, 50));
       e.Renderer.NoteShapes(0, LastIndex(ShapesOf(e, 0)));
     }},
    {"an undo of a panel edit and an insert together", [](Editing&) {},
     [](Editing& e, int step) {
       e.At(20).Color = Rgba(WrapU8(50 * step), 90, 30, 200);
       ShapesOf(e, 0).insert(ShapesOf(e, 0).begin() + 5, NewBox(20, 20 * step));
       e.Renderer.NoteShapes(Edited, 20, 1);
       e.Renderer.NoteShapes({0, 5, -1, 0, 1});
     }},
    {"an undo of an insert and of an edit of a later shape of the same object", [](Editing&) {},
     [](Editing& e, int step) {
       ShapesOf(e, Edited).insert(ShapesOf(e, Edited).begin() + 4, NewBox(30 * step, 40));
       MoveBy(ShapesOf(e, Edited)[9], 120 * (step % 2 == 0 ? -1 : 1), 30);
       e.Renderer.NoteShapes({Edited, 4, -1, 0, 1});
       e.Renderer.NoteShapes(Edited, 9, 1);
     }},
    {"an undo of a delete of three shapes", [](Editing&) {},
     [](Editing& e, int step) {
       std::vector<Shape>& shapes = ShapesOf(e, Edited);
       shapes.insert(shapes.begin() + 3 * step, {NewBox(50, 40 * step), NewBox(90, 30), NewBox(10 * step, 200)});
       e.Renderer.NoteShapes({Edited, 3 * step, -1, 0, 3});
     }},
    {"hiding and showing an object", [](Editing&) {},
     [](Editing& e, int step) {
       e.Doc.Objects[static_cast<size_t>(step % 2 == 0 ? 2 : 3)].Hidden ^= 1;
       e.Renderer.NoteShapes(step % 2 == 0 ? 2 : 3, 0);
     }},
    {"deleting an object's last shape", [](Editing&) {},
     [](Editing& e, int step) {
       if (step == 1) {
         ShapesOf(e, 3).resize(1);
         e.Renderer.NoteShapes(3, 1);
       } else if (step == 2) {
         e.Doc.Objects[3].HasShape = 0;
         e.Renderer.NoteShapes(3, 0);
       }
     }},
};

INSTANTIATE_TEST_SUITE_P(Edits, NotedFrames, testing::ValuesIn(NotedEdits), ParamName<NotedEdit>);

// A panel edit after a change the index had to learn again repaints the right shapes: once
// settled, the canvas is the full redraw's.
void ExpectALaterPanelEditToSettle(Editing& e, int64_t color) {
  e.At(30).Color = color;
  e.Frame(CanvasChange::CurrentShape);
  const Difference d = e.Frame(CanvasChange::Settle);
  EXPECT_EQ(d.Pixels, 0) << "a later panel edit, settled: " << Describe(d);
}

// A change that nobody noted is still drawn: the kept image is dropped when the shapes the
// objects hold no longer match it, and the index learns the drawing again, so later edits
// repaint the right shapes.
TEST(NotedFrames, AnUnnotedNewShapeIsDrawnAfresh) {
  Editing e;
  e.Frame(CanvasChange::Anything);
  Shape cover = fakes::BoxAt(20, 20, 360, 260);
  cover.Color = Rgba(10, 60, 200, 255);
  ShapesOf(e, 3).push_back(cover);
  const Difference d = e.Frame(CanvasChange::Selection);
  EXPECT_EQ(d.Pixels, 0) << Describe(d);
  ExpectALaterPanelEditToSettle(e, Rgba(250, 20, 20, 160));
}

// Revisions as an undo history gives them: each step edits the drawing, notes what it changed
// and redraws with the revision the drawing is then at. A scene kept for a revision may be shown
// only for that revision in the same view; every frame must equal the full redraw.
struct RevisionStep {
  uint64_t Revision;
  std::function<void(Editing&)> Edit;
  CanvasChange Change = CanvasChange::Selection;
};

struct RevisionCase {
  const char* Name;
  std::vector<RevisionStep> Steps;
};

void PrintTo(const RevisionCase& c, std::ostream* out) { *out << c.Name; }

// A click that makes shape j current and alone selected.
void SelectOnly(Editing& e, int64_t j) {
  for (Shape& s : ShapesOf(e, Edited)) s.Selected = 0;
  e.At(j).Selected = 1;
  e.State.CurrentShape = j;
}

void MoveTen(Editing& e, int64_t dx) {
  MoveBy(e.At(10), dx, dx / 4);
  e.Renderer.NoteShapes(Edited, 10, 1);
}

// An edit of shape j outside a drag, as a panel or an undo makes it: j goes where shape 10 is, in
// another colour, into the tiles a drag of shape 10 painted.
void PutOnTen(Editing& e, int64_t j) {
  e.At(j).Points = e.At(10).Points;
  e.At(j).Color = Rgba(20, 200, 40, 255);
  e.Renderer.NoteShapes(Edited, j, 1);
}

// The press of a drag of shape j alone, as a press on it makes it, two moves and the release.
std::vector<RevisionStep> DragOf(int64_t j, int64_t dx, uint64_t revision) {
  return {{0, [j](Editing& e) { SelectOnly(e, j); e.PressOn({j}); }},
          {0, [j, dx](Editing& e) { MoveBy(e.At(j), dx, 15); }, CanvasChange::GestureShapes},
          {0, [j, dx](Editing& e) { MoveBy(e.At(j), dx, -10); }, CanvasChange::GestureShapes},
          {revision, Release, CanvasChange::Settle}};
}

// A click that makes shape j of an object current and alone selected.
void SelectIn(Editing& e, int64_t object, int64_t j) {
  for (ObjectLayer& o : e.Doc.Objects) {
    for (Shape& s : o.Shapes) s.Selected = 0;
  }
  e.State.CurrentObject = object;
  e.State.CurrentShape = j;
  e.Doc.Objects[static_cast<size_t>(object)].Shapes[static_cast<size_t>(j)].Selected = 1;
}

// Steps one after the other.
std::vector<RevisionStep> Then(std::initializer_list<std::vector<RevisionStep>> parts) {
  std::vector<RevisionStep> steps;
  for (const std::vector<RevisionStep>& part : parts) steps.insert(steps.end(), part.begin(), part.end());
  return steps;
}

// A reorder as the Up and Down buttons make it: shapes j and j + 1 trade places.
void Exchange(Editing& e, int64_t j) {
  std::swap(e.At(j).Order, e.At(j + 1).Order);
  std::swap(e.At(j), e.At(j + 1));
  e.Renderer.NoteShapes({Edited, j, 2, -1, -1, true});
}

// Shape j + 1 moved to lie half over shape j, so that a reorder of the two changes pixels.
void OverlapNext(Editing& e, int64_t j) {
  e.At(j + 1).Points = e.At(j).Points;
  MoveBy(e.At(j + 1), 25, 12);
  e.Renderer.NoteShapes(Edited, j + 1, 1);
}

const RevisionCase RevisionCases[] = {
    {"undo and redo of a move",
     {{1, [](Editing&) {}},
      {2, [](Editing& e) { MoveTen(e, 120); }},
      {1, [](Editing& e) { MoveTen(e, -120); }},
      {2, [](Editing& e) { MoveTen(e, 120); }}}},
    {"an undo after a zoom",
     {{1, [](Editing&) {}},
      {2, [](Editing& e) { MoveTen(e, 120); }},
      {2, [](Editing& e) { e.Options.Zoom = 70; }, CanvasChange::Anything},
      {1, [](Editing& e) { MoveTen(e, -120); }}}},
    {"an undo after a pan",
     {{1, [](Editing&) {}},
      {2, [](Editing& e) { MoveTen(e, 120); }},
      {2, [](Editing& e) { e.State.ViewOffsetX = 30; }, CanvasChange::ViewOffset},
      {1, [](Editing& e) { MoveTen(e, -120); }}}},
    {"a drag whose revision is not known until it ends",
     {{1, [](Editing&) {}},
      {0, [](Editing& e) { MoveBy(e.At(10), 60, 15); }, CanvasChange::Anything},
      {2, [](Editing& e) { MoveTen(e, 60); }},
      {1, [](Editing& e) { MoveTen(e, -120); }}}},
    {"a drag that ends through its layers",
     {{1, [](Editing& e) { e.PressOn({10}); }},
      {0, [](Editing& e) { MoveBy(e.At(10), 60, 15); }, CanvasChange::GestureShapes},
      {0, [](Editing& e) { MoveBy(e.At(10), 60, 15); }, CanvasChange::GestureShapes},
      {2, Release, CanvasChange::Settle},
      {1, [](Editing& e) { MoveTen(e, -120); }},
      {2, [](Editing& e) { MoveTen(e, 120); }}}},
    {"a zoom back to a level shown before",
     {{1, [](Editing&) {}},
      {1, [](Editing& e) { e.Options.Zoom = 70; }, CanvasChange::View},
      {1, [](Editing& e) { e.Options.Zoom = 100; }, CanvasChange::View},
      {2, [](Editing& e) { MoveTen(e, 120); }},
      {2, [](Editing& e) { e.Options.Zoom = 70; }, CanvasChange::View}}},
    {"pans back over painted views",
     {{1, [](Editing&) {}},
      {1, [](Editing& e) { e.State.ViewOffsetX = 300; }, CanvasChange::ViewOffset},
      {1, [](Editing& e) { e.State.ViewOffsetX = 150; }, CanvasChange::ViewOffset},
      {1, [](Editing& e) { e.State.ViewOffsetY = 37; }, CanvasChange::ViewOffset},
      {1, [](Editing& e) { e.State.ViewOffsetY = -45; }, CanvasChange::ViewOffset},
      {1, [](Editing& e) { e.State.ViewOffsetY = 0; }, CanvasChange::ViewOffset},
      {1, [](Editing& e) { e.State.ViewOffsetX = -40; }, CanvasChange::ViewOffset},
      {2, [](Editing& e) { MoveTen(e, 120); }},
      {2, [](Editing& e) { e.State.ViewOffsetX = 100; }, CanvasChange::ViewOffset},
      {1, [](Editing& e) { MoveTen(e, -120); }},
      {1, [](Editing& e) { e.State.ViewOffsetX = 250; }, CanvasChange::ViewOffset}}},
    {"an undo of a deleted object",
     {{1, [](Editing&) {}},
      {2, [](Editing& e) { e.Doc.Objects.erase(e.Doc.Objects.begin() + 3); }, CanvasChange::Anything},
      {1, [](Editing& e) { e.Doc.Objects.push_back(RandomObject(4, 60, 1200, 900)); }, CanvasChange::Anything}}},
    {"a new step after an undo",
     {{1, [](Editing&) {}},
      {2, [](Editing& e) { MoveTen(e, 120); }},
      {1, [](Editing& e) { MoveTen(e, -120); }},
      {3, [](Editing& e) { MoveTen(e, -200); }}}},
    // A click is a step of its own that changes no pixel of the scene; the picture of the
    // revisions it leaves is kept only once a frame paints.
    {"clicks, a move, and their undo and redo",
     {{1, [](Editing&) {}},
      {0, [](Editing& e) { SelectOnly(e, 10); }},
      {2, Release},
      {0, [](Editing& e) { SelectOnly(e, 20); }},
      {3, Release},
      {4, [](Editing& e) { MoveTen(e, 120); }},
      {3, [](Editing& e) { MoveTen(e, -120); }},
      {2, [](Editing& e) { SelectOnly(e, 10); }},
      {4, [](Editing& e) { MoveTen(e, 120); }},
      {1, [](Editing& e) { MoveTen(e, -120); }},
      {4, [](Editing& e) { MoveTen(e, 120); }}}},
    {"a move, a zoom and back, and an undo",
     {{1, [](Editing&) {}},
      {2, [](Editing& e) { MoveTen(e, 120); }},
      {2, [](Editing& e) { e.Options.Zoom = 70; }, CanvasChange::View},
      {2, [](Editing& e) { e.Options.Zoom = 100; }, CanvasChange::View},
      {1, [](Editing& e) { MoveTen(e, -120); }}}},
    // A drag's layers outlast its release and clicks, for the next drag of the same shape; a noted
    // change, a change of the drawn objects or of the view must not leave them behind.
    {"a second drag of the same shape after clicks elsewhere and back",
     Then({{{1, [](Editing&) {}}}, DragOf(10, 60, 2), {{3, [](Editing& e) { SelectOnly(e, 20); }}},
           {{4, [](Editing& e) { SelectOnly(e, 10); }}}, DragOf(10, -30, 5)})},
    {"a drag, an edit of a shape below it, and a drag of it again",
     Then({{{1, [](Editing&) {}}}, DragOf(10, 60, 2), {{3, [](Editing& e) { PutOnTen(e, 5); }}},
           DragOf(10, -30, 4)})},
    {"a drag, an edit of a shape above it, and a drag of it again",
     Then({{{1, [](Editing&) {}}}, DragOf(10, 60, 2), {{3, [](Editing& e) { PutOnTen(e, 40); }}},
           DragOf(10, -30, 4)})},
    {"a drag, an edit of a shape of a higher object, and a drag of it again",
     Then({{{1, [](Editing&) {}}}, DragOf(10, 60, 2),
           {{3, [](Editing& e) {
              Shape& other = ShapesOf(e, 3)[5];
              other.Points = e.At(10).Points;
              other.Color = Rgba(10, 10, 10, 255);
              e.Renderer.NoteShapes(3, 5, 1);
            }}},
           DragOf(10, -30, 4)})},
    {"a drag, a shape added to a higher object without a note, and a drag of it again",
     Then({{{1, [](Editing&) {}}}, DragOf(10, 60, 2),
           {{3, [](Editing& e) {
              Shape added = NewBox(0, 0);
              added.Points = e.At(10).Points;
              ShapesOf(e, 3).push_back(added);
            }}},
           DragOf(10, -30, 4)})},
    {"a drag, a delete before it, and a drag of the same place",
     Then({{{1, [](Editing&) {}}}, DragOf(10, 60, 2),
           {{3, [](Editing& e) {
              ShapesOf(e, Edited).erase(ShapesOf(e, Edited).begin() + 5);
              e.State.CurrentShape = 0;
              e.Renderer.NoteShapes({Edited, 5, -1, 1, 0});
            }}},
           DragOf(10, -30, 4)})},
    {"a drag, an insert before it, and a drag of the same place",
     Then({{{1, [](Editing&) {}}}, DragOf(10, 60, 2),
           {{3, [](Editing& e) {
              ShapesOf(e, Edited).insert(ShapesOf(e, Edited).begin() + 5, NewBox(300, 200));
              e.Renderer.NoteShapes({Edited, 5, -1, 0, 1});
            }}},
           DragOf(10, -30, 4)})},
    {"a drag, a reorder with the next shape, and a drag of the same place",
     Then({{{1, [](Editing&) {}}}, DragOf(10, 60, 2),
           {{3, [](Editing& e) {
              std::swap(e.At(10), e.At(11));
              e.State.CurrentShape = 11;
              e.Renderer.NoteShapes(Edited, 10, 2);
            }}},
           DragOf(10, -30, 4)})},
    {"a drag, the lowest object hidden and shown, and a drag of it again",
     Then({{{1, [](Editing&) {}}}, DragOf(10, 60, 2),
           {{3, [](Editing& e) { e.Doc.Objects[0].Hidden = 1; e.Renderer.NoteShapes(0, 0); }}},
           {{4, [](Editing& e) { e.Doc.Objects[0].Hidden = 0; e.Renderer.NoteShapes(0, 0); }}}, DragOf(10, -30, 5)})},
    {"a drag, another object current and back, and a drag of it again",
     Then({{{1, [](Editing&) {}}}, DragOf(10, 60, 2), {{3, [](Editing& e) { SelectIn(e, 3, 0); }}},
           {{4, [](Editing& e) { SelectIn(e, Edited, 10); }}}, DragOf(10, -30, 5)})},
    {"a drag, a new shape on top and its creation drag, and a drag of it again",
     Then({{{1, [](Editing&) {}}}, DragOf(10, 60, 2),
           {{0, [](Editing& e) {
              ShapesOf(e, Edited).push_back(NewBox(150, 100));
              e.State.CurrentShape = 60;
              e.State.MouseDown = 1;
              e.State.CreateState = 2;
              e.Renderer.NoteShapes(Edited, 60);
            }},
            {0, [](Editing& e) { e.At(60).W = 90; e.At(60).H = 70; }, CanvasChange::GestureShapes},
            {3, Release, CanvasChange::Settle}},
           DragOf(10, -30, 4)})},
    {"a drag, a point drag of it, and a drag of it again",
     Then({{{1, [](Editing&) {}}}, DragOf(10, 60, 2),
           {{0, [](Editing& e) {
              e.State.MouseDown = 1;
              e.State.HitState = 1;
              e.State.TransformState = 1;
              e.At(10).Points.back().X += 30;
            }, CanvasChange::GestureShapes},
            {0, [](Editing& e) { e.At(10).Points.back().X += 30; }, CanvasChange::GestureShapes},
            {3, Release, CanvasChange::Settle}},
           {{4, [](Editing& e) { SelectOnly(e, 20); }}}, DragOf(10, -30, 5)})},
    {"drags of two shapes in turn",
     Then({{{1, [](Editing&) {}}}, DragOf(10, 60, 2), DragOf(40, -40, 3), DragOf(10, -30, 4)})},
    {"a drag, a zoom and back, and a drag of it again",
     Then({{{1, [](Editing&) {}}}, DragOf(10, 60, 2), {{2, [](Editing& e) { e.Options.Zoom = 70; }, CanvasChange::View}},
           {{2, [](Editing& e) { e.Options.Zoom = 100; }, CanvasChange::View}}, DragOf(10, -30, 3)})},
    {"a drag, a pan and back, and a drag of it again",
     Then({{{1, [](Editing&) {}}}, DragOf(10, 60, 2),
           {{2, [](Editing& e) { e.State.ViewOffsetX = 40; }, CanvasChange::ViewOffset}},
           {{2, [](Editing& e) { e.State.ViewOffsetX = 0; }, CanvasChange::ViewOffset}}, DragOf(10, -30, 3)})},
    {"a drag, its undo, and a drag of it again",
     Then({{{1, [](Editing&) {}}}, DragOf(10, 60, 2),
           {{1, [](Editing& e) { MoveBy(e.At(10), -120, -5); e.Renderer.NoteShapes(Edited, 10, 1); }}},
           DragOf(10, -30, 3)})},
    {"a drag, its undo and redo, and a drag of it again",
     Then({{{1, [](Editing&) {}}}, DragOf(10, 60, 2),
           {{1, [](Editing& e) { MoveBy(e.At(10), -120, -5); e.Renderer.NoteShapes(Edited, 10, 1); }}},
           {{2, [](Editing& e) { MoveBy(e.At(10), 120, 5); e.Renderer.NoteShapes(Edited, 10, 1); }}},
           DragOf(10, -30, 3)})},
    {"a drag, its undo, and a drag of a shape below it",
     Then({{{1, [](Editing&) {}}}, DragOf(10, 60, 2),
           {{1, [](Editing& e) { MoveBy(e.At(10), -120, -5); e.Renderer.NoteShapes(Edited, 10, 1); }}},
           DragOf(5, 40, 3)})},
    // A reorder repaints only where the two shapes both paint, with every shape reaching in.
    {"reorders of two overlapping shapes, and their undo and redo",
     {{1, [](Editing&) {}},
      {2, [](Editing& e) { OverlapNext(e, 10); }},
      {3, [](Editing& e) { Exchange(e, 10); }},
      {4, [](Editing& e) { Exchange(e, 10); }},
      {3, [](Editing& e) { Exchange(e, 10); }},
      {2, [](Editing& e) { Exchange(e, 10); }},
      {3, [](Editing& e) { Exchange(e, 10); }}}},
    {"reorders along a run of overlapping shapes",
     {{1, [](Editing&) {}},
      {2, [](Editing& e) { OverlapNext(e, 20); OverlapNext(e, 21); OverlapNext(e, 22); }},
      {3, [](Editing& e) { Exchange(e, 20); }},
      {4, [](Editing& e) { Exchange(e, 21); }},
      {5, [](Editing& e) { Exchange(e, 22); }},
      {6, [](Editing& e) { Exchange(e, 0); }}}},
    // A reorder in the frame that ends a drag across the two shapes: the drag's composed tiles must
    // not be settled from the index before it learns that the two traded places.
    {"a reorder of two shapes in the frame that ends a drag over them",
     {{1, [](Editing& e) { PutOnTen(e, 40); OverlapNext(e, 40); }},
      {1, [](Editing& e) { SelectOnly(e, 10); e.PressOn({10}); }},
      {0, [](Editing& e) { MoveBy(e.At(10), 60, 15); }, CanvasChange::GestureShapes},
      {0, [](Editing& e) { MoveBy(e.At(10), 60, -10); }, CanvasChange::GestureShapes},
      {2, [](Editing& e) { Release(e); Exchange(e, 40); }}}},
    // Notes that come together: the exchanged shapes may have changed since, or traded again.
    {"a reorder and a move of one of the two in one frame",
     {{1, [](Editing&) {}},
      {2, [](Editing& e) { OverlapNext(e, 10); }},
      {3, [](Editing& e) { Exchange(e, 10); MoveTen(e, 90); }}}},
    {"two reorders of a shape in one frame",
     {{1, [](Editing&) {}},
      {2, [](Editing& e) { OverlapNext(e, 10); OverlapNext(e, 11); }},
      {3, [](Editing& e) { Exchange(e, 10); Exchange(e, 11); }}}},
    {"a drag, a reorder with the shape it overlaps, and a drag of it again",
     Then({{{1, [](Editing& e) { OverlapNext(e, 10); }}}, DragOf(10, 20, 2),
           {{3, [](Editing& e) { Exchange(e, 10); e.State.CurrentShape = 11; }}}, DragOf(11, -30, 4)})},
    {"a click, then a zoom and an undo",
     {{1, [](Editing&) {}},
      {2, [](Editing& e) { SelectOnly(e, 10); }},
      {2, [](Editing& e) { e.Options.Zoom = 70; }, CanvasChange::View},
      {3, [](Editing& e) { MoveTen(e, 120); }},
      {1, [](Editing& e) { MoveTen(e, -120); }},
      {1, [](Editing& e) { e.Options.Zoom = 100; }, CanvasChange::View}}},
};

class RevisionFrames : public testing::TestWithParam<RevisionCase> {};

TEST_P(RevisionFrames, EqualTheFullRedrawOfTheSameState) {
  Editing e(1200, 900);
  int n = 0;
  for (const RevisionStep& step : GetParam().Steps) {
    step.Edit(e);
    e.Renderer.SetRevision(step.Revision);
    const Difference d = e.Frame(n == 0 ? CanvasChange::Anything : step.Change);
    if (step.Change == CanvasChange::GestureShapes) {
      EXPECT_LE(d.Largest, ComposedStep) << "step " << n << ": " << Describe(d);
    } else {
      EXPECT_EQ(d.Pixels, 0) << "step " << n << " (revision " << step.Revision << "): " << Describe(d);
    }
    ++n;
  }
}

INSTANTIATE_TEST_SUITE_P(Sequences, RevisionFrames, testing::ValuesIn(RevisionCases), ParamName<RevisionCase>);

// Shows that a frame comes from a kept picture: shape 10 is recoloured in the records without a
// note, which a repaint would show and a kept picture does not, and then coloured back.
void ExpectAKeptPictureShown(Editing& e, const std::function<void(Editing&)>& back, CanvasChange change,
                             const char* what) {
  const int64_t color = e.At(10).Color;
  e.At(10).Color = Rgba(250, 250, 0, 255);
  back(e);
  Difference d = e.Frame(change);
  EXPECT_GT(d.Pixels, 0) << "the kept picture of " << what << " was not shown";
  e.At(10).Color = color;
  d = e.Frame(change);
  EXPECT_EQ(d.Pixels, 0) << Describe(d);
}

// A shape added on top of the drawing, as a creation press adds one, is painted over the kept
// picture: the shape under it that changed unnoted still shows as it was.
TEST(NotedFrames, AShapeAddedOnTopIsPaintedOverTheKeptPicture) {
  Editing e(1200, 900);
  e.Frame(CanvasChange::Anything);
  const int64_t color = e.At(10).Color;
  e.At(10).Color = Rgba(250, 250, 0, 255);
  const ShapePoint& at = e.At(10).Points[0];
  ShapesOf(e, 3).push_back(NewBox(at.X + e.At(10).X, at.Y + e.At(10).Y));
  e.Renderer.NoteShapes(3, LastIndex(ShapesOf(e, 3)));
  Difference d = e.Frame(CanvasChange::Selection);
  EXPECT_GT(d.Pixels, 0) << "the new shape's box was painted from the background up";
  e.At(10).Color = color;
  d = e.Frame(CanvasChange::Selection);
  EXPECT_EQ(d.Pixels, 0) << Describe(d);
}

// The pixels of a frame inside a box of the canvas held against the full redraw's.
Difference CompareIn(const platform::VectorCanvas& a, const platform::VectorCanvas& b, const ViewBox& box) {
  Difference d;
  for (auto y = static_cast<int32_t>(std::ceil(box.MinY)); y < static_cast<int32_t>(box.MaxY); ++y) {
    for (auto x = static_cast<int32_t>(std::ceil(box.MinX)); x < static_cast<int32_t>(box.MaxX); ++x) {
      if (x < 0 || y < 0 || x >= a.Width() || y >= a.Height()) continue;
      const platform::Argb p = platform::PixelAt(a, x, y), q = platform::PixelAt(b, x, y);
      if (p.A == q.A && p.R == q.R && p.G == q.G && p.B == q.B) continue;
      ++d.Pixels;
      d.X = x;
      d.Y = y;
    }
  }
  return d;
}

// A reorder repaints where both shapes paint and nowhere else: the lower of the two, recoloured
// without a note, shows its new colour there only, and a reorder of shapes apart paints nothing.
// They are the topmost shapes, with the object above hidden, so that the colour shows.
TEST(NotedFrames, AReorderRepaintsOnlyWhereBothShapesPaint) {
  for (const bool overlapping : {true, false}) {
    SCOPED_TRACE(overlapping ? "overlapping" : "apart");
    Editing e(1200, 900);
    e.Doc.Objects[3].Hidden = 1;
    e.Frame(CanvasChange::Anything);
    const int64_t j = LastIndex(ShapesOf(e, Edited)) - 1;
    for (const int64_t k : {j, j + 1}) {
      e.At(k) = fakes::BoxAt(k == j ? 300 : (overlapping ? 340 : 700), k == j ? 200 : 220, 120, 90);
      e.At(k).Color = Rgba(40, 90, 200, 160);
      e.At(k).Order = k;
    }
    e.Renderer.NoteShapes(Edited, j, 2);
    ASSERT_EQ(e.Frame(CanvasChange::Selection).Pixels, 0);
    e.At(j).Color = Rgba(250, 250, 0, 255);
    Exchange(e, j);
    const ViewBox a = PaintedBox(e.At(j), e.State), b = PaintedBox(e.At(j + 1), e.State);
    const ViewBox both{std::max(a.MinX, b.MinX), std::max(a.MinY, b.MinY), std::min(a.MaxX, b.MaxX),
                       std::min(a.MaxY, b.MaxY), !a.Meets(b.MinX, b.MinY, b.MaxX, b.MaxY)};
    ASSERT_EQ(both.Empty, !overlapping);
    EXPECT_GT(e.Frame(CanvasChange::Selection).Pixels, 0) << "the whole of both shapes was repainted";
    if (overlapping) {
      const Difference inside = CompareIn(*e.Canvas, *e.Reference, both);
      EXPECT_EQ(inside.Pixels, 0) << "where both paint: " << Describe(inside);
    }
    e.Renderer.NoteShapes(Edited, j + 1, 1);
    const Difference d = e.Frame(CanvasChange::Selection);
    EXPECT_EQ(d.Pixels, 0) << Describe(d);
  }
}

// An undo back to a kept revision shows its picture without painting a shape.
TEST(RevisionFrames, AnUndoBackToAKeptRevisionPaintsNothing) {
  Editing e(1200, 900);
  e.Renderer.SetRevision(1);
  e.Frame(CanvasChange::Anything);
  e.Renderer.SetRevision(2);
  MoveTen(e, 120);
  e.Frame(CanvasChange::Selection);
  ExpectAKeptPictureShown(
      e,
      [](Editing& undone) {
        MoveTen(undone, -120);
        undone.Renderer.SetRevision(1);
      },
      CanvasChange::Selection, "revision 1");
}

// The revisions a click leaves show from the picture kept once a later move paints.
TEST(RevisionFrames, AnUndoBackOverClicksPaintsNothing) {
  Editing e(1200, 900);
  e.Renderer.SetRevision(1);
  e.Frame(CanvasChange::Anything);
  e.Renderer.SetRevision(0);
  SelectOnly(e, 20);
  e.Frame(CanvasChange::Selection);
  e.Renderer.SetRevision(2);
  e.Frame(CanvasChange::Selection);
  e.Renderer.SetRevision(3);
  MoveTen(e, 120);
  e.Frame(CanvasChange::Selection);
  for (const uint64_t revision : {2, 1}) {
    ExpectAKeptPictureShown(
        e,
        [revision](Editing& undone) {
          if (revision == 2) MoveTen(undone, -120);
          undone.Renderer.SetRevision(revision);
        },
        CanvasChange::Selection, revision == 2 ? "revision 2" : "revision 1");
  }
}

// A zoom back to a level shown before in the same revision shows its picture without painting.
TEST(RevisionFrames, AZoomBackToAKeptLevelPaintsNothing) {
  Editing e(1200, 900);
  e.Renderer.SetRevision(1);
  e.Frame(CanvasChange::Anything);
  e.Options.Zoom = 70;
  e.Frame(CanvasChange::View);
  ExpectAKeptPictureShown(e, [](Editing& zoomed) { zoomed.Options.Zoom = 100; }, CanvasChange::View, "zoom 100");
}

// Canvases that cannot make the next one when told, as when memory runs out.
class RefusingCanvases : public platform::VectorCanvases {
 public:
  std::unique_ptr<platform::VectorCanvas> Create(int32_t width, int32_t height, int64_t background) override {
    if (std::exchange(RefuseNext, false)) return nullptr;
    return cairo_.Create(width, height, background);
  }
  bool RefuseNext = false;

 private:
  platform::CairoCanvases cairo_;
};

// An undo whose kept picture cannot be copied out paints the scene over instead; the revisions
// the scene showed until then must not be kept with what it is painted into.
TEST(RevisionFrames, AnUndoThatCannotTakeItsPictureKeepsNoWrongOne) {
  Editing e(1200, 900);
  RefusingCanvases canvases;
  SceneRenderer renderer{canvases, e.Workers};
  auto frame = [&](uint64_t revision, CanvasChange change) {
    Document doc = e.Doc;
    EditorState state = e.State;
    renderer.SetRevision(revision);
    renderer.Redraw(e.Doc, e.State, e.Options, *e.Canvas, e.View, std::nullopt, change);
    RedrawCanvas(doc, state, e.Options, *e.Reference, e.View, std::nullopt, e.OneThread);
    return Compare(*e.Canvas, *e.Reference);
  };
  // Each step moves shape 10 by Move and makes shape Select current, when it does.
  struct Step {
    uint64_t Revision;
    int64_t Move = 0;
    int64_t Select = -1;
    bool Refuse = false;
  };
  const Step steps[] = {
      {1}, {2, 0, 10}, {3, 120}, {4, 0, 20},
      // The picture of revisions 1 and 2 is shared: taking it needs a copy, which fails.
      {2, -120, 10, true}, {3, 120}, {2, -120}, {4, 120, 20},
  };
  int n = 0;
  for (const Step& step : steps) {
    if (step.Move != 0) {
      MoveBy(e.At(10), step.Move, step.Move / 4);
      renderer.NoteShapes(Edited, 10, 1);
    }
    if (step.Select >= 0) SelectOnly(e, step.Select);
    canvases.RefuseNext = step.Refuse;
    const Difference d = frame(step.Revision, n == 0 ? CanvasChange::Anything : CanvasChange::Selection);
    EXPECT_EQ(d.Pixels, 0) << "step " << n << " (revision " << step.Revision << "): " << Describe(d);
    EXPECT_FALSE(canvases.RefuseNext) << "step " << n << " made no canvas to refuse";
    ++n;
  }
}

// A note the index cannot follow (a shape said to have changed in place while the object's
// count changed) draws everything, and the index learns the drawing again.
TEST(NotedFrames, ANoteThatDoesNotFitIsDrawnAfresh) {
  Editing e;
  e.Frame(CanvasChange::Anything);
  ShapesOf(e, 0).insert(ShapesOf(e, 0).begin() + 5, NewBox(60, 60));
  e.Renderer.NoteShapes(0, 5, 1);
  e.Renderer.NoteShapes(3, 20);
  const Difference d = e.Frame(CanvasChange::Selection);
  EXPECT_EQ(d.Pixels, 0) << Describe(d);
  ExpectALaterPanelEditToSettle(e, Rgba(20, 250, 20, 160));
}

// With only the current shape shown, a drag still moves every selected shape; the index must
// follow them all, or a later edit of one of them leaves it drawn where it was.
TEST(CachedFrames, ShapesDraggedWhileOnlyTheCurrentIsShownAreFiledWhereTheyGo) {
  Editing e(1200, 900);
  e.Options.ShowOnlySel = 1;
  e.PressOn({30, 31});
  e.Frame(CanvasChange::Anything);
  for (int step = 1; step <= 3; ++step) {
    MoveBy(e.At(30), 150, 90);
    MoveBy(e.At(31), 150, 90);
    e.Frame(CanvasChange::GestureShapes);
  }
  e.Release();
  e.Frame(CanvasChange::Settle);
  e.State.CurrentShape = 31;
  e.Frame(CanvasChange::Selection);
  MoveBy(e.At(31), -260, 140);
  e.Frame(CanvasChange::CurrentShape);
  const Difference d = e.Frame(CanvasChange::Settle);
  EXPECT_EQ(d.Pixels, 0) << Describe(d);
}

// Drags among shapes of which few reach the dragged one's boxes repaint those boxes from the
// background; the frames must equal the full redraw all the same.
TEST(CachedFrames, DragsAmongFewShapesMatchToTheBit) {
  Editing e;
  // Many shapes far off the canvas make those on it few against all the drawing holds.
  ObjectLayer far = RandomObject(9, 3000, CanvasW, CanvasH);
  for (Shape& shape : far.Shapes) MoveBy(shape, 5000, 0);
  e.Doc.Objects.push_back(far);
  e.PressOn({59});
  Difference d = e.Frame(CanvasChange::Anything);
  ASSERT_EQ(d.Pixels, 0) << Describe(d);
  for (int step = 1; step <= 4; ++step) {
    MoveBy(e.At(59), 9 * step, -4 * step);
    d = e.Frame(CanvasChange::GestureShapes);
    EXPECT_EQ(d.Pixels, 0) << "move " << step << ": " << Describe(d);
  }
  e.Release();
  e.State.CurrentShape = 12;
  e.At(12).Color = Rgba(10, 200, 10, 255);
  d = e.Frame(CanvasChange::CurrentShape);
  EXPECT_EQ(d.Pixels, 0) << "a panel edit of another current shape: " << Describe(d);
}

// A pause in a drag settles what its moves composed; the drag then goes on from its layers.
TEST(CachedFrames, APauseSettlesAndTheDragGoesOn) {
  Editing e;
  e.PressOn({30});
  e.Frame(CanvasChange::Anything);
  for (int step = 1; step <= 6; ++step) {
    MoveBy(e.At(30), 11, 7);
    Difference d = e.Frame(CanvasChange::GestureShapes);
    EXPECT_LE(d.Largest, ComposedStep) << "move " << step << ": " << Describe(d);
    if (step % 3 != 0) continue;
    d = e.Frame(CanvasChange::Settle);
    EXPECT_EQ(d.Pixels, 0) << "pause after move " << step << ": " << Describe(d);
  }
}

// A pan that comes before a panel edit settled draws the canvas in the new view, never settling
// tiles that were composed in the old one.
TEST(CachedFrames, APanRightAfterAPanelEditIsTheFullRedraw) {
  Editing e;
  e.Frame(CanvasChange::Anything);
  e.At(30).Color = Rgba(250, 20, 20, 160);
  Difference d = e.Frame(CanvasChange::CurrentShape);
  EXPECT_LE(d.Largest, ComposedStep) << "the panel edit: " << Describe(d);
  ASSERT_TRUE(e.Renderer.Unsettled()) << "the edit was not composed, so this tests nothing";
  Pressed(e);
  e.State.ViewOffsetX = WrapI16(e.State.ViewOffsetX + 21);
  d = e.Frame(CanvasChange::ViewOffset);
  EXPECT_EQ(d.Pixels, 0) << "the pan: " << Describe(d);
}

TEST(CachedFrames, TopmostChangingShapesMatchToTheBit) {
  Editing e;
  e.PressOn({59});
  e.Doc.Objects.pop_back();  // nothing drawn above the edited object
  e.Frame(CanvasChange::Anything);
  MoveBy(e.At(59), 12, 9);
  const Difference d = e.Frame(CanvasChange::GestureShapes);
  EXPECT_EQ(d.Pixels, 0) << Describe(d);
}

// The lower layer of a drag of the topmost shape is taken from the picture where nothing drawn
// after that shape reaches and it never was: shape 5 of the lowest object, recoloured without a
// note where the drag goes, still shows its old colour once the drag has settled, which a paint of
// the layer would not; noted, it shows the full redraw's.
TEST(CachedFrames, ADragOfTheTopmostShapeTakesItsLowerLayerFromThePicture) {
  Editing e(1200, 900);
  e.Doc.Objects.pop_back();  // nothing drawn above the edited object
  Shape& under = e.Doc.Objects[0].Shapes[5];
  under = fakes::BoxAt(700, 560, 140, 100);
  under.Color = Rgba(200, 40, 40, 255);
  const int64_t top = LastIndex(ShapesOf(e, Edited));
  e.At(top) = fakes::BoxAt(100, 100, 80, 60);
  e.At(top).Color = Rgba(20, 20, 200, 120);
  e.At(top).Order = top;
  e.PressOn({top});
  ASSERT_EQ(e.Frame(CanvasChange::Anything).Pixels, 0);
  under.Color = Rgba(40, 200, 40, 255);
  for (int step = 1; step <= 4; ++step) {
    MoveBy(e.At(top), 160, 125);
    e.Frame(CanvasChange::GestureShapes);
  }
  e.Release();
  e.Frame(CanvasChange::Settle);
  const Difference dragged = CompareIn(*e.Canvas, *e.Reference, PaintedBox(e.At(top), e.State));
  EXPECT_GT(dragged.Pixels, 0) << "under the dragged shape the lower layer was painted rather than taken from the picture";
  e.Renderer.NoteShapes(0, 5, 1);
  const Difference d = e.Frame(CanvasChange::Selection);
  EXPECT_EQ(d.Pixels, 0) << Describe(d);
}

// An undo or redo of a drag gives back only the dragged shape, so a drag of it again composes from
// the tiles its first drag painted. Shape 5, put under shape 10 and then recoloured without a note,
// shows where: those tiles keep its old colour after the drag, which a fresh paint would not. A
// note of any other shape drops the layers, as does a note of two at once.
TEST(CachedFrames, ADragAfterItsUndoOrRedoComposesFromTheFirstDragsLayers) {
  struct Between {
    const char* Name;
    std::function<void(Editing&)> Step;
    uint64_t Revision;
    bool LayersKept;
  };
  const auto undo = [](Editing& e) {
    MoveBy(e.At(10), -120, -5);
    e.Renderer.NoteShapes(Edited, 10, 1);
  };
  const Between cases[] = {
      {"an undo", undo, 2, true},
      {"an undo and its redo",
       [undo](Editing& e) {
         undo(e);
         e.Renderer.SetRevision(2);
         e.Frame(CanvasChange::Selection);
         MoveBy(e.At(10), 120, 5);
         e.Renderer.NoteShapes(Edited, 10, 1);
       },
       3, true},
      {"an undo that also gives back the next shape",
       [undo](Editing& e) {
         undo(e);
         e.Renderer.NoteShapes(Edited, 10, 2);
       },
       2, false},
  };
  for (const Between& between : cases) {
    SCOPED_TRACE(between.Name);
    Editing e(1200, 900);
    e.At(5).Points = e.At(10).Points;
    e.At(5).Color = Rgba(200, 40, 40, 255);
    e.Renderer.SetRevision(2);
    ASSERT_EQ(e.Frame(CanvasChange::Anything).Pixels, 0);
    SelectOnly(e, 10);
    e.PressOn({10});
    e.Renderer.SetRevision(0);
    e.Frame(CanvasChange::Selection);
    for (const int64_t dy : {15, -10}) {
      MoveBy(e.At(10), 60, dy);
      e.Frame(CanvasChange::GestureShapes);
    }
    e.Release();
    e.Renderer.SetRevision(3);
    ASSERT_EQ(e.Frame(CanvasChange::Settle).Pixels, 0);
    between.Step(e);
    e.Renderer.SetRevision(between.Revision);
    const Difference back = e.Frame(CanvasChange::Selection);
    ASSERT_EQ(back.Pixels, 0) << Describe(back);
    // Recoloured without a note, then dragged again through the places of the first drag.
    e.At(5).Color = Rgba(40, 200, 40, 255);
    e.PressOn({10});
    e.Renderer.SetRevision(0);
    e.Frame(CanvasChange::Selection);
    const std::vector<std::pair<int64_t, int64_t>> moves =
        between.Revision == 3 ? std::vector<std::pair<int64_t, int64_t>>{{-60, 10}, {-60, -15}}
                              : std::vector<std::pair<int64_t, int64_t>>{{60, 15}, {60, -10}};
    for (const auto& [dx, dy] : moves) {
      MoveBy(e.At(10), dx, dy);
      e.Frame(CanvasChange::GestureShapes);
    }
    e.Release();
    e.Renderer.SetRevision(between.Revision + 2);
    e.Frame(CanvasChange::Settle);
    // Shape 5 in its old colour again: the canvas is that full redraw only where no tile was painted.
    e.At(5).Color = Rgba(200, 40, 40, 255);
    const Difference d = e.Frame(CanvasChange::Selection);
    if (between.LayersKept) {
      EXPECT_EQ(d.Pixels, 0) << "the second drag painted tiles anew: " << Describe(d);
    } else {
      EXPECT_GT(d.Pixels, 0) << "the second drag took layers that another shape's change left wrong";
    }
    e.Renderer.NoteShapes(Edited, 5, 1);
    const Difference noted = e.Frame(CanvasChange::Selection);
    EXPECT_EQ(noted.Pixels, 0) << Describe(noted);
  }
}

// Layers kept through undos hold no tile of a picture they were not started from. Shape 10 is
// dragged in an empty part of the canvas (painted straight, no layers), then into the crowd (its
// layers start there), and both drags are undone: the picture given back shows it where the first
// drag began, in a tile the layers never painted nor knew of. A drag from there must not copy that
// tile, shape and all, into the lower layer.
TEST(CachedFrames, ADragAfterUndosPastADragWithoutLayersIsTheFullRedraw) {
  Editing e(1200, 900);
  for (size_t o = 0; o < e.Doc.Objects.size(); ++o) {
    for (size_t j = 0; j < e.Doc.Objects[o].Shapes.size(); ++j) {
      Shape& s = e.Doc.Objects[o].Shapes[j];
      int64_t left = s.Points[0].X;
      for (const ShapePoint& p : s.Points) left = std::min(left, p.X);
      if (left < 400) MoveBy(s, 430 - left, 0);
    }
  }
  e.At(10) = fakes::BoxAt(100, 100, 60, 40);
  e.At(10).Color = Rgba(200, 40, 90, 170);
  e.At(10).Order = 10;
  e.Renderer.SetRevision(1);
  ASSERT_EQ(e.Frame(CanvasChange::Anything).Pixels, 0);
  const auto drag = [&e](const std::vector<std::pair<int64_t, int64_t>>& moves, uint64_t revision) {
    SelectOnly(e, 10);
    e.PressOn({10});
    e.Renderer.SetRevision(0);
    e.Frame(CanvasChange::Selection);
    for (const auto& [dx, dy] : moves) {
      MoveBy(e.At(10), dx, dy);
      const Difference d = e.Frame(CanvasChange::GestureShapes);
      EXPECT_LE(d.Largest, ComposedStep) << "revision " << revision << ": " << Describe(d);
    }
    e.Release();
    e.Renderer.SetRevision(revision);
    const Difference d = e.Frame(CanvasChange::Settle);
    EXPECT_EQ(d.Pixels, 0) << "revision " << revision << " settled: " << Describe(d);
  };
  const auto undo = [&e](int64_t dx, int64_t dy, uint64_t revision) {
    MoveBy(e.At(10), dx, dy);
    e.Renderer.NoteShapes(Edited, 10, 1);
    e.Renderer.SetRevision(revision);
    const Difference d = e.Frame(CanvasChange::Selection);
    EXPECT_EQ(d.Pixels, 0) << "undo to revision " << revision << ": " << Describe(d);
  };
  drag({{0, 100}, {0, 100}}, 2);
  drag({{250, 0}, {250, 0}, {200, 0}}, 3);
  undo(-700, 0, 2);
  undo(0, -200, 1);
  drag({{0, 150}, {300, 0}}, 4);
}

// A creation press on top paints its shape over the picture, and its drag takes the lower layer
// from the picture with what the press painted over laid back in: settled, the frames are the full
// redraw's. Shape 5 of the lowest object, recoloured without a note under the new box, shows that:
// in the tile of the press it keeps its old colour, which a paint of the tile would not.
TEST(CachedFrames, ACreationDragOnTopTakesItsLowerLayerFromThePicture) {
  for (const bool recoloured : {false, true}) {
    SCOPED_TRACE(recoloured ? "recoloured under the new box" : "as it is");
    Editing e(1200, 900);
    e.Doc.Objects.pop_back();  // nothing drawn above the edited object
    // Enough shapes under the new box that its drag paints from layers.
    for (int64_t k = 6; k < 30; ++k) {
      Shape& crowd = e.Doc.Objects[0].Shapes[static_cast<size_t>(k)];
      crowd = fakes::BoxAt(520 + 5 * k, 400 + 3 * k, 160, 120);
      crowd.Color = Rgba(WrapU8(9 * k), 120, WrapU8(250 - 7 * k), 90);
    }
    Shape& under = e.Doc.Objects[0].Shapes[5];
    under = fakes::BoxAt(560, 420, 140, 100);
    under.Color = Rgba(200, 40, 40, 255);
    ASSERT_EQ(e.Frame(CanvasChange::Anything).Pixels, 0);
    std::vector<Shape>& shapes = ShapesOf(e, Edited);
    Shape added = fakes::BoxAt(600, 450, 4, 3);
    added.Color = Rgba(20, 20, 200, 120);
    added.Order = static_cast<int64_t>(shapes.size());
    shapes.push_back(added);
    const int64_t j = LastIndex(shapes);
    e.State.CurrentShape = j;
    e.State.MouseDown = 1;
    e.State.CreateState = 2;
    e.Renderer.NoteShapes(Edited, j);
    Difference d = e.Frame(CanvasChange::Selection);
    EXPECT_EQ(d.Pixels, 0) << "the press: " << Describe(d);
    if (recoloured) under.Color = Rgba(40, 200, 40, 255);
    for (int step = 1; step <= 3; ++step) {
      e.At(j).W = WrapI16(e.At(j).W + 30);
      e.At(j).H = WrapI16(e.At(j).H + 25);
      d = e.Frame(CanvasChange::GestureShapes);
      if (!recoloured) {
        EXPECT_LE(d.Largest, ComposedStep) << "move " << step << ": " << Describe(d);
      }
    }
    e.Release();
    d = e.Frame(CanvasChange::Settle);
    if (!recoloured) {
      EXPECT_EQ(d.Pixels, 0) << "settled: " << Describe(d);
      continue;
    }
    // The new box's part in the press's tile of 64 pixels, from (576, 448).
    const ViewBox pressTile{600, 450, 640, 512, false};
    const Difference inTile = CompareIn(*e.Canvas, *e.Reference, pressTile);
    EXPECT_GT(inTile.Pixels, 0) << "the tile of the press was painted rather than taken from the picture";
  }
}

// The outline of many selected shapes is kept as a layer: each change of the selection, of the
// view or of the current shape shows what the full redraw does.
TEST(CachedFrames, TheOutlineOfManySelectedShapesIsTheFullRedraws) {
  struct Step {
    const char* Name;
    std::function<void(Editing&)> Change;
    CanvasChange Kind;
  };
  const Step steps[] = {
      {"all selected", [](Editing& e) { e.SelectMany(); }, CanvasChange::Selection},
      {"a frame that changes nothing", [](Editing&) {}, CanvasChange::Settle},
      {"another current shape", [](Editing& e) { e.State.CurrentShape = 77; }, CanvasChange::Selection},
      {"twenty deselected", [](Editing& e) { for (int64_t j = 0; j < 20; ++j) e.At(j).Selected = 0; },
       CanvasChange::Selection},
      {"a panel edit of the current shape", [](Editing& e) { MoveBy(e.At(77), 12, 9); }, CanvasChange::CurrentShape},
      {"zoom 130", [](Editing& e) { e.Options.Zoom = 130; }, CanvasChange::View},
      {"a pan", [](Editing& e) { e.State.ViewOffsetX = 23; }, CanvasChange::ViewOffset},
      {"the outline hidden", [](Editing& e) { e.Options.ShowSelection = 0; }, CanvasChange::View},
      {"the outline shown", [](Editing& e) { e.Options.ShowSelection = 1; }, CanvasChange::View},
      {"fewer than a layer takes", [](Editing& e) { for (int64_t j = 0; j < 90; ++j) e.At(j).Selected = 0; },
       CanvasChange::Selection},
      {"all again", [](Editing& e) { e.SelectMany(); }, CanvasChange::Selection},
      {"none", [](Editing& e) { for (Shape& s : e.Doc.Objects[Edited].Shapes) s.Selected = 0; },
       CanvasChange::Selection},
  };
  Editing e;
  ASSERT_EQ(e.Frame(CanvasChange::Anything).Pixels, 0);
  for (const Step& step : steps) {
    step.Change(e);
    Difference d = e.Frame(step.Kind);
    if (step.Kind == CanvasChange::CurrentShape) {
      // An edit composes its frame from layers until it settles.
      EXPECT_LE(d.Largest, ComposedStep) << step.Name << ": " << Describe(d);
      d = e.Frame(CanvasChange::Settle);
    }
    EXPECT_EQ(d.Pixels, 0) << step.Name << ": " << Describe(d);
  }
}

TEST(CachedFrames, AnythingElseChangedIsDrawnAfresh) {
  Editing e;
  e.PressOn({30});
  e.Frame(CanvasChange::Anything);
  // An undo in the middle of the drag moves a shape the drag does not hold.
  MoveBy(e.Doc.Objects[0].Shapes[10], 40, 40);
  Difference d = e.Frame(CanvasChange::Anything);
  EXPECT_EQ(d.Pixels, 0) << Describe(d);
  e.Options.Zoom = 150;
  MoveBy(e.At(30), 5, 5);
  d = e.Frame(CanvasChange::GestureShapes);
  EXPECT_EQ(d.Pixels, 0) << "after a zoom: " << Describe(d);
  e.Doc.Objects[3].Hidden = 1;
  d = e.Frame(CanvasChange::GestureShapes);
  EXPECT_EQ(d.Pixels, 0) << "after hiding an object: " << Describe(d);
}

// Where the bands are cut depends on the shapes and the zoom; cairo rounds a figure cut at the
// end of a surface a little otherwise, which a band's spare rows keep out of the picture. A canvas
// of one column is cut into bands, a wide one shared out in whole columns, or in bands too where
// one column holds most of the shapes.
TEST(ParallelRedraw, EqualsTheOneThreadRedraw) {
  struct Case {
    const char* name;
    int32_t width;
    int32_t height;
    int32_t crowdedWidth;  // where the shapes lie, from the left
  };
  for (const Case& c : {Case{"one column", CanvasW, CanvasH, CanvasW},
                        Case{"columns shared out whole", 1200, 500, 1200},
                        Case{"one crowded column of several", 1200, 500, 300}}) {
    for (const uint8_t zoom : {uint8_t{100}, uint8_t{130}, uint8_t{150}}) {
      for (const int threads : {2, 3, 4}) {
        Editing e(c.width, c.height);
        e.Doc.Objects = {RandomObject(5, 150, c.crowdedWidth, c.height), RandomObject(6, 3, c.width, c.height)};
        e.State.CurrentShape = 0;
        e.Options.Zoom = zoom;
        RenderWorkers workers(threads);
        Document doc = e.Doc;
        EditorState state = e.State;
        RedrawCanvas(e.Doc, e.State, e.Options, *e.Canvas, e.View, std::nullopt, workers);
        RedrawCanvas(doc, state, e.Options, *e.Reference, e.View, std::nullopt, e.OneThread);
        const Difference d = Compare(*e.Canvas, *e.Reference);
        EXPECT_EQ(d.Pixels, 0) << c.name << ", zoom " << int{zoom} << ", " << threads << " threads: " << Describe(d);
      }
    }
  }
}

// A box painted on its own paints the cells it meets, each on a target of the whole cell, so the
// figures it cuts come out as in the full paint, over a see-through underlay too, where the first
// shape a cell paints differs between the box and the full paint.
TEST(ParallelRedraw, ABoxOfRowsPaintsWhatTheFullPaintDoes) {
  int largest = 0;
  int64_t off = 0;
  for (const uint32_t seed : {30u, 31u, 32u, 33u}) {
    for (const uint8_t zoom : {uint8_t{100}, uint8_t{130}}) {
      Editing e;
      e.Options.Zoom = zoom;
      e.Doc.Objects = {RandomObject(seed, 120, CanvasW, CanvasH), RandomObject(seed + 10, 120, CanvasW, CanvasH)};
      const double z = zoom * 0.01;
      const std::vector<ListedShape> shapes =
          ListShapes(e.Doc, e.State, e.Options, AreaOfPixels({0, 0, CanvasW, CanvasH}, z));
      PaintScene(e.Doc, e.State, shapes, {0, shapes.size()}, {0, {}}, z, {}, *e.Reference, e.OneThread, {});
      for (int32_t top = 3; top < CanvasH - 30; top += 7) {
        const platform::PixelBox box{0, top, CanvasW, top + 30};
        PaintScene(e.Doc, e.State, shapes, {0, shapes.size()}, {0, {}}, z, box, *e.Canvas, e.OneThread, {});
        for (int32_t y = box.Top; y < box.Bottom; ++y) {
          for (int32_t x = 0; x < CanvasW; ++x) {
            const platform::Argb p = platform::PixelAt(*e.Canvas, x, y), q = platform::PixelAt(*e.Reference, x, y);
            const int step =
                std::max({std::abs(p.A - q.A), std::abs(p.R - q.R), std::abs(p.G - q.G), std::abs(p.B - q.B)});
            off += step > 0 ? 1 : 0;
            largest = std::max(largest, step);
          }
        }
      }
    }
  }
  EXPECT_EQ(off, 0) << off << " pixels differ, by up to " << largest;
}

}  // namespace
}  // namespace drawlet
