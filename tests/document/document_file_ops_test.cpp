/*
 * Tests the saving and loading of drawings through a Session: document path normalisation, saving
 * with or without a dialog, autosave, the three load modes, and the refusal of files that cannot
 * be read whole. Most tests build a DrawingSession on fake platform services. After each
 * SaveDocument or LoadDocument call they check what the fakes recorded: dialogs opened, message
 * boxes, view calls, and file contents written. The round trips compare a written file with
 * WriteDocumentText of the drawing. One test reads real local files instead, running each load in
 * a bounded child process to measure its time and peak memory.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bounded_child.h"

#include "document/document_file_ops.h"
#include "document/object_ops.h"
#include "document/shape_ops.h"
#include "document_fixture.h"
#include "fakes/fake_platform.h"
#include "platform/local_files.h"

namespace drawlet {
namespace {

using fakes::FakeSession;
using testing::AddWith;

// A drawing with one box and one text in Obj_0, as a user would have made it.
struct DrawingSession : FakeSession {
  DrawingSession() {
    InitDocument(S);
    AddObject(S, 0);
    AddWith(*this, ToolBox, 100, 50);
    AddWith(*this, ToolText, 20, 30);
    // Forgets the view calls made while building the drawing, so checks such as View.Calls ==
    // {"shapes"} or Count("title") == 0 see only the calls of the operation under test.
    View.Calls.clear();
  }
};

TEST(DocumentPath, ExtensionIsNormalisedOnTheFileNameOnly) {
  // The cases expect a lowercase ".txt" ending on the file part only: "plan.TXT" still gains one,
  // "plan.txt.txt" keeps a single one, ".txt" inside a folder name is left alone, and "a.txtb"
  // becomes "ab.txt". A backslash counts as a folder separator, as in "my.txt.d\\plan.txt".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plan", "plan.txt"},
      {"plan.txt", "plan.txt"},
      {"plan.TXT", "plan.TXT.txt"},
      {"plan.txt.txt", "plan.txt"},
      {"my.txt.d/plan", "my.txt.d/plan.txt"},
      {"my.txt.d\\plan.txt", "my.txt.d\\plan.txt"},
      {"data/shapes/a.txtb", "data/shapes/ab.txt"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(NormaliseDocumentPath(path), expected) << path;
}

TEST(DocumentPath, FilePartFollowsTheLastSlashOfEitherKind) {
  // The file part is whatever follows the last '/' or '\\', whichever comes later, so a path
  // ending in a slash has an empty file part.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plan.txt", "plan.txt"},
      {"data/shapes/plan.txt", "plan.txt"},
      {"C:\\docs/x\\plan.txt", "plan.txt"},
      {"folder/", ""},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(FilePart(path), expected) << path;
}

TEST(SaveTest, MenuSaveWritesTheNormalisedFileAndKeepsThePathAsGiven) {
  DrawingSession f;
  // The false argument marks a menu save. The file written gets ".txt" and the title shows that
  // name, while DocumentFile keeps the path exactly as typed.
  EXPECT_TRUE(SaveDocument(f.S, "drawing", false));
  ASSERT_TRUE(f.Files.Content.count("drawing.txt"));
  EXPECT_EQ(f.Files.Content["drawing.txt"], WriteDocumentText(f.Doc));
  EXPECT_EQ(f.View.Title, "Drawlet 0.10 - drawing.txt");
  EXPECT_EQ(f.State.DocumentFile, "drawing");
  EXPECT_TRUE(f.Dialogs.Calls.empty());
  EXPECT_TRUE(f.Messages.Boxes.empty());
}

TEST(SaveTest, EmptyPathAsksWhereAndCancelWritesNothing) {
  DrawingSession f;
  // An empty path opens a save dialog with no default; with no path queued in Dialogs.Paths the
  // fake dialog cancels, so nothing is written and no view call is made.
  EXPECT_FALSE(SaveDocument(f.S, "", false));
  ASSERT_EQ(f.Dialogs.Calls.size(), 1u);
  EXPECT_EQ(f.Dialogs.Calls[0].Kind, "save");
  EXPECT_EQ(f.Dialogs.Calls[0].Title, "Save");
  EXPECT_EQ(f.Dialogs.Calls[0].Default, "");
  EXPECT_EQ(f.Dialogs.Calls[0].Filter, "txt|*.txt|all|*.*");
  EXPECT_EQ(f.Files.Writes, 0);
  EXPECT_TRUE(f.View.Calls.empty());

  // Queuing a path makes the next dialog return it. DocumentFile then stores the full chosen path,
  // and the title shows only its file part.
  f.Dialogs.Paths.push_back("data/shapes/copy.txt");
  EXPECT_TRUE(SaveDocument(f.S, "", false));
  EXPECT_EQ(f.State.DocumentFile, "data/shapes/copy.txt");
  EXPECT_EQ(f.View.Title, "Drawlet 0.10 - copy.txt");
}

TEST(SaveTest, MenuSaveThatCannotWriteSaysSoAndChangesNothing) {
  DrawingSession f;
  // Presets a file and title so the test can show that a failed save leaves both as they were.
  f.State.DocumentFile = "old.txt";
  f.View.Title = "Drawlet 0.10 - old.txt";
  f.Files.Unwritable.push_back("locked/plan.txt");
  // The folder exists, so the failure comes from the unwritable file and not from a missing
  // folder; the message names the normalised path.
  f.Files.Folders.push_back("locked");

  EXPECT_FALSE(SaveDocument(f.S, "locked/plan", false));
  ASSERT_EQ(f.Messages.Boxes.size(), 1u);
  EXPECT_EQ(f.Messages.Boxes[0].Title, "Error");
  EXPECT_EQ(f.Messages.Boxes[0].Text, "Unable to save the file locked/plan.txt");
  EXPECT_EQ(f.Messages.Boxes[0].Icon, platform::MessageIcon::Error);
  EXPECT_EQ(f.State.DocumentFile, "old.txt");
  EXPECT_EQ(f.View.Count("title"), 0);
}

TEST(SaveTest, MenuSaveIntoAMissingFolderFailsVisibly) {
  DrawingSession f;
  // A menu save does not create the missing folder: the call fails with one message box and the
  // fake still has no such folder.
  EXPECT_FALSE(SaveDocument(f.S, "nowhere/plan.txt", false));
  EXPECT_EQ(f.Messages.Boxes.size(), 1u);
  EXPECT_FALSE(f.Files.HasFolder("nowhere"));
}

TEST(SaveTest, AutosaveIsSilentAndMakesItsFolder) {
  DrawingSession f;
  f.Files.Folders = {"data", "data/shapes"};
  f.State.DocumentFile = "mine.txt";
  const std::string path = std::string(AutosaveFolder) + "autosave42.txt";

  // The true argument marks an autosave. It writes the drawing but leaves DocumentFile and the
  // title untouched, and when it fails later it shows no message box.
  EXPECT_TRUE(SaveDocument(f.S, path, true));
  EXPECT_EQ(f.Files.Content[path], WriteDocumentText(f.Doc));
  EXPECT_EQ(f.State.DocumentFile, "mine.txt");
  EXPECT_EQ(f.View.Count("title"), 0);

  f.Files.Unwritable.push_back(path);
  EXPECT_FALSE(SaveDocument(f.S, path, true));
  EXPECT_TRUE(f.Messages.Boxes.empty());
  EXPECT_EQ(f.State.DocumentFile, "mine.txt");
  EXPECT_EQ(f.View.Count("title"), 0);
}

TEST(LoadTest, RoundTripGivesBackTheDrawing) {
  DrawingSession f;
  AddObject(f.S, 1);
  AddWith(f, ToolLine, 10, 20);
  AddWith(f, ToolCurve, 100, 100);
  ASSERT_TRUE(SaveDocument(f.S, "round", false));
  const Document saved = f.Doc;

  // A fresh session gets a copy of the fake files, so the load reads exactly the bytes the first
  // session saved.
  FakeSession g;
  g.Files = f.Files;
  // The save of "round" wrote "round.txt", so the load names the normalised file.
  LoadDocument(g.S, LoadMode::Load, "round.txt", true);

  ASSERT_EQ(g.Doc.Objects.size(), saved.Objects.size());
  for (size_t o = 0; o < saved.Objects.size(); ++o) {
    const ObjectLayer& a = saved.Objects[o];
    const ObjectLayer& b = g.Doc.Objects[o];
    EXPECT_EQ(b.Name, a.Name);
    EXPECT_EQ(b.Order, a.Order);
    EXPECT_EQ(b.HasShape, 1);
    ASSERT_EQ(b.Shapes.size(), a.Shapes.size());
    for (size_t s = 0; s < a.Shapes.size(); ++s) {
      EXPECT_EQ(b.Shapes[s].Name, a.Shapes[s].Name);
      EXPECT_EQ(b.Shapes[s].Type, a.Shapes[s].Type);
      EXPECT_EQ(b.Shapes[s].Points.size(), a.Shapes[s].Points.size()) << a.Shapes[s].Name;
      EXPECT_EQ(b.Shapes[s].Text, a.Shapes[s].Text);
      // Each loaded shape is expected to come back with a first effect named "fx_0".
      EXPECT_EQ(b.Shapes[s].Fx[0].Name, "fx_0");
    }
  }
  EXPECT_EQ(g.State.HasShapes, 1);
  EXPECT_EQ(g.State.CurrentShape, 0);
  EXPECT_EQ(g.State.DocumentFile, "round.txt");
  EXPECT_EQ(g.View.Title, "Drawlet 0.10 - round.txt");
  // With the last argument true exactly one canvas call is recorded, and the list of shapes is the
  // last thing refreshed.
  EXPECT_EQ(g.View.Count("canvas"), 1);
  EXPECT_EQ(g.View.Calls.back(), "shapes");
}

TEST(LoadTest, ThreeObjectsFillTheFreshObjectThenAppend) {
  DrawingSession f;
  f.Files.Content["data/shapes/three.txt"] = testing::ReadDocumentFixture("three_objects.txt");
  f.Dialogs.Paths.push_back("data/shapes/three.txt");
  // An empty path opens an "open" dialog; the queued path is the one read. With the last argument
  // false, no canvas call is expected.
  LoadDocument(f.S, LoadMode::Load, "", false);

  ASSERT_EQ(f.Dialogs.Calls.size(), 1u);
  EXPECT_EQ(f.Dialogs.Calls[0].Kind, "open");
  EXPECT_EQ(f.Dialogs.Calls[0].Title, "Save");
  EXPECT_EQ(f.Dialogs.Calls[0].Filter, "txt|*.txt");
  // The file's three objects replace the drawing's Obj_0 and its two shapes instead of being added
  // after them.
  ASSERT_EQ(f.Doc.Objects.size(), 3u);
  EXPECT_EQ(f.Doc.Objects[0].Name, "Back");
  EXPECT_EQ(f.Doc.Objects[1].Name, "Middle");
  EXPECT_EQ(f.Doc.Objects[2].Name, "Front");
  EXPECT_EQ(f.Doc.Objects[1].Shapes.size(), 2u);
  EXPECT_EQ(f.Doc.Objects[1].Shapes[1].Fx.size(), 2u);
  EXPECT_EQ(f.View.Title, "Drawlet 0.10 - three.txt");
  EXPECT_EQ(f.View.Count("canvas"), 0);
}

TEST(LoadTest, MergeAppendsAfterTheDrawing) {
  DrawingSession f;
  f.Files.Content["three.txt"] = testing::ReadDocumentFixture("three_objects.txt");
  LoadDocument(f.S, LoadMode::Merge, "three.txt", true);
  // A merge keeps Obj_0 with its two shapes first and appends the file's three objects after it.
  ASSERT_EQ(f.Doc.Objects.size(), 4u);
  EXPECT_EQ(f.Doc.Objects[0].Name, "Obj_0");
  EXPECT_EQ(f.Doc.Objects[0].Shapes.size(), 2u);
  EXPECT_EQ(f.Doc.Objects[1].Name, "Back");
}

// Only a load replaces the drawing shown: the canvas must not show the old one under it while it
// is painted. A merge or an insert keeps what was shown.
TEST(LoadTest, OnlyALoadRedrawsTheCanvasAsANewDrawing) {
  for (const LoadMode mode : {LoadMode::Load, LoadMode::Merge, LoadMode::Insert}) {
    // Labels each failure with the mode's integer value.
    SCOPED_TRACE(static_cast<int>(mode));
    DrawingSession f;
    f.Files.Content["three.txt"] = testing::ReadDocumentFixture("three_objects.txt");
    ASSERT_TRUE(LoadDocument(f.S, mode, "three.txt", true));
    EXPECT_EQ(f.View.NewDrawingRedrawn, mode == LoadMode::Load);
    EXPECT_EQ(f.View.Count("canvas"), 1);
  }
}

// A merge or an insert adds to the drawing; the next save must go where the drawing's own file
// is, or ask, and never write the combined drawing over the file that was added.
TEST(LoadTest, OnlyALoadMakesTheFileTheOneSaveWrites) {
  struct Case {
    LoadMode Mode;
    std::string Before;  // DocumentFile before the read
    std::string After;   // DocumentFile after it; empty: untitled, so a save asks
  };
  // A Load always makes the read path the document file. A Merge or an Insert keeps whatever file
  // was there before, including none.
  const std::vector<Case> cases = {
      {LoadMode::Load, "", "in/three.txt"},
      {LoadMode::Load, "mine.txt", "in/three.txt"},
      {LoadMode::Merge, "", ""},
      {LoadMode::Merge, "mine.txt", "mine.txt"},
      {LoadMode::Insert, "", ""},
      {LoadMode::Insert, "mine.txt", "mine.txt"},
  };
  const std::string added = testing::ReadDocumentFixture("three_objects.txt");
  for (const Case& c : cases) {
    const std::string label = std::to_string(static_cast<int>(c.Mode)) + " from '" + c.Before + "'";
    DrawingSession f;
    f.Files.Content["in/three.txt"] = added;
    f.State.DocumentFile = c.Before;
    ASSERT_TRUE(LoadDocument(f.S, c.Mode, "in/three.txt", false)) << label;
    EXPECT_EQ(f.State.DocumentFile, c.After) << label;
    if (c.Mode == LoadMode::Load) {
      EXPECT_EQ(f.View.Title, "Drawlet 0.10 - three.txt") << label;
    } else {
      EXPECT_EQ(f.View.Count("title"), 0) << label;
    }

    // Ctrl+S.
    f.Dialogs.Paths.push_back("asked.txt");
    // An empty DocumentFile makes this save open a dialog, which returns the queued "asked.txt". A
    // non-empty one is written directly and the queued path stays unused.
    ASSERT_TRUE(SaveDocument(f.S, f.State.DocumentFile, false)) << label;
    EXPECT_EQ(f.Dialogs.Calls.size(), c.After.empty() ? 1u : 0u) << label;
    const std::string written = c.After.empty() ? "asked.txt" : c.After;
    EXPECT_EQ(f.Files.Content[written], WriteDocumentText(f.Doc)) << label;
    if (c.Mode != LoadMode::Load) {
      // The added file still holds exactly the fixture text, so the combined drawing was never
      // written over it.
      EXPECT_EQ(f.Files.Content["in/three.txt"], added) << label;
    }
  }
}

TEST(LoadTest, CancelKeepsEverything) {
  DrawingSession f;
  f.State.DocumentFile = "mine.txt";
  f.State.CurrentShape = 1;
  // No path is queued, so the open dialog cancels. The drawing and file stay, but the current
  // shape reads 0 afterwards and the shape list is refreshed once.
  LoadDocument(f.S, LoadMode::Load, "", true);
  EXPECT_EQ(f.Doc.Objects[0].Shapes.size(), 2u);
  EXPECT_EQ(f.State.DocumentFile, "mine.txt");
  EXPECT_EQ(f.State.CurrentShape, 0);
  EXPECT_EQ(f.View.Calls, std::vector<std::string>{"shapes"});
}

TEST(LoadTest, UnreadablePathsKeepEverything) {
  // Covers both an unreadable file and a path that is a folder; neither may change the drawing,
  // the file or the view beyond one refresh of the shape list.
  for (const std::string path : {"broken.txt", "data/shapes"}) {
    DrawingSession f;
    f.Files.Content["broken.txt"] = "obj,x,0,0,0,0,0,0,0\r\n";
    f.Files.Unreadable.push_back("broken.txt");
    f.State.DocumentFile = "mine.txt";
    LoadDocument(f.S, LoadMode::Load, path, true);
    EXPECT_EQ(f.Doc.Objects[0].Name, "Obj_0") << path;
    EXPECT_EQ(f.Doc.Objects[0].Shapes.size(), 2u) << path;
    EXPECT_EQ(f.State.DocumentFile, "mine.txt") << path;
    EXPECT_EQ(f.View.Calls, std::vector<std::string>{"shapes"}) << path;
  }
}

TEST(LoadTest, MissingFileReadsAsEmptyAndIsNotCreated) {
  DrawingSession f;
  // Loading a path that does not exist neither creates it nor writes anything. It yields one
  // object without shapes, yet still adopts the path for the document file and title.
  LoadDocument(f.S, LoadMode::Load, "gone.txt", false);
  EXPECT_EQ(f.Files.Kind("gone.txt"), platform::PathKind::Missing);
  EXPECT_EQ(f.Files.Writes, 0);
  ASSERT_EQ(f.Doc.Objects.size(), 1u);
  EXPECT_EQ(f.Doc.Objects[0].HasShape, 0);
  EXPECT_EQ(f.State.DocumentFile, "gone.txt");
  EXPECT_EQ(f.View.Title, "Drawlet 0.10 - gone.txt");
  EXPECT_EQ(f.State.HasShapes, 1);
}

TEST(LoadTest, DeletedOnlyShapeDoesNotComeBack) {
  DrawingSession f;
  AddObject(f.S, 1);
  AddWith(f, ToolBox);
  // Deleting Obj_1's only shape before saving: on reload Obj_1 has HasShape 0 and a single unnamed
  // shape entry, not the deleted box.
  DeleteCurrentShape(f.S);
  ASSERT_TRUE(SaveDocument(f.S, "plan.txt", false));
  LoadDocument(f.S, LoadMode::Load, "plan.txt", false);
  ASSERT_EQ(f.Doc.Objects.size(), 2u);
  EXPECT_EQ(f.Doc.Objects[0].HasShape, 1);
  EXPECT_EQ(f.Doc.Objects[1].HasShape, 0);
  EXPECT_EQ(f.Doc.Objects[1].Shapes.size(), 1u);
  EXPECT_EQ(f.Doc.Objects[1].Shapes[0].Name, "");
}

TEST(LoadTest, WhatCannotBeReadWholeLeavesTheDrawingAndSaysWhy) {
  struct Case {
    std::string Path;
    std::string Text;
  };
  const std::vector<Case> cases = {
      {"data/shapes", "Unable to load the file data/shapes: it is a folder."},
      {"pipe.txt", "Unable to load the file pipe.txt: it is not a regular file."},
      {"huge.txt", "Unable to load the file huge.txt: the file is damaged."},
      {"oversized.txt", "Unable to load the file oversized.txt: the file is larger than 1 GB."},
  };
  // Every mode must refuse every case the same way: the drawing's text and DocumentFile unchanged,
  // exactly one error box and no title update.
  for (const LoadMode mode : {LoadMode::Load, LoadMode::Merge, LoadMode::Insert}) {
    for (const Case& c : cases) {
      DrawingSession f;
      f.Files.Specials.push_back("pipe.txt");
      // This file's shape line carries 1000000, which the rest of the file does not back, and it
      // is reported as damaged rather than read.
      f.Files.Content["huge.txt"] = "obj,Big,0,0,0,0,0,0,0\r\nshape,1000000\r\n";
      f.Files.Content["oversized.txt"] = "obj,Big,0,0,0,0,0,0,0\r\n";
      // The fake reports this file as oversized, so the size limit is reached without holding a
      // large string.
      f.Files.Oversized.push_back("oversized.txt");
      f.State.DocumentFile = "mine.txt";
      const std::string before = WriteDocumentText(f.Doc);
      EXPECT_FALSE(LoadDocument(f.S, mode, c.Path, true)) << c.Path;
      EXPECT_EQ(WriteDocumentText(f.Doc), before) << c.Path;
      EXPECT_EQ(f.State.DocumentFile, "mine.txt") << c.Path;
      ASSERT_EQ(f.Messages.Boxes.size(), 1u) << c.Path;
      EXPECT_EQ(f.Messages.Boxes[0].Title, "Error");
      EXPECT_EQ(f.Messages.Boxes[0].Text, c.Text);
      EXPECT_EQ(f.View.Count("title"), 0) << c.Path;
    }
  }
}

// The drawing of DrawingSession, read from and written to the real files.
struct LocalDrawing {
  Document Doc;
  EditorState State;
  sVdOptions Options;
  platform::LocalFiles Files;
  fakes::FakeDialogs Dialogs;
  fakes::FakeMessages Messages;
  fakes::FakeFonts Fonts;
  fakes::FakeImages Images;
  fakes::RecordingView View;
  // Declared last because members are initialised in declaration order, and S refers to every
  // member above it.
  Session S{Doc, State, Options, Files, Dialogs, Messages, Fonts, Images, View};

  LocalDrawing() {
    InitDocument(S);
    AddObject(S, 0);
    State.Tool = ToolBox;
    // Unlike DrawingSession, the drawing holds one 100 by 50 box and no text.
    AddShape(S, 100, 50);
  }
};

// Files no drawing is, opened in the editor: each is refused at once with a message that says why,
// in little memory, and the drawing stays; an allocation of the file's size would end the editor
// under the ceiling.
TEST(LoadTest, HostileFilesAreRefusedQuicklyAndTheDrawingStays) {
  // Gigabyte is 2^30 = 1073741824 bytes, the child's memory limit; MostResident is 200 << 20 =
  // 209715200 bytes, the most a refusal may use.
  constexpr int64_t Gigabyte = int64_t{1} << 30;
  constexpr int64_t MostResident = int64_t{200} << 20;
  // The process id in the folder name keeps test runs that happen at the same time apart.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("drawlet-hostile-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "hostile.txt").string();
  struct Case {
    const char* Name;
    std::string Start;  // the bytes the file starts with
    int64_t Size;       // the file's size when larger; sparse past Start
    std::string Says;
  };
  // 900 << 20 = 943718400 bytes stays under the 1 GB limit, so that file must be refused as
  // damaged rather than too large. The 2 MB line has Size 0 and is written out in full.
  const std::vector<Case> cases = {
      {"3 GB of zeros", "", 3 * Gigabyte, "the file is larger than 1 GB."},
      {"9 GB of zeros", "", 9 * Gigabyte, "the file is larger than 1 GB."},
      {"a line, then 900 MB of zeros", "obj,A,0,0,0,0,0,0,0\r\n", 900 << 20, "the file is damaged."},
      {"a line of 2 MB", "obj," + std::string(2 << 20, 'x'), 0, "the file is damaged."},
  };
  for (const Case& c : cases) {
    // The temporary stream writes Start, truncates any earlier case's file, and closes at the end
    // of the statement, before truncate runs.
    std::ofstream(path, std::ios::binary) << c.Start;
    if (c.Size > 0) {
      // Extends the file to Size bytes. Past Start it reads as zeros, so a 3 GB case need not
      // write 3 GB.
      ASSERT_EQ(::truncate(path.c_str(), c.Size), 0) << c.Name;
    }
    for (const LoadMode mode : {LoadMode::Load, LoadMode::Merge, LoadMode::Insert}) {
      // Runs the load in a child limited to 1 GB. The lambda reports each message box and any
      // change to the drawing through said, and returns 2 if the load succeeded. An exit code of 0
      // therefore means the file was refused.
      const testing::ChildRun run = testing::RunBounded(Gigabyte, [&](std::string& said) {
        LocalDrawing f;
        const std::string before = WriteDocumentText(f.Doc);
        const bool read = LoadDocument(f.S, mode, path, true);
        for (const auto& box : f.Messages.Boxes) said += box.Title + ": " + box.Text + "\n";
        if (WriteDocumentText(f.Doc) != before) said += "the drawing changed\n";
        return read ? 2 : 0;
      });
      const std::string context = std::string(c.Name) + ", mode " + std::to_string(static_cast<int>(mode)) + ": " +
                                  run.Describe();
      EXPECT_TRUE(run.Exited && run.Code == 0) << context;
      // Exactly one error line naming the path and the reason, and no report that the drawing
      // changed.
      EXPECT_EQ(run.Output, "Error: Unable to load the file " + path + ": " + c.Says + "\n") << context;
      EXPECT_LT(run.Seconds, 1.0) << context;
      EXPECT_LT(run.PeakBytes, MostResident) << context;
    }
  }
  std::filesystem::remove_all(folder);
}

TEST(ShapeFiles, ListsTextFilesOnly) {
  // The folder named "old.txt" and the ".md" file must be left out; entries are listed by file
  // name without the folder.
  FakeSession f;
  f.Files.Content["data/shapes/1-defaut.txt"] = "";
  f.Files.Content["data/shapes/star.txt"] = "";
  f.Files.Content["data/shapes/readme.md"] = "";
  f.Files.Folders.push_back("data/shapes/old.txt");
  EXPECT_EQ(ListShapeFiles(f.S), (std::vector<std::string>{"1-defaut.txt", "star.txt"}));
}

}  // namespace
}  // namespace drawlet
