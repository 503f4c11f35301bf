/*
 * Drives the canvas tools through a ToolFixture with made-up press, drag, release, key and focus
 * events, then checks the shapes, view state, tool buttons and undo steps that result. Most tests
 * are tables of GestureCase rows. RunCases gives each row a fresh fixture, runs its Setup, sends
 * its Events in order and then runs its Check, first bare and then after AsTheEditor. The undo
 * tests capture the drawing as PointsOf strings or as document text, then undo and redo to show
 * that the gesture made exactly one step. A press at view x lands at document x / zoom factor -
 * ViewOffsetX, so 250 with an offset of 200 at zoom 100 gives 50.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/object_ops.h"
#include "document/shape_ops.h"
#include "io/document_format.h"
#include "tool_fixture.h"
#include "tools/point_tools.h"

namespace drawlet::fakes {
namespace {

using platform::Event;
using platform::ModShift;
namespace Key = platform::Key;

// One table row. Name labels failures through SCOPED_TRACE, and Setup shapes the fresh fixture
// before any event. Events are sent in order, and Check runs after the last one; a Check may send
// more events itself.
struct GestureCase {
  const char* Name;
  std::function<void(ToolFixture&)> Setup;
  std::vector<Event> Events;
  std::function<void(ToolFixture&)> Check;
};

// Writes each point as (X,Y) with no separator, so points (0,0) and (10,0) read "(0,0)(10,0)" and
// a shape with no points reads as an empty string; checks compare these strings whole.
std::string PointsOf(const Shape& s) {
  std::string text;
  for (const ShapePoint& p : s.Points) text += "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")";
  return text;
}

// A closed outline through its points, which the hit test fills.
Shape SquareLine(int64_t x, int64_t y, int64_t size) {
  // Corners run top-left, top-right, bottom-right, bottom-left, so SquareLine(0, 0, 200) gives
  // (0,0)(200,0)(200,200)(0,200).
  return ShapeOf(TypeLine, {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}});
}

// Point k sits at (30k, 7k), so Complex(6) is (0,0)(30,7)(60,14)(90,21)(120,28)(150,35); the point
// tests name anchors and handles by these indices.
Shape Complex(int n) {
  Shape s = ShapeOf(TypeComplex, {});
  for (int k = 0; k < n; ++k) s.Points.push_back({.X = 30 * k, .Y = 7 * k});
  return s;
}

// Sets the percentage in Options and the factor the tools read, keeping the two in step: 200
// becomes 2.0.
void Zoomed(ToolFixture& f, uint8_t zoom) {
  f.Options.Zoom = zoom;
  f.Tools.ZoomFactor = zoom * 0.01;
}

// Turns snapping on with a grid step of x by y.
void SnapOn(ToolFixture& f, int16_t x, int16_t y) {
  f.Options.Snap = 1;
  f.Options.SnapX = x;
  f.Options.SnapY = y;
}

Shape& Current(ToolFixture& f) { return CurrentShapeOf(f.S); }

void RunCases(const std::vector<GestureCase>& cases) {
  // Bare, and as the editor runs them: the shapes a press takes come from the undo step's copy of
  // the flags and from the click's selection instead of passes over the shapes.
  for (const bool asTheEditor : {false, true}) {
    // A new fixture per row keeps one case's shapes, tool and key state out of the next.
    for (const GestureCase& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (asTheEditor ? ", as the editor" : ""));
      ToolFixture f;
      // Only this mode records undo steps; checks that undo return early when f.S.Undo is null.
      if (asTheEditor) f.AsTheEditor();
      c.Setup(f);
      for (const Event& e : c.Events) f.Send(e);
      c.Check(f);
    }
  }
}

TEST(CanvasGestures, CreationTools) {
  RunCases({
      {"zoom 200 rounds the half to even and takes off the view offset",
       [](ToolFixture& f) {
         // Press(101, 50) at factor 2 gives 50.5, which rounds to the even 50, and minus the
         // offset 10 that is 40; 50 gives 25, and minus -5 that is 30. A press alone leaves a 5 by
         // 5 box.
         Zoomed(f, 200);
         f.State.ViewOffsetX = 10;
         f.State.ViewOffsetY = -5;
         f.State.Tool = ToolBox;
       },
       {Press(101, 50)},
       [](ToolFixture& f) {
         EXPECT_EQ(PointsOf(Current(f)), "(40,30)");
         EXPECT_EQ(Current(f).W, 5);
         EXPECT_EQ(Current(f).H, 5);
       }},
      {"box dragged up and left has a negative width; the release picks the Move tool",
       [](ToolFixture& f) { f.State.Tool = ToolBox; },
       {Press(100, 100), Drag(80, 120), Drag(60, 130), Release(60, 130)},
       [](ToolFixture& f) {
         // Size is the last drag point minus the press point: 60 - 100 = -40 wide, 130 - 100 = 30
         // high; the middle drag is overwritten.
         EXPECT_EQ(Current(f).Type, TypeBox);
         EXPECT_EQ(PointsOf(Current(f)), "(100,100)");
         EXPECT_EQ(Current(f).W, -40);
         EXPECT_EQ(Current(f).H, 30);
         // The release switches to Move, ends creation and shows button 2 alone pressed, the
         // button the ToolButtons test maps to tool 0 through b - 2.
         EXPECT_EQ(f.State.Tool, ToolMove);
         EXPECT_EQ(f.State.CreateState, 0);
         EXPECT_EQ(f.PressedButtons(), std::vector<int64_t>{2});
       }},
      {"a box drawn while shapes are selected is one step: the undo takes it away and keeps the selection",
       [](ToolFixture& f) {
         // Two selected shapes before the press, so the new box lands at index 2.
         f.Holding({BoxAt(0, 0, 50, 50), BoxAt(100, 0, 50, 50)});
         f.ShapeAt(0).Selected = 1;
         f.ShapeAt(1).Selected = 1;
         f.State.Tool = ToolBox;
       },
       {Press(200, 200), Drag(240, 230), Drag(260, 250), Release(260, 250)},
       [](ToolFixture& f) {
         ASSERT_EQ(f.Doc.Objects[0].Shapes.size(), 3u);
         // 260 - 200 = 60 wide.
         EXPECT_EQ(f.ShapeAt(2).W, 60);
         // Bare, the gesture records no step.
         if (f.S.Undo == nullptr) return;
         // One undo removes the box and restores the selection and current shape 0 as they stood
         // before the press; redo restores the box at its final size, so press, drags and release
         // form a single step.
         ASSERT_TRUE(f.Steps.Undo(f.Doc, f.State));
         EXPECT_EQ(LastIndex(f.Doc.Objects[0].Shapes), 1);
         EXPECT_EQ(f.ShapeAt(0).Selected, 1);
         EXPECT_EQ(f.ShapeAt(1).Selected, 1);
         EXPECT_EQ(f.State.CurrentShape, 0);
         ASSERT_TRUE(f.Steps.Redo(f.Doc, f.State));
         ASSERT_EQ(f.Doc.Objects[0].Shapes.size(), 3u);
         EXPECT_EQ(f.ShapeAt(2).W, 60);
         EXPECT_EQ(f.ShapeAt(2).H, 50);
       }},
      {"a click without moving leaves a box of 5 by 5",
       [](ToolFixture& f) { f.State.Tool = ToolBox; },
       {Press(30, 40), Release(30, 40)},
       [](ToolFixture& f) {
         // With no drag the box keeps the press point and the 5 by 5 size the press gives it.
         EXPECT_EQ(PointsOf(Current(f)), "(30,40)");
         EXPECT_EQ(Current(f).W, 5);
         EXPECT_EQ(Current(f).H, 5);
       }},
      {"circle radii are distances from the centre",
       [](ToolFixture& f) {
         f.State.ViewOffsetX = 100;
         f.State.ViewOffsetY = 100;
         f.State.Tool = ToolCircle;
       },
       {Press(100, 100), Drag(70, 140), Release(70, 140)},
       [](ToolFixture& f) {
         // The press at (100,100) minus the offset of 100 centres the circle at (0,0); the drag to
         // (70,140) is 30 left and 40 down, and both radii come out positive.
         EXPECT_EQ(PointsOf(Current(f)), "(0,0)");
         EXPECT_EQ(Current(f).W, 30);
         EXPECT_EQ(Current(f).H, 40);
       }},
      {"text dragged straight down keeps a size of at least 1",
       [](ToolFixture& f) { f.State.Tool = ToolText; },
       {Press(100, 100), Drag(100, 150), Release(100, 150)},
       [](ToolFixture& f) {
         EXPECT_EQ(Current(f).Type, TypeText);
         // A drag with no sideways travel would give width 0; the tool keeps it at 1 while the
         // height follows the 50 units down.
         EXPECT_EQ(Current(f).W, 1);
         EXPECT_EQ(Current(f).H, 50);
       }},
      {"line end follows the mouse in a panned view",
       [](ToolFixture& f) {
         // Both line ends subtract the 200 offset: 250 becomes 50 and 300 becomes 100, while y has
         // no offset.
         f.State.ViewOffsetX = 200;
         f.State.Tool = ToolLine;
       },
       {Press(250, 50), Drag(300, 80), Release(300, 80)},
       [](ToolFixture& f) { EXPECT_EQ(PointsOf(Current(f)), "(50,50)(100,80)"); }},
      {"curve press lays four points and the drag moves the last three",
       [](ToolFixture& f) { f.State.Tool = ToolCurve; },
       {Press(100, 100)},
       [](ToolFixture& f) { EXPECT_EQ(PointsOf(Current(f)), "(100,100)(95,95)(100,100)(105,105)"); }},
      {"curve drag",
       [](ToolFixture& f) { f.State.Tool = ToolCurve; },
       {Press(100, 100), Drag(150, 120)},
       [](ToolFixture& f) { EXPECT_EQ(PointsOf(Current(f)), "(100,100)(145,115)(150,120)(155,125)"); }},
      {"creation never snaps",
       [](ToolFixture& f) {
         // With a 32 grid on, the box still starts at (47,47) and measures 70 - 47 = 23 by 90 - 47
         // = 43; nothing is rounded to the grid.
         SnapOn(f, 32, 32);
         f.State.Tool = ToolBox;
       },
       {Press(47, 47), Drag(70, 90)},
       [](ToolFixture& f) {
         EXPECT_EQ(PointsOf(Current(f)), "(47,47)");
         EXPECT_EQ(Current(f).W, 23);
         EXPECT_EQ(Current(f).H, 43);
       }},
      {"rounded box makes nothing and still ends on the Move tool",
       [](ToolFixture& f) { f.State.Tool = ToolRoundBox; },
       {Press(10, 10), Drag(50, 50), Release(50, 50)},
       [](ToolFixture& f) {
         // The rounded box lays no shape, so HasShape stays 0, but the release still switches to
         // Move and button 2.
         EXPECT_EQ(f.Doc.Objects[0].HasShape, 0);
         EXPECT_EQ(f.State.Tool, ToolMove);
         EXPECT_EQ(f.PressedButtons(), std::vector<int64_t>{2});
       }},
      {"image dialog cancelled: the drag changes no shape",
       [](ToolFixture& f) {
         // With the image dialog cancelled nothing is inserted, and the existing box keeps its 20
         // by 20 size though the drag passes over it.
         f.Holding({BoxAt(10, 10, 20, 20)});
         f.State.Tool = ToolImage;
       },
       {Press(200, 200), Drag(300, 300), Release(300, 300)},
       [](ToolFixture& f) {
         ASSERT_EQ(f.Doc.Objects[0].Shapes.size(), 1u);
         EXPECT_EQ(f.ShapeAt(0).W, 20);
         EXPECT_EQ(f.ShapeAt(0).H, 20);
         EXPECT_EQ(f.State.Tool, ToolMove);
       }},
      {"the complex-shape tool inserts the shape file where it lies, and its drag resizes no older shape",
       [](ToolFixture& f) {
         // This 40 by 30 circle shows that the insert's drag does not resize a shape already
         // there.
         Shape circle = ShapeOf(TypeCircle, {{20, 20}});
         circle.W = 40;
         circle.H = 30;
         circle.Name = "Circle_0";
         f.Holding({circle});
         // The fake file store supplies this text for the tool; the inserted shape keeps the pt
         // rows' points as written, not moved to the press at (500,500).
         f.Files.Content["data/shapes/1-defaut.txt"] =
             "gen,1-defaut,0.10,\r\nobj,Obj_0,0,0,0,0,0,0,0\r\nshape,0,-11521834,Heart,255,0,10,5,5,0,5,5,\r\n"
             "shapefx,0,0,0,-16746241,255,0,0,10,5,5,100,0,0,0\r\npt,0,100,60,\r\npt,1,120,40,\r\npt,2,140,60,\r\n";
         f.State.Tool = ToolComplex;
       },
       {Press(500, 500), Drag(520, 520), Release(520, 520)},
       [](ToolFixture& f) {
         ASSERT_EQ(f.Doc.Objects[0].Shapes.size(), 2u);
         EXPECT_EQ(PointsOf(f.ShapeAt(1)), "(100,60)(120,40)(140,60)");
         EXPECT_EQ(f.ShapeAt(0).W, 40);
         EXPECT_EQ(f.ShapeAt(0).H, 30);
       }},
      {"pressing a creation tool over a shape does not select it",
       [](ToolFixture& f) {
         f.Holding({BoxAt(0, 0, 100, 100)});
         f.State.Tool = ToolBox;
       },
       {Press(50, 50), Release(50, 50)},
       [](ToolFixture& f) {
         // CurrentShape 1 is the new box, after the held box at 0; the box under the press stays
         // unselected.
         EXPECT_EQ(f.State.CurrentShape, 1);
         EXPECT_EQ(f.ShapeAt(0).Selected, 0);
       }},
  });
}

TEST(CanvasGestures, SelectionAndTransforms) {
  RunCases({
      {"Move drag once the transform started",
       [](ToolFixture& f) { f.Holding({BoxAt(10, 10, 20, 10)}); },
       {Press(20, 12), Drag(25, 17), Release(25, 17)},
       [](ToolFixture& f) {
         // BoxAt(10,10,20,10) stores its corner (10,10); the drag from (20,12) to (25,17) adds
         // (5,5) to it and to the pivot. After the release, TransformState and HitState are both
         // back to 0.
         EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(15,15)");
         EXPECT_EQ(f.ShapeAt(0).PivotX, 15);
         EXPECT_EQ(f.ShapeAt(0).PivotY, 15);
         EXPECT_EQ(f.State.TransformState, 0);
         EXPECT_EQ(f.State.HitState, 0);
       }},
      {"Move drag with snap goes in jumps of the snap size",
       [](ToolFixture& f) {
         // On a 32 grid the drag to (70,40) moves the box in jumps rather than following the 60 by
         // 30 travel, so it ends at (54,22).
         f.Holding({BoxAt(0, 0, 50, 50)});
         SnapOn(f, 32, 32);
       },
       {Press(10, 10), Drag(45, 20), Drag(70, 40)},
       [](ToolFixture& f) { EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(54,22)"); }},
      {"with no current shape a press inside one makes it current and its drag moves it",
       [](ToolFixture& f) {
         // CurrentShape -1 means none is current; the press inside the box picks index 0, and the
         // (10,5) drag moves it from (100,100) to (110,105).
         f.Holding({BoxAt(100, 100, 50, 50)});
         f.State.CurrentShape = -1;
       },
       {Press(120, 120), Drag(130, 125)},
       [](ToolFixture& f) {
         EXPECT_EQ(f.State.CurrentShape, 0);
         EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(110,105)");
       }},
      {"Scale once the transform started",
       [](ToolFixture& f) {
         // 50 units of travel record a Scale of 0.5 and scale the points by 1.5 about (0,0), so
         // 200 becomes 300.
         f.Holding({SquareLine(0, 0, 200)});
         f.State.Tool = ToolScale;
       },
       {Press(100, 100), Drag(150, 100)},
       [](ToolFixture& f) {
         EXPECT_DOUBLE_EQ(f.ShapeAt(0).Scale, 0.5);
         EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(0,0)(300,0)(300,300)(0,300)");
       }},
      {"a new Scale gesture starts from where the shape stands",
       [](ToolFixture& f) {
         // A stored Scale of 0.5 and no travel leave the points as they are: a new gesture does
         // not apply the stored value again.
         f.Holding({SquareLine(0, 0, 200)});
         f.ShapeAt(0).Scale = 0.5;
         f.State.Tool = ToolScale;
       },
       {Press(100, 100), Drag(100, 100)},
       [](ToolFixture& f) {
         EXPECT_DOUBLE_EQ(f.ShapeAt(0).Scale, 0.5);
         EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(0,0)(200,0)(200,200)(0,200)");
       }},
      {"the second Scale gesture scales from there and adds to the stored Scale",
       [](ToolFixture& f) {
         // 50 more units add 0.5 to the stored 0.5 for 1.0, while the points scale by 1.5 from
         // where they stood, 200 to 300.
         f.Holding({SquareLine(0, 0, 200)});
         f.ShapeAt(0).Scale = 0.5;
         f.State.Tool = ToolScale;
       },
       {Press(100, 100), Drag(100, 100), Drag(150, 100)},
       [](ToolFixture& f) {
         EXPECT_DOUBLE_EQ(f.ShapeAt(0).Scale, 1.0);
         EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(0,0)(300,0)(300,300)(0,300)");
       }},
      {"Rotate by 900 view units of travel turns a quarter clockwise",
       [](ToolFixture& f) {
         // 900 units turn 90 degrees, ten units to a degree; with y growing downward, (100,0)
         // swings to (0,100) about (0,0).
         f.Holding({SquareLine(0, 0, 100)});
         f.State.Tool = ToolRotate;
       },
       {Press(50, 50), Drag(950, 50)},
       [](ToolFixture& f) {
         EXPECT_EQ(f.ShapeAt(0).Angle, 90);
         EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(0,0)(0,100)(-100,100)(-100,0)");
       }},
      {"Rotate: 4 units turn nothing",
       [](ToolFixture& f) {
         // 4 units make 0.4 degree, which comes out as 0.
         f.Holding({SquareLine(0, 0, 100)});
         f.State.Tool = ToolRotate;
       },
       {Press(50, 50), Drag(54, 50)},
       [](ToolFixture& f) {
         EXPECT_EQ(f.ShapeAt(0).Angle, 0);
         EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(0,0)(100,0)(100,100)(0,100)");
       }},
      {"Rotate: 15 units turn 2 degrees",
       [](ToolFixture& f) {
         // 15 units make 1.5 degrees, which comes out as 2.
         f.Holding({SquareLine(0, 0, 100)});
         f.State.Tool = ToolRotate;
       },
       {Press(50, 50), Drag(65, 50)},
       [](ToolFixture& f) { EXPECT_EQ(f.ShapeAt(0).Angle, 2); }},
      {"a new Rotate gesture keeps a stored 30 degrees and turns from there",
       [](ToolFixture& f) {
         // The stored 30 plus the 90 from 900 units give 120, while the points turn by the 90
         // alone, from where they stood.
         f.Holding({SquareLine(0, 0, 100)});
         f.ShapeAt(0).Angle = 30;
         f.State.Tool = ToolRotate;
       },
       {Press(50, 50), Drag(50, 50), Drag(950, 50)},
       [](ToolFixture& f) {
         EXPECT_EQ(f.ShapeAt(0).Angle, 120);
         EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(0,0)(0,100)(-100,100)(-100,0)");
       }},
      {"a shape that joins a Scale on its press does not jump to older positions",
       [](ToolFixture& f) {
         // Stale grab values of 999 on the second square: the press that makes it current must
         // take fresh ones, so a zero drag leaves it at (300,300).
         f.Holding({SquareLine(0, 0, 100), SquareLine(300, 300, 100)});
         for (ShapePoint& p : f.ShapeAt(1).Points) p.GrabX = p.GrabY = 999;
         f.State.Tool = ToolScale;
       },
       {Press(350, 350), Drag(350, 350)},
       [](ToolFixture& f) {
         EXPECT_EQ(f.State.CurrentShape, 1);
         EXPECT_EQ(PointsOf(f.ShapeAt(1)), "(300,300)(400,300)(400,400)(300,400)");
       }},
      {"a shape that joins a Rotate on its press turns from where it stands",
       [](ToolFixture& f) {
         // With the pivot at the square's corner (300,300), 900 units turn it a quarter about that
         // corner.
         f.Holding({SquareLine(0, 0, 100), SquareLine(300, 300, 100)});
         for (ShapePoint& p : f.ShapeAt(1).Points) p.GrabX = p.GrabY = 999;
         f.ShapeAt(1).PivotX = 300;
         f.ShapeAt(1).PivotY = 300;
         f.State.Tool = ToolRotate;
       },
       {Press(350, 350), Drag(1250, 350)},
       [](ToolFixture& f) { EXPECT_EQ(PointsOf(f.ShapeAt(1)), "(300,300)(300,400)(200,400)(200,300)"); }},
      {"a shape a Scale drag comes over after a press that took nothing scales from where it stands",
       [](ToolFixture& f) {
         // The press at (600,600) hits nothing. The first drag comes over the second square and
         // takes it, and the next 50 units scale it by 1.5 from (300,300), so 100 becomes 150.
         f.Holding({SquareLine(0, 0, 100), SquareLine(300, 300, 100)});
         for (ShapePoint& p : f.ShapeAt(1).Points) p.GrabX = p.GrabY = 0;
         f.State.Tool = ToolScale;
       },
       {Press(600, 600), Drag(350, 350), Drag(400, 350)},
       [](ToolFixture& f) {
         EXPECT_EQ(f.State.CurrentShape, 1);
         EXPECT_EQ(PointsOf(f.ShapeAt(1)), "(300,300)(450,300)(450,450)(300,450)");
       }},
      {"a shape a Rotate drag comes over after a press that took nothing turns from where it stands",
       [](ToolFixture& f) {
         // As in the Scale case above, the square is taken by the drag at (350,350), and the 900
         // units after that turn it a quarter about (300,300).
         f.Holding({SquareLine(0, 0, 100), SquareLine(300, 300, 100)});
         for (ShapePoint& p : f.ShapeAt(1).Points) p.GrabX = p.GrabY = 0;
         f.ShapeAt(1).PivotX = 300;
         f.ShapeAt(1).PivotY = 300;
         f.State.Tool = ToolRotate;
       },
       {Press(600, 600), Drag(350, 350), Drag(1250, 350)},
       [](ToolFixture& f) { EXPECT_EQ(PointsOf(f.ShapeAt(1)), "(300,300)(300,400)(200,400)(200,300)"); }},
      {"Shift-press adds a shape to the selection; the current shape moves along from its own place",
       [](ToolFixture& f) {
         // Shape 0 is current and carries a stale GrabX of 500. The Shift-press adds shape 1, and
         // the (10,10) drag moves both from their own places, shape 0 from (0,0) to (10,10).
         f.Holding({BoxAt(0, 0, 50, 50), BoxAt(100, 0, 50, 50)});
         f.ShapeAt(0).Points[0].GrabX = 500;
       },
       {KeyDown(Key::Shift, ModShift), Press(120, 20, ModShift), Drag(130, 30, ModShift)},
       [](ToolFixture& f) {
         EXPECT_EQ(f.State.CurrentShape, 0);
         EXPECT_EQ(f.ShapeAt(1).Selected, 1);
         EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(10,10)");
         EXPECT_EQ(PointsOf(f.ShapeAt(1)), "(110,10)");
       }},
      {"a shape the press makes current joins the step, so the undo puts its drag back",
       [](ToolFixture& f) { f.Holding({BoxAt(0, 0, 50, 50), BoxAt(100, 0, 50, 50)}); },
       {Press(120, 20), Drag(130, 30), Release(130, 30)},
       [](ToolFixture& f) {
         // The undo puts shape 1 back at (100,0), unselected, with shape 0 current as before the
         // press.
         EXPECT_EQ(PointsOf(f.ShapeAt(1)), "(110,10)");
         // Bare, the gesture records no step.
         if (f.S.Undo == nullptr) return;
         ASSERT_TRUE(f.Steps.Undo(f.Doc, f.State));
         EXPECT_EQ(PointsOf(f.ShapeAt(1)), "(100,0)");
         EXPECT_EQ(f.ShapeAt(1).Selected, 0);
         EXPECT_EQ(f.State.CurrentShape, 0);
       }},
      {"Select press on empty canvas clears the selection and keeps the current shape",
       [](ToolFixture& f) {
         // With Select, a press on empty canvas clears both selections but keeps CurrentShape 1,
         // and the drag does not move it.
         f.Holding({BoxAt(0, 0, 50, 50), BoxAt(100, 0, 50, 50)});
         f.ShapeAt(0).Selected = 1;
         f.ShapeAt(1).Selected = 1;
         f.State.CurrentShape = 1;
         f.State.Tool = ToolSelect;
       },
       {Press(400, 400), Drag(420, 420), Release(420, 420)},
       [](ToolFixture& f) {
         EXPECT_EQ(f.State.CurrentShape, 1);
         EXPECT_EQ(f.ShapeAt(0).Selected, 0);
         EXPECT_EQ(f.ShapeAt(1).Selected, 0);
         EXPECT_EQ(PointsOf(f.ShapeAt(1)), "(100,0)");
       }},
  });
}

TEST(CanvasGestures, PointTools) {
  RunCases({
      {"a point is hit 5 units away",
       [](ToolFixture& f) { f.Holding({ShapeOf(TypeLine, {{100, 100}, {300, 100}})}); },
       {Press(105, 95)},
       [](ToolFixture& f) {
         // (105,95) is 5 off in x and in y, about 7.07 in straight distance, yet it still hits
         // point 0, so the reach is 5 on each axis. TransformState 1 marks the grab, and the press
         // alone puts the point at the mouse.
         EXPECT_EQ(f.State.TransformState, 1);
         EXPECT_EQ(f.State.CurrentPoint, 0);
         EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(105,95)(300,100)");
       }},
      {"and not 6 units away",
       [](ToolFixture& f) { f.Holding({ShapeOf(TypeLine, {{100, 100}, {300, 100}})}); },
       {Press(106, 100)},
       [](ToolFixture& f) {
         // At 6 units in x the press misses, and the point stays.
         EXPECT_NE(f.State.TransformState, 1);
         EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(100,100)(300,100)");
       }},
      {"a point drag snaps toward zero and shows the point in the spin boxes",
       [](ToolFixture& f) {
         // With an offset of 100, the press at (200,200) hits point 1 at (100,100). The drag to
         // (147,53) is document (47,-47), which snaps toward zero to (32,-32), and the spin boxes
         // show those values.
         f.Holding({ShapeOf(TypeLine, {{0, 0}, {100, 100}})});
         f.State.ViewOffsetX = 100;
         f.State.ViewOffsetY = 100;
         SnapOn(f, 32, 32);
       },
       {Press(200, 200), Drag(147, 53)},
       [](ToolFixture& f) {
         EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(0,0)(32,-32)");
         EXPECT_EQ(f.Controls.Text(PointXSpinId), "32");
         EXPECT_EQ(f.Controls.Text(PointYSpinId), "-32");
       }},
      {"an anchor takes its two handles along",
       [](ToolFixture& f) { f.Holding({Complex(6)}); },
       {Press(90, 21), Drag(110, 11)},
       [](ToolFixture& f) { EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(0,0)(30,7)(80,4)(110,11)(140,18)(150,35)"); }},
      {"a handle moves alone",
       [](ToolFixture& f) { f.Holding({Complex(6)}); },
       {Press(120, 28), Drag(140, 18)},
       [](ToolFixture& f) { EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(0,0)(30,7)(60,14)(90,21)(140,18)(150,35)"); }},
      {"anchor 0 takes the last point and point 1 along",
       [](ToolFixture& f) {
         // With an offset of 50, the press at (50,50) hits point 0. The drag adds (10,-10) to it,
         // to point 1 and to the last point 5, its two handles.
         f.Holding({Complex(6)});
         f.State.ViewOffsetX = 50;
         f.State.ViewOffsetY = 50;
       },
       {Press(50, 50), Drag(60, 40)},
       [](ToolFixture& f) { EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(10,-10)(40,-3)(60,14)(90,21)(120,28)(160,25)"); }},
      {"points are hit at their stored place, not where the shape offset draws them",
       [](ToolFixture& f) {
         // X is 100, but hits use the stored (50,50), so the press at (150,50) misses.
         f.Holding({ShapeOf(TypeLine, {{50, 50}, {300, 50}})});
         f.ShapeAt(0).X = 100;
       },
       {Press(150, 50)},
       [](ToolFixture& f) { EXPECT_NE(f.State.TransformState, 1); }},
      {"a Move press on a point of another selected shape makes it current and drags its own point",
       [](ToolFixture& f) {
         // Shape 0 is current and shape 1 only selected. Pressing shape 1's point 0 makes shape 1
         // current, the drag puts that point exactly at (210,220), shape 0 keeps its points, and
         // the properties view is refreshed.
         f.Holding({ShapeOf(TypeLine, {{0, 0}, {10, 0}}), ShapeOf(TypeLine, {{200, 200}, {300, 300}})});
         f.ShapeAt(1).Selected = 1;
       },
       {Press(200, 200), Drag(210, 220)},
       [](ToolFixture& f) {
         EXPECT_EQ(f.State.CurrentShape, 1);
         EXPECT_EQ(f.State.CurrentPoint, 0);
         EXPECT_EQ(PointsOf(f.ShapeAt(1)), "(210,220)(300,300)");
         EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(0,0)(10,0)");
         EXPECT_GE(f.View.Count("properties"), 1);
       }},
      {"add-point on a curve appends three points",
       [](ToolFixture& f) {
         // On a curve the press appends the pressed point with a handle 10 units to each side in
         // x, (40,60) and (60,60). The drag leaves all three where they are and sets
         // TransformState to 3.
         f.Holding({ShapeOf(TypeCurve, {{0, 0}, {5, 5}, {10, 10}, {15, 15}})});
         f.State.Tool = ToolAddPoint;
       },
       {Press(50, 60), Drag(90, 90)},
       [](ToolFixture& f) {
         EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(0,0)(5,5)(10,10)(15,15)(40,60)(50,60)(60,60)");
         EXPECT_EQ(f.State.TransformState, 3);
       }},
      {"add-point on a line appends one point, and only the first shape of the set takes points",
       [](ToolFixture& f) {
         // Shape 1 is selected too, yet only shape 0, the current one, gains the single point
         // (50,60).
         f.Holding({ShapeOf(TypeLine, {{0, 0}, {5, 5}}), ShapeOf(TypeLine, {{300, 300}, {310, 310}})});
         f.ShapeAt(1).Selected = 1;
         f.State.Tool = ToolAddPoint;
       },
       {Press(50, 60)},
       [](ToolFixture& f) {
         EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(0,0)(5,5)(50,60)");
         EXPECT_EQ(f.ShapeAt(1).Points.size(), 2u);
       }},
      {"add-point on a box does nothing",
       [](ToolFixture& f) {
         // A box has one stored point and takes no more.
         f.Holding({BoxAt(0, 0, 10, 10)});
         f.State.Tool = ToolAddPoint;
       },
       {Press(50, 60)},
       [](ToolFixture& f) { EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(0,0)"); }},
      {"delete-point takes the hit point and its neighbours",
       [](ToolFixture& f) {
         // Complex(9) runs from (0,0) to (240,56); the press hits point 3 at (90,21), and points 2
         // to 4 go.
         f.Holding({Complex(9)});
         f.State.Tool = ToolDeletePoint;
       },
       {Press(90, 21)},
       [](ToolFixture& f) { EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(0,0)(30,7)(150,35)(180,42)(210,49)(240,56)"); }},
      {"delete-point on point 0 takes the last point too",
       [](ToolFixture& f) {
         // Point 0's neighbours are point 1 and the last point, so points 0, 1 and 8 go, leaving
         // points 2 to 7.
         f.Holding({Complex(9)});
         f.State.Tool = ToolDeletePoint;
       },
       {Press(0, 0)},
       [](ToolFixture& f) { EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(60,14)(90,21)(120,28)(150,35)(180,42)(210,49)"); }},
  });
}

// A press that changes a shape at once (a point taken to the mouse, added or deleted) is undone to
// the shape as it was before the press, whichever shape of the selection it hit.
TEST(CanvasGestures, PointPressesUndoToTheShapeBeforeThePress) {
  struct Case {
    const char* Name;
    uint8_t Tool;
    std::vector<Event> Events;
  };
  // Move presses at (205,195) and (204,197) hit shape 1's point 0 within 5 units. The add-point
  // press adds to the current shape 0, and the delete press hits shape 1's point (300,300).
  const Case cases[] = {
      {"a point dragged", ToolMove, {Press(205, 195), Drag(230, 240), Release(230, 240)}},
      {"a point taken to the mouse by the press alone", ToolMove, {Press(204, 197), Release(204, 197)}},
      {"a point added", ToolAddPoint, {Press(50, 60), Release(50, 60)}},
      {"a point deleted", ToolDeletePoint, {Press(300, 300), Release(300, 300)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ToolFixture f;
    f.AsTheEditor();
    f.Holding({ShapeOf(TypeLine, {{0, 0}, {10, 0}}), ShapeOf(TypeLine, {{200, 200}, {300, 300}, {400, 300}})});
    f.ShapeAt(1).Selected = 1;
    f.State.Tool = c.Tool;
    // The drawing is both shapes' point strings: the press must change it, undo must bring it back
    // exactly, and redo must give the changed points again.
    const std::string before = PointsOf(f.ShapeAt(0)) + " " + PointsOf(f.ShapeAt(1));
    for (const Event& e : c.Events) f.Send(e);
    const std::string after = PointsOf(f.ShapeAt(0)) + " " + PointsOf(f.ShapeAt(1));
    ASSERT_NE(after, before) << "the press changed nothing";
    ASSERT_TRUE(f.Steps.Undo(f.Doc, f.State));
    EXPECT_EQ(PointsOf(f.ShapeAt(0)) + " " + PointsOf(f.ShapeAt(1)), before);
    ASSERT_TRUE(f.Steps.Redo(f.Doc, f.State));
    EXPECT_EQ(PointsOf(f.ShapeAt(0)) + " " + PointsOf(f.ShapeAt(1)), after);
  }
}

// A press on empty canvas clears the selection, and the drag's click takes the shape it comes over
// and moves it; the undo gives back that shape where it stood and the selection as it was.
TEST(CanvasGestures, ADragThatTakesAShapeUndoesToTheDrawingBeforeThePress) {
  struct Case {
    const char* Name;
    // Selection flags of the two boxes before the gesture.
    uint8_t SelectedBefore0, SelectedBefore1;
    // Where the first drag comes over: (20,20) is inside box 0 and (120,20) inside box 1.
    int32_t OverX, OverY;
  };
  const Case cases[] = {
      {"the current shape, selected before, taken again", 1, 0, 20, 20},
      {"another shape selected before", 1, 1, 120, 20},
      {"another shape not selected before", 0, 0, 120, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ToolFixture f;
    f.AsTheEditor();
    f.Holding({BoxAt(0, 0, 50, 50), BoxAt(100, 0, 50, 50)});
    f.ShapeAt(0).Selected = c.SelectedBefore0;
    f.ShapeAt(1).Selected = c.SelectedBefore1;
    // Captures points, selection flags and the current index, so undo must restore all three, not
    // only positions.
    auto drawing = [&f] {
      return PointsOf(f.ShapeAt(0)) + std::to_string(f.ShapeAt(0).Selected) + " " + PointsOf(f.ShapeAt(1)) +
             std::to_string(f.ShapeAt(1).Selected) + " current " + std::to_string(f.State.CurrentShape);
    };
    const std::string before = drawing();
    for (const Event& e : {Press(400, 400), Drag(c.OverX, c.OverY), Drag(c.OverX + 10, c.OverY + 10),
                           Release(c.OverX + 10, c.OverY + 10)}) {
      f.Send(e);
    }
    const std::string after = drawing();
    // Without a moved shape the undo comparison would prove nothing.
    ASSERT_NE(PointsOf(f.ShapeAt(0)) + PointsOf(f.ShapeAt(1)), "(0,0)(100,0)") << "the drag moved nothing";
    ASSERT_TRUE(f.Steps.Undo(f.Doc, f.State));
    EXPECT_EQ(drawing(), before);
    ASSERT_TRUE(f.Steps.Redo(f.Doc, f.State));
    EXPECT_EQ(drawing(), after);
  }
}

// A delete or a reorder by a key while the mouse still drags joins the drag's step: a reorder's
// drag goes on with the shape it moved, a delete's moves nothing more. The undo gives back the
// drawing before the press.
TEST(CanvasGestures, AnOperationDuringADragIsUndoneWithIt) {
  struct Case {
    const char* Name;
    int32_t PressX;  // on the shape pressed
    // The operation runs on the session between the two drags, as a key would.
    std::function<void(Session&)> During;
  };
  const Case cases[] = {
      {"the first shape deleted", 20, DeleteCurrentShape},
      {"a middle shape deleted", 120, DeleteCurrentShape},
      {"the last shape deleted", 220, DeleteCurrentShape},
      {"the object deleted", 120, DeleteObject},
      {"the first shape moved down", 20, MoveShapeDown},
      {"a middle shape moved down", 120, MoveShapeDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ToolFixture f;
    f.AsTheEditor();
    f.Holding({BoxAt(0, 0, 50, 50), BoxAt(100, 0, 50, 50), BoxAt(200, 0, 50, 50)});
    // The whole document written as text is the before picture, so undo must also restore shape
    // order and deleted shapes.
    const std::string before = WriteDocumentText(f.Doc);
    f.Send(Press(c.PressX, 20));
    f.Send(Drag(c.PressX + 10, 30));
    // The mouse is still down, so the drag and release that follow belong to the same gesture.
    c.During(f.S);
    f.Send(Drag(c.PressX + 30, 60));
    f.Send(Release(c.PressX + 30, 60));
    const std::string after = WriteDocumentText(f.Doc);
    ASSERT_TRUE(f.Steps.Undo(f.Doc, f.State));
    EXPECT_EQ(WriteDocumentText(f.Doc), before);
    ASSERT_TRUE(f.Steps.Redo(f.Doc, f.State));
    EXPECT_EQ(WriteDocumentText(f.Doc), after);
    // A second redo must fail, which shows the operation and the drag share one step.
    EXPECT_FALSE(f.Steps.Redo(f.Doc, f.State)) << "the operation made a step of its own";
  }
}

// Up or Down during a drag swaps the dragged shape with its neighbour: the drag goes on with the
// shape it moved and leaves the neighbour where it is.
TEST(CanvasGestures, ADragGoesOnWithTheShapeAReorderMoved) {
  struct Case {
    const char* Name;
    uint8_t Tool;
    const char* Moved;  // the dragged shape's points at the end, at its new place
  };
  const Case cases[] = {
      {"Move", ToolMove, "(170,20)(220,20)(220,70)(170,70)"},
      // The scale goes on from where the reorder found it: 1.5 times, then 1.1 times that.
      {"Scale", ToolScale, "(100,0)(183,0)(183,82)(100,82)"},
  };
  for (const bool asTheEditor : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (asTheEditor ? ", as the editor" : ""));
      ToolFixture f;
      if (asTheEditor) f.AsTheEditor();
      // Three 50 unit squares at x 0, 100 and 200; the press at (120,20) takes the middle one.
      f.Holding({SquareLine(0, 0, 50), SquareLine(100, 0, 50), SquareLine(200, 0, 50)});
      f.State.Tool = c.Tool;
      f.Send(Press(120, 20));
      f.Send(Drag(170, 30));
      // MoveShapeDown swaps it with the third square, so it sits at index 2 and stays current.
      MoveShapeDown(f.S);
      ASSERT_EQ(f.State.CurrentShape, 2);
      f.Send(Drag(180, 40));
      f.Send(Drag(190, 40));
      f.Send(Release(190, 40));
      // Index 1 now holds the former third square, which later drags must leave alone. Under Move
      // the moved square ends 70 right and 20 down, the total travel from the press.
      EXPECT_EQ(PointsOf(f.ShapeAt(1)), "(200,0)(250,0)(250,50)(200,50)") << "the neighbour stays";
      EXPECT_EQ(PointsOf(f.ShapeAt(2)), c.Moved);
    }
  }
}

TEST(CanvasGestures, DeletePointNeverEmptiesAShape) {
  struct Case {
    int Points, Hit;
    const char* Left;
  };
  // 3 points hit at 1 keep point 1 itself, 2 points and 1 point keep point 0, and 4 points hit at
  // 1 lose points 0 to 2 and keep point 3, (90,21).
  for (const Case c : {Case{3, 1, "(30,7)"}, Case{2, 0, "(0,0)"}, Case{1, 0, "(0,0)"}, Case{4, 1, "(90,21)"}}) {
    SCOPED_TRACE(c.Points);
    Shape s = Complex(c.Points);
    DeletePointAndNeighbours(s, c.Hit);
    EXPECT_EQ(PointsOf(s), c.Left);
  }
}

TEST(CanvasGestures, PanAndModifiers) {
  RunCases({
      {"space-drag pans the view, makes nothing and selects nothing",
       [](ToolFixture& f) {
         // With Space held the press pans: the offset follows the (50,-20) drag, and the Box tool
         // neither creates a shape nor selects the box under the mouse.
         f.Holding({BoxAt(250, 150, 100, 100)});
         f.State.CurrentShape = -1;
         f.State.Tool = ToolBox;
       },
       {KeyDown(Key::Space), Press(300, 200), Drag(350, 180), Release(350, 180)},
       [](ToolFixture& f) {
         EXPECT_EQ(f.State.ViewOffsetX, 50);
         EXPECT_EQ(f.State.ViewOffsetY, -20);
         EXPECT_EQ(f.State.CurrentShape, -1);
         EXPECT_EQ(f.ShapeAt(0).Selected, 0);
         EXPECT_EQ(f.Doc.Objects[0].Shapes.size(), 1u);
         EXPECT_EQ(f.State.Tool, ToolBox);
         EXPECT_EQ(f.State.MouseDown, 0);
       }},
      {"the grabbed point stays under the mouse in a view already panned",
       [](ToolFixture& f) {
         // Panned to (100,100) already, the press grabs document x 300 - 100 = 200. The offset
         // becomes mouse minus grab: 310 - 200 = 110 and 190 - 100 = 90.
         f.State.ViewOffsetX = 100;
         f.State.ViewOffsetY = 100;
       },
       {KeyDown(Key::Space), Press(300, 200), Drag(310, 190)},
       [](ToolFixture& f) {
         EXPECT_EQ(f.State.ViewOffsetX, 110);
         EXPECT_EQ(f.State.ViewOffsetY, 90);
         EXPECT_EQ(f.State.PanGrabX, 200);
       }},
      {"a drag that goes on after space is let go moves nothing",
       [](ToolFixture& f) { f.Holding({BoxAt(100, 100, 100, 100)}); },
       {KeyDown(Key::Space), Press(150, 150), KeyUp(Key::Space), Drag(170, 180)},
       [](ToolFixture& f) { EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(100,100)"); }},
      {"losing the focus ends pan mode",
       [](ToolFixture& f) { f.State.Tool = ToolBox; },
       {KeyDown(Key::Space), FocusLost(), Press(10, 10)},
       [](ToolFixture& f) {
         // FocusLost clears PanMode, so the later press draws a box and HasShape becomes 1.
         EXPECT_EQ(f.State.PanMode, 0);
         EXPECT_EQ(f.Doc.Objects[0].HasShape, 1);
       }},
      {"Shift let go elsewhere does not stick: the next press without Shift selects alone",
       [](ToolFixture& f) {
         // Shift went down by key, but the press carries no ModShift. The mouse event's modifiers
         // win, so ShiftDown drops to 0 and the press selects shape 1 alone.
         f.Holding({BoxAt(0, 0, 50, 50), BoxAt(100, 0, 50, 50)});
         f.ShapeAt(0).Selected = 1;
       },
       {KeyDown(Key::Shift, ModShift), Press(120, 20)},
       [](ToolFixture& f) {
         EXPECT_EQ(f.State.ShiftDown, 0);
         EXPECT_EQ(f.State.CurrentShape, 1);
         EXPECT_EQ(f.ShapeAt(0).Selected, 0);
       }},
      {"held Shift follows the mouse events too",
       [](ToolFixture&) {},
       {Hover(10, 10, ModShift)},
       [](ToolFixture& f) { EXPECT_EQ(f.State.ShiftDown, 1); }},
      {"keys, hovering and the double click change nothing else",
       [](ToolFixture& f) { f.Holding({BoxAt(0, 0, 50, 50)}); },
       {KeyDown('A'), Hover(20, 20), CanvasAt(platform::ControlEventType::LeftDoubleClick, 20, 20, 1, 0),
        KeyUp('A')},
       [](ToolFixture& f) {
         // None of these events asks for a redraw or sets MouseDown.
         EXPECT_TRUE(f.Surface.Redraws.empty());
         EXPECT_EQ(f.State.MouseDown, 0);
         EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(0,0)");
       }},
      {"a canvas that cannot be drawn on skips the tool step and redraws at the last position",
       [](ToolFixture& f) { f.Holding({BoxAt(0, 0, 50, 50)}); },
       {Press(10, 10)},
       [](ToolFixture& f) {
         // After the press the surface refuses to begin drawing. The drag skips the tool step and
         // leaves the box at (0,0), and the redraw uses the last position handled, the press at
         // (10,10).
         f.Surface.CanBegin = false;
         f.Send(Drag(40, 40));
         EXPECT_EQ(PointsOf(f.ShapeAt(0)), "(0,0)");
         ASSERT_FALSE(f.Surface.Redraws.empty());
         EXPECT_EQ(f.Surface.Redraws.back(), std::make_pair(int64_t{10}, int64_t{10}));
       }},
  });
}

// The canvas keeps its picture between redraws, so a press must say when it changed a shape:
// a Move press on a point puts the point at the mouse at once.
TEST(CanvasRedraws, APressSaysWhetherItChangedAShape) {
  struct Case {
    const char* Name;
    uint8_t Tool;
    int32_t X, Y;
    CanvasChange Expected;
  };
  // A Move press inside the box changes only the selection. One on its stored point (100,100),
  // within 5 units, moves the point to the mouse at once, and deleting a point may change
  // anything.
  const Case cases[] = {
      {"a Move press inside the box", ToolMove, 125, 120, CanvasChange::Selection},
      {"a Move press on the box's point", ToolMove, 103, 102, CanvasChange::GestureShapes},
      {"a Select press on the box", ToolSelect, 125, 120, CanvasChange::Selection},
      {"a Delete point press", ToolDeletePoint, 101, 101, CanvasChange::Anything},
  };
  for (const Case& c : cases) {
    ToolFixture f;
    f.Holding({BoxAt(100, 100, 50, 40)});
    f.State.Tool = c.Tool;
    f.Send(Press(c.X, c.Y));
    // Only the first change the press reports is compared.
    ASSERT_FALSE(f.Surface.Changes.empty()) << c.Name << ": no redraw";
    EXPECT_EQ(f.Surface.Changes.front(), c.Expected) << c.Name;
  }
}

TEST(ToolButtons, ClickedButtonAloneShowsPressedAndPicksItsTool) {
  // Each button picks tool b - 2; buttons 6, 8 and 12 are not in this list.
  for (int64_t b : {2, 3, 4, 5, 7, 9, 10, 11, 13, 14, 15, 16, 17}) {
    SCOPED_TRACE(b);
    ToolFixture f;
    // Button 11 starts pressed, so expecting b alone pressed shows that a click clears the others.
    f.Controls.SetState(11, 1);
    ToolButtonClicked(f.Tools, b);
    EXPECT_EQ(f.State.Tool, b - 2);
    EXPECT_EQ(f.PressedButtons(), std::vector<int64_t>{b});
    EXPECT_TRUE(f.Messages.Boxes.empty());
  }
}

TEST(ToolButtons, RoundedBoxToolSaysItDoesNotWorkAndStaysChosen) {
  ToolFixture f;
  // Button 12 picks ToolRoundBox and keeps it, while showing exactly one info box with the text as
  // written.
  ToolButtonClicked(f.Tools, 12);
  EXPECT_EQ(f.State.Tool, ToolRoundBox);
  ASSERT_EQ(f.Messages.Boxes.size(), 1u);
  EXPECT_EQ(f.Messages.Boxes[0].Title, "Info");
  EXPECT_EQ(f.Messages.Boxes[0].Text, "These tool doesn't work for the moment");
  EXPECT_EQ(f.Messages.Boxes[0].Icon, platform::MessageIcon::Info);
}

TEST(ToolButtons, AClickDuringAGestureDoesNotResetIt) {
  ToolFixture f;
  f.Holding({BoxAt(0, 0, 50, 50)});
  // The press on the box starts a Move gesture; the button click mid-gesture leaves MouseDown at 1
  // and TransformState at 2.
  f.Send(Press(10, 10));
  ToolButtonClicked(f.Tools, 4);
  EXPECT_EQ(f.State.MouseDown, 1);
  EXPECT_EQ(f.State.TransformState, 2);
}

}  // namespace
}  // namespace drawlet::fakes
