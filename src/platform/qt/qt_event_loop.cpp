#include "platform/qt/qt_event_loop.h"

#include <QApplication>
#include <QTimer>

namespace drawlet::platform {

namespace {

// Long enough that a drag's next move comes first, short enough to feel like a drag's end.
constexpr int IdleMilliseconds = 250;
// How often the sink is called while it asks to be, as for a canvas filling in.
constexpr int FrameMilliseconds = 30;

}  // namespace

void QtEventLoop::Run(EventSink& sink) {
  if (quit_) return;
  router_.Attach(&sink);
  QTimer idle;
  idle.setSingleShot(true);
  idle.setInterval(IdleMilliseconds);
  QObject::connect(&idle, &QTimer::timeout, [this, &idle] {
    if (router_.DeliverIdle()) idle.start(FrameMilliseconds);
  });
  router_.AfterEvents([&idle] { idle.start(IdleMilliseconds); });
  QApplication::exec();
  router_.AfterEvents({});
  router_.Attach(nullptr);
}

void QtEventLoop::Quit() {
  quit_ = true;
  QApplication::exit(0);
}

}  // namespace drawlet::platform
