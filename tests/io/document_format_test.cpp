/*
 * Checks the text format of drawings: exact writer output against fixture files, what the reader
 * builds, and write-read-write round trips whose second write must equal the first, which catches
 * any field the reader drops. Shapes are built as the add-shape operation leaves them, and reads
 * go through fake fonts and images so loads can be counted. Load mode fills a fresh drawing, Merge
 * appends objects to an edited drawing and Insert adds shapes to its current object; a leading gen
 * line changes where shape lines before any obj line go. Further cases cover the version line,
 * escaped commas and line breaks, shape offsets and image files.
 */
#include "io/document_format.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "io/fields.h"
#include "io/fixture_text.h"

namespace drawlet {
namespace {

using testing::ReadFixture;
using testing::ResetDrawing;
using testing::DefaultFx;

// A shape as the add-shape operation leaves it, with its default effect.
Shape MakeShape(uint8_t type, const std::string& name, std::vector<ShapePoint> points) {
  Shape shape;
  shape.Type = type;
  shape.Name = name;
  shape.Points = std::move(points);
  shape.Color = DefaultShapeColor;
  shape.Alpha = 255;
  shape.W = 5;
  shape.H = 5;
  // Widths of 10, 5 and 5 are the least sizes older files hold, so a shape made here brings no
  // version line.
  shape.LineWidth = 10;
  shape.LineHeight = 5;
  shape.LineDist = 5;
  shape.Fx[0] = DefaultFx();
  return shape;
}

ObjectLayer MakeObject(const std::string& name, std::vector<Shape> shapes) {
  ObjectLayer object;
  object.Name = name;
  object.Alpha = 255;
  // With no shapes, the object keeps its default Shapes and HasShape; tests below still index
  // Shapes[0] of such an object as a placeholder.
  if (!shapes.empty()) {
    object.Shapes = std::move(shapes);
    object.HasShape = 1;
  }
  return object;
}

Document WorkedExample() {
  // Must write byte for byte as worked_example.txt. The box's W of 80 and the text's W of 10 are
  // also the font sizes the reader loads.
  Shape box = MakeShape(TypeBox, "Box_0", {{100, 50}});
  box.W = 80;
  box.H = 40;
  Shape text = MakeShape(TypeText, "Text_1", {{20, 30}});
  text.W = 10;
  text.Text = "Text_1";
  text.FontName = "Times New roman";
  text.FontStyle = platform::FontBold;
  Document doc;
  doc.Objects = {MakeObject("Obj_0", {box, text})};
  return doc;
}

// Three objects whose every stored field differs from its default, so a field the reader
// drops shows up when the result is written again.
Document ThreeObjects() {
  // The point 70000, the negative coordinates and the Y of 5000000000 below check that large and
  // negative values survive writing and reading.
  Shape line = MakeShape(TypeLine, "Line_0", {{-3, 4}, {70000, -9}});
  line.Style = StyleLine;
  line.LineWidth = 12;
  line.Alpha = 128;
  Shape curve = MakeShape(TypeCurve, "Curve_1", {{0, 0}, {5, 5}, {10, 10}, {15, -15}});
  curve.Style = StyleDash;
  curve.LineHeight = 9;
  curve.Color = Rgba(1, 2, 3, 4);
  Shape text = MakeShape(TypeText, "Title", {{20, 30}});
  text.Text = "Hello";
  text.FontName = "Serif";
  text.FontStyle = platform::FontItalic | platform::FontUnderline;
  text.W = 24;
  text.H = -7;
  Shape circle = MakeShape(TypeCircle, "Circle_0", {{1, 1}});
  circle.Style = StyleDot;
  circle.LineDist = 8;
  // Effects 1 and 2 get values derived from k, so each stored field differs between the two
  // effects and from the default effect 0.
  circle.Fx.resize(3);
  for (int k = 1; k < 3; ++k) {
    ShapeFx& fx = circle.Fx[k];
    fx.X = static_cast<int16_t>(-k);
    fx.Y = static_cast<int16_t>(2 * k);
    fx.Style = static_cast<uint8_t>(k);
    fx.Color = Rgba(10, 20, static_cast<uint8_t>(k), 255);
    fx.Alpha = static_cast<uint8_t>(100 + k);
    fx.Depth = static_cast<uint8_t>(k);
    fx.Width = 11 + k;
    fx.Height = 6 + k;
    fx.Dist = 7 + k;
    fx.Scale = static_cast<int16_t>(150 + k);
    fx.Reserved1 = static_cast<int16_t>(-100 - k);
    fx.Reserved2 = static_cast<int16_t>(200 + k);
    fx.Active = 1;
  }
  Document doc;
  doc.Objects = {MakeObject("Ground", {line, curve}), MakeObject("Sky", {text}), MakeObject("Marks", {circle})};
  doc.Objects[1].X = -40;
  doc.Objects[1].Y = 5000000000;
  doc.Objects[1].W = 300;
  doc.Objects[1].H = -2;
  doc.Objects[1].Order = 1;
  doc.Objects[1].Hidden = 1;
  doc.Objects[2].Order = 2;
  doc.Objects[2].Locked = 1;
  return doc;
}

struct Loaded {
  ResetDrawing Drawing;
  fakes::FakeFonts Fonts;
  fakes::FakeImages Images;
  explicit Loaded(std::string_view text) {
    // Each Loaded reads into a fresh drawing with its own fake fonts and images, so their load
    // counts cover this one read.
    ReadDocumentText(text, LoadMode::Load, Drawing.Doc, Drawing.State, Fonts, Images);
  }
  ObjectLayer& Object(size_t i) { return Drawing.Doc.Objects.at(i); }
};

TEST(DocumentWriter, WritesTheWorkedExampleExactly) {
  const std::string expected = ReadFixture("worked_example.txt");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(WriteDocumentText(WorkedExample()), expected);
}

TEST(DocumentReader, ReadsTheWorkedExample) {
  Loaded loaded(ReadFixture("worked_example.txt"));
  ASSERT_EQ(loaded.Drawing.Doc.Objects.size(), 1u);
  const ObjectLayer& object = loaded.Object(0);
  EXPECT_EQ(object.Name, "Obj_0");
  EXPECT_EQ(object.HasShape, 1);
  ASSERT_EQ(object.Shapes.size(), 2u);
  for (size_t s = 0; s < 2; ++s) {
    const Shape& shape = object.Shapes[s];
    // The reader gives each shape an Order equal to its index and names effects fx_0, fx_1 and so
    // on.
    EXPECT_EQ(shape.Order, static_cast<int64_t>(s));
    EXPECT_EQ(shape.Points.size(), 1u);
    ASSERT_EQ(shape.Fx.size(), 1u);
    EXPECT_EQ(shape.Fx[0].Name, "fx_0");
    EXPECT_EQ(shape.Fx[0].Color, -16746241);
    EXPECT_EQ(shape.Color, -8856356);
  }
  const Shape& box = object.Shapes[0];
  EXPECT_EQ(box.Name, "Box_0");
  EXPECT_EQ(box.W, 80);
  EXPECT_EQ(box.H, 40);
  EXPECT_EQ(box.Points[0].X, 100);
  EXPECT_EQ(box.Points[0].Y, 50);
  const Shape& text = object.Shapes[1];
  EXPECT_EQ(text.Text, "Text_1");
  EXPECT_EQ(text.FontName, "Times New roman");
  EXPECT_EQ(text.FontStyle, platform::FontBold);
  // A font is loaded for every shape line, with the shape's W as its size.
  EXPECT_EQ(loaded.Fonts.Loads, 2);
  ASSERT_TRUE(box.Font && text.Font);
  // The box has no face name, yet it still gets a font whose size, 80, comes from its W.
  EXPECT_EQ(box.Font->FaceName(), "");
  EXPECT_EQ(box.Font->Size(), 80);
  EXPECT_EQ(text.Font->FaceName(), "Times New roman");
  EXPECT_EQ(text.Font->Size(), 10);
  EXPECT_EQ(text.Font->Style(), platform::FontBold);
}

// Each face, size and style is loaded once per read, and the shapes that name it share the font.
TEST(DocumentReader, LoadsEachFontOncePerRead) {
  Loaded loaded("obj,O,0,0,0,0,0,0,0\r\n"
                "shape,0,0,A,255,0,10,5,5,1,80,40,\r\n"
                "shape,1,0,B,255,0,10,5,5,7,12,5,Hi,Serif,256,\r\n"
                "shape,2,0,C,255,0,10,5,5,1,80,9,\r\n"
                "shape,3,0,D,255,0,10,5,5,7,12,5,Yo,Serif,512,\r\n"
                "shape,4,0,E,255,0,10,5,5,7,12,5,Hi,Serif,256,\r\n"
                "shape,5,0,F,255,0,10,5,5,1,30,40,\r\n"
                "shape,6,0,G,255,0,10,5,5,1,5000,40,\r\n"
                "shape,7,0,H,255,0,10,5,5,1,-3,40,\r\n"
                "shape,8,0,I,255,0,10,5,5,1,5000,9,\r\n"
                "shape,9,0,J,255,0,10,5,5,1,-3,9,\r\n");
  const std::vector<Shape>& shapes = loaded.Object(0).Shapes;
  ASSERT_EQ(shapes.size(), 10u);
  EXPECT_EQ(loaded.Fonts.Loads, 6);
  EXPECT_EQ(shapes[6].Font, shapes[8].Font);
  EXPECT_EQ(shapes[7].Font, shapes[9].Font);
  EXPECT_EQ(shapes[6].Font->Size(), 5000);
  EXPECT_EQ(shapes[7].Font->Size(), -3);
  EXPECT_EQ(shapes[0].Font, shapes[2].Font);
  EXPECT_EQ(shapes[1].Font, shapes[4].Font);
  EXPECT_NE(shapes[1].Font, shapes[3].Font);
  EXPECT_EQ(shapes[3].Font->Style(), platform::FontItalic);
  EXPECT_EQ(shapes[5].Font->Size(), 30);
}

TEST(DocumentReader, ReadsLfOnlyLinesLikeCrLf) {
  Loaded crlf(ReadFixture("worked_example.txt"));
  Loaded lf(ReadFixture("worked_example_lf.txt"));
  // The writer always ends lines with CRLF, so both reads must write back the CRLF fixture.
  EXPECT_EQ(WriteDocumentText(lf.Drawing.Doc), WriteDocumentText(crlf.Drawing.Doc));
  EXPECT_EQ(WriteDocumentText(lf.Drawing.Doc), ReadFixture("worked_example.txt"));
}

TEST(DocumentRoundTrip, KeepsObjectsShapesEffectsAndPoints) {
  const Document original = ThreeObjects();
  const std::string text = WriteDocumentText(original);
  Loaded loaded(text);
  const Document& doc = loaded.Drawing.Doc;
  ASSERT_EQ(doc.Objects.size(), 3u);
  // Equal text on the second write shows the reader kept every field the writer stored.
  EXPECT_EQ(WriteDocumentText(doc), text);
  for (size_t o = 0; o < 3; ++o) {
    const ObjectLayer& object = doc.Objects[o];
    EXPECT_EQ(object.Name, original.Objects[o].Name);
    EXPECT_EQ(object.HasShape, 1);
    ASSERT_EQ(object.Shapes.size(), original.Objects[o].Shapes.size());
    for (size_t s = 0; s < object.Shapes.size(); ++s) {
      const Shape& shape = object.Shapes[s];
      EXPECT_EQ(shape.Points.size(), original.Objects[o].Shapes[s].Points.size()) << shape.Name;
      ASSERT_EQ(shape.Fx.size(), original.Objects[o].Shapes[s].Fx.size());
      for (size_t k = 0; k < shape.Fx.size(); ++k) EXPECT_EQ(shape.Fx[k].Name, "fx_" + std::to_string(k));
    }
  }
  EXPECT_EQ(doc.Objects[0].Shapes[0].Points.size(), 2u);
  EXPECT_EQ(doc.Objects[0].Shapes[1].Points.size(), 4u);
  // The current object ends at the last object read.
  EXPECT_EQ(loaded.Drawing.State.CurrentObject, 2);
}

// A transparent shape stays transparent: the file says its version only when a shape needs it, so
// every other drawing is written as it always was.
TEST(DocumentRoundTrip, AlphaZeroSurvivesAndOnlyItBringsTheVersionLine) {
  struct Case {
    const char* Name;
    size_t Object, Shape;  // the shape made transparent
    bool Transparent;
  };
  const std::vector<Case> cases = {
      {"no transparent shape", 0, 0, false},
      {"the first shape", 0, 0, true},
      {"a shape of the last object", 2, 0, true},
  };
  for (const Case& c : cases) {
    Document doc = ThreeObjects();
    uint8_t& alpha = doc.Objects[c.Object].Shapes[c.Shape].Alpha;
    if (c.Transparent) alpha = 0;
    const std::string text = WriteDocumentText(doc);
    // The version line comes first, and only when some shape has Alpha 0; the first case changes
    // nothing. The next check also rules out a gen line anywhere else.
    EXPECT_EQ(text.rfind("gen,Drawlet,0.11,\r\nobj,Ground,", 0) == 0, c.Transparent) << c.Name << "\n" << text;
    EXPECT_EQ(text.find("gen,"), c.Transparent ? 0 : std::string::npos) << c.Name;
    Loaded loaded(text);
    // alpha still refers to the value written: 0 when made transparent, else the line's own 128.
    EXPECT_EQ(loaded.Object(c.Object).Shapes.at(c.Shape).Alpha, alpha) << c.Name;
    // Two saves in a row give the same bytes.
    EXPECT_EQ(WriteDocumentText(loaded.Drawing.Doc), text) << c.Name;
  }
  // Without a transparent shape the bytes are those of before.
  EXPECT_EQ(WriteDocumentText(WorkedExample()), ReadFixture("worked_example.txt"));
}

// A stroke as thin as the panel allows comes back as thin: such a drawing says its version, and a
// file without one keeps reading as older files always did.
TEST(DocumentRoundTrip, ThinStrokesSurviveAndBringTheVersionLine) {
  struct Case {
    const char* Name;
    int16_t Width, Height, Dist;
    bool Versioned;
  };
  // Each size tried below the old least sizes (a width of 6 or 1, a dash length of 2, a dot
  // distance of 1) brings the version line.
  const std::vector<Case> cases = {
      {"the least sizes of old files", 10, 5, 5, false},
      {"a width of 6", 6, 5, 5, true},
      {"a width of 1", 1, 5, 5, true},
      {"a dash length of 2", 10, 2, 5, true},
      {"a dot distance of 1", 10, 5, 1, true},
  };
  for (const Case& c : cases) {
    Document doc = ThreeObjects();
    Shape& shape = doc.Objects[2].Shapes[0];
    shape.LineWidth = c.Width;
    shape.LineHeight = c.Height;
    shape.LineDist = c.Dist;
    const std::string text = WriteDocumentText(doc);
    EXPECT_EQ(text.rfind("gen,Drawlet,0.11,\r\n", 0) == 0, c.Versioned) << c.Name << "\n" << text;
    Loaded loaded(text);
    const Shape& back = loaded.Object(2).Shapes.at(0);
    EXPECT_EQ(back.LineWidth, c.Width) << c.Name;
    EXPECT_EQ(back.LineHeight, c.Height) << c.Name;
    EXPECT_EQ(back.LineDist, c.Dist) << c.Name;
    EXPECT_EQ(WriteDocumentText(loaded.Drawing.Doc), text) << c.Name << ": two saves in a row differ";
  }
}

TEST(DocumentRoundTrip, AnObjectWithoutShapesStaysEmpty) {
  Document doc = ThreeObjects();
  // The placeholder left by MakeObject is named so the next check proves it is not written.
  doc.Objects[1] = MakeObject("Empty", {});
  doc.Objects[1].Shapes[0].Name = "placeholder";
  const std::string text = WriteDocumentText(doc);
  EXPECT_EQ(text.find("placeholder"), std::string::npos);
  // The empty object writes only its obj line, with all numbers zero, directly followed by the
  // next object.
  EXPECT_NE(text.find("\r\nobj,Empty,0,0,0,0,0,0,0\r\nobj,Marks,"), std::string::npos);

  Loaded loaded(text);
  ASSERT_EQ(loaded.Drawing.Doc.Objects.size(), 3u);
  const ObjectLayer& empty = loaded.Object(1);
  EXPECT_EQ(empty.Name, "Empty");
  EXPECT_EQ(empty.HasShape, 0);
  // Read back, the object has one shape slot again, but with HasShape 0.
  EXPECT_EQ(empty.Shapes.size(), 1u);
  EXPECT_EQ(loaded.Object(2).Shapes.size(), 1u);
}

// The number of fields the writer gives each kind of line, trailing empty field included.
size_t WrittenFieldCount(std::string_view line) {
  FieldCursor cursor(line);
  const std::string_view key = cursor.Text();
  if (key == "obj") return 9;
  if (key == "shapefx") return 15;
  if (key == "pt") return 5;
  // The key is field 1 and this skips fields 2 to 9, so the next read is field 10, the shape type;
  // type 7 is text, whose line carries three more fields.
  for (int field = 2; field < 10; ++field) cursor.Text();
  return cursor.Text() == "7" ? 16 : 13;
}

TEST(DocumentRoundTrip, CommasAndLineBreaksInTextsKeepTheFieldsInPlace) {
  Document doc = WorkedExample();
  ObjectLayer& object = doc.Objects[0];
  object.Name = "layer,one";
  object.Shapes[0].Name = "box,\r\nzero";
  Shape& text = object.Shapes[1];
  text.Name = ",name";
  text.Text = "one, two,";
  text.FontName = "Font,Face";
  const std::string written = WriteDocumentText(doc);

  size_t lines = 0;
  ForEachLine(written, [&](std::string_view line) {
    ++lines;
    // A comma leaking out of a name or text would add a field and break this count.
    EXPECT_EQ(static_cast<size_t>(std::count(line.begin(), line.end(), ',')) + 1, WrittenFieldCount(line)) << line;
  });
  // One obj line, then a shape, pt and shapefx line for each of the two shapes.
  EXPECT_EQ(lines, 7u);

  Loaded loaded(written);
  const ObjectLayer& read = loaded.Object(0);
  EXPECT_EQ(read.Name, "layer,one");
  // The CR and LF in the name come back as two spaces, while commas come back as commas.
  EXPECT_EQ(read.Shapes.at(0).Name, "box,  zero");
  EXPECT_EQ(read.Shapes.at(0).W, 80);
  EXPECT_EQ(read.Shapes.at(1).Name, ",name");
  EXPECT_EQ(read.Shapes.at(1).Text, "one, two,");
  EXPECT_EQ(read.Shapes.at(1).FontName, "Font,Face");
  // The style still reads as bold, so the fields after the texts holding commas did not shift.
  EXPECT_EQ(read.Shapes.at(1).FontStyle, platform::FontBold);
}

// A drawing of two objects with shapes, as the editor holds it after some work.
struct Edited {
  Document Doc = ThreeObjects();
  EditorState State;
  fakes::FakeFonts Fonts;
  fakes::FakeImages Images;
  Edited() {
    // Dropping the third object leaves Ground and Sky, and HasShapes of 1 marks the drawing as
    // holding shapes.
    Doc.Objects.pop_back();
    State.HasShapes = 1;
  }
  void Read(std::string_view text, LoadMode mode) { ReadDocumentText(text, mode, Doc, State, Fonts, Images); }
};

// The color field, 7 or 8, tells which line filled a slot.
constexpr std::string_view TwoObjects =
    "obj,New1,0,0,0,0,5,0,0\r\nshape,0,7,A,255,0,10,5,5,1,5,5,\r\n"
    "obj,New2,0,0,0,0,6,0,0\r\nshape,0,8,B,255,0,10,5,5,1,5,5,\r\n";

TEST(DocumentMerge, AppendsObjectsAfterTheExistingOnes) {
  Edited edited;
  const std::string before = WriteDocumentText(edited.Doc);
  edited.Read(TwoObjects, LoadMode::Merge);
  ASSERT_EQ(edited.Doc.Objects.size(), 4u);
  EXPECT_EQ(edited.Doc.Objects[2].Name, "New1");
  EXPECT_EQ(edited.Doc.Objects[3].Name, "New2");
  EXPECT_EQ(edited.Doc.Objects[3].Shapes.at(0).Color, 8);
  // The current object moves to the last merged object.
  EXPECT_EQ(edited.State.CurrentObject, 3);
  edited.Doc.Objects.resize(2);
  // Cutting off the merged objects gives back the exact text of before, so merging left the
  // existing objects untouched.
  EXPECT_EQ(WriteDocumentText(edited.Doc), before);
}

TEST(DocumentMerge, ReusesTheLastObjectWhileTheDrawingHasNoShapes) {
  Edited edited;
  edited.Doc.Objects[1] = MakeObject("Blank", {});
  // With HasShapes -1 and a blank last object, the first merged object takes that object's place
  // rather than following it.
  edited.State.HasShapes = -1;
  edited.Read(TwoObjects, LoadMode::Merge);
  ASSERT_EQ(edited.Doc.Objects.size(), 3u);
  EXPECT_EQ(edited.Doc.Objects[0].Name, "Ground");
  EXPECT_EQ(edited.Doc.Objects[1].Name, "New1");
  EXPECT_EQ(edited.Doc.Objects[1].Shapes.at(0).Color, 7);
  EXPECT_EQ(edited.Doc.Objects[2].Name, "New2");
}

TEST(DocumentMerge, AHeaderPutsShapesAfterTheCurrentObjectsAndNewObjectsStartAtZero) {
  Edited edited;
  edited.State.CurrentObject = 0;
  // The shape line after the gen line and before any obj line goes into the current object.
  edited.Read(std::string("gen,lib,0.10,\r\nshape,0,9,Extra,255,0,10,5,5,1,5,5,\r\n").append(TwoObjects),
              LoadMode::Merge);
  const ObjectLayer& current = edited.Doc.Objects[0];
  ASSERT_EQ(current.Shapes.size(), 3u);
  EXPECT_EQ(current.Shapes[0].Name, "Line_0");
  EXPECT_EQ(current.Shapes[2].Name, "Extra");
  // It lands after the object's two shapes and takes Order 2 from its slot, not the 0 in its line.
  EXPECT_EQ(current.Shapes[2].Order, 2);
  ASSERT_EQ(edited.Doc.Objects.size(), 4u);
  // The obj lines that follow still append two new objects, each with its shape in slot 0.
  EXPECT_EQ(edited.Doc.Objects[2].Shapes.size(), 1u);
  EXPECT_EQ(edited.Doc.Objects[3].Shapes.size(), 1u);
  EXPECT_EQ(edited.Doc.Objects[3].Shapes[0].Name, "B");
}

TEST(DocumentInsert, IgnoresObjectLinesAndAddsAfterTheShapesWithoutAHeader) {
  Edited edited;
  edited.State.CurrentObject = 0;
  edited.Read(TwoObjects, LoadMode::Insert);
  ASSERT_EQ(edited.Doc.Objects.size(), 2u);
  const ObjectLayer& current = edited.Doc.Objects[0];
  // Insert leaves object names and the current object alone.
  EXPECT_EQ(current.Name, "Ground");
  EXPECT_EQ(edited.State.CurrentObject, 0);
  // A saved document has no header; its shapes still go after the object's own.
  // Both objects' shape 0 land on the same slot after them, the later line last.
  ASSERT_EQ(current.Shapes.size(), 3u);
  EXPECT_EQ(current.Shapes[0].Name, "Line_0");
  EXPECT_EQ(current.Shapes[1].Name, "Curve_1");
  EXPECT_EQ(current.Shapes[2].Name, "B");
}

TEST(DocumentInsert, AHeaderPutsShapesAfterTheExistingOnes) {
  Edited edited;
  edited.State.CurrentObject = 0;
  // With the header, shape 0 lands in slot 2 and shape 1 in slot 3, after the two existing shapes.
  edited.Read("gen,star,0.10,\r\nshape,0,7,Star,255,0,10,5,5,0,5,5,\r\npt,0,1,2,\r\npt,2,3,4,\r\n"
              "shape,1,7,,255,0,10,5,5,0,5,5,\r\n",
              LoadMode::Insert);
  const ObjectLayer& current = edited.Doc.Objects[0];
  ASSERT_EQ(current.Shapes.size(), 4u);
  EXPECT_EQ(current.Shapes[0].Name, "Line_0");
  EXPECT_EQ(current.Shapes[1].Name, "Curve_1");
  EXPECT_EQ(current.Shapes[2].Name, "Star");
  EXPECT_EQ(current.Shapes[2].Points.size(), 3u);
  // The empty name is replaced by shape_ and the slot index, here 3.
  EXPECT_EQ(current.Shapes[3].Name, "shape_3");
}

TEST(DocumentInsert, AHeaderIntoAnEmptyObjectFillsItsPlaceholder) {
  Edited edited;
  edited.Doc.Objects[1] = MakeObject("Blank", {});
  edited.State.CurrentObject = 1;
  // In an object without shapes, shape 0 fills the placeholder slot instead of going after it, and
  // HasShape becomes 1.
  edited.Read("gen,star,0.10,\r\nshape,0,7,Star,255,0,10,5,5,0,5,5,\r\n", LoadMode::Insert);
  const ObjectLayer& current = edited.Doc.Objects[1];
  ASSERT_EQ(current.Shapes.size(), 1u);
  EXPECT_EQ(current.Shapes[0].Name, "Star");
  EXPECT_EQ(current.HasShape, 1);
}

TEST(DocumentRoundTrip, AShapeOffsetIsWrittenIntoItsPointsAndTheRecordKeepsIt) {
  Document doc = ThreeObjects();
  Shape& line = doc.Objects[0].Shapes[0];
  // The writer adds X and Y to each written point, so the first point (-3, 4) is written as (27,
  // -1).
  line.X = 30;
  line.Y = -5;
  const std::vector<ShapePoint> points = line.Points;
  const std::string text = WriteDocumentText(doc);
  // Writing leaves the shape in memory unchanged.
  EXPECT_EQ(line.X, 30);
  ASSERT_EQ(line.Points.size(), points.size());
  EXPECT_EQ(line.Points[0].X, points[0].X);

  Loaded loaded(text);
  const Shape& read = loaded.Object(0).Shapes.at(0);
  // After reading, the offset is zero because it is already folded into the points.
  EXPECT_EQ(read.X, 0);
  EXPECT_EQ(read.Y, 0);
  ASSERT_EQ(read.Points.size(), points.size());
  for (size_t p = 0; p < points.size(); ++p) {
    EXPECT_EQ(read.Points[p].X, points[p].X + 30) << p;
    EXPECT_EQ(read.Points[p].Y, points[p].Y - 5) << p;
  }
  // The other shapes, without an offset, are written as before.
  line.X = 0;
  line.Y = 0;
  const std::string plain = WriteDocumentText(doc);
  // From the second shape on, the text is the same as without the offset.
  EXPECT_EQ(plain.substr(plain.find("shape,1,")), text.substr(text.find("shape,1,")));
}

TEST(DocumentRoundTrip, AnImageShapeKeepsItsFile) {
  Document doc;
  // The default document has one object with one placeholder shape, which this test fills in.
  doc.Objects[0].HasShape = 1;
  Shape& image = doc.Objects[0].Shapes[0];
  image.Type = TypeImage;
  image.Name = "cat";
  image.W = 64;
  image.H = 32;
  image.Alpha = 255;
  image.LineWidth = 10;
  image.LineHeight = 5;
  image.LineDist = 5;
  image.ImageFile = "data/pics, old/cat.png";
  const std::string text = WriteDocumentText(doc);
  // The comma in the path is written as another character, so the field count holds, and it is
  // turned back into a comma on reading.
  EXPECT_NE(text.find(",6,64,32,data/pics\xE2\x80\x9A old/cat.png,\r\n"), std::string::npos) << text;

  Loaded loaded(text);
  const Shape& read = loaded.Object(0).Shapes.at(0);
  EXPECT_EQ(read.ImageFile, "data/pics, old/cat.png");
  // With no entry in the fake's Sizes the load fails, but the file name is kept and written again.
  EXPECT_EQ(read.Image, nullptr);
  EXPECT_EQ(WriteDocumentText(loaded.Drawing.Doc), text);

  ResetDrawing drawing;
  fakes::FakeFonts fonts;
  fakes::FakeImages images;
  images.Sizes["data/pics, old/cat.png"] = {64, 32};
  // The shape lines are repeated, so one read names the same file twice, and the file is still
  // loaded only once.
  ReadDocumentText(text + text.substr(text.find("shape,")), LoadMode::Load, drawing.Doc, drawing.State, fonts,
                   images);
  ASSERT_NE(drawing.Doc.Objects[0].Shapes[0].Image, nullptr);
  EXPECT_EQ(drawing.Doc.Objects[0].Shapes[0].Image->Width(), 64);
  EXPECT_EQ(images.Loads, 1);

  // An older line without the field reads as before.
  Loaded older("obj,O,0,0,0,0,0,0,0\r\nshape,0,0,cat,255,0,10,5,5,6,64,32,\r\npt,0,1,1,\r\n");
  EXPECT_EQ(older.Object(0).Shapes.at(0).ImageFile, "");
  EXPECT_EQ(older.Object(0).Shapes.at(0).W, 64);
}

}  // namespace
}  // namespace drawlet
