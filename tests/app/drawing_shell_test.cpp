/*
 * Drives the editor through its event loop as a user would: tool-bar clicks, canvas presses, drags
 * and releases, menu commands and a window resize. Each test then checks the document, the editor
 * state or the fake controls. The tests cover where a creation drag lands at a given zoom and when
 * the panels and the shape list catch up with a drag. They also cover how the canvas is shown over
 * its background, how a pan is undone, and whether the tool bar keeps its state through a rebuild.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/main_loop.h"
#include "app/menu_table.h"
#include "document/session.h"
#include "document/shape_ops.h"
#include "options_text.h"
#include "panels/shape_panel.h"
#include "panels/window_controls.h"

namespace drawlet {
namespace {

using fakes::AppFixture;
using platform::ControlEventType;

platform::Event Clicked(int64_t id) { return {platform::EventKind::Control, id, ControlEventType::Changed, {}}; }

platform::Event OnCanvas(ControlEventType type, int32_t x, int32_t y, int32_t buttons, int32_t key = 0) {
  return {platform::EventKind::Control, 0, type, {.X = x, .Y = y, .Buttons = buttons, .Key = key, .Modifiers = 0}};
}

// Ids 2 to 18 are the tool buttons, one for each tool at its tool id plus 2; a state of 1 marks a
// button as pressed.
std::vector<int64_t> PressedToolButtons(AppFixture& f) {
  std::vector<int64_t> pressed;
  for (int64_t id = 2; id <= 18; ++id) {
    if (f.Controls.Exists(id) && f.Controls.State(id) == 1) pressed.push_back(id);
  }
  return pressed;
}

TEST(DrawingInTheEditor, ABoxFromTheToolBarAtTheZoomOfTheOptions) {
  AppFixture f;
  ASSERT_TRUE(f.Start());
  f.Editor.Options.Zoom = 200;
  // Button 11 selects the Box tool.
  LoopPass(f.Editor, Clicked(11));
  EXPECT_EQ(f.Editor.State.Tool, ToolBox);
  EXPECT_EQ(PressedToolButtons(f), std::vector<int64_t>{11});

  const int shown = f.Controls.ImagesShown;
  LoopPass(f.Editor, OnCanvas(ControlEventType::LeftDown, 200, 100, 1));
  LoopPass(f.Editor, OnCanvas(ControlEventType::MouseMove, 260, 140, 1));
  // At a zoom of 200, the view point (200, 100) becomes (100, 50) in the document, and a drag of
  // 60 by 40 becomes 30 by 20.
  LoopPass(f.Editor, OnCanvas(ControlEventType::LeftUp, 260, 140, 0));
  EXPECT_GT(f.Controls.ImagesShown, shown) << "the gesture redraws the canvas";

  const Shape& box = CurrentShapeOf(f.Editor.S);
  EXPECT_EQ(box.Type, TypeBox);
  EXPECT_EQ(box.Points[0].X, 100);
  EXPECT_EQ(box.Points[0].Y, 50);
  EXPECT_EQ(box.W, 30);
  EXPECT_EQ(box.H, 20);
  // After the creation, the tool returns to Move, whose button is 2.
  EXPECT_EQ(f.Editor.State.Tool, ToolMove);
  EXPECT_EQ(PressedToolButtons(f), std::vector<int64_t>{2});
}

TEST(DrawingInTheEditor, ThePanelsShowWhatTheDragMadeOnceItEnds) {
  AppFixture f;
  ASSERT_TRUE(f.Start());
  LoopPass(f.Editor, Clicked(13));  // the Circle tool
  const std::vector<std::string> namesBefore = f.Controls.Items[ShapeListId].ItemList;
  LoopPass(f.Editor, OnCanvas(ControlEventType::LeftDown, 200, 100, 1));
  LoopPass(f.Editor, OnCanvas(ControlEventType::MouseMove, 260, 140, 1));
  // Control 62 still holds 5 while the button is down.
  EXPECT_EQ(f.Controls.State(62), 5) << "no refresh during the drag";
  // A list of 100,000 names takes longer to fill than a press may.
  EXPECT_EQ(f.Controls.Items[ShapeListId].ItemList, namesBefore) << "the shape list waits for the release";
  LoopPass(f.Editor, OnCanvas(ControlEventType::LeftUp, 260, 140, 0));
  // The values 60 and 40 equal the drag's travel from (200, 100) to (260, 140).
  EXPECT_EQ(f.Controls.State(62), 60);
  EXPECT_EQ(f.Controls.State(63), 40);
  const std::vector<std::string>& names = f.Controls.Items[ShapeListId].ItemList;
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back(), CurrentShapeOf(f.Editor.S).Name) << "the release lists the new shape";
}

std::string ShapesFixture(const std::string& name) {
  // The file is read whole, in binary mode, from the test data directory.
  std::ifstream in(std::string(DRAWLET_TEST_DATA) + "/document/shapes/" + name, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<std::string> CurrentShapeNames(AppFixture& f) {
  std::vector<std::string> names;
  for (const Shape& s : CurrentObjectOf(f.Editor.S).Shapes) names.push_back(s.Name);
  return names;
}

// Each creation is a tool click, a press, a 30 by 20 drag and a release, with one loop pass for
// each event.
void Create(AppFixture& f, int64_t toolButton, int32_t x, int32_t y) {
  LoopPass(f.Editor, Clicked(toolButton));
  LoopPass(f.Editor, OnCanvas(ControlEventType::LeftDown, x, y, 1));
  LoopPass(f.Editor, OnCanvas(ControlEventType::MouseMove, x + 30, y + 20, 1));
  LoopPass(f.Editor, OnCanvas(ControlEventType::LeftUp, x + 30, y + 20, 0));
}

// After a creation drag the shape list names the object's shapes, whichever rows the creation
// changed: the first shape of an empty object, a shape after others, a shape file's.
TEST(DrawingInTheEditor, TheShapeListNamesTheShapesAfterACreation) {
  struct Case {
    const char* Name;
    std::function<void(AppFixture&)> Before;
    int64_t ToolButton;
  };
  const Case cases[] = {
      {"a box in the empty object of a new drawing", [](AppFixture&) {}, 11},
      {"a box after two others",
       [](AppFixture& f) {
         Create(f, 11, 100, 100);
         Create(f, 13, 200, 100);
       },
       11},
      {"a box where the only shape was deleted",
       [](AppFixture& f) {
         Create(f, 11, 100, 100);
         DeleteCurrentShape(f.Editor.S);
       },
       11},
      {"a shape file's shape after an unnamed shape the file tidies away",
       [](AppFixture& f) {
         Create(f, 11, 100, 100);
         Create(f, 13, 200, 100);
         // The first shape's name is cleared so that the shape file's creation meets an unnamed
         // shape.
         CurrentObjectOf(f.Editor.S).Shapes[0].Name.clear();
         // The fake file store is seeded under the path the editor reads the shape file from.
         f.Files.Content["data/shapes/star.txt"] = ShapesFixture("star.txt");
         f.Editor.State.ShapeFile = "star.txt";
       },
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts from a fresh, started editor, so no case sees another's shapes.
    AppFixture f;
    ASSERT_TRUE(f.Start());
    c.Before(f);
    Create(f, c.ToolButton, 300, 200);
    EXPECT_EQ(f.Controls.Items[ShapeListId].ItemList, CurrentShapeNames(f));
  }
}

// The shape list waits through a creation drag; a change made meanwhile (a key while the button is
// still down) is shown at the release with the new shape.
TEST(DrawingInTheEditor, AChangeMadeDuringACreationDragIsListedAtItsRelease) {
  AppFixture f;
  ASSERT_TRUE(f.Start());
  Create(f, 11, 100, 100);
  Create(f, 11, 200, 100);
  LoopPass(f.Editor, Clicked(11));
  LoopPass(f.Editor, OnCanvas(ControlEventType::LeftDown, 300, 200, 1));
  // While the button is still down, shape 0 is moved down, which reorders the names that the
  // release must list.
  f.Editor.State.CurrentShape = 0;
  MoveShapeDown(f.Editor.S);
  LoopPass(f.Editor, OnCanvas(ControlEventType::LeftUp, 330, 220, 0));
  EXPECT_EQ(f.Controls.Items[ShapeListId].ItemList, CurrentShapeNames(f));
}

// The canvas is copied to the window as it is only when its background, painted under everything,
// is opaque; a see-through background colour is blended over the window as before.
TEST(DrawingInTheEditor, TheCanvasIsShownOpaqueOnlyOverAnOpaqueBackground) {
  for (const uint8_t alpha : {uint8_t{255}, uint8_t{128}}) {
    AppFixture f;
    f.StartWith(fakes::OptionsText([alpha](sVdOptions& o) {
      o.ShowTip = 0;
      o.BgColor = Rgba(120, 120, 120, alpha);
    }));
    ASSERT_GT(f.Controls.ImagesShown, 0);
    // Only the fully opaque alpha of 255 may be shown opaque.
    EXPECT_EQ(f.Controls.ShownOpaque[MainCanvasId], alpha == 255) << "background alpha " << int{alpha};
  }
}

TEST(DrawingInTheEditor, ViewResetUndoesAPanAndKeepsTheZoom) {
  AppFixture f;
  ASSERT_TRUE(f.Start());
  // The Space key is pressed before the drag, so the drag that follows pans the view instead of
  // drawing.
  LoopPass(f.Editor, OnCanvas(ControlEventType::KeyDown, 0, 0, 0, platform::Key::Space));
  LoopPass(f.Editor, OnCanvas(ControlEventType::LeftDown, 300, 200, 1));
  LoopPass(f.Editor, OnCanvas(ControlEventType::MouseMove, 350, 180, 1));
  LoopPass(f.Editor, OnCanvas(ControlEventType::LeftUp, 350, 180, 0));
  // The drag from (300, 200) to (350, 180) shifts the view by (50, -20).
  EXPECT_EQ(f.Editor.State.ViewOffsetX, 50);
  EXPECT_EQ(f.Editor.State.ViewOffsetY, -20);
  LoopPass(f.Editor, platform::Event{platform::EventKind::Menu, MenuId::ViewReset, ControlEventType::Changed, {}});
  EXPECT_EQ(f.Editor.State.ViewOffsetX, 0);
  EXPECT_EQ(f.Editor.State.ViewOffsetY, 0);
  EXPECT_EQ(f.Editor.Options.Zoom, 100);
}

TEST(DrawingInTheEditor, TheToolBarHandlersAndTheRebuildOnResizeKeepTheState) {
  AppFixture f;
  ASSERT_TRUE(f.Start());
  // Button 5 selects the Rotate tool, tool id 3 plus 2.
  LoopPass(f.Editor, Clicked(5));
  f.Controls.SetState(19, 2);
  LoopPass(f.Editor, Clicked(19));
  f.Controls.SetState(20, 1);
  f.Controls.SetState(21, 0);
  f.Controls.SetState(22, 16);
  LoopPass(f.Editor, Clicked(22));
  EXPECT_EQ(f.Editor.Options.Offset, 2);
  EXPECT_EQ(f.Editor.Options.Snap, 1);
  EXPECT_EQ(f.Editor.Options.SnapX, 1);
  EXPECT_EQ(f.Editor.Options.SnapY, 16);

  f.Window.InnerW = 900;
  f.Window.InnerH = 700;
  // OnSize rebuilds the window at the new size. The tool and the controls 19 to 22 must come back
  // with the same values.
  f.Window.OnSize();
  EXPECT_EQ(f.Editor.State.Tool, ToolRotate);
  EXPECT_EQ(PressedToolButtons(f), std::vector<int64_t>{5});
  EXPECT_EQ(f.Controls.State(19), 2);
  EXPECT_EQ(f.Controls.State(20), 1);
  EXPECT_EQ(f.Controls.State(21), 1);
  EXPECT_EQ(f.Controls.State(22), 16);
}

TEST(DrawingInTheEditor, TheStartUpBarShowsTheMoveToolWithItsPicture) {
  AppFixture f;
  ASSERT_TRUE(f.Start());
  EXPECT_EQ(PressedToolButtons(f), std::vector<int64_t>{2});
  // The Move button, id 2, shows the first tool icon.
  EXPECT_EQ(f.Controls.Items[2].Image, f.Editor.ToolIcons[0]);
}

}  // namespace
}  // namespace drawlet
