/*
 * Tests BackgroundPaint, a pool of painter threads that runs a list of tasks. Each task may call
 * its CarryOn between shapes to learn whether to keep going. Every wait in the helpers is bounded
 * by Patience, so a faulty pool fails or aborts instead of hanging, while Watch sets how long the
 * tests look for something that must not happen. The tests cover holds, which park tasks at their
 * next carry-on and keep new tasks from starting, nest, and ignore an unmatched release. They also
 * cover a newer Start dropping queued tasks and stopping running ones, Finish waiting for every
 * task, ordering on one thread, lowered priority, and destruction.
 */
#include "render/background_paint.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/thread_priority.h"

namespace drawlet {
namespace {

using namespace std::chrono_literals;

// Long enough for a slow machine under a sanitizer; only a faulty pool ever waits this long.
constexpr auto Patience = 30s;
// How long a test watches for something that must not happen. A right pool passes however short
// it is; a wrong one is caught the more surely the longer it is.
constexpr auto Watch = 50ms;

// Set once by one thread, waited for by others.
class Signal {
 public:
  // The flag is set under the lock and the notification goes out after the lock is released. A
  // waiter therefore either sees the flag during its check or is woken by the notify, and cannot
  // miss it in between.
  void Set() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      set_ = true;
    }
    changed_.notify_all();
  }
  // The predicate form copes with spurious wakeups and with a Set that came before the wait. It
  // returns false only if the limit passes with the flag still unset.
  bool WaitFor(std::chrono::milliseconds limit = Patience) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, limit, [this] { return set_; });
  }
  bool IsSet() {
    std::lock_guard<std::mutex> lock(mutex_);
    return set_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool set_ = false;
};

// A call that must return: a hang would end the run without a word, so it ends it with the reason.
void MustReturn(const std::string& what, const std::function<void()>& call) {
  // The call runs on its own thread so that this thread can time it. On time-out the process
  // aborts, because the stuck thread could be neither joined nor detached safely. join runs only
  // once the future is ready.
  std::packaged_task<void()> task(call);
  std::future<void> done = task.get_future();
  std::thread caller(std::move(task));
  if (done.wait_for(Patience) != std::future_status::ready) {
    std::fprintf(stderr, "%s did not return within %lld s\n", what.c_str(),
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(Patience).count()));
    std::abort();
  }
  caller.join();
}

// Waits until the count passes a value, for at most the patience.
bool CountPasses(const std::atomic<int>& count, int value) {
  // Spins until the count is strictly greater than value. CountPasses(shapes, 0), for example,
  // succeeds once one shape has been painted.
  const auto end = std::chrono::steady_clock::now() + Patience;
  while (count.load() <= value) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}

// Whether the count stays at its value while watched.
bool Stays(const std::atomic<int>& count, int value) {
  // Fails on the first change seen, and succeeds only after the full Watch has passed unchanged.
  const auto end = std::chrono::steady_clock::now() + Watch;
  while (std::chrono::steady_clock::now() < end) {
    if (count.load() != value) return false;
    std::this_thread::yield();
  }
  return true;
}

// A painting of endless shapes, each asking to carry on, until told to stop; it counts its shapes
// and any carry-on that returned while the test holds the painters.
struct EndlessPainting {
  std::atomic<int> shapes{0};
  std::atomic<bool> holding{false};
  std::atomic<int> passedWhileHeld{0};
  std::atomic<bool> stopped{false};

  BackgroundPaint::Task Task() {
    return [this](const CarryOn& carryOn) {
      for (;;) {
        // The carry-on is asked before the holding check, so a call that returns while the test
        // holds the painters is counted even when it tells the task to stop. A shape is counted
        // only after the carry-on returned true, and stopped is set once it returns false.
        const bool goOn = carryOn();
        if (holding.load()) ++passedWhileHeld;
        if (!goOn) break;
        ++shapes;
      }
      stopped = true;
    };
  }
};

TEST(BackgroundPaintTest, AHeldPainterStopsBetweenShapesAndGoesOnAfterRelease) {
  BackgroundPaint painters(2);
  EndlessPainting painting;
  painters.Start({painting.Task()});
  // Waiting for the first shape makes sure the task is inside its loop before Hold is tried.
  ASSERT_TRUE(CountPasses(painting.shapes, 0)) << "the task never painted a shape";

  MustReturn("Hold with a task between shapes", [&] { painters.Hold(); });
  // holding is set only after Hold returns and cleared before Release, so passedWhileHeld counts
  // carry-ons that returned strictly inside the hold.
  painting.holding = true;
  const int atHold = painting.shapes.load();
  EXPECT_TRUE(Stays(painting.shapes, atHold)) << "the task painted shapes while held";
  painting.holding = false;
  painters.Release();
  EXPECT_EQ(painting.passedWhileHeld.load(), 0) << "a carry-on returned while the painters were held";
  EXPECT_TRUE(CountPasses(painting.shapes, atHold)) << "the task did not go on after the release";

  // Without the cancel, the endless task never sees a false carry-on and Finish would wait
  // forever.
  painters.Cancel();
  MustReturn("Finish after a cancel", [&] { painters.Finish(); });
  EXPECT_TRUE(painting.stopped) << "the cancelled task did not stop";
}

// Each task paints one long shape: Hold must wait until each has reached the carry-on after it,
// or ended without one.
TEST(BackgroundPaintTest, HoldReturnsOnlyOnceEveryRunningTaskWaitsOrEnded) {
  BackgroundPaint painters(2);
  std::atomic<int> inShape{0};
  std::atomic<int> begun{0};
  Signal bothBegun;
  // Each task stays inside one shape for Watch. With askAfter it then reaches a carry-on; without
  // it, it ends without asking one.
  auto longShape = [&](bool askAfter) {
    return [&, askAfter](const CarryOn& carryOn) {
      ++inShape;
      if (++begun == 2) bothBegun.Set();
      std::this_thread::sleep_for(Watch);
      --inShape;
      if (askAfter) carryOn();
    };
  };
  painters.Start({longShape(true), longShape(false)});
  // Both tasks counting in at once proves they overlap on the two threads, so Hold meets both of
  // them mid-shape.
  ASSERT_TRUE(bothBegun.WaitFor()) << "two tasks did not run at once on two threads";

  MustReturn("Hold with tasks inside a shape", [&] { painters.Hold(); });
  EXPECT_EQ(inShape.load(), 0) << "Hold returned while a task was still inside a shape";
  painters.Release();
  MustReturn("Finish", [&] { painters.Finish(); });
}

TEST(BackgroundPaintTest, NoTaskStartsWhileHeldAndHoldsNest) {
  BackgroundPaint painters(2);
  std::atomic<int> ran{0};
  std::atomic<bool> holding{true};
  std::atomic<int> ranWhileHeld{0};
  // Two holds need two releases before any task may start.
  painters.Hold();
  painters.Hold();
  painters.Start({[&](const CarryOn&) {
    if (holding.load()) ++ranWhileHeld;
    ++ran;
  }});
  EXPECT_TRUE(Stays(ran, 0)) << "a task started while held twice";
  painters.Release();
  EXPECT_TRUE(Stays(ran, 0)) << "a task started while still held once";
  holding = false;
  painters.Release();
  EXPECT_TRUE(CountPasses(ran, 0)) << "the task did not start after the last release";
  EXPECT_EQ(ranWhileHeld.load(), 0) << "the task started before the last release";

  // A release without a hold is ignored: the next hold still holds.
  painters.Release();
  painters.Hold();
  painters.Start({[&](const CarryOn&) { ++ran; }});
  EXPECT_TRUE(Stays(ran, 1)) << "a task started while held after an unmatched release";
  painters.Release();
  MustReturn("Finish", [&] { painters.Finish(); });
  EXPECT_EQ(ran.load(), 2);
}

TEST(BackgroundPaintTest, ANewerStartDropsWaitingTasksAndStopsRunningOnes) {
  // With one thread the second task waits in the queue while the first one blocks on goOn.
  BackgroundPaint painters(1);
  Signal begun, goOn;
  std::atomic<int> answer{-1};
  std::atomic<bool> droppedRan{false}, newerRan{false};
  auto capture = std::make_shared<int>(0);
  const std::weak_ptr<int> dropped = capture;
  painters.Start({[&](const CarryOn& carryOn) {
                    begun.Set();
                    goOn.WaitFor();
                    answer = carryOn() ? 1 : 0;
                  },
                  [&droppedRan, capture](const CarryOn&) { droppedRan = true; }});
  // Once the local pointer is dropped, the queued task's copy is the only owner left. The weak
  // pointer expiring then shows that the task was destroyed, not just skipped.
  capture.reset();
  ASSERT_TRUE(begun.WaitFor()) << "the first task never started";

  // The newer start comes while the first task is still blocked, before it asks its carry-on, so
  // that carry-on must answer 0.
  painters.Start({[&](const CarryOn& carryOn) { newerRan = carryOn(); }});
  EXPECT_TRUE(dropped.expired()) << "the dropped task was kept, with what it holds";
  goOn.Set();
  MustReturn("Finish", [&] { painters.Finish(); });
  EXPECT_EQ(answer.load(), 0) << "the running task of the older start was told to carry on";
  EXPECT_FALSE(droppedRan) << "a task of the older start ran after the newer start";
  EXPECT_TRUE(newerRan) << "the task of the newer start did not run or was told to stop";
}

struct PoolCase {
  int threads;
  int tasks;
};

class BackgroundPaintPoolTest : public ::testing::TestWithParam<PoolCase> {};

TEST_P(BackgroundPaintPoolTest, FinishWaitsForEveryTask) {
  const PoolCase c = GetParam();
  BackgroundPaint painters(c.threads);
  std::atomic<int> done{0};
  std::vector<BackgroundPaint::Task> tasks;
  for (int i = 0; i < c.tasks; ++i) {
    tasks.push_back([&](const CarryOn& carryOn) {
      // Each task paints at most 20 shapes and ends early once its carry-on says stop.
      for (int shape = 0; shape < 20 && carryOn(); ++shape) std::this_thread::yield();
      ++done;
    });
  }
  painters.Start(std::move(tasks));
  MustReturn("Finish", [&] { painters.Finish(); });
  EXPECT_EQ(done.load(), c.tasks) << "Finish returned before every task had ended";
}

INSTANTIATE_TEST_SUITE_P(Pools, BackgroundPaintPoolTest,
                         ::testing::Values(PoolCase{1, 12}, PoolCase{2, 40}, PoolCase{4, 40}),
                         [](const ::testing::TestParamInfo<PoolCase>& pool) {
                           // Each case names its instance by thread count, and these counts are
                           // distinct.
                           return std::to_string(pool.param.threads) + "Threads";
                         });

TEST(BackgroundPaintTest, OneThreadRunsTheTasksInTheOrderGiven) {
  BackgroundPaint painters(1);
  std::vector<int> order;
  std::vector<BackgroundPaint::Task> tasks;
  // One thread has to take the tasks from the front, so the pushes follow the order 0 to 7. Only
  // that thread writes order, and Finish returns before it is read.
  for (int i = 0; i < 8; ++i) tasks.push_back([&order, i](const CarryOn&) { order.push_back(i); });
  painters.Start(std::move(tasks));
  MustReturn("Finish", [&] { painters.Finish(); });
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// The painters give way to the window's thread, so an event while they paint finds a core.
TEST(BackgroundPaintTest, PaintersGiveWayToTheOwner) {
  // The painter's value must exceed that of the test thread. The skip message ties a value of 19
  // or more to having no lower priority left.
  if (platform::ThreadGivesWay() >= 19) GTEST_SKIP() << "the tests already run at the lowest priority";
  BackgroundPaint painters(2);
  std::atomic<int> seen{0};
  painters.Start({[&seen](const CarryOn&) { seen = platform::ThreadGivesWay(); }});
  MustReturn("Finish", [&] { painters.Finish(); });
  EXPECT_GT(seen.load(), platform::ThreadGivesWay());
}

TEST(BackgroundPaintTest, TheDestructorStopsRunningTasksAndDropsWaitingOnes) {
  // One thread: the endless task runs while the second task waits in the queue.
  auto painters = std::make_unique<BackgroundPaint>(1);
  EndlessPainting running;
  std::atomic<bool> waitingRan{false};
  auto capture = std::make_shared<int>(0);
  const std::weak_ptr<int> waiting = capture;
  painters->Start({running.Task(), [&waitingRan, capture](const CarryOn&) { waitingRan = true; }});
  capture.reset();
  ASSERT_TRUE(CountPasses(running.shapes, 0)) << "the task never painted a shape";
  // Destroying the pool must stop the endless task through its carry-on and drop the queued task
  // without running it.
  MustReturn("the destructor with a task running and one waiting", [&] { painters.reset(); });
  EXPECT_TRUE(running.stopped) << "the running task was not stopped";
  EXPECT_FALSE(waitingRan) << "a waiting task ran during the destruction";
  EXPECT_TRUE(waiting.expired()) << "the waiting task was kept, with what it holds";
}

TEST(BackgroundPaintTest, TheDestructorStopsATaskWaitingInAHold) {
  auto painters = std::make_unique<BackgroundPaint>(2);
  EndlessPainting parked;
  painters->Start({parked.Task()});
  ASSERT_TRUE(CountPasses(parked.shapes, 0)) << "the task never painted a shape";
  // The endless task is now parked at a carry-on inside the hold, and the destructor must wake it
  // and tell it to stop.
  MustReturn("Hold", [&] { painters->Hold(); });
  MustReturn("the destructor with a task waiting in a hold", [&] { painters.reset(); });
  EXPECT_TRUE(parked.stopped) << "the waiting task was not stopped";
}

}  // namespace
}  // namespace drawlet
