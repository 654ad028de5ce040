#include "engine/common/ThreadPool.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace tarvil::engine {

bool Completion::IsDone() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return done_;
}

void Completion::Wait() const {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return done_; });
}

bool Completion::Failed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return failed_;
}

void Completion::Finish(bool failed) {
  std::lock_guard<std::mutex> lock(mutex_);
  done_ = true;
  failed_ = failed;
  // Under the lock: once the waiter sees done it may destroy this completion.
  changed_.notify_all();
}

ThreadPool::ThreadPool(unsigned count) {
  count = std::max(1u, count);
  threads_.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    try {
      threads_.emplace_back([this, i] { Loop(i); });
    } catch (const std::system_error&) {
      // A thread the system would not start: the pool works with those it has; with none it
      // cannot, and the threads it has are never left running on a pool that is gone.
      if (!threads_.empty()) break;
      throw;
    }
  }
}

ThreadPool::~ThreadPool() {
  std::deque<Queued> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
    // Taking the queue in the same locked step that sets closing_ leaves no job both dropped here
    // and started by a worker.
    dropped.swap(queue_);
  }
  work_.notify_all();
  for (Queued& q : dropped) {
    // Frees what the job captured before its owner can wake, as Loop does.
    q.job = nullptr;
    q.done->Finish(true);
  }
  for (std::thread& t : threads_) t.join();
}

void ThreadPool::Submit(Completion& done, Job job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back({std::move(job), &done});
  }
  work_.notify_one();
}

void ThreadPool::Loop(unsigned worker) {
  for (;;) {
    Queued q;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      work_.wait(lock, [this] { return closing_ || !queue_.empty(); });
      // Closing wins over queued work: a worker leaves without taking another job.
      if (closing_) return;
      q = std::move(queue_.front());
      queue_.pop_front();
    }
    bool failed = false;
    try {
      q.job(worker);
    } catch (...) {
      failed = true;
    }
    // What the job holds goes before its owner hears that it is done.
    q.job = nullptr;
    q.done->Finish(failed);
  }
}

}  // namespace tarvil::engine
