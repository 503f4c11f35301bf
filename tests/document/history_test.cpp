#include "document/history.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "io/document_format.h"

namespace drawlet {
namespace {

// A drawing of two objects holding boxes at x = 10, 20, 30 ...
Document Boxes(size_t first, size_t second) {
  Document doc;
  doc.Objects.resize(2);
  for (size_t i = 0; i < 2; ++i) {
    ObjectLayer& object = doc.Objects[i];
    object.Name = "Obj_" + std::to_string(i);
    object.HasShape = 1;
    object.Shapes.resize(i == 0 ? first : second);
    for (size_t j = 0; j < object.Shapes.size(); ++j) {
      Shape& s = object.Shapes[j];
      s.Type = TypeBox;
      s.Name = "Box_" + std::to_string(j);
      s.Order = static_cast<int64_t>(j);
      s.Points.resize(1);
      s.Points[0].X = static_cast<int64_t>(10 * (j + 1));
    }
  }
  return doc;
}

struct Change {
  const char* name;
  StepRegion region;
  std::function<void(Document&, EditorState&)> edit;
  bool namesDrawing = false;  // the step gives the drawing its file name, as a load does
};

// Every kind of region: the step undoes to the bytes before and redoes to the bytes after.
TEST(HistoryTest, UndoAndRedoGiveBackTheDrawingAndTheStateOfEachKindOfChange) {
  const std::vector<Change> changes = {
      {"point of one shape", OneShape(0, 1), [](Document& d, EditorState&) { d.Objects[0].Shapes[1].Points[0].X = 99; }},
      {"shape appended", ShapesFrom(0, 3),
       [](Document& d, EditorState& st) {
         d.Objects[0].Shapes.emplace_back().Name = "Box_3";
         st.CurrentShape = 3;
       }},
      {"shape deleted from the middle", ShapesFrom(0, 1),
       [](Document& d, EditorState& st) {
         d.Objects[0].Shapes.erase(d.Objects[0].Shapes.begin() + 1);
         st.CurrentShape = 0;
       }},
      {"shapes swapped", ShapesFrom(0, 0),
       [](Document& d, EditorState&) { std::swap(d.Objects[0].Shapes[0], d.Objects[0].Shapes[2]); }},
      {"shape deleted from the middle, its run alone kept", ShapesAt(0, 1, 1),
       [](Document& d, EditorState& st) {
         d.Objects[0].Shapes.erase(d.Objects[0].Shapes.begin() + 1);
         st.CurrentShape = 0;
       }},
      {"the first shape deleted, its run alone kept", ShapesAt(0, 0, 1),
       [](Document& d, EditorState&) { d.Objects[0].Shapes.erase(d.Objects[0].Shapes.begin()); }},
      {"neighbours swapped in their run", ShapesAt(0, 1, 2),
       [](Document& d, EditorState&) { std::swap(d.Objects[0].Shapes[1], d.Objects[0].Shapes[2]); }},
      {"a run replaced by more shapes", ShapesAt(0, 0, 2),
       [](Document& d, EditorState&) {
         std::vector<Shape>& shapes = d.Objects[0].Shapes;
         shapes[0].Points[0].X = 77;
         shapes.insert(shapes.begin() + 1, 2, shapes[2]);
       }},
      {"object renamed", ObjectFieldsOf(1), [](Document& d, EditorState&) { d.Objects[1].Name = "Trees"; }},
      {"object deleted", ObjectsFrom(0),
       [](Document& d, EditorState& st) {
         d.Objects.erase(d.Objects.begin());
         st.CurrentObject = 0;
       }},
      {"object appended", ObjectsFrom(2), [](Document& d, EditorState& st) {
         d.Objects.emplace_back().Name = "Obj_2";
         st.CurrentObject = 2;
       }},
      {"drawing replaced", WholeDrawing(),
       [](Document& d, EditorState& st) {
         d = Document{};
         st.HasShapes = -1;
         st.DocumentFile = "other.txt";
       },
       true},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    Document doc = Boxes(3, 2);
    EditorState state;
    state.CurrentShape = 1;
    state.HasShapes = 1;
    History history;
    const std::string before = WriteDocumentText(doc);
    const EditorState stateBefore = state;

    history.Begin(doc, state, change.region);
    if (change.namesDrawing) history.NameTheDrawing();
    change.edit(doc, state);
    history.End(doc, state);
    const std::string after = WriteDocumentText(doc);
    const EditorState stateAfter = state;
    ASSERT_NE(before, after);
    ASSERT_EQ(history.StepCount(), 1u);

    ASSERT_TRUE(history.Undo(doc, state));
    EXPECT_EQ(WriteDocumentText(doc), before);
    EXPECT_EQ(state.CurrentObject, stateBefore.CurrentObject);
    EXPECT_EQ(state.CurrentShape, stateBefore.CurrentShape);
    EXPECT_EQ(state.HasShapes, stateBefore.HasShapes);
    EXPECT_EQ(state.DocumentFile, stateBefore.DocumentFile);
    EXPECT_FALSE(history.Undo(doc, state));

    ASSERT_TRUE(history.Redo(doc, state));
    EXPECT_EQ(WriteDocumentText(doc), after);
    EXPECT_EQ(state.CurrentObject, stateAfter.CurrentObject);
    EXPECT_EQ(state.CurrentShape, stateAfter.CurrentShape);
    EXPECT_EQ(state.DocumentFile, stateAfter.DocumentFile);
    EXPECT_FALSE(history.Redo(doc, state));

    // And once more both ways, since each direction swaps what it keeps.
    ASSERT_TRUE(history.Undo(doc, state));
    EXPECT_EQ(WriteDocumentText(doc), before);
    ASSERT_TRUE(history.Redo(doc, state));
    EXPECT_EQ(WriteDocumentText(doc), after);
  }
}

TEST(HistoryTest, AStepThatChangedNothingIsNotKept) {
  Document doc = Boxes(2, 0);
  EditorState state;
  History history;
  history.Begin(doc, state, ShapesFrom(0, 0));
  state.CurrentShape = 1;  // the editor state alone is no change of the drawing
  history.End(doc, state);
  EXPECT_EQ(history.StepCount(), 0u);
  EXPECT_FALSE(history.CanUndo());
}

TEST(HistoryTest, RegionsJoinedWhileAStepIsOpenBelongToThatStep) {
  Document doc = Boxes(2, 0);
  EditorState state;
  History history;
  history.Begin(doc, state, AllSelectionFlags());
  doc.Objects[0].Shapes[0].Selected = 1;
  history.Include(doc, OneShape(0, 1));
  doc.Objects[0].Shapes[1].Points[0].X = 500;
  history.Begin(doc, state, ShapesFrom(0, 2));  // an operation inside the gesture
  doc.Objects[0].Shapes.emplace_back().Name = "Box_2";
  history.End(doc, state);
  EXPECT_EQ(history.StepCount(), 0u) << "the inner end must not close the gesture";
  history.End(doc, state);
  ASSERT_EQ(history.StepCount(), 1u);

  history.Undo(doc, state);
  EXPECT_EQ(WriteDocumentText(doc), WriteDocumentText(Boxes(2, 0)));
  EXPECT_EQ(doc.Objects[0].Shapes[0].Selected, 0);
}

TEST(HistoryTest, EditsOfOneControlOnOneShapeMergeIntoOneStep) {
  Document doc = Boxes(2, 0);
  EditorState state;
  History history;
  const MergeKey name{46, 0, 1, -1};
  for (const char* typed : {"B", "Bo", "Bod", "Bodi", "Body"}) {
    history.Begin(doc, state, OneShape(0, 1), name);
    doc.Objects[0].Shapes[1].Name = typed;
    history.End(doc, state);
  }
  EXPECT_EQ(history.StepCount(), 1u);
  history.Begin(doc, state, OneShape(0, 1), MergeKey{62, 0, 1, -1});
  doc.Objects[0].Shapes[1].W = 40;
  history.End(doc, state);
  EXPECT_EQ(history.StepCount(), 2u) << "another control starts a new step";

  history.Undo(doc, state);
  history.Undo(doc, state);
  EXPECT_EQ(doc.Objects[0].Shapes[1].Name, "Box_1");
  history.Redo(doc, state);
  // An edit after an undo or redo starts its own step.
  history.Begin(doc, state, OneShape(0, 1), name);
  doc.Objects[0].Shapes[1].Name = "Head";
  history.End(doc, state);
  EXPECT_EQ(history.StepCount(), 2u);
  history.Undo(doc, state);
  EXPECT_EQ(doc.Objects[0].Shapes[1].Name, "Body");
}

TEST(HistoryTest, ANewStepEmptiesTheRedoSide) {
  Document doc = Boxes(1, 0);
  EditorState state;
  History history;
  for (int64_t x : {1, 2}) {
    history.Begin(doc, state, OneShape(0, 0));
    doc.Objects[0].Shapes[0].Points[0].X = x;
    history.End(doc, state);
  }
  history.Undo(doc, state);
  history.Begin(doc, state, OneShape(0, 0));
  doc.Objects[0].Shapes[0].Points[0].X = 7;
  history.End(doc, state);
  EXPECT_FALSE(history.CanRedo());
  history.Undo(doc, state);
  EXPECT_EQ(doc.Objects[0].Shapes[0].Points[0].X, 1);
}

TEST(HistoryTest, KeepsTheLastThousandSteps) {
  Document doc = Boxes(1, 0);
  EditorState state;
  History history;
  for (int64_t x = 1; x <= 1001; ++x) {
    history.Begin(doc, state, OneShape(0, 0));
    doc.Objects[0].Shapes[0].Points[0].X = x;
    history.End(doc, state);
  }
  EXPECT_EQ(history.StepCount(), History::MaxSteps);
  while (history.Undo(doc, state)) {
  }
  EXPECT_EQ(doc.Objects[0].Shapes[0].Points[0].X, 1) << "the first step, from 10 to 1, is the one dropped";
}

TEST(HistoryTest, AMoveInALargeDrawingKeepsOnlyWhatMoved) {
  Document doc = Boxes(100000, 0);
  EditorState state;
  History history;
  history.Begin(doc, state, AllSelectionFlags());
  history.Include(doc, OneShape(0, 50000));
  doc.Objects[0].Shapes[50000].Points[0].X += 25;
  doc.Objects[0].Shapes[50000].Selected = 1;
  history.End(doc, state);
  ASSERT_EQ(history.StepCount(), 1u);
  EXPECT_LT(history.Bytes(), 64u * 1024u);

  history.Begin(doc, state, ShapesFrom(0, 100000));
  doc.Objects[0].Shapes.emplace_back();
  history.End(doc, state);
  EXPECT_LT(history.Bytes(), 64u * 1024u) << "an appended shape keeps only itself";
}

std::vector<uint8_t> SelectionFlags(const Document& doc) {
  std::vector<uint8_t> flags;
  for (const Shape& s : doc.Objects[0].Shapes) flags.push_back(s.Selected);
  return flags;
}

// The undo gives back the drawing and the flags as they were before the step, the redo as they
// were after it; swapped, when given, receives the kinds of the parts the undo gave back.
void ExpectUndoAndRedoGiveBack(History& history, Document& doc, EditorState& state, const Document& before,
                               const Document& after, std::vector<StepRegion::Kind>* swapped = nullptr) {
  ASSERT_TRUE(history.Undo(doc, state));
  if (swapped != nullptr) {
    for (const SwappedPart& part : history.LastSwapped()) swapped->push_back(part.What);
  }
  EXPECT_EQ(WriteDocumentText(doc), WriteDocumentText(before));
  EXPECT_EQ(SelectionFlags(doc), SelectionFlags(before));
  ASSERT_TRUE(history.Redo(doc, state));
  EXPECT_EQ(WriteDocumentText(doc), WriteDocumentText(after));
  EXPECT_EQ(SelectionFlags(doc), SelectionFlags(after));
}

// An undo or redo of a step that took shapes out or put some in says which went and which came,
// so that the canvas repaints only those and not every later shape, which merely moved along.
TEST(HistoryTest, AnUndoSaysWhichShapesWentAndWhichCame) {
  struct Case {
    const char* Name;
    std::function<void(std::vector<Shape>&)> Edit;
    int64_t From, Went, Came;  // what the undo gives back; the redo swaps Went and Came
  };
  const Case cases[] = {
      {"a delete", [](std::vector<Shape>& shapes) { shapes.erase(shapes.begin() + 5); }, 5, 0, 1},
      {"three deleted in a row", [](std::vector<Shape>& shapes) { shapes.erase(shapes.begin() + 2, shapes.begin() + 5); },
       2, 0, 3},
      {"an insert", [](std::vector<Shape>& shapes) { shapes.insert(shapes.begin() + 7, shapes[0]); }, 7, 1, 0},
      {"an append", [](std::vector<Shape>& shapes) { shapes.push_back(shapes[3]); }, 12, 1, 0},
      {"one replaced by two",
       [](std::vector<Shape>& shapes) {
         shapes[4].Points[0].X = 1000;
         shapes.insert(shapes.begin() + 4, shapes[1]);
       },
       4, 2, 1},
  };
  for (const Case& c : cases) {
    Document doc = Boxes(12, 0);
    EditorState state;
    History history;
    history.Begin(doc, state, ShapesFrom(0, 0));
    c.Edit(doc.Objects[0].Shapes);
    history.End(doc, state);
    ASSERT_TRUE(history.Undo(doc, state)) << c.Name;
    ASSERT_EQ(history.LastSwapped().size(), 1u) << c.Name;
    SwappedPart undone = history.LastSwapped().front();
    EXPECT_EQ(undone.What, StepRegion::Kind::Shapes) << c.Name;
    EXPECT_EQ(undone.Count, -1) << c.Name;
    EXPECT_EQ(undone.From, c.From) << c.Name;
    EXPECT_EQ(undone.Went, c.Went) << c.Name << ": shapes the undo took out";
    EXPECT_EQ(undone.Came, c.Came) << c.Name << ": shapes the undo put back";
    ASSERT_TRUE(history.Redo(doc, state)) << c.Name;
    const SwappedPart redone = history.LastSwapped().front();
    EXPECT_EQ(redone.From, c.From) << c.Name;
    EXPECT_EQ(redone.Went, c.Came) << c.Name << ": shapes the redo took out";
    EXPECT_EQ(redone.Came, c.Went) << c.Name << ": shapes the redo put back";
  }
}

// An undo or redo of a step whose two shapes only traded places says so, so that the canvas
// repaints only where both paint; any other change of the two shapes does not.
TEST(HistoryTest, AnUndoSaysWhenTwoShapesOnlyTradedPlaces) {
  struct Case {
    const char* Name;
    std::function<void(std::vector<Shape>&)> Edit;
    bool Exchanged;
  };
  const auto trade = [](std::vector<Shape>& shapes) {
    std::swap(shapes[3].Order, shapes[4].Order);
    std::swap(shapes[3], shapes[4]);
  };
  const Case cases[] = {
      {"a reorder", trade, true},
      // The flags are the selection's, which the scene does not show.
      {"a reorder that also selects one", [&](std::vector<Shape>& shapes) { trade(shapes); shapes[3].Selected = 1; },
       true},
      {"a reorder that also moves one", [&](std::vector<Shape>& shapes) { trade(shapes); shapes[3].Points[0].X += 1; },
       false},
      {"a reorder that also recolours an effect",
       [&](std::vector<Shape>& shapes) {
         trade(shapes);
         shapes[4].Fx[0].Color = Rgba(1, 2, 3, 255);
       },
       false},
      {"a reorder that also renames one", [&](std::vector<Shape>& shapes) { trade(shapes); shapes[4].Name = "x"; },
       false},
      {"two shapes moved", [](std::vector<Shape>& shapes) { shapes[3].X += 5; shapes[4].X += 5; }, false},
  };
  for (const Case& c : cases) {
    Document doc = Boxes(12, 0);
    for (size_t i = 0; i < doc.Objects[0].Shapes.size(); ++i) doc.Objects[0].Shapes[i].Points[0].X = 10 * int64_t(i);
    EditorState state;
    History history;
    history.Begin(doc, state, ShapesAt(0, 3, 2));
    c.Edit(doc.Objects[0].Shapes);
    history.End(doc, state);
    ASSERT_TRUE(history.Undo(doc, state)) << c.Name;
    ASSERT_EQ(history.LastSwapped().size(), 1u) << c.Name;
    EXPECT_EQ(history.LastSwapped().front().Count, 2) << c.Name;
    EXPECT_EQ(history.LastSwapped().front().Exchanged, c.Exchanged) << c.Name << ": the undo";
    ASSERT_TRUE(history.Redo(doc, state)) << c.Name;
    EXPECT_EQ(history.LastSwapped().front().Exchanged, c.Exchanged) << c.Name << ": the redo";
  }
}

// A delete or a reorder names the run it changes: the step copies only that, not every later shape.
TEST(HistoryTest, ADeleteEarlyInALargeObjectCopiesOnlyItsRun) {
  Document doc = Boxes(100000, 0);
  EditorState state;
  History history;
  const Document before = doc;
  history.Begin(doc, state, ShapesAt(0, 3, 1));
  ASSERT_TRUE(history.Recording());
  doc.Objects[0].Shapes.erase(doc.Objects[0].Shapes.begin() + 3);
  history.End(doc, state);
  const Document after = doc;
  ASSERT_EQ(history.StepCount(), 1u);
  EXPECT_LT(history.Bytes(), 64u * 1024u);
  ExpectUndoAndRedoGiveBack(history, doc, state, before, after);
}

// A click after selecting all copies every selected shape at its press; those whose flag alone
// changed are given back by the flags, so the step keeps no shape and its undo repaints none.
TEST(HistoryTest, AStepThatChangedOnlyFlagsOfCopiedShapesKeepsTheFlags) {
  Document doc = Boxes(1000, 0);
  for (Shape& s : doc.Objects[0].Shapes) s.Selected = 1;
  const Document before = doc;
  EditorState state;
  History history;
  history.Begin(doc, state, AllSelectionFlags());
  for (int64_t j = 0; j < 1000; ++j) history.Include(doc, OneShape(0, j));
  for (Shape& s : doc.Objects[0].Shapes) s.Selected = 0;
  doc.Objects[0].Shapes[7].Selected = 1;
  doc.Objects[0].Shapes[7].Points[0].X += 5;  // the clicked shape moved too
  history.End(doc, state);
  const Document after = doc;
  ASSERT_EQ(history.StepCount(), 1u);
  EXPECT_LT(history.Bytes(), 64u * 1024u) << "the unmoved shapes were kept whole";

  std::vector<StepRegion::Kind> swapped;
  ExpectUndoAndRedoGiveBack(history, doc, state, before, after, &swapped);
  EXPECT_EQ(swapped, (std::vector{StepRegion::Kind::Selection, StepRegion::Kind::Shape}))
      << "only the moved shape is given back whole";
}

// A shape joins a gesture's step once the press's click has cleared its flag, and the drag sets it
// again and moves it: the flags' part holds nothing for it, so the copy gives back its flag.
TEST(HistoryTest, AShapeJoinedAfterItsFlagChangedIsUndoneWithItsFlagAtTheStart) {
  Document doc = Boxes(3, 0);
  doc.Objects[0].Shapes[1].Selected = 1;
  const Document before = doc;
  EditorState state;
  History history;
  history.Begin(doc, state, AllSelectionFlags());
  doc.Objects[0].Shapes[1].Selected = 0;
  history.Include(doc, OneShape(0, 1));
  doc.Objects[0].Shapes[1].Selected = 1;
  doc.Objects[0].Shapes[1].Points[0].X += 5;
  history.End(doc, state);
  const Document after = doc;
  ExpectUndoAndRedoGiveBack(history, doc, state, before, after);
}

// A revision names one drawing: undo and redo give back the revision a drawing had, and a new
// or merged step one never given before, so a kept picture of a revision is never shown for
// another drawing.
TEST(HistoryTest, RevisionsNameTheDrawingTheStepsLeave) {
  Document doc = Boxes(3, 0);
  EditorState state;
  History history;
  auto step = [&](int64_t x, MergeKey key = {}) {
    history.Begin(doc, state, OneShape(0, 1), key);
    EXPECT_EQ(history.Revision(), 0u) << "a drawing inside an open step has no revision";
    doc.Objects[0].Shapes[1].Points[0].X = x;
    history.End(doc, state);
    return history.Revision();
  };
  const uint64_t first = history.Revision();
  const uint64_t moved = step(50);
  EXPECT_NE(moved, first);
  ASSERT_TRUE(history.Undo(doc, state));
  EXPECT_EQ(history.Revision(), first);
  ASSERT_TRUE(history.Redo(doc, state));
  EXPECT_EQ(history.Revision(), moved);

  ASSERT_TRUE(history.Undo(doc, state));
  const uint64_t other = step(70);
  EXPECT_NE(other, moved) << "another step from the same drawing is another drawing";
  EXPECT_NE(other, first);

  const MergeKey typing{7, 0, 1, -1};
  const uint64_t typed = step(71, typing);
  const uint64_t merged = step(72, typing);
  ASSERT_EQ(history.StepCount(), 2u);
  EXPECT_NE(merged, typed) << "a merged step changes the drawing too";
  ASSERT_TRUE(history.Undo(doc, state));
  EXPECT_EQ(history.Revision(), other);
  ASSERT_TRUE(history.Redo(doc, state));
  EXPECT_EQ(history.Revision(), merged);

  history.Begin(doc, state, OneShape(0, 1));
  history.End(doc, state);
  EXPECT_EQ(history.Revision(), merged) << "a step that changed nothing keeps the revision";
}

TEST(HistoryTest, ModifiedFollowsThePositionOfTheLastSave) {
  Document doc = Boxes(2, 0);
  EditorState state;
  History history;
  EXPECT_FALSE(history.Modified());
  history.Begin(doc, state, OneShape(0, 0));
  doc.Objects[0].Shapes[0].Points[0].X = 5;
  history.End(doc, state);
  EXPECT_TRUE(history.Modified());
  history.MarkSaved();
  EXPECT_FALSE(history.Modified());

  // Selecting is undoable but leaves the file as it was.
  history.Begin(doc, state, AllSelectionFlags());
  doc.Objects[0].Shapes[1].Selected = 1;
  history.End(doc, state);
  EXPECT_EQ(history.StepCount(), 2u);
  EXPECT_FALSE(history.Modified());

  history.Undo(doc, state);
  history.Undo(doc, state);
  EXPECT_TRUE(history.Modified()) << "the saved drawing had the point at 5";
  history.Redo(doc, state);
  EXPECT_FALSE(history.Modified());

  // A new step from an undone position makes the saved drawing unreachable.
  history.Undo(doc, state);
  history.Begin(doc, state, ObjectFieldsOf(0));
  doc.Objects[0].Name = "Other";
  history.End(doc, state);
  history.Undo(doc, state);
  EXPECT_TRUE(history.Modified());
}

}  // namespace
}  // namespace drawlet
