/*
 * Tests for the Qt canvas widget, which turns Qt mouse, key and focus input into control events
 * and paints images it is handed. The fixture places a canvas with id 0 and a string field with id
 * 46 in the test window. Each test either sends synthetic Qt events to the canvas or goes through
 * the window handle so that Qt does its own routing. It then checks the events the fixture's sink
 * recorded: their order, id, canvas-pixel coordinates, buttons, modifiers and key codes. The last
 * tests grab the painted widget to check how shown images appear.
 */
#include <QDialog>
#include <QFrame>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "platform/qt/canvas_widget.h"
#include "qt_fixture.h"

namespace drawlet::platform {
namespace {

class CanvasTest : public QtWindowTest {
 protected:
  void SetUp() override {
    QtWindowTest::SetUp();
    // The canvas lies to the right of the field, so a point on the field maps to a negative canvas
    // X; HeldButtonKeepsTheMouseOnTheCanvas relies on that.
    ASSERT_TRUE(controls.CreateCanvas(0, {155, 30, 400, 300}));
    ASSERT_TRUE(controls.CreateControl(46, ControlKind::String, {10, 10, 100, 20}, "", 0, 0, nullptr));
    // The cast holds only because id 0 was just created as a canvas.
    canvas = static_cast<CanvasWidget*>(controls.Widget(0));
    // The frame's width, so canvas pixel (0, 0) sits this far inside the widget; At adds it, and
    // the expected event coordinates have it taken off.
    border = canvas->contentsRect().topLeft();
  }

  // A widget position of the canvas pixel (x, y).
  QPoint At(int x, int y) const { return border + QPoint(x, y); }

  // Types keeps the order of the sink's events, so an index into its result is also an index into
  // sink.Events.
  std::vector<ControlEventType> Types() const {
    std::vector<ControlEventType> types;
    for (const Event& event : sink.Events) types.push_back(event.Type);
    return types;
  }

  CanvasWidget* canvas = nullptr;
  QPoint border;
};

TEST_F(CanvasTest, HasASunkenBorderAndTakesTheFocusOnClick) {
  EXPECT_EQ(canvas->frameStyle(), QFrame::Panel | QFrame::Sunken);
  EXPECT_GT(border.x(), 0);
  EXPECT_EQ(canvas->focusPolicy(), Qt::ClickFocus);
}

TEST_F(CanvasTest, MouseEventsCarryCanvasPixelsButtonsAndModifiers) {
  struct Case {
    const char* Name;
    std::function<void()> Act;
    ControlEventType Type;
    int32_t X, Y, Buttons, Modifiers;
  };
  // Each case must yield exactly one event, and the sink is cleared before each, so a stray extra
  // event from any case fails that case alone.
  const std::vector<Case> cases = {
      {"press", [&] { QTest::mousePress(canvas, Qt::LeftButton, Qt::ShiftModifier, At(101, 50)); },
       ControlEventType::LeftDown, 101, 50, ButtonLeft, ModShift},
      {"drag",
       [&] {
         // A move event has no button of its own (NoButton) but lists the held buttons; the held
         // left button and Control must come through as ButtonLeft and ModControl.
         QMouseEvent move(QEvent::MouseMove, At(120, 60), canvas->mapToGlobal(At(120, 60)), Qt::NoButton,
                          Qt::LeftButton, Qt::ControlModifier);
         QApplication::sendEvent(canvas, &move);
       },
       ControlEventType::MouseMove, 120, 60, ButtonLeft, ModControl},
      {"release", [&] { QTest::mouseRelease(canvas, Qt::LeftButton, Qt::AltModifier, At(0, 0)); },
       ControlEventType::LeftUp, 0, 0, 0, ModAlt},
      {"hover",
       [&] {
         QMouseEvent move(QEvent::MouseMove, At(7, 8), canvas->mapToGlobal(At(7, 8)), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
         QApplication::sendEvent(canvas, &move);
       },
       ControlEventType::MouseMove, 7, 8, 0, 0},
  };
  for (const Case& c : cases) {
    // Names the failing case in the output, since all cases share one test.
    SCOPED_TRACE(c.Name);
    sink.Events.clear();
    c.Act();
    ASSERT_EQ(sink.Events.size(), 1u);
    const Event& event = sink.Events[0];
    EXPECT_EQ(event.Kind, EventKind::Control);
    EXPECT_EQ(event.Id, 0);
    EXPECT_EQ(event.Type, c.Type);
    EXPECT_EQ(event.Input.X, c.X);
    EXPECT_EQ(event.Input.Y, c.Y);
    EXPECT_EQ(event.Input.Buttons, c.Buttons);
    EXPECT_EQ(event.Input.Modifiers, c.Modifiers);
  }
}

TEST_F(CanvasTest, DoubleClickIsAPressFollowedByTheDoubleClick) {
  // Through the window, so Qt makes the double click out of two clicks as it does for a user.
  QTest::mouseDClick(window.Widget()->windowHandle(), Qt::LeftButton, {}, canvas->mapTo(window.Widget(), At(30, 40)));
  const std::vector<ControlEventType> types = Types();
  const auto doubleClick = std::find(types.begin(), types.end(), ControlEventType::LeftDoubleClick);
  ASSERT_NE(doubleClick, types.end());
  // Makes sure doubleClick - 1 is a valid element before it is read.
  ASSERT_NE(doubleClick, types.begin());
  EXPECT_EQ(*(doubleClick - 1), ControlEventType::LeftDown);
  // Equal counts show every press that Qt's double click produced was paired with a release.
  EXPECT_EQ(std::count(types.begin(), types.end(), ControlEventType::LeftDown),
            std::count(types.begin(), types.end(), ControlEventType::LeftUp));
  // The iterator distance into types indexes sink.Events because Types preserves order.
  EXPECT_EQ(sink.Events[doubleClick - types.begin()].Input.X, 30);
}

TEST_F(CanvasTest, KeysCarryVirtualKeyCodesAndModifiers) {
  struct Case {
    int QtKey;
    Qt::KeyboardModifiers Modifiers;
    int32_t Key, Held;
  };
  // The keypad modifier selects the pad codes, so Key_5 and Key_Minus map differently with and
  // without it. Pressing Shift on its own still reports ModShift, because the key being pressed
  // counts as held.
  const std::vector<Case> cases = {
      {Qt::Key_A, Qt::ControlModifier, 'A', ModControl},
      {Qt::Key_Space, Qt::NoModifier, Key::Space, 0},
      {Qt::Key_Shift, Qt::NoModifier, Key::Shift, ModShift},
      {Qt::Key_Delete, Qt::ShiftModifier, Key::Delete, ModShift},
      {Qt::Key_5, Qt::KeypadModifier, Key::Pad0 + 5, 0},
      {Qt::Key_Plus, Qt::KeypadModifier, Key::PadAdd, 0},
      {Qt::Key_Minus, Qt::KeypadModifier, Key::PadSubtract, 0},
      {Qt::Key_Minus, Qt::NoModifier, 189, 0},
      {Qt::Key_5, Qt::NoModifier, '5', 0},
      {Qt::Key_F1, Qt::AltModifier, Key::F1, ModAlt},
  };
  // Key events are sent directly, but the canvas takes the focus first as it would for a user.
  canvas->setFocus();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    sink.Events.clear();
    QKeyEvent press(QEvent::KeyPress, c.QtKey, c.Modifiers);
    QApplication::sendEvent(canvas, &press);
    ASSERT_EQ(sink.Events.size(), 1u);
    EXPECT_EQ(sink.Events[0].Type, ControlEventType::KeyDown);
    EXPECT_EQ(sink.Events[0].Input.Key, c.Key);
    EXPECT_EQ(sink.Events[0].Input.Modifiers, c.Held);
  }
}

TEST_F(CanvasTest, ReleasedModifierKeyIsNoLongerHeld) {
  // Qt still marks the event with ShiftModifier; the canvas must drop Shift from Modifiers because
  // the key is the one being released.
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
  QApplication::sendEvent(canvas, &release);
  ASSERT_EQ(sink.Events.size(), 1u);
  EXPECT_EQ(sink.Events[0].Type, ControlEventType::KeyUp);
  EXPECT_EQ(sink.Events[0].Input.Key, Key::Shift);
  EXPECT_EQ(sink.Events[0].Input.Modifiers, 0);
}

TEST_F(CanvasTest, AHeldKeyIsOnePressAndOneReleaseWhateverItsRepeats) {
  // Qt repeats a held key as release and press pairs marked as auto-repeated.
  canvas->setFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(" "));
  QApplication::sendEvent(canvas, &press);
  // Three rounds of auto-repeated release and press pairs must produce no events at all.
  for (int i = 0; i < 3; ++i) {
    QKeyEvent repeatedRelease(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QString(" "), true);
    QApplication::sendEvent(canvas, &repeatedRelease);
    QKeyEvent repeatedPress(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(" "), true);
    QApplication::sendEvent(canvas, &repeatedPress);
  }
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QString(" "));
  QApplication::sendEvent(canvas, &release);
  // Only the first press and the final, non-repeated release come through.
  EXPECT_EQ(Types(), (std::vector<ControlEventType>{ControlEventType::KeyDown, ControlEventType::KeyUp}));
  for (const Event& event : sink.Events) EXPECT_EQ(event.Input.Key, Key::Space);
}

TEST_F(CanvasTest, LosingTheFocusIsReported) {
  // The window must be active, or focus changes inside it may not happen.
  window.Widget()->activateWindow();
  canvas->setFocus();
  // Focus changes can arrive asynchronously, so the test waits rather than checking at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->hasFocus(); }));
  // Cleared only after the canvas holds the focus, so only the loss is counted.
  sink.Events.clear();
  controls.Widget(46)->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !canvas->hasFocus(); }));
  ASSERT_EQ(sink.Events.size(), 1u);
  EXPECT_EQ(sink.Events[0].Type, ControlEventType::FocusLost);
  EXPECT_EQ(sink.Events[0].Id, 0);
}

// As the image tool's press does: the dialog it opens takes the release, and the gesture ends once
// the press is handled rather than at some later mouse event over the canvas.
TEST_F(CanvasTest, APressThatOpensADialogIsReleasedOnceItIsHandled) {
  // Forwards each event to the recording sink. On a press it runs a modal dialog that closes
  // itself, as a tool's dialog would during the press.
  class DialogOnPress : public EventSink {
   public:
    explicit DialogOnPress(RecordingSink& recorded) : recorded_(recorded) {}
    void OnEvent(const Event& event) override {
      recorded_.OnEvent(event);
      if (event.Type != ControlEventType::LeftDown) return;
      QDialog dialog;
      // The zero timer fires inside the dialog's own event loop, so exec returns without any user
      // input.
      QTimer::singleShot(0, &dialog, &QDialog::accept);
      dialog.exec();
      // Nothing may reach the tools while the press is still being handled.
      EXPECT_EQ(recorded_.Events.back().Type, ControlEventType::LeftDown);
    }

   private:
    RecordingSink& recorded_;
  };
  DialogOnPress opening(sink);
  // Canvas events go to the dialog-opening sink for this one press; the next line puts the plain
  // sink back.
  router.Attach(&opening);
  QTest::mousePress(canvas, Qt::LeftButton, {}, At(10, 10));
  router.Attach(&sink);
  // The dialog took the focus too, which is reported as ever.
  std::erase_if(sink.Events, [](const Event& event) { return event.Type == ControlEventType::FocusLost; });
  // No release was sent, yet a LeftUp follows the press once its handling has returned.
  EXPECT_EQ(Types(), (std::vector<ControlEventType>{ControlEventType::LeftDown, ControlEventType::LeftUp}));
  // A press without a dialog still waits for its own release.
  sink.Events.clear();
  QTest::mousePress(canvas, Qt::LeftButton, {}, At(20, 10));
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, At(30, 10));
  EXPECT_EQ(Types(), (std::vector<ControlEventType>{ControlEventType::LeftDown, ControlEventType::LeftUp}));
}

TEST_F(CanvasTest, APressWhoseReleaseWentElsewhereIsReleasedAtTheNextMouseEvent) {
  // A move with no buttons held, like the pointer passing over the canvas after a release went
  // elsewhere.
  const auto hover = [&](int x, int y) {
    QMouseEvent move(QEvent::MouseMove, At(x, y), canvas->mapToGlobal(At(x, y)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
  };
  // As when the press opens a dialog that takes the release.
  QTest::mousePress(canvas, Qt::LeftButton, {}, At(10, 10));
  // The first move with no button held ends the open press, so a LeftUp comes before this
  // MouseMove.
  hover(40, 30);
  hover(50, 30);
  QTest::mousePress(canvas, Qt::LeftButton, {}, At(60, 30));
  // The press at 60 got no release either, so this press emits a LeftUp before its own LeftDown.
  QTest::mousePress(canvas, Qt::LeftButton, {}, At(70, 30));
  EXPECT_EQ(Types(), (std::vector<ControlEventType>{ControlEventType::LeftDown, ControlEventType::LeftUp,
                                                    ControlEventType::MouseMove, ControlEventType::MouseMove,
                                                    ControlEventType::LeftDown, ControlEventType::LeftUp,
                                                    ControlEventType::LeftDown}));
  // The synthesized release carries the position and buttons of the event that ended the press,
  // not the press itself.
  EXPECT_EQ(sink.Events[1].Input.X, 40);
  EXPECT_EQ(sink.Events[1].Input.Buttons, 0);
}

TEST_F(CanvasTest, WheelEnterLeaveAndOtherButtonsAreNotReported) {
  // A vertical wheel step of 120, which must produce no event.
  QWheelEvent wheel(QPointF(At(5, 5)), canvas->mapToGlobal(QPointF(At(5, 5))), QPoint(0, 120), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(canvas, &wheel);
  QEnterEvent enter(QPointF(At(5, 5)), QPointF(At(5, 5)), canvas->mapToGlobal(QPointF(At(5, 5))));
  QApplication::sendEvent(canvas, &enter);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(canvas, &leave);
  // Only the left button is reported; middle and right clicks produce nothing.
  QTest::mouseClick(canvas, Qt::MiddleButton, {}, At(5, 5));
  QTest::mouseClick(canvas, Qt::RightButton, {}, At(5, 5));
  EXPECT_TRUE(sink.Events.empty());
}

TEST_F(CanvasTest, HeldButtonKeepsTheMouseOnTheCanvas) {
  QWindow* handle = window.Widget()->windowHandle();
  const QPoint onCanvas = canvas->mapTo(window.Widget(), At(10, 10));
  const QPoint onField = controls.Widget(46)->mapTo(window.Widget(), QPoint(5, 5));
  // Through the window handle, so Qt keeps sending the mouse to the widget that took the press, as
  // it does for real input.
  QTest::mousePress(handle, Qt::LeftButton, {}, onCanvas);
  QTest::mouseMove(handle, onField);
  QTest::mouseRelease(handle, Qt::LeftButton, {}, onField);

  // Moving the pointer onto the canvas comes first; what matters follows the press.
  const auto press = std::find_if(sink.Events.begin(), sink.Events.end(),
                                  [](const Event& event) { return event.Type == ControlEventType::LeftDown; });
  ASSERT_NE(press, sink.Events.end());
  const std::vector<Event> canvasEvents(press, sink.Events.end());
  // At least the press, one move and the release.
  ASSERT_GE(canvasEvents.size(), 3u);
  for (const Event& event : canvasEvents) EXPECT_EQ(event.Id, 0);
  EXPECT_EQ(canvasEvents[1].Type, ControlEventType::MouseMove);
  EXPECT_EQ(canvasEvents[1].Input.Buttons, ButtonLeft);
  EXPECT_EQ(canvasEvents.back().Type, ControlEventType::LeftUp);
  // The field point in canvas widget coordinates, less the border, is the canvas pixel the release
  // should report.
  const QPoint fieldOnCanvas = canvas->mapFrom(window.Widget(), onField) - border;
  EXPECT_EQ(canvasEvents.back().Input.X, fieldOnCanvas.x());
  EXPECT_EQ(canvasEvents.back().Input.Y, fieldOnCanvas.y());
  // The field lies left of the canvas, so the release is reported outside the canvas with a
  // negative X.
  EXPECT_LT(canvasEvents.back().Input.X, 0);
}

// An image said to be opaque is read as one without alpha, which the window copies; any other is
// blended over what lies under the canvas.
TEST_F(CanvasTest, ShowImageWrapsThePixelsWithoutCopying) {
  for (const bool opaque : {false, true}) {
    SCOPED_TRACE(opaque ? "opaque" : "with alpha");
    // Each pass shows a fresh default image, whose first pixel the checks below expect to be blue.
    auto image = std::make_shared<OwnedImage>();
    controls.ShowImage(0, image, opaque);

    const QImage frame = canvas->Frame();
    // The same address shows the frame wraps the image's buffer rather than holding a copy.
    EXPECT_EQ(frame.constBits(), reinterpret_cast<const uchar*>(image->Pixels32.data()));
    EXPECT_EQ(frame.format(), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);

    // Shown inside the border, and later changes of the pixels show at the next paint.
    EXPECT_EQ(canvas->grab().toImage().pixelColor(border), QColor(0, 0, 255));
    // Opaque green as 0xAARRGGBB; the next grab showing it proves the painted frame reads the
    // shared pixels.
    image->Pixels32[0] = 0xFF00FF00u;
    EXPECT_EQ(canvas->grab().toImage().pixelColor(border), QColor(0, 255, 0));
  }
  // The half transparent black of the last pixel lets the background through.
  controls.ShowImage(0, std::make_shared<OwnedImage>(), false);
  // A lightness above zero means the background shows through rather than plain black.
  EXPECT_GT(canvas->grab().toImage().pixelColor(border + QPoint(1, 1)).lightness(), 0);
}

// Qt paints nothing under an opaque frame; where one does not reach the edges (between a resize
// and the next frame) the canvas shows the window's colour, not what the backing store held.
TEST_F(CanvasTest, AnOpaqueFrameSmallerThanTheCanvasLeavesTheRestPlain) {
  controls.ShowImage(0, std::make_shared<OwnedImage>(), true);
  const QImage shown = canvas->grab().toImage();
  EXPECT_EQ(shown.pixelColor(At(0, 0)), QColor(0, 0, 255));
  // From column 2 or row 2 on, the points lie beyond the default frame, including one deep inside
  // the canvas.
  for (const QPoint& beyond : {At(2, 0), At(0, 2), At(200, 150)}) {
    // Colour names are compared as strings so that a failure prints readable values.
    EXPECT_EQ(shown.pixelColor(beyond).name().toStdString(), canvas->palette().window().color().name().toStdString())
        << "at " << beyond.x() << ", " << beyond.y();
  }
}

}  // namespace
}  // namespace drawlet::platform
