#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/app_fixture.h"
#include "app/main_loop.h"
#include "io/document_format.h"
#include "options_text.h"

namespace drawlet {
namespace {

using fakes::AppFixture;
using fakes::OptionsText;

constexpr const char* Folder = "data/shapes/_autosave/";
constexpr const char* Question =
    "ask Drawlet: Drawlet was not closed the last time. Open the drawing it saved automatically (autosave7.txt)?";

const char* const SavedDrawing =
    "obj,Sky,0,0,100,100,0,0,0\r\n"
    "shape,0,-16776961,Sun,255,0,10,5,5,3,40,40,\r\n"
    "shapefx,0,0,0,-16746241,255,0,0,10,5,5,100,0,0,0\r\n"
    "pt,0,300,200,\r\n";

bool Asked(const AppFixture& f) { return std::find(f.Log.begin(), f.Log.end(), Question) != f.Log.end(); }

// A start after runs that left their marks: the one whose automatic save is there is offered,
// once; this run marks itself; a yes opens that drawing untitled, so a save asks for a name.
// A run still under way holds its mark's lock, and neither its mark nor its save is touched.
TEST(UnclosedRun, ItsAutomaticSaveIsOfferedOnceAtTheNextStart) {
  struct Case {
    const char* Name;
    bool Marked;        // the run left its mark
    bool Saved;         // and its automatic save
    bool Live;          // the run is still under way
    bool Answer;
    bool Asks;
    bool Opens;
  };
  const Case cases[] = {
      {"a mark and its save, yes", true, true, false, true, true, true},
      {"a mark and its save, no", true, true, false, false, true, false},
      {"a mark without a save", true, false, false, true, false, false},
      {"a save without a mark (a run that closed)", false, true, false, true, false, false},
      {"the mark and save of another editor still open", true, true, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    AppFixture f;
    const std::string mark = std::string(Folder) + "autosave7.running";
    if (c.Marked) f.Files.Content[mark] = "";
    if (c.Live) f.Files.LockedElsewhere.push_back(mark);
    if (c.Saved) f.Files.Content[std::string(Folder) + "autosave7.txt"] = SavedDrawing;
    f.Questions.YesNo = {c.Answer};
    f.Random.Answers = {42};
    f.Files.Content[fakes::TestOptionsPath] = OptionsText([](sVdOptions& o) { o.ShowTip = 0; });
    ASSERT_TRUE(f.Start());

    EXPECT_EQ(Asked(f), c.Asks);
    EXPECT_EQ(f.Files.Content.count(mark), c.Live ? 1u : 0u) << "asked once only; a live run's mark is kept";
    EXPECT_EQ(f.Files.Content.count(std::string(Folder) + "autosave42.running"), 1u) << "this run is marked";
    EXPECT_EQ(f.Files.Locked.count(std::string(Folder) + "autosave42.running"), 1u) << "and holds its mark";
    EXPECT_EQ(f.Files.Locked.count(mark), 0u) << "a mark left behind is let go";
    EXPECT_EQ(f.Editor.Doc.Objects[0].Name == "Sky", c.Opens);
    if (c.Opens) {
      EXPECT_EQ(f.Editor.State.DocumentFile, "");
      EXPECT_EQ(f.Window.WindowTitle, "Drawlet 0.10");
      EXPECT_EQ(f.Files.Content[std::string(Folder) + "autosave7.txt"], SavedDrawing) << "the save is kept";
    }
  }
}

TEST(UnclosedRun, ARunThatClosesTakesItsMarkAway) {
  AppFixture f;
  f.Random.Answers = {42};
  f.StartWith(OptionsText([](sVdOptions& o) { o.ShowTip = 0; }));
  ASSERT_EQ(f.Files.Content.count(std::string(Folder) + "autosave42.running"), 1u);
  RunEventLoop(f.Editor);
  EXPECT_EQ(f.Files.Content.count(std::string(Folder) + "autosave42.running"), 0u);
  EXPECT_TRUE(f.Files.Locked.empty());
}

}  // namespace
}  // namespace drawlet
