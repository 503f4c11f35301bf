#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace drawlet {

// Asked by a painting between two shapes whether it goes on; it may wait there while held.
using CarryOn = std::function<bool()>;

// Threads that paint on their own while the user-interface thread goes on. The thread that owns
// the drawing holds them before it changes anything they read and lets them go after: a held
// painter stops between two shapes, so nothing it reads changes under it. Each batch of tasks
// belongs to a generation; a newer one drops the tasks of older ones that have not started, and
// those running stop at their next shape.
class BackgroundPaint {
 public:
  using Task = std::function<void(const CarryOn&)>;

  explicit BackgroundPaint(int threads);
  ~BackgroundPaint();
  BackgroundPaint(const BackgroundPaint&) = delete;
  BackgroundPaint& operator=(const BackgroundPaint&) = delete;

  // Starts a new generation with these tasks, run in order; older tasks are dropped.
  void Start(std::vector<Task> tasks);
  // Adds tasks to the generation under way, after those queued.
  void Add(std::vector<Task> tasks);
  // Starts a new generation without tasks.
  void Cancel() { Start({}); }
  // Returns once every running task waits between two shapes or has ended; no task starts
  // until Release. Holds nest.
  void Hold();
  void Release();
  // Waits until no task is queued or running; not while held.
  void Finish();

 private:
  void Serve();
  bool Pass(uint64_t generation);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;     // for the painters: tasks, a release, the end
  std::condition_variable changed_;  // for the owner: a painter parked or went idle
  std::deque<Task> tasks_;
  std::atomic<uint64_t> generation_{0};
  std::atomic<bool> held_{false};
  int holds_ = 0;
  int running_ = 0;
  int parked_ = 0;
  bool stopping_ = false;
};

// Holds the painters for as long as it lives.
class HeldPainters {
 public:
  explicit HeldPainters(BackgroundPaint& painters) : painters_(painters) { painters_.Hold(); }
  ~HeldPainters() { painters_.Release(); }
  HeldPainters(const HeldPainters&) = delete;
  HeldPainters& operator=(const HeldPainters&) = delete;

 private:
  BackgroundPaint& painters_;
};

// Counts a task as outstanding from its making until it is run or dropped.
class PaintTicket {
 public:
  explicit PaintTicket(std::atomic<int>& count) : count_(count) { count_.fetch_add(1, std::memory_order_acq_rel); }
  ~PaintTicket() { count_.fetch_sub(1, std::memory_order_acq_rel); }
  PaintTicket(const PaintTicket&) = delete;
  PaintTicket& operator=(const PaintTicket&) = delete;

 private:
  std::atomic<int>& count_;
};

// The painters of the editor: one thread per core.
int PainterThreads();

}  // namespace drawlet
