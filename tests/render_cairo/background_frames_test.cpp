#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "param_name.h"
#include "render/background_paint.h"
#include "render_cairo/editing_fixture.h"

namespace drawlet {
namespace {

using namespace editing;

// A full redraw painted by the painters, with the fixture's canvas large enough to be cut into
// many pieces. The painters outlive the renderer, as in the editor.
struct Painting {
  BackgroundPaint Painters{2};
  Editing E{1200, 900};

  Painting() { E.Renderer.PaintInBackground(&Painters, 0); }

  // A redraw as the editor makes it: the painters held while the drawing changes and is drawn.
  void Redraw(const std::function<void(Editing&)>& change, CanvasChange kind) {
    const HeldPainters held(Painters);
    change(E);
    E.Renderer.Redraw(E.Doc, E.State, E.Options, *E.Canvas, E.View, std::nullopt, kind);
  }

  // A drag of shape j as the editor redraws it: the press, three moves by (dx, dy) and the release.
  void Drag(int64_t j, int64_t dx, int64_t dy) {
    Redraw([j](Editing& e) { e.PressOn({j}); }, CanvasChange::Selection);
    for (int step = 1; step <= 3; ++step) {
      Redraw([=](Editing& e) { MoveBy(e.At(j), dx, dy); }, CanvasChange::GestureShapes);
    }
    Redraw(Release, CanvasChange::Settle);
  }

  // Once the painters are done, a redraw without change shows the full redraw to the bit.
  Difference Settled() {
    E.Renderer.WaitForPainting();
    const HeldPainters held(Painters);
    Difference d = E.Frame(CanvasChange::Selection);
    EXPECT_FALSE(E.Renderer.Painting()) << "a piece was never collected";
    return d;
  }
};

int64_t Between(std::mt19937& random, int64_t low, int64_t high) {
  return std::uniform_int_distribution<int64_t>(low, high)(random);
}

struct Action {
  const char* Name;
  CanvasChange Change;
  std::function<void(Editing&, std::mt19937&)> Do;
};

std::vector<Shape>& ShapesOf(Editing& e, int64_t object) { return e.Doc.Objects[static_cast<size_t>(object)].Shapes; }

int64_t AnyShape(Editing& e, std::mt19937& random, int64_t object) {
  return Between(random, 0, static_cast<int64_t>(ShapesOf(e, object).size()) - 1);
}

const std::vector<Action> Actions = {
    {"zoom", CanvasChange::View,
     [](Editing& e, std::mt19937& r) { e.Options.Zoom = static_cast<uint8_t>(std::vector<int>{50, 70, 100, 130, 200}[static_cast<size_t>(Between(r, 0, 4))]); }},
    {"pan", CanvasChange::ViewOffset,
     [](Editing& e, std::mt19937& r) {
       e.State.ViewOffsetX = static_cast<int16_t>(e.State.ViewOffsetX + Between(r, -60, 60));
       e.State.ViewOffsetY = static_cast<int16_t>(e.State.ViewOffsetY + Between(r, -40, 40));
     }},
    {"move a shape", CanvasChange::Selection,
     [](Editing& e, std::mt19937& r) {
       const int64_t j = AnyShape(e, r, Edited);
       MoveBy(ShapesOf(e, Edited)[static_cast<size_t>(j)], Between(r, -150, 150), Between(r, -150, 150));
       e.Renderer.NoteShapes(Edited, j, 1);
     }},
    {"delete a shape", CanvasChange::Selection,
     [](Editing& e, std::mt19937& r) {
       const int64_t j = AnyShape(e, r, 0);
       ShapesOf(e, 0).erase(ShapesOf(e, 0).begin() + j);
       e.Renderer.NoteShapes(0, j);
     }},
    {"hide or show an object", CanvasChange::Selection,
     [](Editing& e, std::mt19937& r) {
       const int64_t o = Between(r, 2, 3);
       e.Doc.Objects[static_cast<size_t>(o)].Hidden ^= 1;
       e.Renderer.NoteShapes(o, 0);
     }},
    {"show only the selected shape or all", CanvasChange::View,
     [](Editing& e, std::mt19937&) { e.Options.ShowOnlySel ^= 1; }},
    {"click another shape", CanvasChange::Selection,
     [](Editing& e, std::mt19937& r) { e.State.CurrentShape = AnyShape(e, r, Edited); }},
    {"select every shape", CanvasChange::Selection, [](Editing& e, std::mt19937&) { e.SelectMany(300); }},
    {"select none", CanvasChange::Selection,
     [](Editing& e, std::mt19937&) {
       for (Shape& s : ShapesOf(e, Edited)) s.Selected = 0;
     }},
    {"a panel edit", CanvasChange::CurrentShape,
     [](Editing& e, std::mt19937& r) {
       e.At(e.State.CurrentShape).Color = Rgba(WrapU8(Between(r, 0, 255)), 60, 90, WrapU8(Between(r, 90, 255)));
     }},
    {"load another drawing", CanvasChange::Anything,
     [](Editing& e, std::mt19937& r) {
       e.Doc.Objects[3] = RandomObject(static_cast<uint32_t>(Between(r, 10, 1000)), 60, 1200, 900);
     }},
};

// Random sequences of zooms, pans, edits, selections and loads, each interrupted at a random
// point of its painting: whenever the painters are done, the canvas is the full redraw's.
TEST(BackgroundFrames, RandomSequencesSettleToTheFullRedraw) {
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    Painting p;
    std::mt19937 random(seed);
    p.Redraw([](Editing&) {}, CanvasChange::Anything);
    std::string done = "start";
    for (int step = 1; step <= 24; ++step) {
      const Action& action = Actions[static_cast<size_t>(Between(random, 0, static_cast<int64_t>(Actions.size()) - 1))];
      p.Redraw([&](Editing& e) { action.Do(e, random); }, action.Change);
      done += ", " + std::string(action.Name);
      switch (Between(random, 0, 3)) {
        case 0:
          break;
        case 1:
          std::this_thread::sleep_for(std::chrono::microseconds(Between(random, 0, 4000)));
          break;
        case 2:
          // Some pieces shown on the way.
          std::this_thread::sleep_for(std::chrono::microseconds(Between(random, 0, 4000)));
          p.Redraw([](Editing&) {}, CanvasChange::Selection);
          break;
        default: {
          const Difference d = p.Settled();
          ASSERT_EQ(d.Pixels, 0) << "seed " << seed << " after " << done << ": " << Describe(d);
        }
      }
    }
    const Difference d = p.Settled();
    EXPECT_EQ(d.Pixels, 0) << "seed " << seed << " after " << done << ": " << Describe(d);
  }
}

// How many pixels of the canvas are near those of the full redraw of the same state.
double NearShare(Editing& e) {
  EditorState state = e.State;
  Document doc = e.Doc;
  RenderWorkers one(1);
  RedrawCanvas(doc, state, e.Options, *e.Reference, e.View, std::nullopt, one);
  int64_t close = 0;
  const int64_t all = int64_t{e.Canvas->Width()} * e.Canvas->Height();
  for (int32_t y = 0; y < e.Canvas->Height(); ++y) {
    for (int32_t x = 0; x < e.Canvas->Width(); ++x) {
      const platform::Argb a = platform::PixelAt(*e.Canvas, x, y), b = platform::PixelAt(*e.Reference, x, y);
      close += std::max({std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)}) <= 48 ? 1 : 0;
    }
  }
  return static_cast<double>(close) / static_cast<double>(all);
}

// Quick zoom steps show at once the last image moved to the new view, not the bare background,
// however far the painting of the step before had come.
TEST(BackgroundFrames, ZoomStepsShowTheLastImageAtOnce) {
  Painting p;
  p.Redraw([](Editing&) {}, CanvasChange::Anything);
  ASSERT_EQ(p.Settled().Pixels, 0);
  for (int step = 1; step <= 5; ++step) {
    p.Redraw([&](Editing& e) { e.Options.Zoom = static_cast<uint8_t>(100 + 3 * step); }, CanvasChange::View);
    ASSERT_TRUE(p.E.Renderer.Painting());
    EXPECT_GT(NearShare(p.E), 0.7) << "zoom step " << step;
    // Some pieces come in before the next step.
    std::this_thread::sleep_for(std::chrono::milliseconds(step * 3));
    p.Redraw([](Editing&) {}, CanvasChange::Selection);
  }
  EXPECT_EQ(p.Settled().Pixels, 0);
}

// A loaded drawing fills in over the background while the painters paint it, never over the
// pixels of the drawing it replaced; any other full redraw of the same view starts from the last
// picture, as it mostly shows the same shapes.
TEST(BackgroundFrames, ANewDrawingFillsInOverTheBackground) {
  for (const bool newDrawing : {true, false}) {
    SCOPED_TRACE(newDrawing ? "a loaded drawing" : "another full redraw");
    Painting p;
    p.Redraw([](Editing&) {}, CanvasChange::Anything);
    ASSERT_EQ(p.Settled().Pixels, 0);
    std::unique_ptr<platform::VectorCanvas> bare = p.E.Canvases.Create(1, 1, 0);
    ASSERT_TRUE(bare && bare->BeginDrawing());
    bare->Clear(p.E.Options.BgColor);
    bare->EndDrawing();
    const platform::Argb background = platform::PixelAt(*bare, 0, 0);
    const auto same = [](platform::Argb a, platform::Argb b) { return a.A == b.A && a.R == b.R && a.G == b.G && a.B == b.B; };
    std::vector<platform::Argb> old;
    for (int32_t y = 0; y < p.E.Canvas->Height(); ++y) {
      for (int32_t x = 0; x < p.E.Canvas->Width(); ++x) old.push_back(platform::PixelAt(*p.E.Canvas, x, y));
    }
    p.Redraw([newDrawing](Editing& e) {
      for (size_t o = 0; o < e.Doc.Objects.size(); ++o) {
        e.Doc.Objects[o] = RandomObject(static_cast<uint32_t>(90 + o), 60, 1200, 900);
      }
      if (newDrawing) e.Renderer.NoteNewDrawing();
    }, CanvasChange::Anything);
    ASSERT_TRUE(p.E.Renderer.Painting());
    int64_t oldShown = 0, oldDrawn = 0;
    size_t i = 0;
    for (int32_t y = 0; y < p.E.Canvas->Height(); ++y) {
      for (int32_t x = 0; x < p.E.Canvas->Width(); ++x, ++i) {
        const platform::Argb a = platform::PixelAt(*p.E.Canvas, x, y), b = old[i];
        if (same(b, background)) continue;
        ++oldDrawn;
        oldShown += same(a, b) ? 1 : 0;
      }
    }
    const double share = static_cast<double>(oldShown) / static_cast<double>(oldDrawn);
    if (newDrawing) {
      EXPECT_LT(share, 0.05) << "the old drawing shows under the new one in " << oldShown << " pixels";
    } else {
      EXPECT_GT(share, 0.5) << "the last picture was not shown while the painters paint";
    }
    EXPECT_EQ(p.Settled().Pixels, 0);
  }
}

// The pixels from column x on where the canvas and the full redraw differ.
int64_t DifferingFrom(Editing& e, int32_t x0) {
  EditorState state = e.State;
  Document doc = e.Doc;
  RenderWorkers one(1);
  RedrawCanvas(doc, state, e.Options, *e.Reference, e.View, std::nullopt, one);
  int64_t differing = 0;
  for (int32_t y = 0; y < e.Canvas->Height(); ++y) {
    for (int32_t x = x0; x < e.Canvas->Width(); ++x) {
      const platform::Argb a = platform::PixelAt(*e.Canvas, x, y), b = platform::PixelAt(*e.Reference, x, y);
      differing += a.A != b.A || a.R != b.R || a.G != b.G || a.B != b.B ? 1 : 0;
    }
  }
  return differing;
}

void PanBy(Painting& p, int64_t dx) {
  p.Redraw([&](Editing& e) { e.State.ViewOffsetX = static_cast<int16_t>(e.State.ViewOffsetX + dx); },
           CanvasChange::ViewOffset);
}

// A pan shows at once the picture moved, exact, and paints on the painters only the strip it
// uncovers.
TEST(BackgroundFrames, APanPaintsOnlyTheStripItUncovers) {
  Painting p;
  p.Redraw([](Editing&) {}, CanvasChange::Anything);
  ASSERT_EQ(p.Settled().Pixels, 0);
  PanBy(p, 40);
  EXPECT_TRUE(p.E.Renderer.Painting()) << "the strip was painted on the user-interface thread";
  EXPECT_EQ(DifferingFrom(p.E, 40), 0) << "the moved picture is not the full redraw's";
  EXPECT_EQ(p.Settled().Pixels, 0);
}

// A pan back over what an earlier view of the same drawing showed copies it from that view's
// picture: nothing is left to paint.
TEST(BackgroundFrames, APanBackOverPaintedViewsPaintsNothing) {
  Painting p;
  p.E.Renderer.SetRevision(1);
  p.Redraw([](Editing&) {}, CanvasChange::Anything);
  ASSERT_EQ(p.Settled().Pixels, 0);
  PanBy(p, 60);
  ASSERT_EQ(p.Settled().Pixels, 0);
  for (const int64_t back : {-25, -35}) {
    PanBy(p, back);
    EXPECT_FALSE(p.E.Renderer.Painting()) << "the pan by " << back << " painted what a kept view held";
    const Difference d = p.E.Frame(CanvasChange::Selection);
    EXPECT_EQ(d.Pixels, 0) << "the pan by " << back << ": " << Describe(d);
  }
}

// Pans that come before a painting is done carry what it had not painted along with the strips
// they uncover.
TEST(BackgroundFrames, PansDuringAPaintingSettleToTheFullRedraw) {
  const std::vector<int64_t> pans = {40, -25, 70, 3, -90, 12};
  for (int wait = 0; wait <= 4; wait += 2) {
    Painting p;
    p.Redraw([](Editing&) {}, CanvasChange::Anything);
    for (const int64_t dx : pans) {
      PanBy(p, dx);
      std::this_thread::sleep_for(std::chrono::milliseconds(wait));
      p.Redraw([](Editing&) {}, CanvasChange::Selection);
    }
    const Difference d = p.Settled();
    EXPECT_EQ(d.Pixels, 0) << "pans " << wait << " ms apart: " << Describe(d);
  }
}

struct Drag {
  const char* Name;
  std::function<void(Painting&)> Run;
};

// Moves of the pressed shapes, each followed, as the editor's idle calls do, by a frame that
// shows what the painters finished, some time later.
void MoveAndWait(Painting& p, std::initializer_list<int64_t> shapes, int moves, int waitMs) {
  for (int step = 1; step <= moves; ++step) {
    p.Redraw([&](Editing& e) { for (const int64_t j : shapes) MoveBy(e.At(j), 9, -5); }, CanvasChange::GestureShapes);
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    p.Redraw([](Editing&) {}, CanvasChange::Settle);
  }
}

// The release of the drag, and a delete of shape 8, which moves every later shape along.
void ReleaseAndDeleteShapeEight(Editing& e) {
  Release(e);
  ShapesOf(e, Edited).erase(ShapesOf(e, Edited).begin() + 8);
  e.State.CurrentShape = 28;
  e.Renderer.NoteShapes({Edited, 8, -1, 1, 0});
}

const Drag Drags[] = {
    {"quick moves, then the release",
     [](Painting& p) {
       MoveAndWait(p, {30}, 6, 0);
       p.Redraw(Release, CanvasChange::Settle);
     }},
    {"moves with pauses",
     [](Painting& p) {
       MoveAndWait(p, {30}, 5, 3);
       p.Redraw(Release, CanvasChange::Settle);
     }},
    {"a drag of other shapes before the tiles have come",
     [](Painting& p) {
       MoveAndWait(p, {30}, 3, 0);
       p.Redraw(Release, CanvasChange::Settle);
       p.Redraw([](Editing& e) { e.PressOn({12, 50}); }, CanvasChange::Selection);
       MoveAndWait(p, {12, 50}, 3, 0);
       p.Redraw(Release, CanvasChange::Settle);
     }},
    // The boxes that wait join into one around them all, which reaches tiles none of them did (a
    // slanting drag leaves its corners out);
    // the painters are held so that no tile comes before the turn is done.
    {"a slanting drag before the tiles have come",
     [](Painting& p) {
       const HeldPainters held(p.Painters);
       for (int step = 1; step <= 8; ++step) {
         p.Redraw([&](Editing& e) { MoveBy(e.At(30), -40, 30); },
                  CanvasChange::GestureShapes);
       }
       p.Redraw(Release, CanvasChange::Settle);
     }},
    {"a zoom before the tiles have come",
     [](Painting& p) {
       MoveAndWait(p, {30}, 3, 0);
       p.Redraw([](Editing& e) { e.Options.Zoom = 130; }, CanvasChange::View);
     }},
    {"a delete of the dragged shape before the tiles have come",
     [](Painting& p) {
       MoveAndWait(p, {30}, 3, 0);
       p.Redraw([](Editing& e) {
         Release(e);
         ShapesOf(e, Edited).erase(ShapesOf(e, Edited).begin() + 30);
         e.State.CurrentShape = 29;
         e.Renderer.NoteShapes(Edited, 30);
       }, CanvasChange::Selection);
     }},
    {"a pan before the tiles have come",
     [](Painting& p) {
       MoveAndWait(p, {30}, 3, 0);
       p.Redraw(Release, CanvasChange::Settle);
       PanBy(p, 40);
     }},
    {"a load before the tiles have come",
     [](Painting& p) {
       MoveAndWait(p, {30}, 3, 0);
       p.Redraw([](Editing& e) { Release(e); e.Doc.Objects[3] = RandomObject(77, 60, 1200, 900); }, CanvasChange::Anything);
     }},
    {"a shape added on top before the tiles have come",
     [](Painting& p) {
       MoveAndWait(p, {30}, 3, 0);
       p.Redraw([](Editing& e) {
         Release(e);
         Shape box = fakes::BoxAt(300, 200, 80, 60);
         box.Color = Rgba(30, 200, 90, 180);
         ShapesOf(e, 3).push_back(box);
         e.Renderer.NoteShapes(3, LastIndex(ShapesOf(e, 3)));
       }, CanvasChange::Selection);
     }},
    {"a press on other shapes, then a pause, then their drag",
     [](Painting& p) {
       MoveAndWait(p, {30}, 3, 0);
       p.Redraw(Release, CanvasChange::Settle);
       p.Redraw([](Editing& e) { e.At(30).Selected = 0; e.PressOn({5}); }, CanvasChange::Selection);
       std::this_thread::sleep_for(std::chrono::milliseconds(2));
       p.Redraw([](Editing&) {}, CanvasChange::Settle);
       MoveAndWait(p, {5}, 3, 0);
       p.Redraw(Release, CanvasChange::Settle);
     }},
    {"an edit of another shape before the tiles have come",
     [](Painting& p) {
       MoveAndWait(p, {30}, 3, 0);
       p.Redraw([](Editing& e) {
         Release(e);
         MoveBy(e.At(12), 60, 45);
         e.Renderer.NoteShapes(Edited, 12, 1);
       }, CanvasChange::Selection);
     }},
    {"a delete of another shape before the tiles have come",
     [](Painting& p) {
       MoveAndWait(p, {30}, 3, 0);
       p.Redraw(ReleaseAndDeleteShapeEight, CanvasChange::Selection);
     }},
    // The tiles have all come but are not laid in yet: the delete's frame lays them in, and the
    // shapes after the deleted one are then at other places than the index says.
    {"a delete of another shape once the tiles have come",
     [](Painting& p) {
       MoveAndWait(p, {30}, 3, 0);
       p.E.Renderer.WaitForPainting();
       p.Redraw(ReleaseAndDeleteShapeEight, CanvasChange::Selection);
     }},
    {"a panel edit of the dragged shape before the tiles have come",
     [](Painting& p) {
       MoveAndWait(p, {30}, 2, 0);
       p.Redraw([](Editing& e) { e.At(30).Color = Rgba(200, 30, 90, 180); }, CanvasChange::CurrentShape);
       p.Redraw(Release, CanvasChange::Settle);
     }},
};

// A drag in a large drawing paints its layers on the painters: its moves return at once, and
// once the tiles have come the canvas is the full redraw's.
TEST(BackgroundFrames, DragsPaintTheirLayersOnThePaintersAndSettleToTheFullRedraw) {
  for (const Drag& drag : Drags) {
    Painting p;
    p.Redraw([](Editing&) {}, CanvasChange::Anything);
    ASSERT_EQ(p.Settled().Pixels, 0);
    p.Redraw([](Editing& e) { e.PressOn({30}); }, CanvasChange::Selection);
    p.Redraw([](Editing& e) { MoveBy(e.At(30), 40, 10); }, CanvasChange::GestureShapes);
    EXPECT_TRUE(p.E.Renderer.Painting()) << drag.Name << ": the first move painted its layers on this thread";
    drag.Run(p);
    const Difference d = p.Settled();
    EXPECT_EQ(d.Pixels, 0) << drag.Name << ": " << Describe(d);
    EXPECT_FALSE(p.E.Renderer.Unsettled()) << drag.Name;
  }
}

// What comes before a drag's tiles have come leaves the missing tiles to the painters instead of
// painting them at once on this thread, where the window would wait: a drag of other shapes takes
// the last drag's boxes into its own layers, an edit has them repainted with its own boxes. With
// the painters held, the last drag's shape still shows where it was until they paint.
struct BeforeTheTiles {
  const char* Name;
  std::function<void(Painting&)> Then;
};

const BeforeTheTiles ThingsBeforeTheTiles[] = {
    {"a drag of other shapes",
     [](Painting& p) {
       p.Redraw([](Editing& e) {
         e.At(30).Selected = 0;
         e.PressOn({12});
       }, CanvasChange::Selection);
       // A move that leaves the shape where it is: only the last drag's boxes can differ.
       p.Redraw([](Editing&) {}, CanvasChange::GestureShapes);
     }},
    // An edit that leaves its shape as it was: only the drag's boxes can differ.
    {"an edit", [](Painting& p) { p.Redraw([](Editing& e) { e.Renderer.NoteShapes(0, 3, 1); }, CanvasChange::Selection); }},
};

TEST(BackgroundFrames, WhatComesBeforeADragsTilesLeavesThemToThePainters) {
  for (const BeforeTheTiles& then : ThingsBeforeTheTiles) {
    Painting p;
    p.Redraw([](Editing&) {}, CanvasChange::Anything);
    ASSERT_EQ(p.Settled().Pixels, 0);
    {
      const HeldPainters held(p.Painters);
      p.Drag(30, -40, 10);
      then.Then(p);
      EXPECT_GT(DifferingFrom(p.E, 0), 0) << then.Name << ": the drag's missing tiles were painted on this thread";
    }
    p.Redraw(Release, CanvasChange::Settle);
    const Difference d = p.Settled();
    EXPECT_EQ(d.Pixels, 0) << then.Name << ": " << Describe(d);
  }
}

// A reorder right after a drag whose tiles have all come but were not laid in yet: the reorder's
// frame must not lay them in from the index before it learns that the two shapes traded places.
TEST(BackgroundFrames, AReorderOnceTheDragsTilesHaveComeIsTheFullRedraw) {
  Painting p;
  const int64_t colors[] = {Rgba(220, 40, 40, 200), Rgba(40, 60, 220, 200)};
  for (const int64_t j : {40, 41}) {
    p.E.At(j) = fakes::BoxAt(j == 40 ? 250 : 330, j == 40 ? 250 : 290, 150, 100);
    p.E.At(j).Color = colors[j - 40];
    p.E.At(j).Order = j;
  }
  p.E.At(30) = fakes::BoxAt(100, 100, 80, 60);
  p.E.At(30).Order = 30;
  p.Redraw([](Editing&) {}, CanvasChange::Anything);
  ASSERT_EQ(p.Settled().Pixels, 0);
  {
    const HeldPainters held(p.Painters);
    p.Drag(30, 70, 65);
    ASSERT_TRUE(p.E.Renderer.Unsettled()) << "the drag's tiles came before the release, so this tests nothing";
  }
  p.E.Renderer.WaitForPainting();
  // The Down button on shape 40.
  p.Redraw([](Editing& e) {
    std::swap(e.At(40).Order, e.At(41).Order);
    std::swap(e.At(40), e.At(41));
    e.State.CurrentShape = 41;
    e.Renderer.NoteShapes({Edited, 40, 2, -1, -1, true});
  }, CanvasChange::Selection);
  const Difference d = p.Settled();
  EXPECT_EQ(d.Pixels, 0) << Describe(d);
}

// A drag of other shapes on top before the last drag's tiles have come takes that drag's boxes
// into its layers: the picture there is not the drawing's, and its lower layer is painted there.
TEST(BackgroundFrames, ADragOfOtherTopmostShapesBeforeTheTilesPaintsTheLastDragsBoxes) {
  Painting p;
  p.E.Doc.Objects[3].Hidden = 1;
  for (const int64_t j : {57, 59}) {
    p.E.At(j) = fakes::BoxAt(j == 57 ? 700 : 200, 300, 120, 90);
    p.E.At(j).Color = Rgba(WrapU8(3 * j), 40, 200, 200);
    p.E.At(j).Order = j;
  }
  p.Redraw([](Editing&) {}, CanvasChange::Anything);
  ASSERT_EQ(p.Settled().Pixels, 0);
  {
    const HeldPainters held(p.Painters);
    p.Drag(59, 60, 150);
    p.Redraw([](Editing& e) {
      e.At(59).Selected = 0;
      e.PressOn({57});
    }, CanvasChange::Selection);
    p.Redraw([](Editing& e) { MoveBy(e.At(57), -30, 20); }, CanvasChange::GestureShapes);
  }
  p.Redraw(Release, CanvasChange::Settle);
  const Difference d = p.Settled();
  EXPECT_EQ(d.Pixels, 0) << Describe(d);
}

// An undo right after a drag, before its tiles have come, shows the picture kept of the drawing
// before the drag, as it is, with the drag's layers dropped unsettled.
TEST(BackgroundFrames, AnUndoBeforeADragsTilesHaveComeShowsTheKeptPicture) {
  Painting p;
  p.E.Renderer.SetRevision(1);
  p.Redraw([](Editing&) {}, CanvasChange::Anything);
  ASSERT_EQ(p.Settled().Pixels, 0);
  const HeldPainters held(p.Painters);
  p.E.Renderer.SetRevision(0);
  p.Redraw([](Editing& e) { e.PressOn({30}); }, CanvasChange::Selection);
  for (int step = 1; step <= 3; ++step) {
    p.Redraw([](Editing& e) { MoveBy(e.At(30), -40, 10); }, CanvasChange::GestureShapes);
  }
  p.E.Renderer.SetRevision(2);
  p.Redraw(Release, CanvasChange::Settle);
  p.E.Renderer.SetRevision(1);
  p.Redraw([](Editing& e) {
    MoveBy(e.At(30), 120, -30);
    e.Renderer.NoteShapes(Edited, 30, 1);
  }, CanvasChange::Selection);
  EXPECT_EQ(DifferingFrom(p.E, 0), 0) << "the undone drag's frame is not the full redraw";
  EXPECT_FALSE(p.E.Renderer.Unsettled()) << "the undone drag's layers were kept";
}

// An edit whose boxes many shapes reach (a redo with no kept picture, a delete) repaints them on
// the painters; the canvas shows the picture before it until they come.
TEST(BackgroundFrames, ACrowdedEditRepaintsItsBoxesOnThePainters) {
  Painting p;
  p.Redraw([](Editing&) {}, CanvasChange::Anything);
  ASSERT_EQ(p.Settled().Pixels, 0);
  p.Redraw([](Editing& e) {
    MoveBy(e.At(30), -300, 200);
    e.Renderer.NoteShapes(Edited, 30, 1);
  }, CanvasChange::Selection);
  EXPECT_TRUE(p.E.Renderer.Painting()) << "the boxes were repainted on this thread";
  const Difference d = p.Settled();
  EXPECT_EQ(d.Pixels, 0) << Describe(d);
}

// Selecting many shapes answers before their outline is painted: the painters paint it, and the
// frames show the outline before it, then all of it at once.
TEST(BackgroundFrames, TheOutlineOfManySelectedShapesIsPaintedOnThePainters) {
  Painting p;
  p.Redraw([](Editing&) {}, CanvasChange::Anything);
  ASSERT_EQ(p.Settled().Pixels, 0);
  {
    const HeldPainters held(p.Painters);
    p.E.SelectMany(300);
    p.E.Renderer.Redraw(p.E.Doc, p.E.State, p.E.Options, *p.E.Canvas, p.E.View, std::nullopt,
                        CanvasChange::Selection);
    EXPECT_TRUE(p.E.Renderer.Painting()) << "the outline was painted on this thread";
  }
  Difference d = p.Settled();
  EXPECT_EQ(d.Pixels, 0) << "all selected: " << Describe(d);
  // A drag of all of them paints their outline anew at each move; it is whole once they settle.
  p.Redraw([](Editing& e) {
    e.State.MouseDown = 1;
    e.State.HitState = 1;
    e.State.TransformState = 2;
  }, CanvasChange::Selection);
  for (int step = 1; step <= 3; ++step) {
    p.Redraw([](Editing& e) {
      for (Shape& s : ShapesOf(e, Edited)) MoveBy(s, 7, 5);
    }, CanvasChange::GestureShapes);
  }
  p.Redraw(Release, CanvasChange::Settle);
  d = p.Settled();
  EXPECT_EQ(d.Pixels, 0) << "dragged: " << Describe(d);
}

// Moves that come while the painters are busy hand the outline painting that has not begun the
// newest outline, rather than each leaving a canvas-sized image behind for the painters.
TEST(BackgroundFrames, MovesWhileThePaintersAreBusyKeepOneOutlinePainting) {
  Painting p;
  p.Redraw([](Editing& e) { e.SelectMany(300); }, CanvasChange::Anything);
  ASSERT_EQ(p.Settled().Pixels, 0);
  p.Redraw([](Editing& e) {
    e.State.MouseDown = 1;
    e.State.HitState = 1;
    e.State.TransformState = 2;
  }, CanvasChange::Selection);
  int64_t afterFirst = 0;
  {
    const HeldPainters held(p.Painters);
    for (int step = 1; step <= 5; ++step) {
      for (Shape& s : ShapesOf(p.E, Edited)) MoveBy(s, 1, 1);
      p.E.Renderer.Redraw(p.E.Doc, p.E.State, p.E.Options, *p.E.Canvas, p.E.View, std::nullopt,
                          CanvasChange::GestureShapes);
      if (step == 1) afterFirst = p.E.Renderer.CachedBytes();
    }
    const int64_t canvas = int64_t{p.E.Canvas->Width()} * p.E.Canvas->Height() * 4;
    EXPECT_LT(p.E.Renderer.CachedBytes() - afterFirst, canvas) << "each move left an outline painting behind";
  }
  p.Redraw(Release, CanvasChange::Settle);
  const Difference d = p.Settled();
  EXPECT_EQ(d.Pixels, 0) << Describe(d);
}

// A drag or a panel edit that comes while a full redraw is painted gives it up for a new one on
// the painters, rather than painting the whole canvas on this thread.
TEST(BackgroundFrames, EditsDuringAPaintingLeaveItToThePainters) {
  Painting p;
  p.Redraw([](Editing&) {}, CanvasChange::Anything);
  p.Redraw([](Editing& e) { e.PressOn({30}); }, CanvasChange::Selection);
  for (int step = 1; step <= 3; ++step) {
    p.Redraw([](Editing& e) { MoveBy(e.At(30), 9, 4); }, CanvasChange::GestureShapes);
    EXPECT_TRUE(p.E.Renderer.Painting()) << "move " << step << " painted the whole canvas on this thread";
  }
  p.Redraw(Release, CanvasChange::Settle);
  p.Redraw([](Editing& e) { e.At(30).Color = Rgba(20, 200, 90, 140); }, CanvasChange::CurrentShape);
  EXPECT_TRUE(p.E.Renderer.Painting()) << "the panel edit painted the whole canvas on this thread";
  const Difference d = p.Settled();
  EXPECT_EQ(d.Pixels, 0) << Describe(d);
}

}  // namespace
}  // namespace drawlet
