#include "platform/qt/event_router.h"

#include <utility>

namespace drawlet::platform {

void EventRouter::Deliver(const Event& event) {
  Run([this, event] {
    if (sink_ != nullptr) sink_->OnEvent(event);
  });
  if (after_) after_();
}

bool EventRouter::DeliverIdle() {
  // Inside an event (a modal dialog's own loop) the events have not paused; the event's end
  // starts the wait again.
  if (running_ || sink_ == nullptr) return false;
  bool again = false;
  Run([this, &again] { again = sink_->OnIdle(); });
  return again;
}

void EventRouter::Run(std::function<void()> job) {
  pending_.push_back(std::move(job));
  if (running_) return;
  running_ = true;
  while (!pending_.empty()) {
    std::function<void()> next = std::move(pending_.front());
    pending_.pop_front();
    next();
  }
  running_ = false;
}

}  // namespace drawlet::platform
