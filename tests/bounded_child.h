#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace drawlet::testing {

// What a function run in a child process did.
struct ChildRun {
  bool Exited = false;  // false when a signal ended it, as an escaped exception's abort does
  int Code = -1;        // the exit code, or the signal
  std::string Output;   // the text the function gave back
  double Seconds = 0;
  int64_t PeakBytes = 0;  // the child's highest resident size

  // The run in words, for a failure message.
  std::string Describe() const {
    return (Exited ? "exit " : "signal ") + std::to_string(Code) + " after " + std::to_string(Seconds) + " s, " +
           std::to_string(PeakBytes >> 20) + " MB at most, saying: " + Output;
  }
};

// Runs body in a forked child whose address space may not grow past addressSpace bytes, so an
// allocation beyond it fails there instead of taking the machine's memory. body's int is the
// child's exit code; the text it fills in comes back through a pipe.
inline ChildRun RunBounded(int64_t addressSpace, const std::function<int(std::string& output)>& body) {
  ChildRun run;
  int fds[2];
  if (::pipe(fds) != 0) return run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    const rlimit limit{static_cast<rlim_t>(addressSpace), static_cast<rlim_t>(addressSpace)};
    ::setrlimit(RLIMIT_AS, &limit);
    std::string output;
    const int code = body(output);
    for (size_t done = 0; done < output.size();) {
      const ssize_t n = ::write(fds[1], output.data() + done, output.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::_exit(code);
  }
  ::close(fds[1]);
  if (child < 0) {
    ::close(fds[0]);
    return run;
  }
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) run.Output.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  rusage usage {};
  ::wait4(child, &status, 0, &usage);
  run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.PeakBytes = static_cast<int64_t>(usage.ru_maxrss) * 1024;
  run.Exited = WIFEXITED(status);
  run.Code = run.Exited ? WEXITSTATUS(status) : WTERMSIG(status);
  return run;
}

}  // namespace drawlet::testing
