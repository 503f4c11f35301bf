#include "platform/thread_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

namespace drawlet::platform {

namespace {

// Well below the window's priority but not idle: painting still finishes on a busy desktop.
constexpr int PainterNiceStep = 10;
constexpr int LowestNice = 19;

id_t ThisThread() { return static_cast<id_t>(syscall(SYS_gettid)); }

}  // namespace

// Linux keeps a nice value per thread, which a new thread takes from the one that made it; where it
// cannot be set the thread simply does not give way.
void YieldToOtherThreads() {
  const id_t thread = ThisThread();
  setpriority(PRIO_PROCESS, thread, std::min(getpriority(PRIO_PROCESS, thread) + PainterNiceStep, LowestNice));
}

int ThreadGivesWay() { return getpriority(PRIO_PROCESS, ThisThread()); }

}  // namespace drawlet::platform
