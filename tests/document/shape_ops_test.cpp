/*
 * Exercises the shape operations on the current object: adding with each tool, inserting shape
 * files, deleting, reordering, selecting and the clipboard. The fake session's view logs refreshes
 * and changed-shape ranges, and its dialogs, image loader and files answer from maps the tests
 * fill. StartedSession reproduces the start-up state, and MakeBoxes adds numbered boxes on top of
 * it. One rule runs through the tests: a bare object holds one unused placeholder entry with
 * HasShape 0. The first new shape overwrites that entry instead of appending, and deleting the
 * last shape turns it back into the placeholder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/document_file_ops.h"
#include "document/object_ops.h"
#include "document/shape_ops.h"
#include "document_fixture.h"
#include "fakes/fake_platform.h"

namespace drawlet {
namespace {

using fakes::FakeSession;
using testing::AddWith;

// A session as start-up leaves it: one object Obj_0 with its placeholder.
struct StartedSession : FakeSession {
  // Runs the same start-up calls as the application and then clears the refresh log, so tests see
  // only their own calls.
  StartedSession() {
    InitDocument(S);
    AddObject(S, 0);
    View.Calls.clear();
  }
  // Indexes by the editor's current object, which must be a valid index whenever this is called.
  ObjectLayer& Object() { return Doc.Objects[static_cast<size_t>(State.CurrentObject)]; }
  std::vector<std::string> ShapeNames() {
    std::vector<std::string> names;
    for (const Shape& shape : Object().Shapes) names.push_back(shape.Name);
    return names;
  }
};

TEST(AddShapeTest, FirstShapeFillsThePlaceholderAndTheNextAppends) {
  StartedSession f;
  // AddWith returns 1 when the tool made a shape. Names follow the shape's position in the object:
  // the first is Box_0 and the next Box_1.
  ASSERT_EQ(AddWith(f, ToolBox, 100, 50), 1);
  ASSERT_EQ(f.Object().Shapes.size(), 1u);
  EXPECT_EQ(f.Object().Shapes[0].Name, "Box_0");
  EXPECT_EQ(f.Object().HasShape, 1);
  EXPECT_EQ(f.State.HasShapes, 1);
  EXPECT_EQ(f.State.CurrentShape, 0);

  ASSERT_EQ(AddWith(f, ToolBox, 10, 10), 1);
  EXPECT_EQ(f.ShapeNames(), (std::vector<std::string>{"Box_0", "Box_1"}));
  // A shape appended at index 1 gets Order 1 and becomes current.
  EXPECT_EQ(f.Object().Shapes[1].Order, 1);
  EXPECT_EQ(f.State.CurrentShape, 1);
}

TEST(AddShapeTest, EachCreationToolMakesItsShape) {
  struct Case {
    uint8_t tool;
    uint8_t type;
    const char* name;
    std::vector<std::pair<int64_t, int64_t>> points;
    uint8_t style;
    int16_t w;
  };
  // Every tool is clicked at (10, 20). A line gets two copies of that point and a curve gets four
  // points offset by 5 each way; only text gets a width of 10.
  const std::vector<Case> cases = {
      {ToolBox, TypeBox, "Box_0", {{10, 20}}, StyleFilled, 5},
      {ToolCircle, TypeCircle, "Circle_0", {{10, 20}}, StyleFilled, 5},
      {ToolLine, TypeLine, "Line_0", {{10, 20}, {10, 20}}, StyleLine, 5},
      {ToolCurve, TypeCurve, "Curve_0", {{10, 20}, {5, 15}, {10, 20}, {15, 25}}, StyleLine, 5},
      {ToolText, TypeText, "Text_0", {{10, 20}}, StyleFilled, 10},
  };
  for (const Case& c : cases) {
    StartedSession f;
    ASSERT_EQ(AddWith(f, c.tool, 10, 20), 1) << c.name;
    const Shape& shape = f.Object().Shapes[0];
    EXPECT_EQ(shape.Type, c.type) << c.name;
    EXPECT_EQ(shape.Name, c.name);
    ASSERT_EQ(shape.Points.size(), c.points.size()) << c.name;
    for (size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_EQ(shape.Points[i].X, c.points[i].first) << c.name << " point " << i;
      EXPECT_EQ(shape.Points[i].Y, c.points[i].second) << c.name << " point " << i;
    }
    EXPECT_EQ(shape.Style, c.style) << c.name;
    EXPECT_EQ(shape.W, c.w) << c.name;
    EXPECT_EQ(shape.H, 5) << c.name;
    EXPECT_EQ(shape.Color, DefaultShapeColor) << c.name;
    EXPECT_EQ(shape.Alpha, 255) << c.name;
    EXPECT_EQ(shape.LineWidth, 10) << c.name;
    EXPECT_EQ(shape.LineHeight, 5) << c.name;
    EXPECT_EQ(shape.LineDist, 5) << c.name;
    EXPECT_EQ(shape.Fx[0].Name, "FX_0") << c.name;
    EXPECT_EQ(shape.Fx[0].Color, DefaultFxColor) << c.name;
    // Adding refreshes the effect, property, object and shape panels in that order, and not the
    // canvas.
    EXPECT_EQ(f.View.Calls, (std::vector<std::string>{"fx", "properties", "objects", "shapes"})) << c.name;
  }
}

TEST(AddShapeTest, CurveMadeAt100LiesAroundIt) {
  StartedSession f;
  AddWith(f, ToolCurve, 100, 100);
  const std::vector<ShapePoint>& p = f.Object().Shapes[0].Points;
  ASSERT_EQ(p.size(), 4u);
  // A click at 100 gives the curve the X values 100, 95, 100 and 105: the click, 5 less, the click
  // again, then 5 more.
  EXPECT_EQ((std::vector<int64_t>{p[0].X, p[1].X, p[2].X, p[3].X}), (std::vector<int64_t>{100, 95, 100, 105}));
}

TEST(AddShapeTest, TextGetsItsFontDefaults) {
  StartedSession f;
  AddWith(f, ToolBox);
  AddWith(f, ToolText, 20, 30);
  const Shape& text = f.Object().Shapes[1];
  // After one box the text is the object's second shape, so its name and its text are both Text_1.
  EXPECT_EQ(text.Name, "Text_1");
  EXPECT_EQ(text.Text, "Text_1");
  EXPECT_EQ(text.FontName, "Times New roman");
  EXPECT_EQ(text.FontStyle, 256);
  // The font object is built from the stored defaults: face name, size 20 and style 256.
  ASSERT_NE(text.Font, nullptr);
  EXPECT_EQ(text.Font->FaceName(), "Times New roman");
  EXPECT_EQ(text.Font->Size(), 20);
  EXPECT_EQ(text.Font->Style(), 256);
}

TEST(AddShapeTest, ToolsThatMakeNothing) {
  // Tools that make no shape return 0 and leave the placeholder, the flags and the refresh log
  // untouched.
  for (const uint8_t tool : {ToolRoundBox, ToolMove, ToolDeletePoint}) {
    StartedSession f;
    EXPECT_EQ(AddWith(f, tool, 5, 5), 0) << int(tool);
    EXPECT_EQ(f.Object().HasShape, 0);
    EXPECT_EQ(f.Object().Shapes.size(), 1u);
    EXPECT_EQ(f.State.HasShapes, 0);
    EXPECT_TRUE(f.View.Calls.empty());
  }
}

TEST(AddShapeTest, ImageCancelFailureAndSuccess) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    int result;
    std::string name;
    size_t boxes;
  };
  // No queued path is a cancel. A path missing from the fake's image sizes fails and shows one
  // error box. A loaded image is named after its file without directories or any extension,
  // followed by its position, so cat.png gives cat0 and dog.jpg.jpg gives dog0.
  const std::vector<Case> cases = {
      {"cancel", {}, 0, "", 0},
      {"unreadable", {"pics/broken.png"}, 0, "", 1},
      {"png", {"pics/cat.png"}, 1, "cat0", 0},
      {"backslash path, repeated extension", {"C:\\pics\\dog.jpg.jpg"}, 1, "dog0", 0},
  };
  for (const Case& c : cases) {
    StartedSession f;
    f.Images.Sizes["pics/cat.png"] = {64, 32};
    f.Images.Sizes["C:\\pics\\dog.jpg.jpg"] = {64, 32};
    for (const std::string& a : c.answers) f.Dialogs.Paths.push_back(a);

    // The open dialog is shown exactly once in every case, with the same title and filter.
    EXPECT_EQ(AddWith(f, ToolImage, 7, 8), c.result) << c.what;

    ASSERT_EQ(f.Dialogs.Calls.size(), 1u);
    EXPECT_EQ(f.Dialogs.Calls[0].Kind, "open");
    EXPECT_EQ(f.Dialogs.Calls[0].Title, "Image");
    EXPECT_EQ(f.Dialogs.Calls[0].Filter, "Png(.png)|*.png|Jpg|*.jpg");
    ASSERT_EQ(f.Messages.Boxes.size(), c.boxes) << c.what;
    if (c.boxes == 1) {
      EXPECT_EQ(f.Messages.Boxes[0].Title, "Error");
      EXPECT_EQ(f.Messages.Boxes[0].Text, "Unable to load the image pics/broken.png");
      EXPECT_EQ(f.Messages.Boxes[0].Icon, platform::MessageIcon::Error);
    }
    const Shape& shape = f.Object().Shapes[0];
    EXPECT_EQ(f.Object().HasShape, c.result) << c.what;
    EXPECT_EQ(shape.Name, c.name) << c.what;
    // A loaded image takes its width and height from the image, 64 by 32, and keeps the chosen
    // path.
    if (c.result == 1) {
      EXPECT_EQ(shape.Type, TypeImage);
      EXPECT_EQ(shape.W, 64);
      EXPECT_EQ(shape.H, 32);
      EXPECT_NE(shape.Image, nullptr);
      EXPECT_EQ(shape.ImageFile, c.answers[0]);
    }
  }
}

TEST(AddShapeTest, AfterALoadABoxGoesAfterTheLoadedShapes) {
  StartedSession f;
  // Loading replaces the start-up drawing. Object 1 of the fixture holds two shapes, so a new box
  // there is numbered 2.
  f.Files.Content["plan.txt"] = testing::ReadDocumentFixture("three_objects.txt");
  LoadDocument(f.S, LoadMode::Load, "plan.txt", false);
  f.State.CurrentObject = 1;
  AddWith(f, ToolBox);
  EXPECT_EQ(f.ShapeNames(), (std::vector<std::string>{"Hill", "Label", "Box_2"}));
}

TEST(InsertShapeTest, ComplexToolFillsThePlaceholderThenAppends) {
  StartedSession f;
  // Shape files are read from data/shapes/ joined with the editor's ShapeFile name.
  f.Files.Content["data/shapes/star.txt"] = testing::ReadDocumentFixture("shapes/star.txt");
  f.State.ShapeFile = "star.txt";
  f.State.DocumentFile = "plan.txt";

  // The complex-shape tool puts the file's shape into the placeholder slot with its six points and
  // effect name, and leaves the object's name alone.
  ASSERT_EQ(AddWith(f, ToolComplex), 1);
  EXPECT_EQ(f.ShapeNames(), std::vector<std::string>{"star"});
  EXPECT_EQ(f.Object().Shapes[0].Points.size(), 6u);
  EXPECT_EQ(f.Object().Shapes[0].Fx[0].Name, "FX_0");
  EXPECT_EQ(f.Object().HasShape, 1);
  EXPECT_EQ(f.State.HasShapes, 1);
  EXPECT_EQ(f.Object().Name, "Obj_0");
  // The inserted shape file is no document of its own: Ctrl+S still saves the drawing's file.
  EXPECT_EQ(f.View.Count("title"), 0);
  EXPECT_EQ(f.State.DocumentFile, "plan.txt");
  EXPECT_EQ(f.View.Count("canvas"), 0);

  // A second insert appends instead of overwriting, which gives two shapes with the same name.
  AddWith(f, ToolComplex);
  EXPECT_EQ(f.ShapeNames(), (std::vector<std::string>{"star", "star"}));
}

TEST(InsertShapeTest, LeavesNoUnnamedSlotBehind) {
  StartedSession f;
  f.Files.Content["data/shapes/gap.txt"] = testing::ReadDocumentFixture("shapes/gap.txt");
  f.State.ShapeFile = "gap.txt";
  // Only the named shape of gap.txt lands in the object, with no empty entry left before it. The
  // insert redraws the canvas and ends by focusing the view.
  AddShapeFromFile(f.S);
  EXPECT_EQ(f.ShapeNames(), std::vector<std::string>{"Far"});
  EXPECT_EQ(f.View.Calls.back(), "focus");
  EXPECT_GT(f.View.Count("canvas"), 0);
  EXPECT_EQ(f.State.HasShapes, 1);
}

TEST(InsertShapeTest, MissingShapeFileAddsNothingAndCreatesNothing) {
  StartedSession f;
  AddWith(f, ToolBox);
  // An empty shape-file name falls back to 1-defaut.txt. The fake holds no such file, so nothing
  // is added and the file is not created.
  f.State.ShapeFile = "";
  AddShapeFromFile(f.S);
  EXPECT_EQ(f.State.ShapeFile, "1-defaut.txt");
  EXPECT_EQ(f.ShapeNames(), std::vector<std::string>{"Box_0"});
  EXPECT_EQ(f.Files.Kind("data/shapes/1-defaut.txt"), platform::PathKind::Missing);
}

// A drawing of one object holding the named boxes, the first one current.
void MakeBoxes(StartedSession& f, int count) {
  // Box i is clicked at (i, i), so its first point holds i. Resetting the current shape and the
  // log leaves Box_0 current and the log empty.
  for (int i = 0; i < count; ++i) AddWith(f, ToolBox, i, i);
  f.State.CurrentShape = 0;
  f.View.Calls.clear();
}

TEST(DeleteShapeTest, OnlyShapeTurnsBackIntoThePlaceholder) {
  StartedSession f;
  MakeBoxes(f, 1);
  // Deleting the only shape keeps its entry, name included, as the placeholder, with HasShape 0
  // and both the current shape and HasShapes at -1.
  DeleteCurrentShape(f.S);
  ASSERT_EQ(f.Object().Shapes.size(), 1u);
  EXPECT_EQ(f.Object().Shapes[0].Name, "Box_0");
  EXPECT_EQ(f.Object().HasShape, 0);
  EXPECT_EQ(f.State.CurrentShape, -1);
  EXPECT_EQ(f.State.HasShapes, -1);
  EXPECT_EQ(f.View.Calls, (std::vector<std::string>{"shapes", "canvas"}));
  // The object is no longer drawn: the canvas learns it whole.
  EXPECT_EQ(f.View.Changed, (std::vector<ChangedShapes>{{0, 0}}));

  f.View.Calls.clear();
  // With no current shape left the delete does nothing, not even a refresh.
  DeleteCurrentShape(f.S);
  EXPECT_TRUE(f.View.Calls.empty());

  // The next shape takes the slot again.
  AddWith(f, ToolCircle);
  EXPECT_EQ(f.ShapeNames(), std::vector<std::string>{"Circle_0"});
}

TEST(DeleteShapeTest, MiddleShapeMovesTheRestDown) {
  StartedSession f;
  MakeBoxes(f, 3);
  f.State.CurrentShape = 1;
  // Deleting shape 1 of three keeps Box_2's Order at 2 and moves the current shape to the one
  // before it.
  DeleteCurrentShape(f.S);
  EXPECT_EQ(f.ShapeNames(), (std::vector<std::string>{"Box_0", "Box_2"}));
  EXPECT_EQ(f.Object().Shapes[1].Order, 2);
  EXPECT_EQ(f.State.CurrentShape, 0);
  EXPECT_EQ(f.State.HasShapes, 1);
  EXPECT_EQ(f.View.Calls, (std::vector<std::string>{"properties", "shapes", "canvas"}));
  // Only the deleted shape's pixels change: the later ones merely move along.
  EXPECT_EQ(f.View.Changed, (std::vector<ChangedShapes>{{0, 1, -1, 1, 0}}));
}

TEST(DeleteShapeTest, OtherObjectsKeepTheDrawingVisible) {
  StartedSession f;
  MakeBoxes(f, 1);
  // Object 1 gets a box of its own. Deleting it keeps HasShapes at 1 while object 0 still holds a
  // box; the later delete in object 0 leaves nothing drawn anywhere.
  AddObject(f.S, 1);
  AddWith(f, ToolBox);
  DeleteCurrentShape(f.S);
  EXPECT_EQ(f.State.HasShapes, 1);

  SelectObject(f.S, 0);
  DeleteCurrentShape(f.S);
  EXPECT_EQ(f.State.HasShapes, -1);
}

TEST(MoveShapeTest, SwapsWithTheNeighbourOrDoesNothingAtTheEnds) {
  struct Case {
    const char* what;
    bool up;
    int64_t current;
    std::vector<std::string> names;
    int64_t currentAfter;
  };
  // Down swaps with the next index and up with the previous one, and the current shape follows the
  // moved shape. At the ends, or with no current shape, nothing happens.
  const std::vector<Case> cases = {
      {"down from 0", false, 0, {"Box_1", "Box_0", "Box_2"}, 1},
      {"up from 2", true, 2, {"Box_0", "Box_2", "Box_1"}, 1},
      {"up at 0", true, 0, {"Box_0", "Box_1", "Box_2"}, 0},
      {"down at the last", false, 2, {"Box_0", "Box_1", "Box_2"}, 2},
      {"down without a current shape", false, -1, {"Box_0", "Box_1", "Box_2"}, -1},
  };
  for (const Case& c : cases) {
    StartedSession f;
    MakeBoxes(f, 3);
    f.State.CurrentShape = c.current;
    if (c.up) {
      MoveShapeUp(f.S);
    } else {
      MoveShapeDown(f.S);
    }
    EXPECT_EQ(f.ShapeNames(), c.names) << c.what;
    EXPECT_EQ(f.State.CurrentShape, c.currentAfter) << c.what;
    // Order keys equal the list positions after every case, the moves included.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(f.Object().Shapes[i].Order, int64_t(i)) << c.what;
    if (c.current != c.currentAfter) {
      EXPECT_EQ(f.View.Calls, (std::vector<std::string>{"shapes", "select", "canvas"})) << c.what;
      // The shapes panel's highlight follows the moved shape.
      EXPECT_EQ(f.View.SelectedItem, c.currentAfter);
      // The two swapped shapes only trade places; no other shape paints otherwise.
      EXPECT_EQ(f.View.Changed,
                (std::vector<ChangedShapes>{{0, std::min(c.current, c.currentAfter), 2, -1, -1, true}}))
          << c.what;
    } else {
      EXPECT_TRUE(f.View.Calls.empty()) << c.what;
    }
  }
}

TEST(MoveShapeTest, StillMovesWhenDeletesLeftGapsInTheKeys) {
  StartedSession f;
  MakeBoxes(f, 3);
  f.State.CurrentShape = 1;
  DeleteCurrentShape(f.S);  // keys now 0 and 2
  f.State.CurrentShape = 0;
  // The move goes by list position, not by consecutive keys, so Box_0 still swaps past Box_2 and
  // stays current at index 1.
  MoveShapeDown(f.S);
  EXPECT_EQ(f.ShapeNames(), (std::vector<std::string>{"Box_2", "Box_0"}));
  EXPECT_EQ(f.State.CurrentShape, 1);
  EXPECT_EQ(f.Object().Shapes[1].Name, "Box_0");
}

TEST(SelectionTest, SelectsAndDeselectsEveryShapeOfTheCurrentObjectOnly) {
  StartedSession f;
  MakeBoxes(f, 2);
  AddObject(f.S, 1);
  AddWith(f, ToolBox);
  SelectObject(f.S, 0);
  // Only the current object's shapes change; object 1's box keeps Selected 0.
  SetSelectionOfAll(f.S, 1);
  EXPECT_EQ(f.Doc.Objects[0].Shapes[0].Selected, 1);
  EXPECT_EQ(f.Doc.Objects[0].Shapes[1].Selected, 1);
  EXPECT_EQ(f.Doc.Objects[1].Shapes[0].Selected, 0);
  SetSelectionOfAll(f.S, 0);
  EXPECT_EQ(f.Doc.Objects[0].Shapes[1].Selected, 0);
}

TEST(ClipboardTest, PastingTwiceGivesTwoCopiesNamedAtCopyTime) {
  StartedSession f;
  MakeBoxes(f, 2);
  f.Options.PanelW = 200;
  f.Options.ToolBarH = 40;
  f.State.CurrentShape = 1;
  // The copy is named at copy time from the object's shape count, so two boxes give Shape_2.
  // Copying refreshes nothing.
  CopyCurrentShape(f.S);
  EXPECT_EQ(f.State.Clipboard.Name, "Shape_2");
  EXPECT_TRUE(f.View.Calls.empty());

  // The paste position is the mouse minus the panel width and tool-bar height: (300 - 200, 140 -
  // 40) = (100, 100). The second mouse position, (-1, -1), gives (-201, -41).
  f.View.MouseX = 300;
  f.View.MouseY = 140;
  Paste(f.S);
  f.View.MouseX = -1;
  f.View.MouseY = -1;
  Paste(f.S);

  EXPECT_EQ(f.ShapeNames(), (std::vector<std::string>{"Box_0", "Box_1", "Shape_2", "Shape_2"}));
  const Shape& first = f.Object().Shapes[2];
  EXPECT_EQ(first.X, 100);
  EXPECT_EQ(first.Y, 100);
  // The copy keeps Order 1 from Box_1, its source.
  EXPECT_EQ(first.Order, 1);
  EXPECT_EQ(f.Object().Shapes[3].X, -201);
  EXPECT_EQ(f.Object().Shapes[3].Y, -41);
  EXPECT_EQ(f.State.CurrentShape, 3);

  // Each paste is its own copy.
  f.Object().Shapes[2].Points[0].X = 999;
  // Box_1 was clicked at (1, 1), so the second paste and the clipboard still hold 1.
  EXPECT_EQ(f.Object().Shapes[3].Points[0].X, 1);
  EXPECT_EQ(f.State.Clipboard.Points[0].X, 1);
}

TEST(ClipboardTest, PasteIntoABareObjectFillsItsPlaceholder) {
  StartedSession f;
  MakeBoxes(f, 1);
  CopyCurrentShape(f.S);
  // The new object is current and bare, so the paste fills its placeholder and the next box is
  // numbered 1 after it.
  AddObject(f.S, 1);
  Paste(f.S);
  EXPECT_EQ(f.ShapeNames(), std::vector<std::string>{"Shape_1"});
  EXPECT_EQ(f.Object().HasShape, 1);
  EXPECT_EQ(f.State.HasShapes, 1);
  EXPECT_EQ(f.State.CurrentShape, 0);

  AddWith(f, ToolBox);
  EXPECT_EQ(f.ShapeNames(), (std::vector<std::string>{"Shape_1", "Box_1"}));
}

TEST(ClipboardTest, PasteAfterDeletingTheLastShapeShowsAgain) {
  StartedSession f;
  MakeBoxes(f, 1);
  CopyCurrentShape(f.S);
  // The delete leaves HasShapes at -1, and the paste must raise it back to 1.
  DeleteCurrentShape(f.S);
  Paste(f.S);
  EXPECT_EQ(f.State.HasShapes, 1);
  EXPECT_EQ(f.Object().HasShape, 1);
  EXPECT_EQ(f.ShapeNames(), std::vector<std::string>{"Shape_1"});
}

TEST(ClipboardTest, PasteBeforeAnyCopyAddsAnEmptyComplexShape) {
  StartedSession f;
  MakeBoxes(f, 1);
  // Without a prior copy the clipboard holds an unnamed complex shape of six points, and that is
  // what gets pasted.
  Paste(f.S);
  ASSERT_EQ(f.Object().Shapes.size(), 2u);
  const Shape& pasted = f.Object().Shapes[1];
  EXPECT_EQ(pasted.Type, TypeComplex);
  EXPECT_EQ(pasted.Points.size(), 6u);
  EXPECT_EQ(pasted.Name, "");
}

TEST(ClipboardTest, CopyAndPasteToShapeNeedACurrentShape) {
  StartedSession f;
  MakeBoxes(f, 2);
  // With no current shape, copying leaves the clipboard unnamed and PasteToShape changes no shape,
  // yet the canvas is still redrawn.
  f.State.CurrentShape = -1;
  CopyCurrentShape(f.S);
  EXPECT_EQ(f.State.Clipboard.Name, "");
  PasteToShape(f.S);
  EXPECT_EQ(f.ShapeNames(), (std::vector<std::string>{"Box_0", "Box_1"}));
  EXPECT_EQ(f.View.Calls, std::vector<std::string>{"canvas"}) << "the canvas is redrawn all the same";

  f.View.Calls.clear();
  f.State.CurrentShape = 0;
  CopyCurrentShape(f.S);
  f.State.CurrentShape = 1;
  // PasteToShape overwrites shape 1 with the copy of Box_0, taking its name Shape_2 and its Order
  // 0, then refreshes the canvas and the panels.
  PasteToShape(f.S);
  EXPECT_EQ(f.ShapeNames(), (std::vector<std::string>{"Box_0", "Shape_2"}));
  EXPECT_EQ(f.Object().Shapes[1].Order, 0);
  EXPECT_EQ(f.View.Calls, (std::vector<std::string>{"canvas", "shapes", "properties", "fx"}))
      << "the panels show the copy";
}

TEST(ClipboardTest, LockSelectionToggles) {
  StartedSession f;
  ToggleLockSelection(f.S);
  EXPECT_EQ(f.State.LockSelection, 1);
  ToggleLockSelection(f.S);
  EXPECT_EQ(f.State.LockSelection, 0);
}

}  // namespace
}  // namespace drawlet
