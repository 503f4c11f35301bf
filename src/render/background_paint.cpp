/*
 * Runs queued paint tasks on worker threads that the owning thread can pause. Serve pops each task
 * under the mutex and counts it in running_; the task calls Pass between shapes, which parks it
 * while held_ is set, so Hold waits until parked_ equals running_. A bump of generation_ makes the
 * next Pass of each running task return false.
 */
#include "render/background_paint.h"

#include <algorithm>

#include "platform/thread_priority.h"

namespace drawlet {

BackgroundPaint::BackgroundPaint(int threads) {
  for (int i = 0; i < threads; ++i) {
    threads_.emplace_back([this] {
      platform::YieldToOtherThreads();
      Serve();
    });
  }
}

BackgroundPaint::~BackgroundPaint() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    tasks_.clear();
    // Ends running tasks at their next Pass, and clearing held_ frees parked painters, so join
    // cannot wait on a hold.
    generation_.fetch_add(1);
    held_ = false;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void BackgroundPaint::Start(std::vector<Task> tasks) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    generation_.fetch_add(1);
    tasks_.assign(std::make_move_iterator(tasks.begin()), std::make_move_iterator(tasks.end()));
  }
  wake_.notify_all();
}

void BackgroundPaint::Add(std::vector<Task> tasks) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.insert(tasks_.end(), std::make_move_iterator(tasks.begin()), std::make_move_iterator(tasks.end()));
  }
  wake_.notify_all();
}

void BackgroundPaint::Hold() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Only the first of nested holds waits; a task that never calls Pass is waited for until it
  // ends.
  if (holds_++ > 0) return;
  held_ = true;
  changed_.wait(lock, [this] { return parked_ == running_; });
}

void BackgroundPaint::Release() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (holds_ == 0 || --holds_ > 0) return;
    held_ = false;
  }
  wake_.notify_all();
}

void BackgroundPaint::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Returns at once while held, since no queued task can start then.
  changed_.wait(lock, [this] { return holds_ > 0 || (tasks_.empty() && running_ == 0); });
}

bool BackgroundPaint::Pass(uint64_t generation) {
  if (!held_.load(std::memory_order_acquire)) return generation == generation_.load(std::memory_order_acquire);
  std::unique_lock<std::mutex> lock(mutex_);
  ++parked_;
  changed_.notify_all();
  wake_.wait(lock, [this] { return !held_.load(std::memory_order_relaxed); });
  --parked_;
  return generation == generation_.load(std::memory_order_relaxed);
}

void BackgroundPaint::Serve() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || (!held_.load(std::memory_order_relaxed) && !tasks_.empty()); });
    if (stopping_) return;
    Task task = std::move(tasks_.front());
    tasks_.pop_front();
    const uint64_t generation = generation_.load(std::memory_order_relaxed);
    // Counted under the lock before the task runs, so a Hold that gets the lock later waits for
    // this task to park.
    ++running_;
    lock.unlock();
    task([this, generation] { return Pass(generation); });
    lock.lock();
    --running_;
    changed_.notify_all();
  }
}

// A reported 0 gives 1 thread; 32 cores give 16.
int PainterThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u)); }

}  // namespace drawlet
