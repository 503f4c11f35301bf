/*
 * Checks the editor's undo history by feeding events one at a time through LoopPass: control
 * changes, mouse and key input on canvas control 0, and menu commands. Document states are
 * compared as the text WriteDocumentText writes, so an undo or redo must bring back every saved
 * field, not only those a test names. Besides step counts, the tests check the shape list's rows
 * after each step and, through ItemsWritten, how many rows a change wrote. Every test uses a
 * Started fixture, whose options turn the start-up tip off, so no message box is waiting.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/main_loop.h"
#include "app/menu_table.h"
#include "io/document_format.h"
#include "options_text.h"
#include "panels/shape_panel.h"

namespace drawlet {
namespace {

using fakes::AppFixture;
using platform::ControlEventType;

// A Changed event with empty input; tests set the fake control's text or state first, then send
// this so the editor acts on the new value.
platform::Event Control(int64_t id) { return {platform::EventKind::Control, id, ControlEventType::Changed, {}}; }

// Id 0 is the drawing canvas, made as "canvas 0" at start-up; Buttons is 1 while the left button
// is held and 0 on release.
platform::Event OnCanvas(ControlEventType type, int32_t x, int32_t y, int32_t buttons) {
  return {platform::EventKind::Control, 0, type, {.X = x, .Y = y, .Buttons = buttons, .Key = 0, .Modifiers = 0}};
}

// Only the kind and the id are set; every other field keeps its default value.
platform::Event Menu(int64_t id) {
  platform::Event event;
  event.Kind = platform::EventKind::Menu;
  event.Id = id;
  return event;
}

// Four passes make one gesture: a press, a move to the midpoint, a move to the end and the
// release; Drag(f, 100, 100, 160, 140) passes through 130,120.
void Drag(AppFixture& f, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  LoopPass(f.Editor, OnCanvas(ControlEventType::LeftDown, x0, y0, 1));
  LoopPass(f.Editor, OnCanvas(ControlEventType::MouseMove, (x0 + x1) / 2, (y0 + y1) / 2, 1));
  LoopPass(f.Editor, OnCanvas(ControlEventType::MouseMove, x1, y1, 1));
  LoopPass(f.Editor, OnCanvas(ControlEventType::LeftUp, x1, y1, 0));
}

// Snapshot of the whole document as text, compared by value to tell states apart.
std::string Saved(const AppFixture& f) { return WriteDocumentText(f.Editor.Doc); }

struct Started : AppFixture {
  Started() { StartWith(fakes::OptionsText([](sVdOptions& o) { o.ShowTip = 0; })); }
};

TEST(UndoSteps, EachCanvasGestureIsOneStepFromPressToRelease) {
  Started f;
  const std::string empty = Saved(f);
  LoopPass(f.Editor, Control(11));  // the Box tool
  Drag(f, 100, 100, 160, 140);
  const std::string drawn = Saved(f);
  ASSERT_EQ(f.Editor.UndoHistory.StepCount(), 1u) << "the creation with its drag";

  // A Move-tool press on the box's corner drags that point.
  Drag(f, 100, 100, 130, 90);
  const std::string moved = Saved(f);
  // If the press had missed the corner, nothing would change and the undo checks below would prove
  // nothing.
  ASSERT_NE(moved, drawn);
  EXPECT_EQ(f.Editor.UndoHistory.StepCount(), 2u);

  LoopPass(f.Editor, Menu(MenuId::Undo));
  EXPECT_EQ(Saved(f), drawn);
  LoopPass(f.Editor, Menu(MenuId::Undo));
  EXPECT_EQ(Saved(f), empty);
  // Once the creation is undone, the current shape falls back to index 0.
  EXPECT_EQ(f.Editor.State.CurrentShape, 0);
  LoopPass(f.Editor, Menu(MenuId::Redo));
  EXPECT_EQ(Saved(f), drawn) << "the box comes back where it was drawn";
  LoopPass(f.Editor, Menu(MenuId::Redo));
  EXPECT_EQ(Saved(f), moved);
}

TEST(UndoSteps, APanIsNoStep) {
  Started f;
  LoopPass(f.Editor, Control(11));
  Drag(f, 100, 100, 160, 140);
  // A key press with key 0, then Space, before the second drag; neither press nor the drag after
  // Space may add to the one step the box made.
  LoopPass(f.Editor, OnCanvas(ControlEventType::KeyDown, 0, 0, 0));
  platform::Event space = OnCanvas(ControlEventType::KeyDown, 0, 0, 0);
  space.Input.Key = platform::Key::Space;
  LoopPass(f.Editor, space);
  Drag(f, 300, 200, 350, 180);
  EXPECT_EQ(f.Editor.UndoHistory.StepCount(), 1u);
}

TEST(UndoSteps, RepeatedEditsOfOneControlMergeAndAnotherControlStartsANewStep) {
  Started f;
  LoopPass(f.Editor, Control(11));
  Drag(f, 100, 100, 160, 140);
  const std::string drawn = Saved(f);
  const size_t steps = f.Editor.UndoHistory.StepCount();

  // Each keystroke sends another Changed event from control 46 with the longer text; the five
  // merge into one step because they come from the same control, one after another.
  for (const char* typed : {"H", "Ho", "Hou", "Hous", "House"}) {
    f.Controls.SetText(46, typed);
    LoopPass(f.Editor, Control(46));
  }
  EXPECT_EQ(CurrentShapeOf(f.Editor.S).Name, "House");
  EXPECT_EQ(f.Editor.UndoHistory.StepCount(), steps + 1) << "five keystrokes are one step";

  for (int w = 31; w <= 40; ++w) {
    f.Controls.SetState(62, w);
    LoopPass(f.Editor, Control(62));
  }
  EXPECT_EQ(CurrentShapeOf(f.Editor.S).W, 40);
  EXPECT_EQ(f.Editor.UndoHistory.StepCount(), steps + 2) << "ten spin steps are one step";

  f.Controls.SetState(63, 7);
  LoopPass(f.Editor, Control(63));
  EXPECT_EQ(f.Editor.UndoHistory.StepCount(), steps + 3) << "another control starts a new step";

  LoopPass(f.Editor, Menu(MenuId::Undo));
  LoopPass(f.Editor, Menu(MenuId::Undo));
  // Two undos take back control 63's step and the ten width steps, leaving the width the drag gave
  // the box: 160 - 100 = 60.
  EXPECT_EQ(CurrentShapeOf(f.Editor.S).W, 60) << "as the drag made it";
  LoopPass(f.Editor, Menu(MenuId::Undo));
  // The third undo takes back the rename, returning to the document just after the drag.
  EXPECT_EQ(Saved(f), drawn);
}

// The shape list shows the current object's names after every edit, undo and redo, though an
// undo or an added shape shows again only the rows it changed.
TEST(UndoSteps, TheShapeListShowsTheNamesAfterEveryStepBackAndForth) {
  Started f;
  auto expectListed = [&f](const std::string& when) {
    std::vector<std::string> names;
    // With HasShapes at 0 the list must be empty, not still hold the rows of the shapes that were
    // there before.
    if (f.Editor.State.HasShapes > 0) {
      for (const Shape& shape : CurrentObjectOf(f.Editor.S).Shapes) names.push_back(shape.Name);
    }
    ASSERT_EQ(f.Controls.Items[ShapeListId].ItemList, names) << when;
  };
  struct Edit {
    const char* Name;
    std::function<void()> Run;
  };
  const std::vector<Edit> edits = {
      {"a box", [&f] { LoopPass(f.Editor, Control(11)); Drag(f, 100, 100, 160, 140); }},
      {"a second box", [&f] { LoopPass(f.Editor, Control(11)); Drag(f, 300, 100, 360, 140); }},
      {"a circle", [&f] { LoopPass(f.Editor, Control(13)); Drag(f, 200, 300, 240, 330); }},
      {"a renamed shape",
       [&f] {
         f.Controls.SetText(ShapeNameId, "House");
         LoopPass(f.Editor, Control(ShapeNameId));
       }},
      {"a move of the first box", [&f] { Drag(f, 130, 120, 150, 150); }},
      {"a shape moved up", [&f] { LoopPass(f.Editor, Control(ShapeUpId)); }},
      {"a pasted copy",
       [&f] {
         LoopPass(f.Editor, Menu(MenuId::CopyShape));
         LoopPass(f.Editor, Menu(MenuId::Paste));
       }},
      {"a deleted shape", [&f] { LoopPass(f.Editor, Menu(MenuId::DeleteShape)); }},
      {"a shape moved down", [&f] { LoopPass(f.Editor, Control(ShapeDownId)); }},
      {"the first shape picked in the list and deleted",
       [&f] {
         // Picking row 0 in the fake and sending the list's change makes the first shape current,
         // so the delete removes that shape and not the one current before.
         f.Controls.SelectItem(ShapeListId, 0, true);
         LoopPass(f.Editor, Control(ShapeListId));
         ASSERT_EQ(f.Editor.State.CurrentShape, 0);
         LoopPass(f.Editor, Menu(MenuId::DeleteShape));
       }},
      {"select all", [&f] { LoopPass(f.Editor, Menu(MenuId::SelectAll)); }},
  };
  for (const Edit& edit : edits) {
    edit.Run();
    expectListed(std::string("after ") + edit.Name);
  }
  // Every step the edits made is undone one at a time and then redone, and the rows are checked
  // after each.
  const size_t steps = f.Editor.UndoHistory.StepCount();
  for (size_t k = 0; k < steps; ++k) {
    LoopPass(f.Editor, Menu(MenuId::Undo));
    expectListed("after undo " + std::to_string(k + 1));
  }
  for (size_t k = 0; k < steps; ++k) {
    LoopPass(f.Editor, Menu(MenuId::Redo));
    expectListed("after redo " + std::to_string(k + 1));
  }
}

// A delete or a reorder in the middle of the list, and its undo and redo, take out, put in or
// rename only the rows they change: a list of 100,000 names is not made anew for them.
TEST(UndoSteps, AChangeInTheMiddleOfTheListAndItsUndoAndRedoTouchOnlyItsRows) {
  struct Case {
    const char* Name;
    int64_t Picked;
    std::function<void(Started&)> Change;
  };
  const std::vector<Case> cases = {
      {"the second deleted", 1, [](Started& f) { LoopPass(f.Editor, Menu(MenuId::DeleteShape)); }},
      {"the first deleted", 0, [](Started& f) { LoopPass(f.Editor, Menu(MenuId::DeleteShape)); }},
      {"the second moved down", 1, [](Started& f) { LoopPass(f.Editor, Control(ShapeDownId)); }},
      {"the third moved up", 2, [](Started& f) { LoopPass(f.Editor, Control(ShapeUpId)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Started f;
    // Four boxes 100 apart, from x 100 to 160 up to x 400 to 460, each drawn as its own step.
    for (int k = 0; k < 4; ++k) {
      LoopPass(f.Editor, Control(11));
      Drag(f, 100 + 100 * k, 100, 160 + 100 * k, 140);
    }
    // The row is picked, then the list's change event makes that shape current for the delete or
    // move that follows.
    f.Controls.SelectItem(ShapeListId, c.Picked, true);
    LoopPass(f.Editor, Control(ShapeListId));
    ASSERT_EQ(f.Editor.State.CurrentShape, c.Picked);
    const auto expectListed = [&f](const std::string& when) {
      std::vector<std::string> names;
      for (const Shape& shape : CurrentObjectOf(f.Editor.S).Shapes) names.push_back(shape.Name);
      EXPECT_EQ(f.Controls.Items[ShapeListId].ItemList, names) << when;
      // At most two rows may be written for one change, as when two neighbouring rows trade names;
      // the counter is zeroed after each check, so the change, its undo and its redo are each
      // measured alone.
      EXPECT_LE(f.Controls.ItemsWritten[ShapeListId], 2) << when << ": names the change left alone were written again";
      f.Controls.ItemsWritten[ShapeListId] = 0;
    };
    // Clears the count left by drawing the boxes and picking the row, so only the change itself is
    // measured.
    f.Controls.ItemsWritten[ShapeListId] = 0;
    c.Change(f);
    expectListed("after the change");
    LoopPass(f.Editor, Menu(MenuId::Undo));
    expectListed("after its undo");
    LoopPass(f.Editor, Menu(MenuId::Redo));
    expectListed("after its redo");
  }
}

}  // namespace
}  // namespace drawlet
