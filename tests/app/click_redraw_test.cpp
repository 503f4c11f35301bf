/*
 * Tests that redraws caused by edits, menus, undo and resizes leave the current shape and the
 * selection flags as they were, and that only a mouse press on the canvas selects. CornerDrawing
 * builds a three-shape object whose first box covers the canvas's top-left corner, so a redraw
 * that repeated a click at the corner would visibly change the selection. A second suite checks
 * that the shape list's marked rows always equal the shapes whose Selected flag is 1, and which
 * row is brought into view. Each case runs on a fresh fixture through LoopPass, one event at a
 * time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/main_loop.h"
#include "app/main_window.h"
#include "app/menu_table.h"
#include "document/fx_ops.h"
#include "panels/shape_panel.h"
#include "recording_canvas.h"
#include "shape_builders.h"

namespace drawlet {
namespace {

using fakes::AppFixture;
using platform::ControlEventType;

// These are indexes into the object's shape vector; the third, selected box is index 2.
constexpr int64_t Corner = 0;
constexpr int64_t Ball = 1;

// Canvas events use control id 0, while menu and panel events carry their own id with the Changed
// type.
platform::Event Menu(int64_t id) { return {platform::EventKind::Menu, id, ControlEventType::Changed, {}}; }
platform::Event Changed(int64_t id) { return {platform::EventKind::Control, id, ControlEventType::Changed, {}}; }
platform::Event OnCanvas(ControlEventType type, int32_t x, int32_t y, int32_t buttons) {
  return {platform::EventKind::Control, 0, type, {.X = x, .Y = y, .Buttons = buttons, .Key = 0, .Modifiers = 0}};
}

// An editor whose canvas answers the click test like a real one, holding a box over the
// canvas's top-left corner, the current circle Ball elsewhere and a third selected box.
struct CornerDrawing : AppFixture {
  CornerDrawing() {
    Canvases.Make = [](int32_t w, int32_t h) { return std::make_unique<fakes::RecordingCanvas>(w, h); };
    Start();
    Shape ball = fakes::ShapeOf(TypeCircle, {{400, 300}});
    ball.W = 40;
    ball.H = 40;
    ball.Selected = 1;
    Shape third = fakes::BoxAt(600, 100, 50, 50);
    third.Selected = 1;
    // The first box runs from (-50, -50) over 200 by 150, so a press at (10, 10) lands on it. Ball
    // and the third box start out selected, which gives the flags {0, 1, 1}.
    Editor.Doc.Objects[0] = fakes::ObjectWith({fakes::BoxAt(-50, -50, 200, 150), ball, third});
    Editor.State.HasShapes = 1;
    Editor.State.CurrentShape = Ball;
    // The object was replaced directly, so the list and panels are refilled by hand to show it.
    Editor.View.RefillShapeList();
    Editor.View.LoadPropertyControls();
  }
  Shape& At(int64_t j) { return Editor.Doc.Objects[0].Shapes[static_cast<size_t>(j)]; }
  // The flags are returned in shape order, for comparison with a case's expected vector.
  std::vector<int> Flags() {
    std::vector<int> flags;
    for (const Shape& s : Editor.Doc.Objects[0].Shapes) flags.push_back(s.Selected);
    return flags;
  }
  // Changes a panel control as a keystroke in it does.
  void Type(int64_t id, int64_t value) {
    // The control's value is set before the event, so the handler reads the new value in the same
    // way as after a keystroke.
    Controls.SetState(id, value);
    LoopPass(Editor, Changed(id));
  }
};

struct RedrawCase {
  std::string Name;
  std::function<void(CornerDrawing&)> Act;
  int64_t CurrentShape;
  std::vector<int> Flags;
};

void PrintTo(const RedrawCase& c, std::ostream* out) { *out << c.Name; }

class RedrawsAndTheClick : public testing::TestWithParam<RedrawCase> {};

TEST_P(RedrawsAndTheClick, OnlyTheMouseSelects) {
  const RedrawCase& c = GetParam();
  CornerDrawing f;
  // A copy of the box is taken before the action, so that edits aimed at Ball can be checked
  // against the box's original fields.
  const Shape cornerBefore = f.At(Corner);
  c.Act(f);
  EXPECT_EQ(f.Editor.State.CurrentShape, c.CurrentShape);
  EXPECT_EQ(f.Flags(), c.Flags);
  // What the act edits goes to Ball; the corner box keeps its own fields.
  EXPECT_EQ(f.At(Corner).W, cornerBefore.W);
  EXPECT_EQ(f.At(Corner).H, cornerBefore.H);
  EXPECT_EQ(f.At(Corner).Style, cornerBefore.Style);
}

// The flags as CornerDrawing sets them, for cases that must not change the selection.
const std::vector<int> Untouched{0, 1, 1};

INSTANTIATE_TEST_SUITE_P(
    CornerBox, RedrawsAndTheClick,
    testing::Values(
        RedrawCase{"an_operation", [](CornerDrawing& f) { AppendFx(f.Editor.S); }, Ball, Untouched},
        RedrawCase{"W_typed_key_by_key",
                   [](CornerDrawing& f) {
                     // The values 1, 12 and 120 are the states the field passes through while
                     // "120" is typed, with one loop pass for each.
                     for (const int64_t w : {1, 12, 120}) f.Type(ShapeWId, w);
                     EXPECT_EQ(f.At(Ball).W, 120);
                   },
                   Ball, Untouched},
        RedrawCase{"style_then_alpha_from_the_color_tab",
                   [](CornerDrawing& f) {
                     f.Type(ShapeStyleId, StyleDash);
                     f.Type(ShapeAlphaId, 128);
                     EXPECT_EQ(f.At(Ball).Style, StyleDash);
                     EXPECT_EQ(f.At(Ball).Alpha, 128);
                   },
                   Ball, Untouched},
        RedrawCase{"a_menu_command", [](CornerDrawing& f) { LoopPass(f.Editor, Menu(MenuId::ShowGrid)); }, Ball,
                   Untouched},
        RedrawCase{"undo_of_a_panel_edit",
                   [](CornerDrawing& f) {
                     f.Type(ShapeWId, 90);
                     LoopPass(f.Editor, Menu(MenuId::Undo));
                     // The undo restores Ball's original width of 40, set in CornerDrawing.
                     EXPECT_EQ(f.At(Ball).W, 40);
                   },
                   Ball, Untouched},
        RedrawCase{"a_resize_of_the_window", [](CornerDrawing& f) { LayoutMainWindow(f.Editor); }, Ball, Untouched},
        RedrawCase{"a_press_on_the_corner_box",
                   [](CornerDrawing& f) {
                     // (10, 10) lies inside the corner box, so the click makes it current and
                     // selects it alone.
                     LoopPass(f.Editor, OnCanvas(ControlEventType::LeftDown, 10, 10, platform::ButtonLeft));
                     LoopPass(f.Editor, OnCanvas(ControlEventType::LeftUp, 10, 10, 0));
                   },
                   Corner, {1, 0, 0}},
        RedrawCase{"a_press_on_empty_canvas_with_the_select_tool",
                   [](CornerDrawing& f) {
                     f.Editor.State.Tool = ToolSelect;
                     // (300, 500) hits none of the three shapes, so the Select tool clears every
                     // flag, and Ball stays current.
                     LoopPass(f.Editor, OnCanvas(ControlEventType::LeftDown, 300, 500, platform::ButtonLeft));
                     LoopPass(f.Editor, OnCanvas(ControlEventType::LeftUp, 300, 500, 0));
                   },
                   Ball, {0, 0, 0}}),
    [](const testing::TestParamInfo<RedrawCase>& param) { return param.param.Name; });

struct MarksCase {
  std::string Name;
  std::function<void(CornerDrawing&)> Act;
  // Each case expects both the marked rows and the selected shapes to equal this list.
  std::vector<int64_t> Marked;  // rows of the shape list marked afterwards, the selected shapes
  int64_t Shown;                // the row brought into view, -1 when the list was left alone
};

void PrintTo(const MarksCase& c, std::ostream* out) { *out << c.Name; }

class ShapeListMarks : public testing::TestWithParam<MarksCase> {};

// Whatever selects, the shape list marks the selected shapes and shows the current one; a click
// in the list is shown as the user made it.
TEST_P(ShapeListMarks, AreTheSelectedShapes) {
  const MarksCase& c = GetParam();
  CornerDrawing f;
  // A first event is passed so that the list is marked before the count of markings is read.
  LoopPass(f.Editor, Menu(MenuId::ShowGrid));
  const fakes::FakeControls::Control& list = f.Controls.Items[ShapeListId];
  ASSERT_EQ(f.Controls.SelectedItems(ShapeListId), (std::vector<int64_t>{1, 2})) << "marked at the first event";
  const int markings = list.Markings;
  c.Act(f);
  EXPECT_EQ(f.Controls.SelectedItems(ShapeListId), c.Marked);
  std::vector<int64_t> selected;
  for (const Shape& shape : f.Editor.Doc.Objects[0].Shapes) {
    // The pointer difference from the start of the vector gives the shape's index.
    if (shape.Selected == 1) selected.push_back(&shape - f.Editor.Doc.Objects[0].Shapes.data());
  }
  EXPECT_EQ(selected, c.Marked) << "the list shows the flags";
  if (c.Shown < 0) {
    EXPECT_EQ(list.Markings, markings) << "the list is left as it is";
  } else {
    EXPECT_EQ(list.ShownItem, c.Shown);
  }
  // Events that select nothing leave the list alone.
  const int settled = list.Markings;
  // The grid toggle and the width edit select nothing, so the number of markings and the marked
  // rows must stay the same.
  LoopPass(f.Editor, Menu(MenuId::ShowGrid));
  f.Type(ShapeWId, 77);
  EXPECT_EQ(list.Markings, settled);
  EXPECT_EQ(f.Controls.SelectedItems(ShapeListId), c.Marked);
}

INSTANTIATE_TEST_SUITE_P(
    CornerBox, ShapeListMarks,
    testing::Values(
        MarksCase{"a_click_on_the_corner_box",
                  [](CornerDrawing& f) {
                    LoopPass(f.Editor, OnCanvas(ControlEventType::LeftDown, 10, 10, platform::ButtonLeft));
                    LoopPass(f.Editor, OnCanvas(ControlEventType::LeftUp, 10, 10, 0));
                  },
                  {0}, Corner},
        MarksCase{"select_all", [](CornerDrawing& f) { LoopPass(f.Editor, Menu(MenuId::SelectAll)); }, {0, 1, 2}, Ball},
        MarksCase{"deselect_all", [](CornerDrawing& f) { LoopPass(f.Editor, Menu(MenuId::DeselectAll)); }, {}, Ball},
        MarksCase{"the_undo_of_a_select_all",
                  [](CornerDrawing& f) {
                    LoopPass(f.Editor, Menu(MenuId::SelectAll));
                    LoopPass(f.Editor, Menu(MenuId::Undo));
                  },
                  {1, 2}, Ball},
        MarksCase{"a_click_in_the_list",
                  [](CornerDrawing& f) {
                    // Row 0 is added to the rows already marked, giving {0, 1, 2}. The list
                    // already shows what the user clicked, so no re-marking is expected.
                    f.Controls.SelectItem(ShapeListId, 0, true);
                    LoopPass(f.Editor, Changed(ShapeListId));
                  },
                  {0, 1, 2}, -1},
        MarksCase{"a_rename_that_refills_the_list",
                  [](CornerDrawing& f) {
                    // The rename refills the list, and the marks must be put back on rows 1 and 2.
                    f.Controls.SetText(ShapeNameId, "Sun");
                    LoopPass(f.Editor, Changed(ShapeNameId));
                  },
                  {1, 2}, Ball},
        MarksCase{"a_new_box",
                  [](CornerDrawing& f) {
                    f.Editor.State.Tool = ToolBox;
                    LoopPass(f.Editor, OnCanvas(ControlEventType::LeftDown, 300, 500, platform::ButtonLeft));
                    LoopPass(f.Editor, OnCanvas(ControlEventType::MouseMove, 340, 530, platform::ButtonLeft));
                    LoopPass(f.Editor, OnCanvas(ControlEventType::LeftUp, 340, 530, 0));
                    // The new box becomes index 3, the row expected in view.
                    ASSERT_EQ(f.Controls.ItemCount(ShapeListId), 4) << "the list shows the new box";
                  },
                  // Made current, not selected: the marks outlast the refill of the list's tail.
                  {1, 2}, 3},
        MarksCase{"select_all_in_a_new_object_the_list_does_not_show",
                  [](CornerDrawing& f) {
                    // After AddObject, the selection acts on the new object. Object 0, which the
                    // checks read, keeps {1, 2}, and the list is not re-marked.
                    LoopPass(f.Editor, Menu(MenuId::AddObject));
                    LoopPass(f.Editor, Menu(MenuId::SelectAll));
                  },
                  {1, 2}, -1},
        MarksCase{"a_delete_of_the_current_shape",
                  [](CornerDrawing& f) { LoopPass(f.Editor, Menu(MenuId::DeleteShape)); }, {1}, Corner},
        // Without the outline the canvas still follows the selection the list marks.
        MarksCase{"select_all_then_a_delete_with_the_outline_hidden",
                  [](CornerDrawing& f) {
                    // The menu toggles the selection outline off before the Select All and the
                    // delete.
                    LoopPass(f.Editor, Menu(MenuId::ShowSelection));
                    LoopPass(f.Editor, Menu(MenuId::SelectAll));
                    LoopPass(f.Editor, Menu(MenuId::DeleteShape));
                  },
                  {0, 1}, Corner}),
    [](const testing::TestParamInfo<MarksCase>& param) { return param.param.Name; });

}  // namespace
}  // namespace drawlet
