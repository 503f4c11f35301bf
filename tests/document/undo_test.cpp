/*
 * Checks the undo history on top of the document operations. Every editing action must record
 * exactly one step, and its undo and redo must give back the saved text, the effect names, the
 * editor's current indices and the file name. UndoSession loads a three-object fixture before
 * attaching its History to the session, so the history starts empty and the load itself cannot be
 * undone. Further tests cover what an undo tells the canvas, how select-all, loads, new documents
 * and saves move the modified mark, and which file name a step gives back.
 */
#include "document/undo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/document_file_ops.h"
#include "document/fx_ops.h"
#include "document/object_ops.h"
#include "document/shape_ops.h"
#include "document_fixture.h"
#include "fakes/fake_platform.h"
#include "io/document_format.h"

namespace drawlet {
namespace {

using fakes::FakeSession;

// A drawing of three objects loaded from a file, with an undo history from then on.
struct UndoSession : FakeSession {
  // The history the session records into once S.Undo points at it.
  History Steps;
  UndoSession() {
    InitDocument(S);
    AddObject(S, 0);
    Files.Content["in/three_objects.txt"] = testing::ReadDocumentFixture("three_objects.txt");
    Files.Content["data/shapes/star.txt"] = testing::ReadDocumentFixture("shapes/star.txt");
    LoadDocument(S, LoadMode::Load, "in/three_objects.txt", true);
    State.CurrentObject = 1;
    State.CurrentShape = 0;
    // Attached last, so the start-up calls and the load above leave no steps.
    S.Undo = &Steps;
  }
  // The document as the file format writes it, the main part of each snapshot.
  std::string Saved() const { return WriteDocumentText(Doc); }
};

// What a step must give back: the saved text, the effect names (which files do not hold) and
// the editor state.
struct Kept {
  std::string Text;
  std::string FxNames;
  // Current object, shape and effect indices, which an undo must restore along with the drawing.
  int64_t Object, Shape, Fx;
  std::string File;
  // The defaulted equality compares every field, so two snapshots differ if any part differs.
  bool operator==(const Kept&) const = default;
};

// Lets gtest print a snapshot readably when an equality check fails.
void PrintTo(const Kept& k, std::ostream* out) {
  *out << "object " << k.Object << ", shape " << k.Shape << ", fx " << k.Fx << ", file '" << k.File << "', fx names "
       << k.FxNames << "\n" << k.Text;
}

Kept Keep(const UndoSession& f) {
  std::string names;
  for (const ObjectLayer& object : f.Doc.Objects) {
    for (const Shape& shape : object.Shapes) {
      // Effect names are gathered from every shape of every object, since the saved text leaves
      // them out.
      for (const ShapeFx& fx : shape.Fx) names += fx.Name + " ";
    }
  }
  return {f.Saved(), names, f.State.CurrentObject, f.State.CurrentShape, f.State.CurrentFx, f.State.DocumentFile};
}

struct Action {
  const char* Name;
  std::function<void(UndoSession&)> Run;
  // Chooses what the action works on; choosing is no step of its own.
  std::function<void(UndoSession&)> Choose = [](UndoSession&) {};
};

TEST(UndoTest, EveryOperationIsOneStepThatUndoesAndRedoesExactly) {
  // Each action runs in a fresh session. Merge, new document and load replace or extend the whole
  // drawing and must still be one step. The Choose of "delete the last shape of an object" picks
  // object 0, whose single fixture shape makes this the placeholder case.
  const std::vector<Action> actions = {
      {"add object", [](UndoSession& f) { AddObject(f.S, 1); }},
      {"append empty object", [](UndoSession& f) { AppendEmptyObject(f.S); }},
      {"delete object", [](UndoSession& f) { DeleteObject(f.S); }},
      {"move object up", [](UndoSession& f) { MoveObjectUp(f.S); }},
      {"move object down", [](UndoSession& f) { MoveObjectDown(f.S); }},
      {"rename object",
       [](UndoSession& f) {
         f.Dialogs.Inputs = {"Renamed"};
         RenameObject(f.S);
       }},
      {"hide object", [](UndoSession& f) { ToggleHidden(f.S, 0); }},
      {"lock object", [](UndoSession& f) { SetLocked(f.S, 1); }},
      {"object position", [](UndoSession& f) { SetObjectPosition(f.S, 12, 34); }},
      {"object size", [](UndoSession& f) { SetObjectSize(f.S, 56, 78); }},
      {"add a box", [](UndoSession& f) { testing::AddWith(f, ToolBox, 5, 6); }},
      {"add a curve", [](UndoSession& f) { testing::AddWith(f, ToolCurve, 5, 6); }},
      {"insert a shape file with the complex-shape tool",
       [](UndoSession& f) {
         f.State.ShapeFile = "star.txt";
         testing::AddWith(f, ToolComplex);
       }},
      {"add shape from file",
       [](UndoSession& f) {
         f.State.ShapeFile = "star.txt";
         AddShapeFromFile(f.S);
       }},
      {"delete shape", [](UndoSession& f) { DeleteCurrentShape(f.S); }},
      {"delete the last shape of an object", [](UndoSession& f) { DeleteCurrentShape(f.S); },
       [](UndoSession& f) { f.State.CurrentObject = 0; }},
      {"move shape down", [](UndoSession& f) { MoveShapeDown(f.S); }},
      {"move shape up", [](UndoSession& f) { MoveShapeUp(f.S); }, [](UndoSession& f) { f.State.CurrentShape = 1; }},
      {"paste",
       [](UndoSession& f) {
         CopyCurrentShape(f.S);
         f.View.MouseX = 400;
         f.View.MouseY = 300;
         Paste(f.S);
       }},
      {"paste to shape",
       [](UndoSession& f) {
         f.State.CurrentShape = 1;
         CopyCurrentShape(f.S);
         f.State.CurrentShape = 0;
         PasteToShape(f.S);
       }},
      {"append an effect", [](UndoSession& f) { AppendFx(f.S); }},
      {"save a preset renames the effect",
       [](UndoSession& f) {
         f.Dialogs.Inputs = {"glow"};
         SavePreset(f.S);
       }},
      {"merge",
       [](UndoSession& f) {
         // The merge gets no file name; the fixture path comes from the queued dialog answer.
         f.Dialogs.Paths = {"in/three_objects.txt"};
         LoadDocument(f.S, LoadMode::Merge, "", true);
       }},
      {"new document", [](UndoSession& f) { NewDocument(f.S); }},
      {"load another document",
       [](UndoSession& f) {
         // An inline one-object, one-shape document, so the load has a different drawing to
         // replace the fixture with.
         f.Files.Content["in/other.txt"] = "obj,Other,0,0,0,0,0,0,0\r\nshape,0,5,Dot,255,0,10,5,5,3,2,2,\r\n";
         LoadDocument(f.S, LoadMode::Load, "in/other.txt", true);
       }},
  };
  for (const Action& action : actions) {
    SCOPED_TRACE(action.Name);
    UndoSession f;
    // Choosing runs before the first snapshot, so only the action itself shows up in the step.
    action.Choose(f);
    const Kept before = Keep(f);
    action.Run(f);
    const Kept after = Keep(f);
    ASSERT_NE(before, after) << "the action changed nothing to undo";
    // One action must give exactly one step, even where it makes several edits.
    ASSERT_EQ(f.Steps.StepCount(), 1u);

    // Undo, redo and undo again show the step survives a round trip in both directions.
    UndoStep(f.S);
    EXPECT_EQ(Keep(f), before);
    EXPECT_GE(f.View.Count("canvas"), 1) << "an undo shows the drawing";
    RedoStep(f.S);
    EXPECT_EQ(Keep(f), after);
    UndoStep(f.S);
    EXPECT_EQ(Keep(f), before);
  }
}

// The canvas follows the selected shapes through the shapes an undo names; an undo that gives back
// the flags of other shapes too must say so, or their outline would stay as it was.
TEST(UndoTest, AnUndoThatGivesBackSelectionFlagsSaysSoToTheCanvas) {
  // When the outer step records all selection flags the canvas must hear of it; when it records
  // one shape only, it must not.
  for (const bool flags : {true, false}) {
    UndoSession f;
    {
      // The inner scope records shape 0 of object 1, and both scopes close at the end of the
      // block.
      StepScope flagsStep(f.S, flags ? AllSelectionFlags() : OneShape(1, 1));
      StepScope shapeStep(f.S, OneShape(1, 0));
      f.Doc.Objects[1].Shapes[1].Selected = 1;
      f.Doc.Objects[1].Shapes[0].W += 10;
    }
    UndoStep(f.S);
    // Either way the undo restores shape 1's Selected flag; only the message to the canvas
    // differs.
    EXPECT_EQ(f.View.FlagsRedrawn, flags) << (flags ? "with" : "without") << " the flags of every shape";
    EXPECT_EQ(f.Doc.Objects[1].Shapes[1].Selected, 0);
  }
}

// The undo and redo of a reorder tell the canvas that the two shapes only traded places, so that
// it repaints only where both paint.
TEST(UndoTest, TheUndoAndRedoOfAReorderSayTheShapesTradedPlaces) {
  UndoSession f;
  // Moves shape 0 of object 1 down, swapping it with shape 1.
  MoveShapeDown(f.S);
  const int64_t object = f.State.CurrentObject;
  // Each change must name the current object, start at index 0, span two shapes and be marked as
  // an exchange.
  const auto expectTraded = [&](const char* what) {
    ASSERT_EQ(f.View.Changed.size(), 1u) << what;
    const ChangedShapes& change = f.View.Changed.front();
    EXPECT_EQ(change.Object, object) << what;
    EXPECT_EQ(change.First, 0) << what;
    EXPECT_EQ(change.Count, 2) << what;
    EXPECT_TRUE(change.Exchanged) << what;
  };
  expectTraded("the reorder");
  UndoStep(f.S);
  expectTraded("the undo");
  RedoStep(f.S);
  expectTraded("the redo");
}

TEST(UndoTest, SelectingAllIsAStepThatLeavesTheFileUnchanged) {
  for (const uint8_t flag : {uint8_t{1}, uint8_t{0}}) {
    UndoSession f;
    // Shape 1 starts with the opposite flag, so selecting or deselecting all changes it.
    f.Doc.Objects[1].Shapes[1].Selected = 1 - flag;
    // Marking saved here lets the test see that the selection step leaves the file unmodified.
    f.Steps.MarkSaved();
    SetSelectionOfAll(f.S, flag);
    ASSERT_TRUE(f.Steps.CanUndo());
    EXPECT_FALSE(f.Steps.Modified());
    UndoStep(f.S);
    // The undo gives shape 0 back its 0 and shape 1 its opposite flag.
    EXPECT_EQ(f.Doc.Objects[1].Shapes[0].Selected, 0);
    EXPECT_EQ(f.Doc.Objects[1].Shapes[1].Selected, 1 - flag);
  }
}

TEST(UndoTest, UndoingALoadGivesBackTheDrawingAndItsFile) {
  UndoSession f;
  // The file name before the load, which the undo must give back along with the title.
  f.State.DocumentFile = "in/three_objects.txt";
  f.Files.Content["in/other.txt"] = "obj,Other,0,0,0,0,0,0,0\r\n";
  LoadDocument(f.S, LoadMode::Load, "in/other.txt", true);
  EXPECT_FALSE(f.Steps.Modified()) << "a drawing just loaded is what its file holds";
  UndoStep(f.S);
  EXPECT_EQ(f.State.DocumentFile, "in/three_objects.txt");
  EXPECT_EQ(f.View.Title, "Drawlet 0.10 - three_objects.txt");
  // After the undo the drawing differs from the file just loaded, so it counts as modified.
  EXPECT_TRUE(f.Steps.Modified());
}

TEST(UndoTest, ASaveMarksTheDrawingUnmodified) {
  UndoSession f;
  testing::AddWith(f, ToolBox, 1, 2);
  EXPECT_TRUE(f.Steps.Modified());
  // A save by the user moves the saved mark. The true flag marks an automatic save, which leaves
  // the mark where it was, so undoing the box makes the drawing modified.
  ASSERT_TRUE(SaveDocument(f.S, "data/shapes/plan", false));
  EXPECT_FALSE(f.Steps.Modified());
  ASSERT_TRUE(SaveDocument(f.S, "data/shapes/_autosave/autosave1", true));
  UndoStep(f.S);
  EXPECT_TRUE(f.Steps.Modified()) << "an automatic save is no save of the user's file";
}

// A save is no step: undoing and redoing edits made before it keeps the file it named.
TEST(UndoTest, UndoingPastASaveKeepsTheFileItNamed) {
  UndoSession f;
  testing::AddWith(f, ToolBox, 1, 2);
  ASSERT_TRUE(SaveDocument(f.S, "data/shapes/plan", false));
  testing::AddWith(f, ToolCircle, 3, 4);
  // Two undos and two redos pass back and forth over the save, and the file name and title stay
  // those of the save throughout.
  for (const bool undo : {true, true, false, false}) {
    if (undo) {
      UndoStep(f.S);
    } else {
      RedoStep(f.S);
    }
    EXPECT_EQ(f.State.DocumentFile, "data/shapes/plan");
    EXPECT_EQ(f.View.Title, "Drawlet 0.10 - plan");
  }
  f.Dialogs.Calls.clear();
  // Saving to the kept name writes directly, with no dialog.
  ASSERT_TRUE(SaveDocument(f.S, f.State.DocumentFile, false));
  EXPECT_TRUE(f.Dialogs.Calls.empty()) << "Save writes to the file without asking";
}

// A load or "New document" gives the drawing its name, even the name it had: their undo gives
// back the name before them, whatever was saved since.
TEST(UndoTest, UndoingALoadOrNewDocumentGivesBackTheNameBeforeIt) {
  struct Case {
    const char* Name;
    std::string Before;                   // the drawing's file before the step
    std::function<void(UndoSession&)> Step;  // the load or "New document"
  };
  const std::vector<Case> cases = {
      {"New document from an untitled drawing", "", [](UndoSession& f) { NewDocument(f.S); }},
      {"the same file loaded again", "in/other.txt",
       [](UndoSession& f) { LoadDocument(f.S, LoadMode::Load, "in/other.txt", true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    UndoSession f;
    f.Files.Content["in/other.txt"] = "obj,Other,0,0,0,0,0,0,0\r\n";
    f.State.DocumentFile = c.Before;
    testing::AddWith(f, ToolBox, 1, 2);
    // The step sets the file name; the save afterwards sets a later name, which undoing the circle
    // must keep.
    c.Step(f);
    testing::AddWith(f, ToolCircle, 3, 4);
    ASSERT_TRUE(SaveDocument(f.S, "data/shapes/later", false));
    UndoStep(f.S);
    EXPECT_EQ(f.State.DocumentFile, "data/shapes/later") << "undoing the circle keeps the name of the save";
    UndoStep(f.S);
    // Undoing the load or new document gives back the name from before it, even past the later
    // save; redoing gives the step's own name.
    EXPECT_EQ(f.State.DocumentFile, c.Before);
    RedoStep(f.S);
    EXPECT_EQ(f.State.DocumentFile, c.Before.empty() ? "" : "in/other.txt");
  }
}

TEST(UndoTest, NewDocumentThenSaveAsksForANameAndLeavesTheLoadedFile) {
  UndoSession f;
  const std::string loaded = f.Files.Content["in/three_objects.txt"];
  f.State.DocumentFile = "in/three_objects.txt";
  // New document clears the file name, so the save below opens a save dialog, which the fake's
  // empty path queue cancels.
  NewDocument(f.S);
  testing::AddWith(f, ToolBox, 1, 2);
  EXPECT_FALSE(SaveDocument(f.S, f.State.DocumentFile, false)) << "the dialog is cancelled";
  ASSERT_EQ(f.Dialogs.Calls.size(), 1u);
  EXPECT_EQ(f.Dialogs.Calls[0].Kind, "save");
  // The cancelled save leaves the loaded file's text as it was.
  EXPECT_EQ(f.Files.Content["in/three_objects.txt"], loaded);
}

TEST(UndoTest, InsertingASavedDocumentAddsItsShapesAfterTheObjectsOwn) {
  UndoSession f;
  f.State.CurrentObject = 0;
  // Object 0 of the fixture has one shape; two boxes make three.
  for (int i = 0; i < 2; ++i) testing::AddWith(f, ToolBox, 10 * i, 0);
  ASSERT_EQ(f.Doc.Objects[0].Shapes.size(), 3u);
  // A document the editor saved: no header, three shapes at indices 0, 1 and 2.
  f.Files.Content["data/shapes/saved.txt"] =
      "obj,Saved,0,0,0,0,0,0,0\r\n"
      "shape,0,1,A,255,0,10,5,5,1,5,5,\r\npt,0,1,1,\r\n"
      "shape,1,2,B,255,0,10,5,5,1,5,5,\r\npt,0,2,2,\r\n"
      "shape,2,3,C,255,0,10,5,5,1,5,5,\r\npt,0,3,3,\r\n";
  f.State.ShapeFile = "saved.txt";
  const std::string first = f.Doc.Objects[0].Shapes[0].Name;
  // The saved document's shapes, indexed 0 to 2 in its file, go after the object's three at
  // indices 3 to 5 instead of overwriting them.
  AddShapeFromFile(f.S);
  ASSERT_EQ(f.Doc.Objects[0].Shapes.size(), 6u);
  EXPECT_EQ(f.Doc.Objects[0].Shapes[0].Name, first);
  EXPECT_EQ(f.Doc.Objects[0].Shapes[1].Name, "Box_1");
  EXPECT_EQ(f.Doc.Objects[0].Shapes[3].Name, "A");
  EXPECT_EQ(f.Doc.Objects[0].Shapes[5].Name, "C");
}

}  // namespace
}  // namespace drawlet
