/*
 * Tests the whole-drawing helpers. PaintedDrawingBox is checked against table cases for the box
 * that holds the ink of every shown shape. MovedDrawing is checked to shift points in a returned
 * copy. BoxText turns a box into text so a failing case prints readably. TextAt builds a text
 * shape with a fake font, so its measured size is known.
 */
#include "render/whole_drawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "render/recording_canvas.h"
#include "render/shape_builders.h"

namespace drawlet {
namespace {

using fakes::BoxAt;
using fakes::EffectOf;
using fakes::ObjectWith;

std::string BoxText(const std::optional<CropBox>& box) {
  // An absent box prints as "none", which is what the case with only hidden objects expects.
  if (!box) return "none";
  return std::to_string(box->X) + "," + std::to_string(box->Y) + " " + std::to_string(box->W) + "x" +
         std::to_string(box->H);
}

Shape TextAt(int64_t x, int64_t y, const std::string& text, int16_t em) {
  Shape s = fakes::ShapeOf(TypeText, {{x, y}});
  s.Text = text;
  // The em size goes in W as well as in the fake font, so the shape and its font agree.
  s.W = em;
  s.Font = std::make_shared<fakes::FakeFont>("Sans", em, 0);
  return s;
}

TEST(PaintedDrawingBox, HoldsEveryShownShapeWithItsStrokeAndEffectsWhereverItLies) {
  Shape stroked = BoxAt(0, 0, 10, 10);
  stroked.Style = StyleLine;  // a stroke of width 10 may reach 5 widths out at a mitred join
  Shape withEffect = BoxAt(0, 0, 10, 10);
  withEffect.Fx[0] = EffectOf(DepthBack, DefaultFxColor, 100, -40);
  ObjectLayer hidden = ObjectWith({BoxAt(5000, 5000, 10, 10)});
  hidden.Hidden = 1;
  struct Case {
    std::string Name;
    std::vector<ObjectLayer> Objects;
    std::string Box;
  };
  // The fake measures half an em per letter by one em; an em more on each side holds the ink.
  const std::vector<Case> cases = {
      {"a filled box at negative positions", {ObjectWith({BoxAt(-30, -10, 40, 20)})}, "-31,-11 42x22"},
      {"two objects", {ObjectWith({BoxAt(-30, -10, 40, 20)}), ObjectWith({BoxAt(100, 50, 40, 20)})}, "-31,-11 172x82"},
      {"a stroke", {ObjectWith({stroked})}, "-51,-51 112x112"},
      {"an effect", {ObjectWith({withEffect})}, "-1,-41 112x52"},
      {"a text, measured", {ObjectWith({TextAt(10, 10, "abcd", 20)})}, "-11,-11 82x62"},
      {"a hidden object", {ObjectWith({BoxAt(0, 0, 10, 10)}), hidden}, "-1,-1 12x12"},
      {"only hidden objects", {hidden}, "none"},
  };
  // Each case compares the box as text: a 40x20 box at (-30,-10) grows by one unit on each side to
  // "-31,-11 42x22".
  for (const Case& c : cases) {
    Document doc;
    doc.Objects = c.Objects;
    EditorState state;
    // A nonzero view offset checks that the box ignores the editor's view state.
    state.ViewOffsetX = 300;  // the editor's view does not move the drawing
    state.ViewOffsetY = -70;
    fakes::RecordingCanvas measure(1, 1);
    EXPECT_EQ(BoxText(PaintedDrawingBox(doc, state, measure)), c.Box) << c.Name;
  }
}

TEST(MovedDrawing, MovesEveryPointAndLeavesTheDrawingAlone) {
  Document doc;
  doc.Objects = {ObjectWith({BoxAt(-30, -10, 40, 20), fakes::ShapeOf(TypeLine, {{1, 2}, {3, 4}})})};
  // Moving by (31, 11) takes the box corner (-30,-10) to (1,1) and the line end (3,4) to (34,15).
  // The last check shows the source document keeps its old points.
  const Document moved = MovedDrawing(doc, 31, 11);
  const auto& shapes = moved.Objects[0].Shapes;
  EXPECT_EQ(shapes[0].Points[0].X, 1);
  EXPECT_EQ(shapes[0].Points[0].Y, 1);
  EXPECT_EQ(shapes[1].Points[1].X, 34);
  EXPECT_EQ(shapes[1].Points[1].Y, 15);
  EXPECT_EQ(doc.Objects[0].Shapes[0].Points[0].X, -30);
}

}  // namespace
}  // namespace drawlet
