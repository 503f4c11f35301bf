// Watches one thread of a running program and reports its longest stretch of work without a
// pause: while the editor's user-interface thread works, the window can neither repaint nor
// take a key. The thread's state is read every millisecond; a stretch is the time it stays
// running or waiting for a core, a single idle reading inside one not ending it. (The CPU times
// in /proc move only at the scheduler's ticks, too coarse to tell events apart.)
// Usage: drawlet_ui_stalls PID [TID]; it samples until SIGINT or SIGTERM and then prints
// "longest MS ms, over 16 ms: COUNT".
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

namespace {

volatile std::sig_atomic_t stop = 0;

void Stop(int) { stop = 1; }

int64_t Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

// 'R' while the thread runs or waits for a core, another state letter while it sleeps, and 0
// once it is gone. The state follows the name in brackets, which may hold anything.
char State(const std::string& path) {
  std::ifstream in(path);
  const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: drawlet_ui_stalls PID [TID]\n");
    return 2;
  }
  const std::string tid = argc > 2 ? argv[2] : argv[1];
  const std::string path = std::string("/proc/") + argv[1] + "/task/" + tid + "/stat";
  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  if (State(path) == 0) {
    std::fprintf(stderr, "drawlet_ui_stalls: cannot read %s\n", path.c_str());
    return 1;
  }
  int64_t start = -1, last = 0, longest = 0, over = 0;
  bool idleOnce = false;
  const timespec tick{0, 1'000'000};
  auto close = [&] {
    if (start < 0) return;
    const int64_t stretch = last - start;
    if (stretch > longest) longest = stretch;
    if (stretch > 16'000'000) ++over;
    start = -1;
  };
  while (stop == 0) {
    nanosleep(&tick, nullptr);
    const char state = State(path);
    if (state == 0) break;
    const int64_t now = Now();
    if (state == 'R') {
      if (start < 0) start = now;
      last = now;
      idleOnce = false;
    } else if (idleOnce || start < 0) {
      close();
    } else {
      idleOnce = true;
    }
  }
  close();
  std::printf("longest %.1f ms, over 16 ms: %lld\n", static_cast<double>(longest) / 1e6, static_cast<long long>(over));
  return 0;
}
