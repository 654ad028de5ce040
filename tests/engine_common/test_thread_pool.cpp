#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/common/ThreadPool.h"

namespace tarvil::engine {
namespace {

TEST(ThreadPoolTest, ManySmallJobsEachOnOneThreadAtATimePerWorkerNumber) {
  constexpr unsigned kThreads = 4;
  constexpr int kJobs = 5000;
  // Per worker number, state that only that number's thread touches: no lock, so that a
  // number shared by two threads at once shows as a race (make tsan) or a wrong count.
  struct PerWorker {
    long count = 0;
    std::thread::id thread;
    bool other_thread = false;
  };
  std::vector<PerWorker> workers(kThreads);
  std::vector<std::unique_ptr<Completion>> done;
  std::atomic<bool> out_of_range{false};
  {
    ThreadPool pool(kThreads);
    ASSERT_EQ(pool.Count(), kThreads);
    for (int i = 0; i < kJobs; ++i) {
      done.push_back(std::make_unique<Completion>());
      pool.Submit(*done.back(), [&](unsigned worker) {
        if (worker >= kThreads) {
          out_of_range = true;
          return;
        }
        PerWorker& w = workers[worker];
        if (w.count++ == 0) w.thread = std::this_thread::get_id();
        if (w.thread != std::this_thread::get_id()) w.other_thread = true;
      });
    }
    for (auto& d : done) d->Wait();
    long total = 0;
    for (const PerWorker& w : workers) {
      total += w.count;
      EXPECT_FALSE(w.other_thread);
    }
    EXPECT_EQ(total, kJobs);
    EXPECT_FALSE(out_of_range);
    for (auto& d : done) {
      EXPECT_TRUE(d->IsDone());
      EXPECT_FALSE(d->Failed());
    }
  }
  EXPECT_EQ(ThreadPool(0).Count(), 1u);
}

TEST(ThreadPoolTest, CompletionEndsAfterItsJobAndJobsStartInOrder) {
  ThreadPool pool(1);
  std::latch release(1);
  std::vector<int> order;  // written by the one worker, read after its jobs are done
  Completion first, second, third;
  pool.Submit(first, [&](unsigned) {
    release.wait();
    order.push_back(1);
  });
  pool.Submit(second, [&](unsigned) { order.push_back(2); });
  pool.Submit(third, [&](unsigned) { order.push_back(3); });
  EXPECT_FALSE(first.IsDone());
  EXPECT_FALSE(third.IsDone());
  release.count_down();
  third.Wait();
  // One thread takes the queue oldest first, so the last job's end means the others'.
  EXPECT_TRUE(first.IsDone());
  EXPECT_TRUE(second.IsDone());
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  // Waiting again on a finished job returns at once.
  first.Wait();
  third.Wait();
  EXPECT_TRUE(third.IsDone());
}

TEST(ThreadPoolTest, AJobThatThrowsIsDoneAndFailedAndTheThreadGoesOn) {
  ThreadPool pool(1);
  Completion thrower, after;
  bool ran_after = false;
  pool.Submit(thrower, [](unsigned) { throw std::runtime_error("no"); });
  pool.Submit(after, [&](unsigned) { ran_after = true; });
  thrower.Wait();
  EXPECT_TRUE(thrower.Failed());
  after.Wait();
  EXPECT_FALSE(after.Failed());
  EXPECT_TRUE(ran_after);
}

TEST(ThreadPoolTest, WaiterSeesProgressBeforeTheEnd) {
  ThreadPool pool(2);
  Completion done;
  std::latch go_on(1);
  int steps = 0;  // guarded by the completion
  pool.Submit(done, [&](unsigned) {
    done.Publish([&] { steps = 1; });
    go_on.wait();
    done.Publish([&] { steps = 2; });
  });
  int seen = 0;
  EXPECT_FALSE(done.WaitFor([&] {
    seen = steps;
    return seen >= 1;
  }));
  EXPECT_EQ(seen, 1);
  go_on.count_down();
  // A condition that never holds: the job's end ends the wait, and what it left is read.
  EXPECT_TRUE(done.WaitFor([&] {
    seen = steps;
    return seen >= 3;
  }));
  EXPECT_EQ(seen, 2);
}

TEST(ThreadPoolTest, ShutdownDropsTheQueuedJobsAndJoinsTheRunningOne) {
  constexpr int kQueued = 20;
  std::latch started(1);
  std::vector<std::unique_ptr<Completion>> queued;
  for (int i = 0; i < kQueued; ++i) queued.push_back(std::make_unique<Completion>());
  std::vector<int> ran(kQueued, 0);  // read once the pool is gone
  Completion running;
  bool saw_drop = false;
  {
    ThreadPool pool(1);
    // Runs until the destructor has dropped the queue (a pool that ran its queue instead
    // would keep it waiting: it gives up after a while, and the checks below fail).
    pool.Submit(running, [&](unsigned) {
      started.count_down();
      const Completion& last = *queued.back();
      for (int i = 0; i < 1000 && !last.IsDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      saw_drop = last.IsDone();
    });
    started.wait();
    for (int i = 0; i < kQueued; ++i) pool.Submit(*queued[i], [&ran, i](unsigned) { ran[i] = 1; });
  }
  EXPECT_TRUE(saw_drop);
  EXPECT_TRUE(running.IsDone());
  EXPECT_FALSE(running.Failed());
  for (int i = 0; i < kQueued; ++i) {
    EXPECT_TRUE(queued[i]->IsDone()) << i;
    EXPECT_TRUE(queued[i]->Failed()) << i;
    EXPECT_EQ(ran[i], 0) << i;
  }
}

}  // namespace
}  // namespace tarvil::engine
