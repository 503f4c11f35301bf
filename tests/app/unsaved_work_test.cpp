/*
 * Checks that each action that throws the drawing away (a close request, Quit, New document and
 * Load document) asks to save only when the drawing holds unsaved work and ConfirmExit is on. It
 * also checks that each answer leads to going on, stopping or saving. Each case starts a fresh
 * AppFixture with a box drawn and scripts the fake question's answers and the fake dialog's paths.
 * It then runs one LoopPass with the action's event and reads the fixture's log, files and
 * dialogs. Further tests cover a blank drawing after New, a save that fails, and Undo and Redo
 * reached through their menu items.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/app_fixture.h"
#include "app/main_loop.h"
#include "app/menu_table.h"
#include "document/shape_ops.h"
#include "io/document_format.h"
#include "options_text.h"

namespace drawlet {
namespace {

using fakes::AppFixture;
using fakes::OptionsText;
using platform::SaveChoice;

// Asked counts log entries equal to this whole text, so each case compares how many times exactly
// this entry appears.
constexpr const char* Question = "ask Drawlet: Save the changes to the drawing?";

platform::Event Menu(int64_t id) {
  platform::Event event;
  event.Kind = platform::EventKind::Menu;
  event.Id = id;
  return event;
}

platform::Event CloseRequest() {
  platform::Event event;
  event.Kind = platform::EventKind::Close;
  return event;
}

int Asked(const AppFixture& f) { return static_cast<int>(std::count(f.Log.begin(), f.Log.end(), Question)); }

// An editor holding a box it has not saved, with the options as given.
void StartWithABox(AppFixture& f, uint8_t confirmExit) {
  f.StartWith(OptionsText([confirmExit](sVdOptions& o) {
    o.ShowTip = 0;
    o.ConfirmExit = confirmExit;
  }));
  f.Editor.State.Tool = ToolBox;
  AddShape(f.Editor.S, 10, 20);
  // Clearing the log after setup leaves only the questions the tested action puts for Asked to
  // count.
  f.Log.clear();
}

// Each action that throws the drawing away, with how to tell that it went on.
struct Discarding {
  const char* Name;
  platform::Event Event;
  bool (*WentOn)(const AppFixture&);
};

// Close and Quit go on when the loop has quit, New when HasShapes becomes -1, and Load once an
// open dialog is the last dialog shown. back() is used because a save dialog may come before it.
const std::vector<Discarding> DiscardingActions = {
    {"close request", CloseRequest(), [](const AppFixture& f) { return f.Loop.Quitted; }},
    {"Quit", Menu(MenuId::Quit), [](const AppFixture& f) { return f.Loop.Quitted; }},
    {"New document", Menu(MenuId::NewDocument),
     [](const AppFixture& f) { return f.Editor.State.HasShapes == -1; }},
    {"Load document", Menu(MenuId::LoadDocument),
     [](const AppFixture& f) { return !f.Dialogs.Calls.empty() && f.Dialogs.Calls.back().Kind == "open"; }},
};

TEST(UnsavedWork, EachDiscardingActionAsksOnlyForAModifiedDrawing) {
  struct Case {
    const char* Name;
    uint8_t ConfirmExit;
    bool Modified;
    std::optional<SaveChoice> Answer;  // none: no question expected
    const char* SavePath;              // the save dialog's answer, empty to cancel it
    bool WentOn;
    bool Saved;
  };
  // In the save case the dialog answers data/shapes/kept and the file appears as kept.txt, so the
  // extension is added. An empty dialog answer cancels the save, and the action then stops just as
  // with Cancel.
  const std::vector<Case> cases = {
      {"unmodified", 1, false, std::nullopt, "", true, false},
      {"ConfirmExit 0", 0, true, std::nullopt, "", true, false},
      {"discard", 1, true, SaveChoice::Discard, "", true, false},
      {"cancel", 1, true, SaveChoice::Cancel, "", false, false},
      {"save", 1, true, SaveChoice::Save, "data/shapes/kept", true, true},
      {"save with its dialog cancelled", 1, true, SaveChoice::Save, "", false, false},
  };
  for (const Discarding& action : DiscardingActions) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(action.Name) + ", " + c.Name);
      AppFixture f;
      StartWithABox(f, c.ConfirmExit);
      // Marking the history saved makes the drawn box count as saved work, so no question is due.
      if (!c.Modified) f.Editor.UndoHistory.MarkSaved();
      if (c.Answer) f.Questions.Answers = {*c.Answer};
      f.Dialogs.Paths = {c.SavePath};
      // Taken before the pass: this text is what a save must write and what a cancel must leave in
      // place.
      const std::string before = WriteDocumentText(f.Editor.Doc);

      LoopPass(f.Editor, action.Event);

      EXPECT_EQ(Asked(f), c.Answer ? 1 : 0);
      EXPECT_EQ(f.Files.Content.count("data/shapes/kept.txt"), c.Saved ? 1u : 0u);
      if (c.Saved) {
        EXPECT_EQ(f.Files.Content["data/shapes/kept.txt"], before);
      }
      // An empty optional compares unequal to Save, so only the two save cases check that the
      // first dialog shown was a save dialog.
      if (c.Answer == SaveChoice::Save) {
        ASSERT_FALSE(f.Dialogs.Calls.empty());
        EXPECT_EQ(f.Dialogs.Calls.front().Kind, "save");
      }
      if (c.WentOn) {
        EXPECT_TRUE(action.WentOn(f));
      } else {
        EXPECT_FALSE(action.WentOn(f));
        EXPECT_EQ(WriteDocumentText(f.Editor.Doc), before) << "a cancel keeps the drawing";
      }
    }
  }
}

// After "New document" the drawing differs from the file last saved, but a save would write an
// empty object: nothing asks before it is thrown away. A shape drawn on it, or a named object,
// is work again.
TEST(UnsavedWork, ABlankNewDrawingIsThrownAwayWithoutAsking) {
  struct Case {
    const char* Name;
    void (*AfterNew)(AppFixture&);
    bool Asks;
  };
  const std::vector<Case> cases = {
      {"as New leaves it", [](AppFixture&) {}, false},
      {"a box drawn and undone",
       [](AppFixture& f) {
         f.Editor.State.Tool = ToolBox;
         AddShape(f.Editor.S, 10, 20);
         LoopPass(f.Editor, Menu(MenuId::Undo));
         // An ASSERT inside a lambda returns only from the lambda, so a failure here is recorded
         // while the case still runs on.
         ASSERT_EQ(f.Editor.Doc.Objects[0].HasShape, 0);
       },
       false},
      {"a box drawn", [](AppFixture& f) {
         f.Editor.State.Tool = ToolBox;
         AddShape(f.Editor.S, 10, 20);
       }, true},
      {"the object named", [](AppFixture& f) { f.Editor.Doc.Objects[0].Name = "Sky"; }, true},
      {"a second object", [](AppFixture& f) { f.Editor.Doc.Objects.resize(2); }, true},
  };
  for (const Discarding& action : DiscardingActions) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(action.Name) + ", " + c.Name);
      AppFixture f;
      // The box makes this first New ask. Discard lets it go on, and the log is then cleared so
      // only the second action's question counts.
      StartWithABox(f, 1);
      f.Questions.Answers = {SaveChoice::Discard};
      LoopPass(f.Editor, Menu(MenuId::NewDocument));
      ASSERT_EQ(Asked(f), 1);
      f.Log.clear();
      c.AfterNew(f);
      f.Questions.Answers = {SaveChoice::Discard};
      // An empty path answers whichever dialog comes, as in the cancel cases of the test above.
      f.Dialogs.Paths = {""};
      LoopPass(f.Editor, action.Event);
      EXPECT_EQ(Asked(f), c.Asks ? 1 : 0);
      // With Discard as the scripted answer, every action must go on whether or not it asked.
      EXPECT_TRUE(action.WentOn(f));
    }
  }
}

// The document already has a file, which the fake file system refuses to write. Answering Save
// must then keep the window open, show one message and keep the box.
TEST(UnsavedWork, AFailingSaveKeepsTheDrawingAndTheWindow) {
  AppFixture f;
  StartWithABox(f, 1);
  f.Editor.State.DocumentFile = "data/shapes/locked.txt";
  f.Files.Unwritable = {"data/shapes/locked.txt"};
  f.Questions.Answers = {SaveChoice::Save};
  LoopPass(f.Editor, CloseRequest());
  EXPECT_FALSE(f.Loop.Quitted);
  EXPECT_EQ(f.Messages.Boxes.size(), 1u) << "the failed save says so";
  EXPECT_EQ(f.Editor.Doc.Objects[0].HasShape, 1);
}

// Undo takes away the box drawn after start, returning to the drawing counted as saved. Redo must
// restore the same document text and the modified state.
TEST(UnsavedWork, UndoAndRedoReachTheDrawingThroughTheirMenuItems) {
  AppFixture f;
  StartWithABox(f, 1);
  const std::string withBox = WriteDocumentText(f.Editor.Doc);
  LoopPass(f.Editor, Menu(MenuId::Undo));
  EXPECT_EQ(f.Editor.Doc.Objects[0].HasShape, 0);
  EXPECT_FALSE(f.Editor.UndoHistory.Modified()) << "back to the drawing of the start";
  LoopPass(f.Editor, Menu(MenuId::Redo));
  EXPECT_EQ(WriteDocumentText(f.Editor.Doc), withBox);
  EXPECT_TRUE(f.Editor.UndoHistory.Modified());
}

}  // namespace
}  // namespace drawlet
