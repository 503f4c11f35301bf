/*
 * Loads one short text per case into a drawing reset for a load and reads back one or more values,
 * pinning how ReadDocumentText treats loose input. The cases cover blanks, tabs and signs before
 * numbers, text after the digits, $ hexadecimal and % binary numbers, missing fields and their
 * defaults, integers wrapped to the width of their field, stroke sizes raised to a minimum set by
 * the header version, alpha 0 in old files, header names for old files and exact line keys. A last
 * test checks that IsDocumentLine takes exactly the lines whose key a read acts on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fakes/fake_platform.h"
#include "io/document_format.h"
#include "io/fixture_text.h"

namespace drawlet {
namespace {

// The accessors use at, so a text that made no object, shape or second effect fails its case with
// an exception instead of reading out of range.
const ObjectLayer& Object0(const Document& doc) { return doc.Objects.at(0); }
const Shape& Shape0(const Document& doc) { return Object0(doc).Shapes.at(0); }
const ShapeFx& Fx1(const Document& doc) { return Shape0(doc).Fx.at(1); }
// Values are compared as text, so one case can join several fields with "|".
std::string Num(int64_t value) { return std::to_string(value); }

struct Case {
  const char* what;
  std::string text;
  // read picks from the loaded document the value or values the case compares, as one string.
  std::function<std::string(const Document&)> read;
  std::string expected;
};

// Each case is loaded on its own into a drawing reset for a load.
const std::vector<Case>& Cases() {
  // Wraps, worked: 70000 - 65536 = 4464 for the 16-bit W; -32769 + 65536 = 32767 for H; 300 - 256
  // = 44 for the 8-bit alpha; -1 gives 255 for the 8-bit style; 256 gives 0 for an 8-bit object
  // order; 9223372036854775808 wraps to the lowest 64-bit value. A missing name becomes shape_
  // plus its index, and an empty one does as well. The text, face and font style fields are read
  // only for type 7, not for a box of type 1.
  static const std::vector<Case> cases = {
      {"blanks and tabs before a sign", "shape,0, \t-5,B,255,0,10,5,5,1,5,5,",
       [](const Document& d) { return Num(Shape0(d).Color); }, "-5"},
      {"plus sign", "shape,0,+7,B,255,0,10,5,5,1,5,5,", [](const Document& d) { return Num(Shape0(d).Color); }, "7"},
      {"text after the digits", "shape,0,0,B,255,0,10,5,5,1,12px,5,",
       [](const Document& d) { return Num(Shape0(d).W); }, "12"},
      {"no digits", "shape,0,0,B,255,0,10,5,5,1,abc,5,", [](const Document& d) { return Num(Shape0(d).W); }, "0"},
      {"hexadecimal", "shape,0,$ff,B,255,0,10,5,5,1,5,5,", [](const Document& d) { return Num(Shape0(d).Color); },
       "255"},
      {"binary", "shape,0,0,B,255,%11,10,5,5,1,5,5,", [](const Document& d) { return Num(Shape0(d).Style); }, "3"},
      {"missing colour", "shape,0", [](const Document& d) { return Num(Shape0(d).Color); }, "0"},
      {"missing type", "shape,0", [](const Document& d) { return Num(Shape0(d).Type); }, "0"},
      {"missing name", "shape,0", [](const Document& d) { return Shape0(d).Name; }, "shape_0"},
      {"missing line width", "shape,0", [](const Document& d) { return Num(Shape0(d).LineWidth); }, "10"},
      {"empty name at index 4", "shape,4,0,,255,0,10,5,5,1,5,5,",
       [](const Document& d) { return Object0(d).Shapes.at(4).Name; }, "shape_4"},
      {"16-bit wrap up", "shape,0,0,B,255,0,10,5,5,1,70000,5,", [](const Document& d) { return Num(Shape0(d).W); },
       "4464"},
      {"16-bit wrap down", "shape,0,0,B,255,0,10,5,5,1,5,-32769,", [](const Document& d) { return Num(Shape0(d).H); },
       "32767"},
      {"8-bit wrap of alpha", "shape,0,0,B,300,0,10,5,5,1,5,5,", [](const Document& d) { return Num(Shape0(d).Alpha); },
       "44"},
      {"8-bit wrap of -1", "shape,0,0,B,255,-1,10,5,5,1,5,5,", [](const Document& d) { return Num(Shape0(d).Style); },
       "255"},
      {"8-bit wrap of an object order", "obj,O,0,0,0,0,256,0,0",
       [](const Document& d) { return Num(Object0(d).Order); }, "0"},
      {"64-bit object position", "obj,O,5000000000,0,0,0,0,0,0", [](const Document& d) { return Num(Object0(d).X); },
       "5000000000"},
      {"64-bit point wrap", "pt,0,9223372036854775808,0,",
       [](const Document& d) { return Num(Shape0(d).Points.at(0).X); }, "-9223372036854775808"},
      {"line width raised", "shape,0,0,B,255,0,3,5,5,1,5,5,",
       [](const Document& d) { return Num(Shape0(d).LineWidth); }, "10"},
      {"negative line width raised", "shape,0,0,B,255,0,-20,5,5,1,5,5,",
       [](const Document& d) { return Num(Shape0(d).LineWidth); }, "10"},
      {"line width wrapped, then raised", "shape,0,0,B,255,0,65539,5,5,1,5,5,",
       [](const Document& d) { return Num(Shape0(d).LineWidth); }, "10"},
      {"line width kept", "shape,0,0,B,255,0,11,5,5,1,5,5,",
       [](const Document& d) { return Num(Shape0(d).LineWidth); }, "11"},
      {"line height raised", "shape,0,0,B,255,0,10,1,5,1,5,5,",
       [](const Document& d) { return Num(Shape0(d).LineHeight); }, "5"},
      {"line distance raised", "shape,0,0,B,255,0,10,5,1,1,5,5,",
       [](const Document& d) { return Num(Shape0(d).LineDist); }, "5"},
      {"thin strokes raised under header 0.10", "gen,New,0.10,\r\nshape,0,0,B,255,0,3,1,1,1,5,5,",
       [](const Document& d) {
         // With no header or header 0.10, a width below 10 is raised to 10, and a height or
         // distance below 5 is raised to 5; 65539 first wraps to 3 and is then raised.
         return Num(Shape0(d).LineWidth) + "|" + Num(Shape0(d).LineHeight) + "|" + Num(Shape0(d).LineDist);
       },
       "10|5|5"},
      {"thin strokes kept under header 0.11", "gen,New,0.11,\r\nshape,0,0,B,255,0,3,1,2,1,5,5,",
       [](const Document& d) {
         // Under 0.11 the same thin strokes stay as written.
         return Num(Shape0(d).LineWidth) + "|" + Num(Shape0(d).LineHeight) + "|" + Num(Shape0(d).LineDist);
       },
       "3|1|2"},
      {"strokes below 1 raised to 1 under header 0.11", "gen,New,0.11,\r\nshape,0,0,B,255,0,0,-4,65536,1,5,5,",
       [](const Document& d) {
         // Under 0.11 only values below 1 are raised, to 1: width 0, height -4, and distance
         // 65536, which wraps to 0.
         return Num(Shape0(d).LineWidth) + "|" + Num(Shape0(d).LineHeight) + "|" + Num(Shape0(d).LineDist);
       },
       "1|1|1"},
      {"text fields ignored for a box", "shape,0,0,B,255,0,10,5,5,1,5,5,Txt,Face,256,",
       [](const Document& d) { return Shape0(d).Text; }, ""},
      {"text of a text shape", "shape,0,0,B,255,0,10,5,5,7,5,5,Txt,Face,$100,",
       [](const Document& d) { return Shape0(d).Text + "|" + Shape0(d).FontName + "|" + Num(Shape0(d).FontStyle); },
       "Txt|Face|256"},
      {"alpha 0 without a header", "shape,0,0,B,0,0,10,5,5,1,5,5,",
       [](const Document& d) { return Num(Shape0(d).Alpha); }, "255"},
      {"alpha 0 under header 0.05", "gen,Old,0.05,\r\nshape,0,0,B,0,0,10,5,5,1,5,5,",
       [](const Document& d) { return Num(Shape0(d).Alpha); }, "255"},
      {"alpha 0 under header 0.10", "gen,New,0.10,\r\nshape,0,0,B,0,0,10,5,5,1,5,5,",
       [](const Document& d) { return Num(Shape0(d).Alpha); }, "0"},
      {"header 0.05 names the object", "gen,Old,0.05,",
       [](const Document& d) { return Object0(d).Name + "|" + Num(Object0(d).W) + "|" + Num(Object0(d).H); },
       "Old|100|100"},
      {"header 0.07 names the object", "gen,Old, 0.07,", [](const Document& d) { return Object0(d).Name; }, "Old"},
      {"header 0.08 leaves the object", "gen,New,0.08,", [](const Document& d) { return Object0(d).Name; }, ""},
      {"header 0.10 leaves the object", "gen,New,0.10,",
       [](const Document& d) { return Object0(d).Name + "|" + Num(Object0(d).W) + "|" + Num(Object0(d).H); }, "|0|0"},
      {"effect fields", "shape,0,0,B,255,0,10,5,5,1,5,5,\r\nshapefx,1, -1,$10,-3,300,2,3,11,12,13,70000,-1,%11,1",
       [](const Document& d) {
         // $10 reads as 16, 300 wraps to 44, 70000 to 4464 and %11 to 3, and the effect is named
         // fx_1 after its index; a short effect line leaves Scale and Active at 0.
         const ShapeFx& fx = Fx1(d);
         return fx.Name + "|" + Num(fx.X) + "|" + Num(fx.Y) + "|" + Num(fx.Color) + "|" + Num(fx.Alpha) + "|" +
                Num(fx.Depth) + "|" + Num(fx.Style) + "|" + Num(fx.Width) + "|" + Num(fx.Height) + "|" +
                Num(fx.Dist) + "|" + Num(fx.Scale) + "|" + Num(fx.Reserved1) + "|" + Num(fx.Reserved2) + "|" +
                Num(fx.Active);
       },
       "fx_1|-1|16|-3|44|2|3|11|12|13|4464|-1|3|1"},
      {"short effect line", "shape,0\r\nshapefx,1",
       [](const Document& d) { return Fx1(d).Name + "|" + Num(Fx1(d).Scale) + "|" + Num(Fx1(d).Active); },
       "fx_1|0|0"},
      {"points grow to the highest index", "shape,0\r\npt,2, 7,-8,\r\npt,1,1,1,",
       [](const Document& d) {
         // pt,2 grows the points to three and fills index 2, and the later pt,1 does not shrink
         // them; a shape line read after a pt line cuts the points back to one. Keys differing in
         // case or blanks are skipped, so HasShape stays 0.
         const Shape& s = Shape0(d);
         return Num(static_cast<int64_t>(s.Points.size())) + "|" + Num(s.Points[2].X) + "|" + Num(s.Points[2].Y);
       },
       "3|7|-8"},
      {"a shape line cuts the points back", "pt,4,1,1,\r\nshape,0",
       [](const Document& d) { return Num(static_cast<int64_t>(Shape0(d).Points.size())); }, "1"},
      {"keys are exact", "Shape,0,0,B,255,0,10,5,5,1,5,5,\r\n shape,0\r\nshape ,0",
       [](const Document& d) { return Num(Object0(d).HasShape) + "|" + Shape0(d).Name; }, "0|"},
  };
  return cases;
}

TEST(ReaderLeniency, ReadsEachFieldTextAsItsValue) {
  for (const Case& c : Cases()) {
    // A fresh drawing, fonts and images per case keep one case's objects or header version from
    // reaching the next. Alpha 0 reads as 255 with no header or under 0.05 but stays 0 under 0.10;
    // headers 0.05 and 0.07 give object 0 their name, and 0.05 also a size of 100 by 100, while
    // 0.08 and 0.10 leave it.
    testing::ResetDrawing drawing;
    fakes::FakeFonts fonts;
    fakes::FakeImages images;
    ReadDocumentText(c.text, LoadMode::Load, drawing.Doc, drawing.State, fonts, images);
    EXPECT_EQ(c.read(drawing.Doc), c.expected) << c.what << ": " << c.text;
  }
}

TEST(IsDocumentLine, TakesTheLinesAReadTakesAndNoOther) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"obj,Obj_0,0,0,0,0,0,0,0", true}, {"shape,0", true}, {"shapefx,0,0", true}, {"pt,1,2,3", true},
      {"gen,Name,0.10", true},          {"obj", true},      {"OBJ,Obj_0", false},  {" obj,Obj_0", false},
      {"objects,1", false},             {"", false},        {"# obj,Obj_0", false}, {"\xEF\xBB\xBFobj,x", false},
  };
  // Only the lower-case keys obj, shape, shapefx, pt and gen count, with nothing before them; a
  // bare "obj" counts, while "objects", a leading blank, a "#" or leading bytes before the key do
  // not.
  for (const auto& [line, taken] : cases) EXPECT_EQ(IsDocumentLine(line), taken) << line;
}

}  // namespace
}  // namespace drawlet
