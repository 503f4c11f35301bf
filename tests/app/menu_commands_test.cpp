/*
 * Table-driven checks that each menu id runs its command, each Case carrying an event, a setup
 * step and a check. The group functions build vectors of cases and the single TEST merges them.
 * For each case it starts a fresh AppFixture whose options clear ShowTip, runs Before, clears the
 * journal, feeds the event through one LoopPass and runs Check. Whether the canvas was repainted
 * is read from the journal through Redraws.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "app/app_fixture.h"
#include "app/main_loop.h"
#include "app/menu_table.h"
#include "app/options_text.h"
#include "document/session.h"

namespace drawlet {
namespace {

using fakes::AppFixture;
using fakes::OptionsText;
using fakes::TestOptionsPath;

// Builds a menu event that carries the menu id, with the Changed control type and an empty last
// field.
platform::Event Menu(int64_t id) { return {platform::EventKind::Menu, id, platform::ControlEventType::Changed, {}}; }
// A window close event with id 0, which ShellCases sets against the Quit menu item to compare how
// each treats the options file.
const platform::Event CloseRequest{platform::EventKind::Close, 0, platform::ControlEventType::Changed, {}};

// Counts journal lines "show 0", which FakeControls::ShowImage writes for canvas id 0, so other
// canvases are not counted. The journal is cleared before the event, so the count covers only the
// command under test.
int Redraws(const AppFixture& f) { return static_cast<int>(std::count(f.Log.begin(), f.Log.end(), "show 0")); }

// Reads the whole fixture file in binary from the DRAWLET_TEST_DATA folder into one string.
std::string FixtureText(const std::string& name) {
  std::ifstream in(std::string(DRAWLET_TEST_DATA) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Returns a reference, so checks see the shape the editor currently points at after the command.
Shape& CurrentShape(AppFixture& f) { return CurrentShapeOf(f.Editor.S); }

// Gives object 0 exactly count shapes named S0, S1, … and sets both the layer's HasShape and the
// editor's HasShapes; count 3 gives S0, S1, S2.
void GiveShapes(AppFixture& f, size_t count) {
  ObjectLayer& object = f.Editor.Doc.Objects[0];
  object.Shapes.resize(count);
  object.HasShape = 1;
  f.Editor.State.HasShapes = 1;
  for (size_t i = 0; i < count; ++i) object.Shapes[i].Name = "S" + std::to_string(i);
}

// One table row: Name feeds SCOPED_TRACE so a failure names its case, Before runs before the
// journal is cleared, and Check runs after the single loop pass.
struct Case {
  std::string Name;
  platform::Event Event;
  std::function<void(AppFixture&)> Before;
  std::function<void(AppFixture&)> Check;
};

// Setup step for cases that run on the fixture's start state.
void Nothing(AppFixture&) {}

// zoomFrom sets the start zoom and expectZoom checks both the zoom and the redraw count. The cases
// pin the bounds: 254 plus one gives 255 with one redraw, while 255 plus one and 1 minus one leave
// the zoom unchanged with no redraw.
std::vector<Case> ZoomCases() {
  auto zoomFrom = [](uint8_t from) { return [from](AppFixture& f) { f.Editor.Options.Zoom = from; }; };
  auto expectZoom = [](int zoom, int redraws) {
    return [zoom, redraws](AppFixture& f) {
      EXPECT_EQ(f.Editor.Options.Zoom, zoom);
      EXPECT_EQ(Redraws(f), redraws);
    };
  };
  return {
      {"Zoom + adds one", Menu(MenuId::ZoomIn), zoomFrom(100), expectZoom(101, 1)},
      {"Zoom + reaches 255", Menu(MenuId::ZoomIn), zoomFrom(254), expectZoom(255, 1)},
      {"Zoom + stops at 255", Menu(MenuId::ZoomIn), zoomFrom(255), expectZoom(255, 0)},
      {"Zoom - takes one", Menu(MenuId::ZoomOut), zoomFrom(2), expectZoom(1, 1)},
      {"Zoom - stops at 1", Menu(MenuId::ZoomOut), zoomFrom(1), expectZoom(1, 0)},
      {"Zoom 50%", Menu(MenuId::Zoom50), zoomFrom(37), expectZoom(50, 1)},
      {"Zoom 100%", Menu(MenuId::Zoom100), zoomFrom(37), expectZoom(100, 1)},
      {"Zoom 200%", Menu(MenuId::Zoom200), zoomFrom(255), expectZoom(200, 1)},
  };
}

std::vector<Case> ToggleCases() {
  struct Toggle {
    int64_t Id;
    // A pointer to member, so one pair of lambdas reads and writes whichever option byte the row
    // names through .*.
    uint8_t sVdOptions::*Field;
  };
  const Toggle toggles[] = {
      {MenuId::ShowGrid, &sVdOptions::ShowGrid},
      {MenuId::ShowCameraBorder, &sVdOptions::ShowCameraBorder},
      {MenuId::HideAnchor, &sVdOptions::HideAncre},
      {MenuId::ShowSelection, &sVdOptions::ShowSelection},
      {MenuId::ShowOnlySelected, &sVdOptions::ShowOnlySel},
  };
  std::vector<Case> cases;
  // Each row is captured by value, so every case keeps its own id and field after the loop ends.
  // Five toggles times two start values give ten cases.
  for (const Toggle t : toggles) {
    for (const uint8_t from : {uint8_t{0}, uint8_t{1}}) {
      const uint8_t to = from == 0 ? 1 : 0;
      // The name uses the numeric id, so a failing trace reads like "toggle <id> from 0".
      cases.push_back({"toggle " + std::to_string(t.Id) + " from " + std::to_string(from), Menu(t.Id),
                       [t, from](AppFixture& f) { f.Editor.Options.*t.Field = from; },
                       [t, to](AppFixture& f) {
                         EXPECT_EQ(f.Editor.Options.*t.Field, to);
                         EXPECT_EQ(f.Menus.Checks[t.Id], to == 1);
                         EXPECT_EQ(Redraws(f), 1);
                         EXPECT_EQ(f.Writes(TestOptionsPath), 0);  // written at the next resize or close
                       }});
    }
  }
  // Lock selection flips a State flag rather than an option, so only the flag and its menu check
  // mark are checked, not redraws or writes.
  cases.push_back({"Lock selection", Menu(MenuId::LockSelection), Nothing, [](AppFixture& f) {
                     EXPECT_EQ(f.Editor.State.LockSelection, 1);
                     EXPECT_TRUE(f.Menus.Checks[MenuId::LockSelection]);
                   }});
  cases.push_back({"Lock selection released", Menu(MenuId::LockSelection),
                   [](AppFixture& f) { f.Editor.State.LockSelection = 1; },
                   [](AppFixture& f) {
                     EXPECT_EQ(f.Editor.State.LockSelection, 0);
                     EXPECT_FALSE(f.Menus.Checks[MenuId::LockSelection]);
                   }});
  return cases;
}

std::vector<Case> ShapeCases() {
  // Copies through a real loop pass before the journal is cleared, then sets zoom 200 and the
  // pointer. The paste cases take 150 off x and 30 off y: (400, 300) gives (250, 270), and (-1,
  // -1) gives (-151, -31), so nothing is clamped to the window.
  auto copyAndPoint = [](int64_t x, int64_t y) {
    return [x, y](AppFixture& f) {
      LoopPass(f.Editor, Menu(MenuId::CopyShape));
      f.Editor.Options.Zoom = 200;
      f.Window.MouseX = x;
      f.Window.MouseY = y;
    };
  };
  // Redraws must be at least one here, not exactly one.
  auto expectAt = [](int x, int y) {
    return [x, y](AppFixture& f) {
      EXPECT_EQ(CurrentShape(f).X, x);
      EXPECT_EQ(CurrentShape(f).Y, y);
      EXPECT_GE(Redraws(f), 1);
    };
  };
  return {
      // Window pixels below the menu bar less the left panel and the tool bar, whatever the zoom.
      {"Paste at the pointer", Menu(MenuId::Paste), copyAndPoint(400, 300), expectAt(250, 270)},
      {"Paste with the pointer outside", Menu(MenuId::Paste), copyAndPoint(-1, -1), expectAt(-151, -31)},
      {"Copy names the clipboard after the shape count", Menu(MenuId::CopyShape),
       [](AppFixture& f) {
         // With three shapes and the current index at 1, the clipboard name comes from the shape
         // count, giving Shape_3, and copying causes no redraw.
         GiveShapes(f, 3);
         f.Editor.State.CurrentShape = 1;
       },
       [](AppFixture& f) {
         EXPECT_EQ(f.Editor.State.Clipboard.Name, "Shape_3");
         EXPECT_EQ(Redraws(f), 0);
       }},
      {"Paste to shape", Menu(MenuId::PasteToShape),
       [](AppFixture& f) {
         // The shape at the current index is overwritten with the clipboard, which the name "Clip"
         // makes visible.
         GiveShapes(f, 2);
         f.Editor.State.CurrentShape = 1;
         f.Editor.State.Clipboard.Name = "Clip";
       },
       [](AppFixture& f) {
         EXPECT_EQ(f.Editor.Doc.Objects[0].Shapes[1].Name, "Clip");
         EXPECT_EQ(Redraws(f), 1);
       }},
      {"Select All", Menu(MenuId::SelectAll), [](AppFixture& f) { GiveShapes(f, 3); },
       [](AppFixture& f) {
         for (const Shape& s : f.Editor.Doc.Objects[0].Shapes) EXPECT_EQ(s.Selected, 1);
         // The outlines show the new selection at once.
         EXPECT_EQ(Redraws(f), 1);
       }},
      {"Deselect All", Menu(MenuId::DeselectAll),
       [](AppFixture& f) {
         GiveShapes(f, 3);
         for (Shape& s : f.Editor.Doc.Objects[0].Shapes) s.Selected = 1;
       },
       [](AppFixture& f) {
         for (const Shape& s : f.Editor.Doc.Objects[0].Shapes) EXPECT_EQ(s.Selected, 0);
         EXPECT_EQ(Redraws(f), 1);
       }},
      {"Delete the current shape", Menu(MenuId::DeleteShape),
       [](AppFixture& f) {
         // Deleting index 1 of two shapes leaves only S0, so the current shape is the one removed,
         // not the first.
         GiveShapes(f, 2);
         f.Editor.State.CurrentShape = 1;
       },
       [](AppFixture& f) {
         ASSERT_EQ(f.Editor.Doc.Objects[0].Shapes.size(), 1u);
         EXPECT_EQ(f.Editor.Doc.Objects[0].Shapes[0].Name, "S0");
       }},
      {"View Reset keeps the zoom", Menu(MenuId::ViewReset),
       [](AppFixture& f) {
         // Both offsets return to 0 while the zoom of 150 is kept, with one redraw.
         f.Editor.State.ViewOffsetX = 40;
         f.Editor.State.ViewOffsetY = -7;
         f.Editor.Options.Zoom = 150;
       },
       [](AppFixture& f) {
         EXPECT_EQ(f.Editor.State.ViewOffsetX, 0);
         EXPECT_EQ(f.Editor.State.ViewOffsetY, 0);
         EXPECT_EQ(f.Editor.Options.Zoom, 150);
         EXPECT_EQ(Redraws(f), 1);
       }},
  };
}

std::vector<Case> ObjectAndFileCases() {
  // Adds a second object through a real pass and sets a titled window, so later checks can see the
  // title and file name reset.
  auto twoObjects = [](AppFixture& f) {
    LoopPass(f.Editor, Menu(MenuId::AddObject));
    f.Editor.Doc.Objects[1].Name = "Second";
    f.Window.WindowTitle = "Drawlet 0.10 - mine.txt";
  };
  // Puts the three-object fixture into the fake file store and queues its path as the dialog's
  // answer.
  auto withFixture = [](AppFixture& f) {
    f.Files.Content["in/three_objects.txt"] = FixtureText("document/three_objects.txt");
    f.Dialogs.Paths = {"in/three_objects.txt"};
  };
  return {
      {"Add a new object is unnamed", Menu(MenuId::AddObject), Nothing,
       [](AppFixture& f) {
         // The added object goes to index 1 with an empty name and alpha 0, and becomes the
         // current object.
         ASSERT_EQ(f.Editor.Doc.Objects.size(), 2u);
         EXPECT_EQ(f.Editor.Doc.Objects[1].Name, "");
         EXPECT_EQ(f.Editor.Doc.Objects[1].Alpha, 0);
         EXPECT_EQ(f.Editor.State.CurrentObject, 1);
       }},
      {"Delete the current object", Menu(MenuId::DeleteObject), twoObjects,
       [](AppFixture& f) {
         // AddObject made the second object current, so deleting it leaves the first, named Obj_0.
         ASSERT_EQ(f.Editor.Doc.Objects.size(), 1u);
         EXPECT_EQ(f.Editor.Doc.Objects[0].Name, "Obj_0");
       }},
      {"New document is untitled and repaints the canvas", Menu(MenuId::NewDocument),
       [twoObjects](AppFixture& f) {
         twoObjects(f);
         // The queued answer to the save question is Discard.
         f.Questions.Answers = {platform::SaveChoice::Discard};
       },
       [](AppFixture& f) {
         EXPECT_EQ(f.Editor.Doc.Objects.size(), 1u);
         // After a new document HasShapes is -1, not 0, the document file is empty and the title
         // carries no file name.
         EXPECT_EQ(f.Editor.State.HasShapes, -1);
         EXPECT_EQ(f.Editor.State.DocumentFile, "");
         EXPECT_EQ(f.Window.WindowTitle, "Drawlet 0.10");
         EXPECT_EQ(Redraws(f), 1) << "the old drawing must not stay on the canvas";
       }},
      {"Load document asks and names the window", Menu(MenuId::LoadDocument), withFixture,
       [](AppFixture& f) {
         // Exactly one open dialog is shown, the three objects are loaded, and the title takes the
         // file's name without its "in/" folder.
         ASSERT_EQ(f.Dialogs.Calls.size(), 1u);
         EXPECT_EQ(f.Dialogs.Calls[0].Kind, "open");
         EXPECT_EQ(f.Editor.Doc.Objects.size(), 3u);
         EXPECT_EQ(f.Window.WindowTitle, "Drawlet 0.10 - three_objects.txt");
         EXPECT_GE(Redraws(f), 1);
       }},
      {"Merge adds the file's objects to a drawing with shapes", Menu(MenuId::Merge),
       [withFixture](AppFixture& f) {
         // One existing object plus the file's three gives four; merging leaves the document file
         // and the title unchanged.
         GiveShapes(f, 1);
         withFixture(f);
       },
       [](AppFixture& f) {
         EXPECT_EQ(f.Dialogs.Calls.at(0).Kind, "open");
         EXPECT_EQ(f.Editor.Doc.Objects.size(), 4u);
         EXPECT_EQ(f.Editor.State.DocumentFile, "");
         EXPECT_EQ(f.Window.WindowTitle, "Drawlet 0.10");
       }},
      {"Save writes the current file without asking", Menu(MenuId::Save),
       [](AppFixture& f) { f.Editor.State.DocumentFile = "mine.txt"; },
       [](AppFixture& f) {
         // With a current file, Save writes it and shows no dialog.
         EXPECT_TRUE(f.Dialogs.Calls.empty());
         EXPECT_EQ(f.Files.Content.count("mine.txt"), 1u);
       }},
      {"Save without a file asks", Menu(MenuId::Save), [](AppFixture& f) { f.Dialogs.Paths = {"new"}; },
       [](AppFixture& f) {
         // The answer "new" is written as new.txt, which becomes the title's file name.
         EXPECT_EQ(f.Dialogs.Calls.at(0).Kind, "save");
         EXPECT_EQ(f.Files.Content.count("new.txt"), 1u);
         EXPECT_EQ(f.Window.WindowTitle, "Drawlet 0.10 - new.txt");
       }},
      {"Save a copy always asks", Menu(MenuId::SaveCopy),
       [](AppFixture& f) {
         // SaveCopy asks even when there is a current file, writes only the chosen copy, and the
         // copy becomes the current file and the title.
         f.Editor.State.DocumentFile = "mine.txt";
         f.Dialogs.Paths = {"copy.txt"};
       },
       [](AppFixture& f) {
         EXPECT_EQ(f.Dialogs.Calls.at(0).Kind, "save");
         EXPECT_EQ(f.Files.Content.count("mine.txt"), 0u);
         EXPECT_EQ(f.Files.Content.count("copy.txt"), 1u);
         EXPECT_EQ(f.Editor.State.DocumentFile, "copy.txt");
         EXPECT_EQ(f.Window.WindowTitle, "Drawlet 0.10 - copy.txt");
       }},
      {"Export Scene asks for a PNG and saves the camera", Menu(MenuId::ExportScene),
       [](AppFixture& f) { f.Dialogs.Paths = {"shot"}; },
       [](AppFixture& f) {
         // The answer "shot" is saved as shot.png.
         ASSERT_EQ(f.Dialogs.Calls.size(), 1u);
         EXPECT_EQ(f.Dialogs.Calls[0].Kind, "save");
         EXPECT_EQ(f.Dialogs.Calls[0].Title, "Save Image...");
         EXPECT_EQ(f.Dialogs.Calls[0].Filter, "png Images|*.png|svg Images|*.svg|pdf Documents|*.pdf|All Files|*.*");
         EXPECT_EQ(f.Images.Saved, std::vector<std::string>{"shot.png"});
       }},
      {"Export shape cancelled does nothing", Menu(MenuId::ExportShape), Nothing,
       [](AppFixture& f) {
         // No path is queued, so the dialog gives none; no image is saved and no message box
         // appears.
         EXPECT_EQ(f.Dialogs.Calls.at(0).Title, "Save Image...");
         EXPECT_TRUE(f.Images.Saved.empty());
         EXPECT_TRUE(f.Messages.Boxes.empty());
       }},
  };
}

std::vector<Case> ShellCases() {
  // Quit must still leave the size handler bound and write no options file, while a close request
  // writes it once.
  auto noOptionsWritten = [](AppFixture& f) {
    EXPECT_TRUE(f.Loop.Quitted);
    EXPECT_EQ(f.Writes(TestOptionsPath), 0);
    EXPECT_TRUE(f.Window.OnSize);
  };
  std::vector<Case> cases = {
      {"Quit writes nothing", Menu(MenuId::Quit), Nothing, noOptionsWritten},
      {"a close request writes the options", CloseRequest, Nothing,
       [](AppFixture& f) {
         EXPECT_TRUE(f.Loop.Quitted);
         EXPECT_EQ(f.Writes(TestOptionsPath), 1);
       }},
      {"About", Menu(MenuId::About), Nothing,
       [](AppFixture& f) {
         // Exactly one box titled Info, with no icon and a fixed last line.
         ASSERT_EQ(f.Messages.Boxes.size(), 1u);
         EXPECT_EQ(f.Messages.Boxes[0].Title, "Info");
         EXPECT_TRUE(f.Messages.Boxes[0].Text.ends_with("\nDate : 04/04/2016"));
         EXPECT_EQ(f.Messages.Boxes[0].Icon, platform::MessageIcon::None);
       }},
      {"Help (rtf)", Menu(MenuId::HelpRtf), Nothing,
       [](AppFixture& f) {
         EXPECT_EQ(f.Shell.Opened, std::vector<std::string>{"/work/data/help/help.rtf"});
         EXPECT_TRUE(f.Messages.Boxes.empty());
       }},
      {"F1 opens the HTML help", Menu(MenuId::HelpHtml), Nothing,
       [](AppFixture& f) { EXPECT_EQ(f.Shell.Opened, std::vector<std::string>{"/work/data/help/html/index.html"}); }},
      {"F1 on a desktop that cannot open the help says so", Menu(MenuId::HelpHtml),
       [](AppFixture& f) { f.Shell.Opens = false; },
       [](AppFixture& f) {
         ASSERT_EQ(f.Messages.Boxes.size(), 1u);
         EXPECT_EQ(f.Messages.Boxes[0].Title, "Error");
         EXPECT_EQ(f.Messages.Boxes[0].Text, "Unable to open the help file /work/data/help/html/index.html");
       }},
  };
  // These ids have no command: the pass must not quit, leave the default zoom of 100 and open no
  // dialog.
  for (const int64_t unused : {2, 16, 17, 20, 21, 22, 32, 35, 36, 37, 39, 44}) {
    cases.push_back({"unused id " + std::to_string(unused), Menu(unused), Nothing, [](AppFixture& f) {
                       EXPECT_EQ(f.Log, fakes::Journal{"clock"});  // the autosave check alone
                       EXPECT_FALSE(f.Loop.Quitted);
                       EXPECT_EQ(f.Editor.Options.Zoom, 100);
                       EXPECT_TRUE(f.Dialogs.Calls.empty());
                     }});
  }
  return cases;
}

TEST(MenuCommands, EachIdDoesItsCommand) {
  std::vector<Case> cases;
  // Each group function is called once and its cases are moved into one list.
  for (auto group : {ZoomCases, ToggleCases, ShapeCases, ObjectAndFileCases, ShellCases}) {
    for (Case& c : group()) cases.push_back(std::move(c));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    AppFixture f;
    f.StartWith(OptionsText([](sVdOptions& o) { o.ShowTip = 0; }));
    c.Before(f);
    // Clearing after Before keeps setup passes, such as the copy in copyAndPoint, out of the
    // journal and the redraw counts.
    f.Log.clear();
    LoopPass(f.Editor, c.Event);
    c.Check(f);
  }
}

}  // namespace
}  // namespace drawlet
