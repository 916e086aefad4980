#include "engine/sched/Workers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

struct Workers::Pool {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  std::vector<std::thread> threads;
  bool stopping = false;

  void work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (jobs.empty()) return;  // stopping, and nothing left to do
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      job();
    }
  }
};

Workers& Workers::getInstance() {
  static Workers workers;
  return workers;
}

Workers::Workers() : pool_(std::make_unique<Pool>()) {}

Workers::~Workers() {
  {
    std::lock_guard lock(pool_->mutex);
    pool_->stopping = true;
  }
  pool_->wake.notify_all();
  for (std::thread& t : pool_->threads) t.join();
}

int Workers::getThreadCount() const {
#ifdef LUM_NO_WORKER_THREADS
  return 0;
#else
  // A few threads leave the main thread a core of its own; decoding is memory-bound beyond.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 4);
#endif
}

void Workers::post(std::function<void()> job) {
  std::lock_guard lock(pool_->mutex);
  // Threads start with the first job, so runs that hand nothing off start none.
  if (pool_->threads.empty()) {
    for (int i = getThreadCount(); i > 0; --i)
      pool_->threads.emplace_back([this] { pool_->work(); });
  }
  pool_->jobs.push_back(std::move(job));
  pool_->wake.notify_one();
}

}  // namespace eng
