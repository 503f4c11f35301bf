/*
 * Checks the preset format for shape effects: WritePresetText turns a name, an index and a ShapeFx
 * into a gen header line and a shapefx line, each ended by CR LF; ReadPresetText reads such text
 * back; ReadDocumentText takes the same text as a document. A round trip keeps every written
 * field, while Active is never written and reads back as 0. The last test reads each .sfx file in
 * the data directory and checks that it holds exactly what the writer would write for it, that it
 * draws, and that no two files share an effect line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "fakes/fake_platform.h"
#include "io/document_format.h"
#include "io/fixture_text.h"

namespace drawlet {
namespace {

using testing::DefaultFx;

// Every field distinct, so a field out of its place shows.
ShapeFx MarkedFx() {
  ShapeFx fx;
  fx.X = -1;
  fx.Y = 2;
  fx.Color = -3;
  fx.Alpha = 4;
  fx.Depth = 3;
  fx.Style = 2;
  fx.Width = 7;
  fx.Height = 8;
  fx.Dist = 9;
  fx.Scale = 110;
  fx.Reserved1 = -11;
  fx.Reserved2 = 12;
  // Active is 1 here, so a read that gives 0 shows the field was not carried.
  fx.Active = 1;
  return fx;
}

TEST(PresetWriter, WritesTheGlowExampleExactly) {
  const std::string expected = testing::ReadFixture("glow.sfx");
  ASSERT_FALSE(expected.empty());
  ShapeFx fx = DefaultFx();
  fx.Name = "glow";
  // glow.sfx must match DefaultFx written under the name "glow" with index 0, byte for byte.
  EXPECT_EQ(WritePresetText("glow", 0, fx), expected);
}

TEST(PresetWriter, WritesTheEffectFieldsInOrderWithoutActive) {
  // After the index 3 the effect line gives X, Y, Color, Alpha, Depth, Style, Width, Height, Dist,
  // Scale, Reserved1 and Reserved2, with no Active field; the header holds the name and the
  // version 0.10.
  EXPECT_EQ(WritePresetText("p", 3, MarkedFx()), "gen,p,0.10,\r\nshapefx,3,-1,2,-3,4,3,2,7,8,9,110,-11,12\r\n");
}

TEST(PresetWriter, KeepsCommasAndLineBreaksOfTheNameInOneField) {
  const std::string text = WritePresetText("soft,glow\r\n", 0, DefaultFx());
  // The comma in the name becomes the three bytes shown and the CR and LF each become a blank, so
  // the header still splits into name, version and an empty last field.
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "gen,soft\xE2\x80\x9Aglow  ,0.10,\r\n");
}

TEST(PresetWriter, TheDocumentReaderTakesItsEffectLineAsAnInactiveEffect) {
  testing::ResetDrawing drawing;
  fakes::FakeFonts fonts;
  fakes::FakeImages images;
  // Read as a document, the shapefx index 1 grows the shape's effect list to two entries, and the
  // effect is named after its index, not after the header.
  ReadDocumentText(WritePresetText("p", 1, MarkedFx()), LoadMode::Load, drawing.Doc, drawing.State, fonts, images);
  const Shape& shape = drawing.Doc.Objects.at(0).Shapes.at(0);
  ASSERT_EQ(shape.Fx.size(), 2u);
  ShapeFx expected = MarkedFx();
  expected.Name = "fx_1";
  expected.Active = 0;
  const ShapeFx& read = shape.Fx[1];
  // Comparing written texts compares every written field at once.
  EXPECT_EQ(WritePresetText("p", 1, read), WritePresetText("p", 1, expected));
  EXPECT_EQ(read.Name, "fx_1");
  EXPECT_EQ(read.Active, 0);
}

TEST(PresetReader, ReadsBackWhatTheWriterWroteExceptActive) {
  ShapeFx expected = MarkedFx();
  expected.Name = "p";
  expected.Active = 0;
  for (const bool plainLineFeeds : {false, true}) {
    std::string text = WritePresetText("p", 3, MarkedFx());
    // Removing each CR checks that LF alone also ends the lines.
    if (plainLineFeeds) std::erase(text, '\r');
    const std::optional<ShapeFx> read = ReadPresetText(text);
    ASSERT_TRUE(read.has_value()) << (plainLineFeeds ? "LF" : "CR LF");
    EXPECT_EQ(read->Name, "p");
    EXPECT_EQ(WritePresetText("p", 3, *read), WritePresetText("p", 3, expected));
    EXPECT_EQ(read->Active, 0);
  }
}

TEST(PresetReader, FindsNothingWithoutBothLines) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"empty file", ""},
      {"header only", "gen,p,0.10,\r\n"},
      {"effect without header", "shapefx,0,0,0,-16746241,255,0,0,10,5,5,100,0,0\r\n"},
      {"a document", "obj,0,Obj_0,0,255,0,0,0,0,0,0\r\n"},
  };
  // Both a gen header and a shapefx line are needed; a document's obj line gives nothing.
  for (const Case& c : cases) EXPECT_FALSE(ReadPresetText(c.text).has_value()) << c.what;
}

// The presets the editor ships read back whole, each under its file's name, and show when
// applied: a style and a depth that the scene draws, sizes of at least 1, and the opacity the
// FX panel would show.
TEST(ShippedPresets, EachReadsBackAsADrawnEffectOfItsOwn) {
  std::map<std::string, std::string> effectLines;
  // Only files ending in .sfx in the shapefx folder of the DRAWLET_DATA directory are read.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(DRAWLET_DATA) + "/shapefx")) {
    if (entry.path().extension() != ".sfx") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    // Binary mode keeps the CR bytes, so the comparison with the writer's CR LF output is exact.
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const std::optional<ShapeFx> read = ReadPresetText(bytes.str());
    ASSERT_TRUE(read.has_value()) << "the preset reader finds no effect";
    EXPECT_EQ(read->Name, name);
    // The file's stem must be the preset's name, and writing it back under that name with index 0
    // must give the same bytes.
    EXPECT_EQ(WritePresetText(name, 0, *read), bytes.str()) << "not as the editor would save it";
    EXPECT_LE(read->Style, StyleDot);
    EXPECT_LE(read->Depth, 1) << "only Back and Front are drawn";
    EXPECT_GE(read->Width, 1);
    EXPECT_GE(read->Height, 1);
    EXPECT_GE(read->Dist, 1);
    EXPECT_NE(read->Scale, 0);
    // The alpha held in Color must equal the Alpha field, as the FX panel shows it.
    EXPECT_EQ(AlphaOf(read->Color), read->Alpha);
    EXPECT_GT(read->Alpha, 0);
    // Written under an empty name, so only the effect line after the first LF is kept for
    // comparing presets with each other.
    const std::string text = WritePresetText("", 0, *read);
    effectLines[name] = text.substr(text.find('\n') + 1);
  }
  EXPECT_FALSE(effectLines.empty()) << "no preset in data/shapefx";
  // Each pair of presets is compared once.
  for (auto a = effectLines.begin(); a != effectLines.end(); ++a) {
    for (auto b = std::next(a); b != effectLines.end(); ++b) {
      EXPECT_NE(a->second, b->second) << a->first << " and " << b->first << " are the same effect";
    }
  }
}

}  // namespace
}  // namespace drawlet
