/*
 * Tests the editing aids drawn over the drawing: anchor boxes, control lines, the pivot, the
 * dashed selection outline, the grid and the camera border. A fixture holds a document, editor
 * state, default options with the camera border off and a 1024 x 768 recording canvas, and each
 * test compares the recorded call texts with an exact list or counts grid lines in them. The last
 * test checks that RedrawCanvas paints the drawing first and then the aids at the zoom.
 */
#include "render/overlays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "render/recording_canvas.h"
#include "render/scene.h"
#include "render/shape_builders.h"

namespace drawlet {
namespace {

using fakes::ObjectWith;
using fakes::ShapeOf;

// Has no raster, so only the recorded calls are compared, never pixels.
struct Overlays {
  Document Doc;
  EditorState State;
  sVdOptions Options;
  fakes::RecordingCanvas Canvas{1024, 768};

  Overlays() {
    SetDefaultOptions(Options);
    // Off by default so that only the tests that turn it on see the border's three calls.
    Options.ShowCameraBorder = 0;
    State.HasShapes = 1;
  }
  // Clears earlier calls so that each Draw returns only this pass's calls.
  std::vector<std::string> Draw() {
    Canvas.Calls.clear();
    DrawOverlays(Doc, State, Options, Canvas);
    return Canvas.Calls;
  }
};

// The view offset 5 and the shape offset 1,2 put point 0,0 at 6,7, so its 10 x 10 anchor box
// starts at 1,2.
TEST(DrawOverlays, ComplexShapeAidsInOrder) {
  Overlays o;
  Shape s = ShapeOf(TypeComplex, {{0, 0}, {20, 0}, {40, 20}, {40, 40}});
  s.X = 1;
  s.Y = 2;
  s.PivotX = 30;
  s.PivotY = 40;
  s.CX = 3;
  s.CY = 4;
  o.Doc.Objects = {ObjectWith({s})};
  o.State.ViewOffsetX = 5;
  o.State.ViewOffsetY = 5;
  o.Options.ShowCameraBorder = 1;
  o.Options.CameraX = 10;
  o.Options.CameraY = 20;
  // The pivot circle's centre is 5 + 1 + 30 + 3 = 39 across and 5 + 2 + 40 + 4 = 51 down; the
  // camera border starts at 10 + 5, 20 + 5.
  const std::vector<std::string> expected = {
      // anchor 0
      "AddBox(1,2,10,10)", "SetColor(255,0,0,100)", "Fill()",
      // control 1 hangs on anchor 0, control 2 on anchor 3
      "MoveTo(26,7)", "LineTo(6,7)", "SetColor(0,0,0,100)", "StrokeFlat(1)", "AddCircle(26,7,5)",
      "SetColor(255,255,0,100)", "Fill()",
      "MoveTo(46,27)", "LineTo(46,47)", "SetColor(0,0,0,100)", "StrokeFlat(1)", "AddCircle(46,27,5)",
      "SetColor(255,255,0,100)", "Fill()",
      // anchor 3
      "AddBox(41,42,10,10)", "SetColor(255,0,0,100)", "Fill()",
      // pivot at view offset + shape offset + pivot + centre offset
      "AddCircle(39,51,10)", "SetColor(0,255,255,100)", "Fill()",
      // selection outline
      "MoveTo(6,7)", "CurveTo(26,7,46,27,46,47)", "CurveTo(6,7,26,7,46,27)", "SetColor(20,20,20,255)",
      "StrokeDashed(1,5)",
      // camera border from the view offset
      "AddBox(15,25,1024,768)", "SetColor(255,120,120,255)", "StrokeFlat(2)"};
  EXPECT_EQ(o.Draw(), expected);
}

// Points come in threes: 0 and 3 are anchors, and each other point is a control that lines to an
// anchor, point 5 wrapping round to point 0.
TEST(DrawOverlays, LastControlPointHangsOnPointZero) {
  Overlays o;
  o.Doc.Objects = {ObjectWith({ShapeOf(TypeComplex, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}})})};
  const std::vector<std::string> calls = o.Draw();
  // Returns the call after the control's MoveTo, which is its line to the anchor, or an empty
  // string when the MoveTo is missing or last.
  auto anchorOf = [&](const std::string& control) {
    const auto it = std::find(calls.begin(), calls.end(), control);
    return it == calls.end() || it + 1 == calls.end() ? std::string() : *(it + 1);
  };
  EXPECT_EQ(anchorOf("MoveTo(4,0)"), "LineTo(3,0)");
  EXPECT_EQ(anchorOf("MoveTo(5,0)"), "LineTo(0,0)");
}

// Points 10,10 and 30,40 give boxes at 5,5 and 25,35 filled by one Fill; the pivot, with no
// offsets, sits at 0,0.
TEST(DrawOverlays, OtherTypesFillAllTheirAnchorBoxesTogether) {
  Overlays o;
  o.Options.ShowSelection = 0;
  o.Doc.Objects = {ObjectWith({ShapeOf(TypeLine, {{10, 10}, {30, 40}})})};
  EXPECT_EQ(o.Draw(), (std::vector<std::string>{"AddBox(5,5,10,10)", "AddBox(25,35,10,10)", "SetColor(255,0,0,100)",
                                                "Fill()", "AddCircle(0,0,10)", "SetColor(0,255,255,100)", "Fill()"}));
}

// HideAncre drops the anchor boxes but still draws the pivot circle.
TEST(DrawOverlays, HideAncreKeepsThePivot) {
  Overlays o;
  o.Options.HideAncre = 1;
  o.Options.ShowSelection = 0;
  o.Doc.Objects = {ObjectWith({fakes::BoxAt(10, 10, 20, 20)})};
  EXPECT_EQ(o.Draw(), (std::vector<std::string>{"AddCircle(0,0,10)", "SetColor(0,255,255,100)", "Fill()"}));
}

// Each kind of shape draws its own outline between the pivot's three calls and the dashed stroke.
TEST(DrawOverlays, SelectionOutlineOfEachKindOfShape) {
  Shape text = ShapeOf(TypeText, {{10, 20}});
  text.W = 15;
  text.Text = "Hi!";
  // The text shape's W, 15, is the em size given to SetFont and the height of the outline box.
  text.Font = std::make_shared<fakes::FakeFont>("Serif", 20, 0);
  Shape image = ShapeOf(TypeImage, {{10, 20}});
  image.W = 64;
  image.H = 48;
  struct Case {
    std::string Name;
    Shape S;
    std::vector<std::string> Outline;
  };
  const std::vector<Case> cases = {
      // Measured in its own font: 3 characters of half an em at 15 give 22.5, rounded to even.
      {"text box", text, {"SetFont(Serif,15)", "AddBox(10,20,22,15)"}},
      {"image box", image, {"AddBox(10,20,64,48)"}},
      {"curve outlined as a closed chain", ShapeOf(TypeCurve, {{0, 0}, {10, 0}, {20, 10}, {30, 10}}),
       {"MoveTo(0,0)", "CurveTo(10,0,20,10,30,10)", "CurveTo(0,0,10,0,20,10)"}},
      {"circle its own figure", [] {
         Shape c = ShapeOf(TypeCircle, {{50, 50}});
         c.W = 10;
         c.H = 5;
         return c;
       }(),
       {"MoveTo(50,50)", "AddEllipse(50,50,10,5)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Overlays o;
    o.Options.HideAncre = 1;
    o.Doc.Objects = {ObjectWith({c.S})};
    // The expected calls start with the pivot, the only aid left when HideAncre is set.
    std::vector<std::string> expected = {"AddCircle(0,0,10)", "SetColor(0,255,255,100)", "Fill()"};
    expected.insert(expected.end(), c.Outline.begin(), c.Outline.end());
    expected.insert(expected.end(), {"SetColor(20,20,20,255)", "StrokeDashed(1,5)"});
    EXPECT_EQ(o.Draw(), expected);
  }
}

// Shape 1 is current and shape 2 selected, so both are outlined and shape 0 is not.
TEST(DrawOverlays, SelectionOutlineTakesTheCurrentAndSelectedShapes) {
  Overlays o;
  o.Options.HideAncre = 1;
  Shape selected = fakes::BoxAt(100, 0, 5, 5);
  selected.Selected = 1;
  o.Doc.Objects = {ObjectWith({fakes::BoxAt(0, 0, 5, 5), fakes::BoxAt(50, 0, 5, 5), selected})};
  o.State.CurrentShape = 1;
  const std::vector<std::string> calls = o.Draw();
  // Skips the pivot's three calls so only the outline is compared.
  const std::vector<std::string> outline(calls.begin() + 3, calls.end());
  EXPECT_EQ(outline, (std::vector<std::string>{"MoveTo(50,0)", "AddBox(50,0,5,5)", "MoveTo(100,0)",
                                               "AddBox(100,0,5,5)", "SetColor(20,20,20,255)", "StrokeDashed(1,5)"}));
}

// A click hands the outline the shapes it selected; the outline must be the one the pass over
// every shape draws, the current shape in its place and each shape once, strokes of 32 included.
TEST(DrawOverlays, AKnownSelectionOutlinesAsThePassDoes) {
  // Each case passes its selected list to DrawOverlays and expects the same calls as the pass that
  // finds the selection itself.
  struct Case {
    const char* name;
    std::vector<int64_t> selected;
    int64_t current;
  };
  std::vector<int64_t> many;
  // The odd indices 1 to 69 are 35 shapes, more than the 32 that one stroke takes.
  for (int64_t j = 1; j < 70; j += 2) many.push_back(j);
  for (const Case& c : {Case{"nothing selected", {}, 3}, Case{"current before the selected", {4, 6}, 1},
                        Case{"current among them", {2, 5, 7}, 5}, Case{"current between them", {2, 7}, 4},
                        Case{"current after them", {0, 2}, 9}, Case{"more than a stroke takes", many, 40}}) {
    Overlays o;
    o.Options.HideAncre = 1;
    ObjectLayer object;
    object.Shapes.clear();
    // The y of j % 7 makes the boxes differ in both coordinates, so a shape drawn out of place
    // shows in the calls.
    for (int64_t j = 0; j < 72; ++j) object.Shapes.push_back(fakes::BoxAt(j * 10, j % 7, 5, 5));
    for (const int64_t j : c.selected) object.Shapes[static_cast<size_t>(j)].Selected = 1;
    object.HasShape = 1;
    o.Doc.Objects = {object};
    o.State.CurrentShape = c.current;
    const std::vector<std::string> passed = o.Draw();
    o.Canvas.Calls.clear();
    // The second draw uses the same document and state, now with the known selection, so any
    // difference comes from that list alone.
    DrawOverlays(o.Doc, o.State, o.Options, o.Canvas, &c.selected);
    EXPECT_EQ(o.Canvas.Calls, passed) << c.name;
  }
}

// In each case no aid is drawn, since the grid and border are off and the current shape is
// missing, hidden, a placeholder or out of range.
TEST(DrawOverlays, NoCurrentShapeAidsWhereTheShapeIsNotShown) {
  struct Case {
    std::string Name;
    int64_t CurrentShape;
    uint8_t Hidden, HasShape;
  };
  for (const Case& c : std::vector<Case>{{"no current shape", -1, 0, 1},
                                         {"hidden object", 0, 1, 1},
                                         {"placeholder of an empty object", 0, 0, 0},
                                         {"index past the last shape", 3, 0, 1}}) {
    SCOPED_TRACE(c.Name);
    Overlays o;
    o.Doc.Objects = {ObjectWith({fakes::BoxAt(10, 10, 20, 20)})};
    o.Doc.Objects[0].Hidden = c.Hidden;
    o.Doc.Objects[0].HasShape = c.HasShape;
    o.State.CurrentShape = c.CurrentShape;
    EXPECT_TRUE(o.Draw().empty());
  }
}

// Counts the grid's lines: a MoveTo followed by a LineTo, across or down.
struct GridLines {
  // A MoveTo and LineTo pair with equal y counts as across; with equal x as down.
  int Across = 0;
  int Down = 0;
  bool Stroked = false;
};

// Scans each pair of neighbouring calls; a call that does not parse as the expected text is
// skipped, so other aids do not count.
GridLines CountGrid(const std::vector<std::string>& calls) {
  GridLines lines;
  for (size_t i = 0; i + 1 < calls.size(); ++i) {
    double x0, y0, x1, y1;
    if (std::sscanf(calls[i].c_str(), "MoveTo(%lf,%lf)", &x0, &y0) != 2) continue;
    if (std::sscanf(calls[i + 1].c_str(), "LineTo(%lf,%lf)", &x1, &y1) != 2) continue;
    // A zero-length line would count in both Across and Down.
    if (y0 == y1) ++lines.Across;
    if (x0 == x1) ++lines.Down;
  }
  // The grid is taken as stroked only when the very last call is StrokeFlat(1).
  lines.Stroked = !calls.empty() && calls.back() == "StrokeFlat(1)";
  return lines;
}

// Lines cover the camera size: 768 / 32 + 1 = 25 across and 1024 / 32 + 1 = 33 down; a grid of
// 1000 gives 1 across, at 0, and 2 down, at 0 and 1000.
TEST(DrawOverlays, GridLinesOverTheCameraSize) {
  struct Case {
    int16_t GridW, GridH, CameraW, CameraH;
    int Across, Down;
  };
  // A zero or negative grid step draws no lines in that direction, and a negative camera size
  // draws none at all.
  const std::vector<Case> cases = {
      {32, 32, 1024, 768, 25, 33},
      {0, 32, 1024, 768, 25, 0},
      {32, 0, 1024, 768, 0, 33},
      {-8, 32, 1024, 768, 25, 0},
      {1000, 1000, 1024, 768, 1, 2},
      {0, -1, 1024, 768, 0, 0},
      {-32, -32, -1024, -768, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.GridW) + " x " + std::to_string(c.GridH));
    Overlays o;
    o.State.CurrentShape = -1;
    o.Options.ShowGrid = 1;
    o.Options.GridW = c.GridW;
    o.Options.GridH = c.GridH;
    o.Options.CameraW = c.CameraW;
    o.Options.CameraH = c.CameraH;
    const std::vector<std::string> calls = o.Draw();
    const GridLines lines = CountGrid(calls);
    EXPECT_EQ(lines.Across, c.Across);
    EXPECT_EQ(lines.Down, c.Down);
    EXPECT_EQ(lines.Stroked, c.Across + c.Down > 0);
  }
}

// The grid starts at the view offset, not at the camera's position of 100, and each line across is
// the camera's 1024 long: 7 + 1024 = 1031.
TEST(DrawOverlays, GridStartsAtTheViewOriginInItsColour) {
  Overlays o;
  o.State.CurrentShape = -1;
  o.State.ViewOffsetX = 7;
  o.State.ViewOffsetY = -3;
  o.Options.CameraX = 100;
  o.Options.ShowGrid = 1;
  const std::vector<std::string> calls = o.Draw();
  EXPECT_EQ(calls[0], "MoveTo(7,-3)");
  EXPECT_EQ(calls[1], "LineTo(1031,-3)");
  EXPECT_EQ(calls[calls.size() - 2], "SetColor(200,200,200,255)");
}

// Only the value 1 turns the grid on; 2 draws nothing.
TEST(DrawOverlays, GridOnlyWhenShowGridIsOne) {
  Overlays o;
  o.State.CurrentShape = -1;
  o.Options.ShowGrid = 2;
  EXPECT_TRUE(o.Draw().empty());
}

// The box is at 10,10, and the click at 15,15 falls on it.
TEST(RedrawCanvas, OverlaysComeLastAtTheZoom) {
  Overlays o;
  o.Options.Zoom = 200;
  o.Options.ShowGrid = 1;
  o.Options.ShowCameraBorder = 1;
  o.Doc.Objects = {ObjectWith({fakes::BoxAt(10, 10, 20, 20)})};
  fakes::RecordingView view;
  RedrawCanvas(o.Doc, o.State, o.Options, o.Canvas, view, Click{15, 15});
  // Starts at the Clear call so that calls made before the redraw are left out.
  std::vector<std::string> calls = o.Canvas.CallsFrom("Clear");
  ASSERT_EQ(calls.at(1), "Scale(2,2)");
  ASSERT_EQ(calls.back(), "EndDrawing()");
  // after the box's own four paint calls the zoom is set again for the aids: the 10-unit anchor
  // box is 20 pixels at 200 %
  ASSERT_EQ(calls.at(8), "Scale(2,2)");
  // Drops the final EndDrawing so that only the aids remain; the camera border is their last three
  // calls, at 0,0 because the view offset is 0.
  const std::vector<std::string> aids(calls.begin() + 9, calls.end() - 1);
  EXPECT_EQ(aids.front(), "AddBox(5,5,10,10)");
  EXPECT_EQ(std::vector<std::string>(aids.end() - 3, aids.end()),
            (std::vector<std::string>{"AddBox(0,0,1024,768)", "SetColor(255,120,120,255)", "StrokeFlat(2)"}));
  // Zoom does not change the number of grid lines: still 25 across for the 768-high camera.
  EXPECT_EQ(CountGrid(aids).Across, 25);
}

}  // namespace
}  // namespace drawlet
