// A fixed set of worker threads that run the jobs handed to them, each job with a completion
// object that the thread which handed it over waits on.
//
// Who runs what: the constructor starts the threads; each one takes the oldest job of the
// queue, runs it, then marks its completion done. Submit, Wait and IsDone may be called from
// any thread (the engines call them from the thread of the engine call, the one that reports
// through the callback). The destructor, on the thread that owns the pool, drops the jobs no
// thread has started and marks their completions done (and failed), then joins the threads
// once the jobs they are running have returned. No exception leaves a worker thread: a job that
// throws is done, and its completion says so.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tarvil::engine {

// The end of one job, and what a running job tells its waiter on the way there. Belongs to
// the job's owner, who keeps it alive until it is done (or the pool is gone); one completion
// serves one job.
class Completion {
 public:
  Completion() = default;
  Completion(const Completion&) = delete;
  Completion& operator=(const Completion&) = delete;

  // True once the job has returned or thrown (or was dropped by the pool's destructor). What
  // the job wrote before that is visible to the thread that sees it true.
  bool IsDone() const;
  // Blocks until IsDone.
  void Wait() const;
  // Once done: the job threw instead of returning (or never ran).
  bool Failed() const;

  // On the job's thread: changes what the waiter reads while the job runs (a count of bytes
  // written, a step reached), under the completion's lock, and wakes the waiter.
  template <class Change>
  void Publish(Change&& change) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      change();
    }
    // The job is not done yet, so the waiter cannot have freed this.
    changed_.notify_all();
  }
  // The same without waking the waiter: what it reads once it wakes for another reason (the
  // job's end, or a later Publish).
  template <class Change>
  void Record(Change&& change) {
    std::lock_guard<std::mutex> lock(mutex_);
    change();
  }
  // On the waiting thread: blocks until the job is done or `ready` holds. `ready` is called
  // under the lock Publish changes things under, the last time too, so that it may copy what
  // it reads. Returns IsDone.
  template <class Ready>
  bool WaitFor(Ready&& ready) const {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return ready() || done_; });
    return done_;
  }

 private:
  friend class ThreadPool;
  void Finish(bool failed);

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool done_ = false;
  bool failed_ = false;
};

class ThreadPool {
 public:
  // What a job is given: the number of the thread running it, 0 to count - 1, for state a
  // caller keeps per thread.
  using Job = std::function<void(unsigned worker)>;

  // Starts `count` threads, at least one.
  explicit ThreadPool(unsigned count);
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  unsigned Count() const { return static_cast<unsigned>(threads_.size()); }
  // Queues the job; the queue is unbounded (callers bound what they have in flight). `done`
  // must not be done already, and must outlive the job or the pool.
  void Submit(Completion& done, Job job);

 private:
  struct Queued {
    Job job;
    Completion* done;
  };
  void Loop(unsigned worker);

  std::mutex mutex_;
  std::condition_variable work_;
  std::deque<Queued> queue_;
  bool closing_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace tarvil::engine
