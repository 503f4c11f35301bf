#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/menu_commands.h"
#include "app/menu_table.h"
#include "app/shell_fakes.h"
#include "platform/cairo/cairo_canvas.h"
#include "platform/cairo/cairo_images.h"
#include "platform/cairo/cairo_vector_documents.h"
#include "platform/cairo/pango_fonts.h"
#include "platform/local_files.h"
#include "render/shape_builders.h"

namespace drawlet {
namespace {

namespace fs = std::filesystem;

// The editor with the cairo adapters and the local files, so that an export writes real files,
// in a folder of its own; the window, the controls and the dialogs are fakes. The drawing is one
// box at (100, 50), 40 x 20, with the default camera (0, 0, 1024, 768).
struct CairoEditor {
  fakes::Journal Log;
  fakes::FakeWindow Window{Log};
  fakes::FakeMenus Menus{Log};
  fakes::FakeControls Controls{Log};
  fakes::FakeEventLoop Loop;
  platform::LocalFiles Files;
  fakes::FakeDialogs Dialogs;
  fakes::JournalMessages Messages{Log};
  platform::PangoFonts Fonts;
  platform::CairoImages Images;
  platform::CairoCanvases Canvases;
  fakes::FakeClock Clock{Log};
  fakes::FakeRandom Random{Log};
  fakes::FakeShell Shell;
  fakes::RecordingRasters Rasters;
  fakes::FakeQuestions Questions{Log};
  platform::CairoVectorDocuments Documents;
  App Editor{AppPorts{Window, Menus, Controls, Loop, Files, Dialogs, Messages, Fonts, Images, Canvases, Clock, Random,
                      Shell, Rasters, Questions, Documents}};
  fs::path Folder;

  CairoEditor() {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    Folder = fs::temp_directory_path() / ("drawlet_menu_export_" + std::to_string(::getpid()) + "_" + test);
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    SetDefaultOptions(Editor.Options);
    Editor.Doc.Objects = {fakes::ObjectWith({fakes::BoxAt(100, 50, 40, 20)})};
    Editor.State.HasShapes = 1;
  }
  ~CairoEditor() { fs::remove_all(Folder); }
  CairoEditor(const CairoEditor&) = delete;
  CairoEditor& operator=(const CairoEditor&) = delete;

  // Runs the menu command with the save dialog answering the name inside the folder.
  void Export(int64_t menuId, const std::string& name) {
    Dialogs.Paths = {(Folder / name).string()};
    RunMenuCommand(Editor, menuId);
  }
  // Every file the folder holds, by its path inside it.
  std::vector<std::string> Written() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(Folder)) {
      if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), Folder).string());
    }
    return names;
  }
};

std::string Bytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

enum class Kind { Png, Svg, Pdf };

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Png: return "PNG";
    case Kind::Svg: return "SVG";
    case Kind::Pdf: return "PDF";
  }
  return "?";
}

// What the bytes are, by their start; empty when none of the three.
std::string KindOf(const std::string& bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return "PNG";
  if (bytes.starts_with("<?xml") || bytes.starts_with("<svg")) return "SVG";
  if (bytes.starts_with("%PDF")) return "PDF";
  return "";
}

uint32_t BigEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = at; i < at + 4 && i < bytes.size(); ++i) value = value << 8 | static_cast<uint8_t>(bytes[i]);
  return value;
}

// The page or image size as "W x H": the PNG header, the SVG root's pixels, the PDF media box.
std::string PageSize(const std::string& bytes) {
  if (KindOf(bytes) == "PNG") {
    return std::to_string(BigEndian(bytes, 16)) + " x " + std::to_string(BigEndian(bytes, 20));
  }
  std::smatch match;
  const std::regex size(KindOf(bytes) == "SVG" ? R"re(width="(\d+)px" height="(\d+)px")re"
                                               : R"re(/MediaBox \[\s*0 0 (\d+) (\d+)\s*\])re");
  if (!std::regex_search(bytes, match, size)) return "none";
  return match[1].str() + " x " + match[2].str();
}

struct NameCase {
  std::string Chosen;
  std::string Saved;
  Kind Format;
};

// The name decides the format, SVG and PDF in any case; every other name is a PNG named as
// before. Both commands write the same crops as drawlet-cli: the drawn box or the camera.
TEST(MenuExport, TheChosenNameDecidesTheFormatOfBothCommands) {
  const NameCase cases[] = {
      {"shot.png", "shot.png", Kind::Png},      {"shot.PNG", "shot.PNG.png", Kind::Png},
      {"shot.svg", "shot.svg", Kind::Svg},      {"shot.SVG", "shot.SVG", Kind::Svg},
      {"shot.pdf", "shot.pdf", Kind::Pdf},      {"shot.Pdf", "shot.Pdf", Kind::Pdf},
      {"shot", "shot.png", Kind::Png},          {"shot.svg.png", "shot.svg.png", Kind::Png},
      {"shot.pdf.txt", "shot.pdf.txt.png", Kind::Png},
  };
  struct Command {
    int64_t Id;
    const char* Crop;
  };
  for (const Command command : {Command{MenuId::ExportShape, "40 x 20"}, Command{MenuId::ExportScene, "1024 x 768"}}) {
    for (const NameCase& c : cases) {
      SCOPED_TRACE((command.Id == MenuId::ExportShape ? "Export shape as image, " : "Export Scene (image), ") +
                   c.Chosen);
      CairoEditor editor;
      editor.Export(command.Id, c.Chosen);
      EXPECT_TRUE(editor.Messages.Boxes.empty()) << editor.Messages.Boxes.at(0).Text;
      ASSERT_EQ(editor.Written(), std::vector<std::string>{c.Saved});
      const std::string bytes = Bytes(editor.Folder / c.Saved);
      EXPECT_EQ(KindOf(bytes), KindName(c.Format)) << "starts with " << bytes.substr(0, 8);
      EXPECT_EQ(PageSize(bytes), command.Crop);
    }
  }
}

TEST(MenuExport, TheSaveDialogListsPngSvgAndPdf) {
  CairoEditor editor;
  editor.Export(MenuId::ExportScene, "shot.svg");
  ASSERT_EQ(editor.Dialogs.Calls.size(), 1u);
  EXPECT_EQ(editor.Dialogs.Calls[0].Kind, "save");
  EXPECT_EQ(editor.Dialogs.Calls[0].Title, "Save Image...");
  EXPECT_EQ(editor.Dialogs.Calls[0].Filter, "png Images|*.png|svg Images|*.svg|pdf Documents|*.pdf|All Files|*.*");
}

// A folder named like a document is no document: the file in it is a PNG.
TEST(MenuExport, OnlyTheFilePartsExtensionCounts) {
  CairoEditor editor;
  fs::create_directories(editor.Folder / "pages.svg");
  editor.Export(MenuId::ExportShape, "pages.svg/shot");
  ASSERT_EQ(editor.Written(), std::vector<std::string>{"pages.svg/shot.png"});
  EXPECT_EQ(KindOf(Bytes(editor.Folder / "pages.svg/shot.png")), "PNG");
}

// A file that cannot be written says so in the PNG export's box, whatever the format.
TEST(MenuExport, AFileThatCannotBeWrittenIsReportedAsForAPng) {
  for (const std::string name : {"shot.png", "shot.svg", "shot.pdf"}) {
    SCOPED_TRACE(name);
    CairoEditor editor;
    const std::string path = (editor.Folder / "missing" / name).string();
    editor.Dialogs.Paths = {path};
    RunMenuCommand(editor.Editor, MenuId::ExportShape);
    ASSERT_EQ(editor.Messages.Boxes.size(), 1u);
    EXPECT_EQ(editor.Messages.Boxes[0].Title, "Save image");
    EXPECT_EQ(editor.Messages.Boxes[0].Text, "Cannot save image: " + path);
    EXPECT_EQ(editor.Messages.Boxes[0].Icon, platform::MessageIcon::Error);
    EXPECT_TRUE(editor.Written().empty());
  }
}

TEST(MenuExport, ACancelledDialogWritesNothing) {
  CairoEditor editor;
  RunMenuCommand(editor.Editor, MenuId::ExportScene);
  EXPECT_TRUE(editor.Written().empty());
  EXPECT_TRUE(editor.Messages.Boxes.empty());
}

}  // namespace
}  // namespace drawlet
