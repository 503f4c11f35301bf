/*
 * Drives the object operations of a drawing through a fake session and checks three things: the
 * object list, the editor's current-object and current-shape indices, and the refreshes the fake
 * view logs by name. The fake's dialogs replay queued answers. Most tests build their drawing with
 * StartWithObjects, which runs the start-up sequence and then clears the log, so each expectation
 * sees only the refreshes of the operation under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/object_ops.h"
#include "document/shape_ops.h"
#include "document_fixture.h"
#include "fakes/fake_platform.h"

namespace drawlet {
namespace {

using fakes::FakeSession;

// The refreshes, in this order, that an operation redrawing every panel leaves in the fake view's
// log.
const std::vector<std::string> RefreshAllCalls = {"objects", "shapes", "fx", "properties", "canvas"};

// A drawing of objects Obj_0 .. Obj_(count - 1), as the object panel makes them.
void StartWithObjects(FakeSession& f, int count) {
  InitDocument(f.S);
  // The first object is made with 0 and the rest with 1; the StartUp tests show the 0 call gives
  // Obj_0 holding the placeholder colour.
  AddObject(f.S, 0);
  for (int i = 1; i < count; ++i) AddObject(f.S, 1);
  // Clearing the log here leaves only the refreshes of the operation each test calls.
  f.View.Calls.clear();
}

std::vector<std::string> NamesOf(const Document& doc) {
  std::vector<std::string> names;
  for (const ObjectLayer& object : doc.Objects) names.push_back(object.Name);
  return names;
}

TEST(StartUp, NamesTheOnlyObjectObj0AndKeepsThePlaceholderColour) {
  FakeSession f;
  InitDocument(f.S);
  AddObject(f.S, 0);
  ASSERT_EQ(f.Doc.Objects.size(), 1u);
  const ObjectLayer& object = f.Doc.Objects[0];
  EXPECT_EQ(object.Name, "Obj_0");
  EXPECT_EQ(object.Order, 0);
  EXPECT_EQ(object.Alpha, 255);
  EXPECT_EQ(object.HasShape, 0);
  ASSERT_EQ(object.Shapes.size(), 1u);
  // At start-up the object already holds one shape entry, the placeholder, while HasShape stays 0
  // until a real shape fills it.
  EXPECT_EQ(object.Shapes[0].Color, StartPlaceholderColor);
  EXPECT_EQ(f.State.CurrentObject, 0);
  EXPECT_EQ(f.State.CurrentShape, 0);
  EXPECT_EQ(f.State.HasShapes, 0);
  EXPECT_EQ(f.View.Calls, RefreshAllCalls);
}

TEST(StartUp, FirstBoxOverwritesThePlaceholderColour) {
  FakeSession f;
  StartWithObjects(f, 1);
  // The first box takes the placeholder slot, so its default colour replaces the placeholder's.
  testing::AddWith(f, ToolBox, 1, 1);
  EXPECT_EQ(f.Doc.Objects[0].Shapes[0].Color, DefaultShapeColor);
}

TEST(NewDocumentTest, LeavesOneBareObjectWithoutAFile) {
  FakeSession f;
  StartWithObjects(f, 3);
  testing::AddWith(f, ToolBox);
  // Editor state that NewDocument must reset: a named file, an effect index and a point index.
  f.State.DocumentFile = "plan";
  f.State.CurrentFx = 2;
  f.State.CurrentPoint = 3;
  f.View.Calls.clear();

  NewDocument(f.S);

  ASSERT_EQ(f.Doc.Objects.size(), 1u);
  // The fresh object is bare, unlike the start-up one: no name, alpha 0, and only the placeholder
  // shape entry.
  EXPECT_EQ(f.Doc.Objects[0].Name, "");
  EXPECT_EQ(f.Doc.Objects[0].Alpha, 0);
  EXPECT_EQ(f.Doc.Objects[0].HasShape, 0);
  EXPECT_EQ(f.Doc.Objects[0].Shapes.size(), 1u);
  // HasShapes ends at -1 here, where start-up leaves 0.
  EXPECT_EQ(f.State.HasShapes, -1);
  EXPECT_EQ(f.State.CurrentObject, 0);
  EXPECT_EQ(f.State.CurrentShape, 0);
  EXPECT_EQ(f.State.CurrentFx, 0);
  EXPECT_EQ(f.State.CurrentPoint, 0);
  // The next save asks for a name instead of writing over "plan".
  EXPECT_EQ(f.State.DocumentFile, "");
  EXPECT_EQ(f.View.Title, "Drawlet 0.10");
  // The panels show the empty drawing, not the old shape's fields.
  EXPECT_EQ(f.View.Calls, (std::vector<std::string>{"title", "objects", "shapes", "fx", "properties", "canvas"}));
}

TEST(AddObjectTest, AppendsTheNextNumberAndMakesItCurrent) {
  FakeSession f;
  StartWithObjects(f, 2);
  // A stale shape index that adding an object must reset to 0.
  f.State.CurrentShape = 4;
  AddObject(f.S, 1);
  ASSERT_EQ(f.Doc.Objects.size(), 3u);
  // The number follows the list position: with two objects the new one is Obj_2 with Order 2.
  EXPECT_EQ(f.Doc.Objects[2].Name, "Obj_2");
  EXPECT_EQ(f.Doc.Objects[2].Order, 2);
  EXPECT_EQ(f.Doc.Objects[2].Alpha, 255);
  EXPECT_EQ(f.State.CurrentObject, 2);
  EXPECT_EQ(f.State.CurrentShape, 0);
  EXPECT_EQ(f.View.Calls, RefreshAllCalls);
}

TEST(AddObjectTest, MenuObjectIsBareAndSharesOrderZero) {
  FakeSession f;
  StartWithObjects(f, 1);
  // The menu path appends an object with no name, alpha 0 and Order 0, and refreshes only the
  // object panel.
  AppendEmptyObject(f.S);
  ASSERT_EQ(f.Doc.Objects.size(), 2u);
  EXPECT_EQ(f.Doc.Objects[1].Name, "");
  EXPECT_EQ(f.Doc.Objects[1].Alpha, 0);
  EXPECT_EQ(f.Doc.Objects[1].Order, 0);
  EXPECT_EQ(f.Doc.Objects[1].Order, f.Doc.Objects[0].Order);
  EXPECT_EQ(f.State.CurrentObject, 1);
  EXPECT_EQ(f.View.Calls, std::vector<std::string>{"objects"});
}

TEST(DeleteObjectTest, RemovesTheCurrentObjectOrKeepsTheOnlyOne) {
  struct Case {
    const char* what;
    int count;
    int64_t current;
    std::vector<std::string> names;
    std::vector<int> orders;
  };
  // Remaining objects keep their Order keys, so deleting Obj_1 of three leaves the gap 0, 2.
  // Deleting the only object leaves it in place, and in every case the current object returns to
  // 0.
  const std::vector<Case> cases = {
      {"middle of three", 3, 1, {"Obj_0", "Obj_2"}, {0, 2}},
      {"last of three", 3, 2, {"Obj_0", "Obj_1"}, {0, 1}},
      {"first of two", 2, 0, {"Obj_1"}, {1}},
      {"only object", 1, 0, {"Obj_0"}, {0}},
  };
  for (const Case& c : cases) {
    FakeSession f;
    StartWithObjects(f, c.count);
    f.State.CurrentObject = c.current;
    f.State.CurrentShape = 3;
    DeleteObject(f.S);
    EXPECT_EQ(NamesOf(f.Doc), c.names) << c.what;
    std::vector<int> orders;
    for (const ObjectLayer& object : f.Doc.Objects) orders.push_back(object.Order);
    EXPECT_EQ(orders, c.orders) << c.what;
    EXPECT_EQ(f.State.CurrentObject, 0) << c.what;
    EXPECT_EQ(f.State.CurrentShape, 0) << c.what;
    EXPECT_EQ(f.View.Calls, RefreshAllCalls) << c.what;
  }
}

TEST(DeleteObjectTest, TheObjectThatMovesDownKeepsItsShapes) {
  FakeSession f;
  StartWithObjects(f, 3);
  // The circle goes into the current object, Obj_2, which deleting Obj_1 moves down to index 1.
  testing::AddWith(f, ToolCircle, 4, 5);
  f.State.CurrentObject = 1;
  DeleteObject(f.S);
  ASSERT_EQ(f.Doc.Objects.size(), 2u);
  EXPECT_EQ(f.Doc.Objects[1].HasShape, 1);
  EXPECT_EQ(f.Doc.Objects[1].Shapes[0].Name, "Circle_0");
}

TEST(MoveObjectTest, SwapsWithTheNeighbourOrDoesNothingAtTheEnds) {
  struct Case {
    const char* what;
    bool up;
    int64_t current;
    std::vector<std::string> names;
    bool refreshed;
  };
  // Up swaps the current object with the next higher index and down with the next lower; at the
  // ends nothing moves and no panel is refreshed.
  const std::vector<Case> cases = {
      {"up from 0", true, 0, {"Obj_1", "Obj_0", "Obj_2"}, true},
      {"down from 2", false, 2, {"Obj_0", "Obj_2", "Obj_1"}, true},
      {"up at the top", true, 2, {"Obj_0", "Obj_1", "Obj_2"}, false},
      {"down at the bottom", false, 0, {"Obj_0", "Obj_1", "Obj_2"}, false},
  };
  for (const Case& c : cases) {
    FakeSession f;
    StartWithObjects(f, 3);
    f.State.CurrentObject = c.current;
    if (c.up) {
      MoveObjectUp(f.S);
    } else {
      MoveObjectDown(f.S);
    }
    EXPECT_EQ(NamesOf(f.Doc), c.names) << c.what;
    // The index stays, so the current object is now the former partner.
    EXPECT_EQ(f.State.CurrentObject, c.current) << c.what;
    EXPECT_EQ(f.View.Calls, c.refreshed ? RefreshAllCalls : std::vector<std::string>{}) << c.what;
  }
}

TEST(MoveObjectTest, SwapsTheOrderKeys) {
  FakeSession f;
  StartWithObjects(f, 2);
  f.State.CurrentObject = 0;
  // After the swap the Order keys stay with the list positions: Obj_1, now at index 0, carries
  // Order 0.
  MoveObjectUp(f.S);
  EXPECT_EQ(f.Doc.Objects[0].Name, "Obj_1");
  EXPECT_EQ(f.Doc.Objects[0].Order, 0);
  EXPECT_EQ(f.Doc.Objects[1].Name, "Obj_0");
  EXPECT_EQ(f.Doc.Objects[1].Order, 1);
}

TEST(RenameObjectTest, KeepsTwentyCharactersAndIgnoresEmptyAnswers) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;  // none is a cancel
    std::string name;
  };
  // Twenty two-byte characters, forty bytes in all. The 44-byte answer below keeps only its first
  // 40 bytes, so the twenty-character limit counts characters, not bytes.
  const std::string twentyAccents = [] {
    std::string s;
    for (int i = 0; i < 20; ++i) s += "\xC3\xA9";
    return s;
  }();
  // A 25-letter answer is cut to 20, while an empty answer or a cancel (no queued input) keeps the
  // old name. Yet every case asks once, offers the current name as default and refreshes every
  // panel.
  const std::vector<Case> cases = {
      {"25 characters", {"abcdefghijklmnopqrstuvwxy"}, "abcdefghijklmnopqrst"},
      {"short", {"Sky"}, "Sky"},
      {"empty answer", {""}, "Obj_0"},
      {"cancel", {}, "Obj_0"},
      {"multi-byte characters", {twentyAccents + "\xC3\xA9zz"}, twentyAccents},
  };
  for (const Case& c : cases) {
    FakeSession f;
    StartWithObjects(f, 1);
    for (const std::string& a : c.answers) f.Dialogs.Inputs.push_back(a);
    RenameObject(f.S);
    EXPECT_EQ(f.Doc.Objects[0].Name, c.name) << c.what;
    ASSERT_EQ(f.Dialogs.Calls.size(), 1u);
    EXPECT_EQ(f.Dialogs.Calls[0].Title, "New Name");
    EXPECT_EQ(f.Dialogs.Calls[0].Message, "Set the name for this object");
    EXPECT_EQ(f.Dialogs.Calls[0].Default, "Obj_0");
    EXPECT_EQ(f.View.Calls, RefreshAllCalls) << c.what;
  }
}

TEST(SelectObjectTest, ClampsToTheListAndResetsTheShape) {
  // Pairs of requested index and expected current object for three objects: below 0 becomes 0,
  // past the end becomes 2.
  const std::vector<std::pair<int64_t, int64_t>> cases = {{-5, 0}, {1, 1}, {2, 2}, {99, 2}};
  for (const auto& [index, expected] : cases) {
    FakeSession f;
    StartWithObjects(f, 3);
    f.State.CurrentShape = -1;
    SelectObject(f.S, index);
    EXPECT_EQ(f.State.CurrentObject, expected) << index;
    EXPECT_EQ(f.State.CurrentShape, 0) << index;
  }
}

TEST(ToggleHiddenTest, RowZeroIsTheLastObject) {
  struct Case {
    int64_t row;
    size_t toggled;
  };
  // Rows count from the last object: with three objects row 0 toggles index 2 and row 2 toggles
  // index 0. Rows below 0 act as row 0, and rows past the end act as the last row.
  const std::vector<Case> cases = {{0, 2}, {2, 0}, {1, 1}, {-3, 2}, {7, 0}};
  for (const Case& c : cases) {
    FakeSession f;
    StartWithObjects(f, 3);
    f.State.CurrentObject = 1;
    f.State.CurrentShape = 2;
    ToggleHidden(f.S, c.row);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(f.Doc.Objects[i].Hidden, i == c.toggled ? 1 : 0) << c.row;
    EXPECT_EQ(f.State.CurrentObject, 1);
    EXPECT_EQ(f.State.CurrentShape, 0);
    // A second toggle of the same row flips Hidden back to 0.
    ToggleHidden(f.S, c.row);
    EXPECT_EQ(f.Doc.Objects[c.toggled].Hidden, 0) << c.row;
  }
}

TEST(ObjectProperties, LockPositionAndSizeWithTheirRefreshes) {
  FakeSession f;
  StartWithObjects(f, 1);
  SetLocked(f.S, 1);
  EXPECT_EQ(f.Doc.Objects[0].Locked, 1);
  EXPECT_EQ(f.View.Calls, RefreshAllCalls);

  f.View.Calls.clear();
  // The position keeps a value below the 32-bit range, so X and Y hold it whole.
  SetObjectPosition(f.S, -3000000000, 12);
  EXPECT_EQ(f.Doc.Objects[0].X, -3000000000);
  EXPECT_EQ(f.Doc.Objects[0].Y, 12);
  // The size wraps into 16 bits: 40000 - 65536 = -25536 and 70000 - 65536 = 4464. Both position
  // and size refresh only the canvas.
  SetObjectSize(f.S, 40000, 70000);
  EXPECT_EQ(f.Doc.Objects[0].W, -25536);
  EXPECT_EQ(f.Doc.Objects[0].H, 4464);
  EXPECT_EQ(f.View.Calls, (std::vector<std::string>{"canvas", "canvas"}));
}

}  // namespace
}  // namespace drawlet
