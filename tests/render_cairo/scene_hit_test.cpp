/*
 * Tests the click test that picks the shape under the mouse. At zoom 200 a circle is hit only
 * inside its ellipse, and text is hit only where its glyphs are solidly painted. A click answered
 * through a ShapeIndex must leave the same editor state as one that scans every shape. Each click
 * works on a fresh scene or fresh copies of one document, so no selection flag or hit state
 * carries from one click into the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/shape_builders.h"
#include "param_name.h"
#include "render/scene_frame.h"
#include "render/shape_index.h"
#include "render_cairo/cairo_scene.h"
#include "render_cairo/random_scene.h"

namespace drawlet::cairo_scene {
namespace {

using fakes::BoxAt;
using fakes::ObjectWith;
using fakes::ShapeOf;

// X and Y are passed to Redraw as the click; Hits says whether the circle, shape 1, should be
// picked.
struct ClickCase {
  std::string Name;
  int64_t X, Y;  // view units
  bool Hits;
};

TEST(SceneHitPixels, AClickAtZoom200SelectsTheCircleOnlyInsideItsOutline) {
  Shape circle = ShapeOf(TypeCircle, {{100, 100}});
  circle.W = 20;
  circle.H = 20;
  // (114, 114) gives (14/20)² × 2 = 0.98, inside the ellipse; (115, 115) gives 1.125, outside
  // though inside its bounding box. (200, 200) is 100 units from the centre, far outside.
  const std::vector<ClickCase> cases = {
      {"right of the centre", 115, 100, true},
      {"just inside the bottom", 100, 119, true},
      {"just inside on the diagonal", 114, 114, true},
      {"just outside the bottom", 100, 121, false},
      {"just outside the right", 121, 100, false},
      {"in the corner of its bounding box", 115, 115, false},
      {"on the centre's canvas pixel, which is not its view position", 200, 200, false},
  };
  for (const ClickCase& c : cases) {
    CairoScene scene(400, 300);
    scene.Options.Zoom = 200;
    scene.Doc.Objects = {ObjectWith({BoxAt(10, 10, 20, 20), circle})};
    // Shape 0 is current before the click, so a miss is expected to leave 0.
    scene.State.CurrentShape = 0;
    scene.Redraw(c.X, c.Y);
    const Shape& seen = scene.Doc.Objects[0].Shapes[1];
    // A hit makes the circle current, sets its flag and sets HitState to 1.
    EXPECT_EQ(scene.State.CurrentShape, c.Hits ? 1 : 0) << c.Name;
    EXPECT_EQ(seen.Selected, c.Hits ? 1 : 0) << c.Name;
    EXPECT_EQ(scene.State.HitState, c.Hits ? 1 : 0) << c.Name;
  }
}

// Whether the corner point (x, y) is surrounded by fully painted pixels, so it lies inside the glyphs.
bool InsidePaint(const CairoScene& scene, int32_t x, int32_t y) {
  // All four pixels meeting at corner (x, y) must be fully opaque, which keeps the point off the
  // glyph's antialiased edge.
  return scene.At(x - 1, y - 1).A == 255 && scene.At(x, y - 1).A == 255 && scene.At(x - 1, y).A == 255 &&
         scene.At(x, y).A == 255;
}

TEST(SceneHitPixels, TextIsHitOnItsGlyphsAndNotInTheirHoles) {
  platform::PangoFonts fonts;
  Shape text = ShapeOf(TypeText, {{40, 20}});
  text.W = 100;
  text.Text = "O";
  text.FontName = "Times New roman";
  text.FontStyle = platform::FontBold;
  // The font is loaded at the shape's W, 100, so the glyph spans well over 20 pixels.
  text.Font = fonts.Load(text.FontName, text.W, text.FontStyle);
  text.Color = Red;

  CairoScene drawn;
  drawn.Doc.Objects = {ObjectWith({text})};
  // This first draw, without a click, only finds where the glyph is painted.
  drawn.Redraw();
  const PixelBox glyph = drawn.BoxOf(Touched);
  ASSERT_GT(glyph.W, 20);
  const int32_t midY = glyph.Y + glyph.H / 2;
  int32_t strokeX = glyph.X;
  while (strokeX < glyph.X + glyph.W / 2 && !InsidePaint(drawn, strokeX, midY)) ++strokeX;
  ASSERT_LT(strokeX, glyph.X + glyph.W / 2) << "no solid stroke on the left of the O";
  const int32_t holeX = glyph.X + glyph.W / 2;
  ASSERT_EQ(drawn.At(holeX, midY).A, 0) << "the O has no hole in its middle";

  // Each click gets its own scene: the stroke should make shape 0 current and flag it, while the
  // hole leaves CurrentShape at -1 and the flag clear.
  for (const auto& [x, hits] : {std::pair{strokeX, true}, std::pair{holeX, false}}) {
    CairoScene scene;
    scene.Doc.Objects = {ObjectWith({text})};
    scene.Redraw(x, midY);
    EXPECT_EQ(scene.State.CurrentShape, hits ? 0 : -1) << "click at x " << x;
    EXPECT_EQ(scene.Doc.Objects[0].Shapes[0].Selected, hits ? 1 : 0) << "click at x " << x;
  }
}

}  // namespace
}  // namespace drawlet::cairo_scene

namespace drawlet {
namespace {

// CurrentObject and CurrentFx default to 1 and 0; the other fields go straight into the options
// and state.
struct IndexedClick {
  const char* Name;
  uint8_t Shift;
  uint8_t ShowOnlySel;
  int16_t OffsetX;
  uint8_t Tool;
  int64_t CurrentObject = 1;
  int64_t CurrentFx = 0;
};

void PrintTo(const IndexedClick& c, std::ostream* out) { *out << c.Name; }

class IndexedClicks : public testing::TestWithParam<IndexedClick> {};

// The click test that asks the index for the shapes under the mouse leaves exactly what the test
// of every shape leaves: the current object and shape, every flag, the hit and the grab offsets.
TEST_P(IndexedClicks, LeaveWhatTheTestOfEveryShapeLeaves) {
  const IndexedClick& c = GetParam();
  cairo_scene::CairoScene scene(400, 300);
  // Four layers of 80, 80, 40 and 80 shapes, with object 2 hidden.
  scene.Doc.Objects = {cairo_scene::RandomObject(41, 80, 400, 300), cairo_scene::RandomObject(42, 80, 400, 300),
                       cairo_scene::RandomObject(43, 40, 400, 300), cairo_scene::RandomObject(44, 80, 400, 300)};
  scene.Doc.Objects[2].Hidden = 1;
  scene.Options.ShowOnlySel = c.ShowOnlySel;
  scene.State.ViewOffsetX = c.OffsetX;
  scene.State.Tool = c.Tool;
  ShapeIndex index;
  // Built once from the unflagged document; every click then works on copies of that document.
  index.Rebuild(scene.Doc);
  // Steps of 37 and 29 give 11 columns (5…375) and 11 rows (3…293), so 121 clicks per case.
  for (int64_t x = 5; x < 400; x += 37) {
    for (int64_t y = 3; y < 300; y += 29) {
      Document scannedDoc = scene.Doc, indexedDoc = scene.Doc;
      EditorState scanned = scene.State, indexed = scene.State;
      for (EditorState* state : {&scanned, &indexed}) {
        state->CurrentObject = c.CurrentObject;
        state->CurrentShape = 4;
        state->CurrentFx = c.CurrentFx;
        state->ShiftDown = c.Shift;
        state->HitState = 0;
        state->TransformState = 0;
      }
      // Some shapes selected before the click, in every object.
      for (Document* doc : {&scannedDoc, &indexedDoc}) {
        for (ObjectLayer& object : doc->Objects) {
          // Every fifth shape of every object starts flagged.
          for (size_t j = 0; j < object.Shapes.size(); j += 5) object.Shapes[j].Selected = 1;
        }
      }
      // Both clicks run in one drawing pass; only the second is given the index.
      ASSERT_TRUE(scene.Canvas->BeginDrawing());
      const ClickOutcome scannedOutcome = BeginFrame(scannedDoc, scanned, scene.Options, *scene.Canvas, Click{x, y});
      const ClickOutcome outcome = BeginFrame(indexedDoc, indexed, scene.Options, *scene.Canvas, Click{x, y}, &index);
      scene.Canvas->EndDrawing();
      const std::string at = std::string(c.Name) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      // The selection the click hands on (to the outline and the gesture) is the flags' own; it
      // knows it for a shown object, which it cleared first.
      if (c.Shift == 0 && c.ShowOnlySel == 0 && indexedDoc.Objects[static_cast<size_t>(indexed.CurrentObject)].Hidden == 0) {
        ASSERT_TRUE(outcome.Selected.has_value()) << at;
      }
      if (outcome.Selected) {
        std::vector<int64_t> flagged;
        const std::vector<Shape>& shapes = indexedDoc.Objects[static_cast<size_t>(indexed.CurrentObject)].Shapes;
        for (size_t j = 0; j < shapes.size(); ++j) {
          if (shapes[j].Selected == 1) flagged.push_back(static_cast<int64_t>(j));
        }
        // The outcome's indices must equal the flagged shapes of the current object, in ascending
        // order.
        ASSERT_EQ(*outcome.Selected, flagged) << at;
      }
      ASSERT_EQ(indexed.CurrentObject, scanned.CurrentObject) << at;
      ASSERT_EQ(indexed.CurrentShape, scanned.CurrentShape) << at;
      ASSERT_EQ(indexed.HitState, scanned.HitState) << at;
      ASSERT_EQ(indexed.TransformState, scanned.TransformState) << at;
      ASSERT_EQ(indexed.CurrentFx, scanned.CurrentFx) << at;
      ASSERT_EQ(outcome.ObjectChanged, scannedOutcome.ObjectChanged) << at;
      ASSERT_EQ(outcome.ShapeChanged, scannedOutcome.ShapeChanged) << at;
      // Every shape of every object is compared, its flag and each point's grab offsets.
      for (size_t i = 0; i < scannedDoc.Objects.size(); ++i) {
        for (size_t j = 0; j < scannedDoc.Objects[i].Shapes.size(); ++j) {
          const Shape& a = scannedDoc.Objects[i].Shapes[j];
          const Shape& b = indexedDoc.Objects[i].Shapes[j];
          ASSERT_EQ(b.Selected, a.Selected) << at << ", shape " << i << "/" << j;
          for (size_t k = 0; k < a.Points.size(); ++k) {
            ASSERT_EQ(b.Points[k].GrabX, a.Points[k].GrabX) << at << ", shape " << i << "/" << j << " point " << k;
            ASSERT_EQ(b.Points[k].GrabY, a.Points[k].GrabY) << at << ", shape " << i << "/" << j << " point " << k;
          }
        }
      }
    }
  }
}

const IndexedClick Clicks[] = {
    {"a click with the Move tool", 0, 0, 0, ToolMove},
    {"a Shift-click", 1, 0, 0, ToolMove},
    {"a click with the Select tool", 0, 0, 0, ToolSelect},
    {"a click in a panned view", 0, 0, -37, ToolMove},
    {"a click with only the current shape shown", 0, 1, 0, ToolMove},
    // Lower shapes under the mouse with fewer effects than the current one set it back to 0.
    {"a click with the second effect current", 0, 0, 0, ToolMove, 1, 1},
    {"a Shift-click with the second effect current", 1, 0, 0, ToolMove, 1, 1},
    // Leaving a hidden current object clears its flags.
    {"a click with a hidden object current", 0, 0, 0, ToolMove, 2, 0},
    {"a click with the last object current", 0, 0, 0, ToolMove, 3, 2},
};

// ParamName builds each instance's name; PrintTo above shows the case name in failure messages.
INSTANTIATE_TEST_SUITE_P(Clicks, IndexedClicks, testing::ValuesIn(Clicks), ParamName<IndexedClick>);

}  // namespace
}  // namespace drawlet
