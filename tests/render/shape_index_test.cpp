#include "render/shape_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "render/shape_builders.h"

namespace drawlet {
namespace {

const EditorState& AtOrigin() {
  static const EditorState origin;
  return origin;
}

// What the index must answer: every shape whose painted box meets the area, in drawing order.
std::vector<ShapeRef> Scanned(const Document& doc, const ViewBox& area) {
  std::vector<ShapeRef> found;
  for (size_t i = 0; i < doc.Objects.size(); ++i) {
    const std::vector<Shape>& shapes = doc.Objects[i].Shapes;
    for (size_t j = 0; j < shapes.size(); ++j) {
      if (PaintedBox(shapes[j], AtOrigin()).Meets(area.MinX, area.MinY, area.MaxX, area.MaxY)) {
        found.push_back({static_cast<int64_t>(i), static_cast<int64_t>(j)});
      }
    }
  }
  return found;
}

// The shapes found, checking that each comes with the box the index files for it.
std::vector<ShapeRef> RefsOf(const ShapeIndex& index, const std::vector<FoundShape>& found) {
  std::vector<ShapeRef> refs;
  for (const FoundShape& shape : found) {
    const ViewBox filed = index.BoxOf(shape.Ref);
    EXPECT_TRUE(shape.Box.MinX == filed.MinX && shape.Box.MinY == filed.MinY && shape.Box.MaxX == filed.MaxX &&
                shape.Box.MaxY == filed.MaxY && shape.Box.Unbounded == filed.Unbounded)
        << "the box found for (" << shape.Ref.Object << "," << shape.Ref.Shape << ")";
    refs.push_back(shape.Ref);
  }
  return refs;
}

std::string Describe(const std::vector<ShapeRef>& refs) {
  std::string text;
  for (const ShapeRef& r : refs) text += "(" + std::to_string(r.Object) + "," + std::to_string(r.Shape) + ")";
  return text;
}

Shape RandomShape(std::mt19937& random) {
  auto between = [&](int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(random); };
  // Small, large, far away and huge boxes, texts without bounds, and lines.
  const int64_t kind = between(0, 9);
  if (kind == 0) {
    Shape text = fakes::BoxAt(between(-500, 1500), between(-500, 1500), 10, 10);
    text.Type = TypeText;
    return text;
  }
  if (kind == 1) return fakes::BoxAt(between(-20000, 20000), between(-20000, 20000), 32000, 32000);
  Shape shape = fakes::BoxAt(between(-300, 1300), between(-300, 1000), static_cast<int16_t>(between(-200, 400)),
                             static_cast<int16_t>(between(-200, 400)));
  if (kind == 2) {
    shape.Type = TypeLine;
    shape.Style = StyleLine;
    shape.LineWidth = static_cast<int16_t>(between(1, 40));
    shape.Points = {{between(-300, 1300), between(-300, 1000), 0, 0}, {between(-300, 1300), between(-300, 1000), 0, 0}};
  }
  return shape;
}

void ExpectAnswersAsAScan(const ShapeIndex& index, const Document& doc, std::mt19937& random, const std::string& when) {
  auto between = [&](int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(random); };
  for (int q = 0; q < 40; ++q) {
    ViewBox area;
    const double x = static_cast<double>(between(-600, 1600)), y = static_cast<double>(between(-600, 1300));
    area.Add(x, y);
    // Points, as a click asks, boxes of a few cells' size, as a repaint asks, whose shapes are
    // merged from the cells' runs, and boxes up to larger than the canvas.
    if (q % 3 == 1) area.Add(x + static_cast<double>(between(0, 200)), y + static_cast<double>(between(0, 200)));
    if (q % 3 == 2) area.Add(x + static_cast<double>(between(0, 1500)), y + static_cast<double>(between(0, 1100)));
    const std::vector<ShapeRef> expected = Scanned(doc, area);
    const std::vector<ShapeRef> found = RefsOf(index, index.Meeting(area));
    ASSERT_EQ(found, expected) << when << ", area (" << area.MinX << ", " << area.MinY << ") - (" << area.MaxX << ", "
                               << area.MaxY << "): found " << Describe(found) << ", expected " << Describe(expected);
    // A visit stopped half way has met each of them once, and no more than it asked for.
    const size_t enough = expected.size() / 2 + 1;
    std::vector<ShapeRef> visited;
    index.VisitMeeting(area, [&](const ShapeRef& ref) {
      visited.push_back(ref);
      return visited.size() < enough;
    });
    std::sort(visited.begin(), visited.end());
    ASSERT_EQ(visited.size(), std::min(enough, expected.size())) << when << ": visited " << Describe(visited);
    ASSERT_TRUE(std::adjacent_find(visited.begin(), visited.end()) == visited.end()) << when << ": visited "
                                                                                      << Describe(visited);
    ASSERT_TRUE(std::includes(expected.begin(), expected.end(), visited.begin(), visited.end()))
        << when << ": visited " << Describe(visited) << ", expected among " << Describe(expected);
  }
}

// The index keeps answering as a scan of every shape would, through every kind of refiling the
// operations ask for: shapes changed, added and removed at any place of an object, filed anew from
// there or shifted along.
TEST(ShapeIndexTest, AnswersAsAScanThroughChanges) {
  std::mt19937 random(7);
  auto between = [&](int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(random); };
  Document doc;
  doc.Objects.assign(3, ObjectLayer{});
  for (ObjectLayer& object : doc.Objects) {
    object.Shapes.clear();
    for (int k = 0; k < 150; ++k) object.Shapes.push_back(RandomShape(random));
  }
  ShapeIndex index;
  index.Rebuild(doc);
  ExpectAnswersAsAScan(index, doc, random, "after the rebuild");
  for (int round = 0; round < 105; ++round) {
    const int64_t o = between(0, 2);
    std::vector<Shape>& shapes = doc.Objects[static_cast<size_t>(o)].Shapes;
    const int64_t j = between(0, LastIndex(shapes));
    std::string what;
    const int64_t few = between(1, 3);
    switch (round % 7) {
      case 0:
        shapes[static_cast<size_t>(j)] = RandomShape(random);
        index.RefileShape(doc, o, j);
        what = "a changed shape";
        break;
      case 1:
        shapes.insert(shapes.begin() + j, RandomShape(random));
        index.Refile(doc, o, j);
        what = "an inserted shape";
        break;
      case 2:
        shapes.erase(shapes.begin() + j);
        index.Refile(doc, o, j);
        what = "a removed shape";
        break;
      case 3:
        shapes.push_back(RandomShape(random));
        index.Refile(doc, o, LastIndex(shapes));
        what = "an appended shape";
        break;
      case 4:
        for (int64_t k = 0; k < few; ++k) shapes.insert(shapes.begin() + j, RandomShape(random));
        index.Shift(doc, o, j, 0, few);
        what = "shapes inserted and the later ones shifted";
        break;
      case 5: {
        const int64_t went = std::min(few, static_cast<int64_t>(shapes.size()) - j);
        shapes.erase(shapes.begin() + j, shapes.begin() + j + went);
        index.Shift(doc, o, j, went, 0);
        what = "shapes removed and the later ones shifted";
        break;
      }
      default:
        // Two given way to a new one, or to more than the drawing holds room for: the index then
        // learns the object from there again.
        if (j + 2 <= static_cast<int64_t>(shapes.size())) {
          shapes.erase(shapes.begin() + j, shapes.begin() + j + 2);
          shapes.insert(shapes.begin() + j, RandomShape(random));
          index.Shift(doc, o, j, 2, 1);
        } else {
          shapes.push_back(RandomShape(random));
          index.Shift(doc, o, j, 5, 1);
        }
        what = "two shapes replaced by one";
        break;
    }
    ExpectAnswersAsAScan(index, doc, random, "after " + what + " in round " + std::to_string(round));
    int64_t count = 0;
    for (const ObjectLayer& object : doc.Objects) count += static_cast<int64_t>(object.Shapes.size());
    ASSERT_EQ(index.Count(), count) << "round " << round;
  }
}

// Many small shapes: a box over a few cells finds few of them, which come from each cell's
// shapes in drawing order and are merged, also after shapes of a lower object were filed anew
// behind those of the higher ones in the same cells.
TEST(ShapeIndexTest, FewShapesOverSeveralCellsComeInDrawingOrder) {
  std::mt19937 random(11);
  auto between = [&](int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(random); };
  const auto smallBox = [&] {
    return fakes::BoxAt(between(0, 1200), between(0, 1000), static_cast<int16_t>(between(2, 40)),
                        static_cast<int16_t>(between(2, 40)));
  };
  Document doc;
  doc.Objects.assign(3, ObjectLayer{});
  for (ObjectLayer& object : doc.Objects) {
    object.Shapes.clear();
    for (int k = 0; k < 700; ++k) object.Shapes.push_back(smallBox());
  }
  ShapeIndex index;
  index.Rebuild(doc);
  ExpectAnswersAsAScan(index, doc, random, "after the rebuild");
  std::vector<Shape>& lowest = doc.Objects[0].Shapes;
  lowest.insert(lowest.begin() + 10, smallBox());
  index.Refile(doc, 0, 10);
  ExpectAnswersAsAScan(index, doc, random, "after the lowest object was filed anew from its 10th shape");
  lowest.insert(lowest.begin() + 3, smallBox());
  index.Shift(doc, 0, 3, 0, 1);
  lowest[500] = smallBox();
  index.RefileShape(doc, 0, 500);
  ExpectAnswersAsAScan(index, doc, random, "after a shape put in and one changed in the lowest object");
}

// Far from the origin the cells are clamped, and an area may reach past every filed cell: each
// shape meeting the area is still found once, in drawing order.
TEST(ShapeIndexTest, FindsEachShapeOnceFarOutAndOverAreasWiderThanTheCells) {
  Document doc;
  using fakes::BoxAt;
  using fakes::ObjectWith;
  doc.Objects = {ObjectWith({BoxAt(-300'000'000, -300'000'000, 300, 20), BoxAt(-129, -129, 2, 2),
                             BoxAt(300'000'000, 7, 10, 10), BoxAt(-40, -40, 300, 300),
                             BoxAt(299'999'000, 0, 30000, 30000), BoxAt(1000, -1000, 5, 5)}),
                 ObjectWith({BoxAt(-128, 0, 256, 10), BoxAt(-300'000'100, -300'000'000, 5, 5)})};
  ShapeIndex index;
  index.Rebuild(doc);
  struct Case {
    const char* Name;
    double X0, Y0, X1, Y1;
  };
  const Case cases[] = {
      {"a point on a negative cell's corner", -128, -128, -128, -128},
      {"a box over negative and positive cells", -200, -200, 200, 200},
      {"a point among clamped cells", -300'000'000 + 50, -300'000'000 + 10, -300'000'000 + 50, -300'000'000 + 10},
      {"a box between two shapes of one clamped cell", 299'999'990, 0, 300'000'005, 20},
      {"a box wider than every filed cell", -1e9, -1e9, 1e9, 1e9},
      {"a box beyond the clamp on one side only", -5, -5, 1e12, 1e12},
      {"a strip over every column", -1e15, 0, 1e15, 5},
  };
  for (const Case& c : cases) {
    ViewBox area;
    area.Add(c.X0, c.Y0);
    area.Add(c.X1, c.Y1);
    EXPECT_EQ(Describe(RefsOf(index, index.Meeting(area))), Describe(Scanned(doc, area))) << c.Name;
  }
}

// An area over more cells than the index files makes the look-up read every filed cell, also
// those before the area's first column or row: a shape that starts there and reaches into the
// area is still found once, by a look-up in order and by a visit.
TEST(ShapeIndexTest, AShapeReachingInFromBeforeAWideAreaIsFoundOnce) {
  using fakes::BoxAt;
  struct Case {
    const char* Name;
    Shape Reaching;
    double X0, Y0, X1, Y1;
  };
  const Case cases[] = {
      {"from the column before the area", BoxAt(100, 10, 100, 10), 150, 0, 1000, 50},
      {"from the row above the area", BoxAt(10, 100, 10, 100), 0, 150, 50, 1000},
      {"from before both", BoxAt(100, 100, 100, 100), 150, 150, 1000, 1000},
      {"from the clamped far-left cell", BoxAt(-128000010, 10, 200, 10), -127999850, 0, -127990000, 50},
      {"from inside the area", BoxAt(300, 10, 100, 10), 150, 0, 1000, 50},
  };
  for (const Case& c : cases) {
    Document doc;
    ObjectLayer object = fakes::ObjectWith({c.Reaching});
    // Many shapes in one far cell: few cells filed, and a look-up merges the cells' runs.
    for (int k = 0; k < 100; ++k) object.Shapes.push_back(BoxAt(-10000, -10000, 5, 5));
    doc.Objects = {object};
    ShapeIndex index;
    index.Rebuild(doc);
    ViewBox area;
    area.Add(c.X0, c.Y0);
    area.Add(c.X1, c.Y1);
    const std::string expected = Describe(Scanned(doc, area));
    EXPECT_EQ(Describe(RefsOf(index, index.Meeting(area))), expected) << c.Name << ", in order";
    std::vector<ShapeRef> visited;
    index.VisitMeeting(area, [&](const ShapeRef& ref) {
      visited.push_back(ref);
      return true;
    });
    std::sort(visited.begin(), visited.end());
    EXPECT_EQ(Describe(visited), expected) << c.Name << ", visited";
  }
}

TEST(ShapeIndexTest, AnIndexNotBuiltIsNotValidAndHoldsNothing) {
  ShapeIndex index;
  Document doc;
  EXPECT_FALSE(index.Valid());
  index.Refile(doc, 0, 0);
  EXPECT_FALSE(index.Valid()) << "refiling builds nothing";
  index.Rebuild(doc);
  EXPECT_TRUE(index.Valid());
  index.Clear();
  EXPECT_FALSE(index.Valid());
  EXPECT_TRUE(index.BoxOf({0, 0}).Empty);
}

}  // namespace
}  // namespace drawlet
