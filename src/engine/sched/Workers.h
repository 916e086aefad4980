#pragma once
// Pure work handed off the main thread (decoding pictures, say): nothing it does may touch
// the scene graph, the caches or the renderer. Built with threads, jobs run on a few worker
// threads in the order given; built without (LUM_NO_WORKER_THREADS, for single-threaded
// targets) a job runs on the thread that first waits for its result.

#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace eng {

class Workers {
 public:
  static Workers& getInstance();
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  // Queues `job`; its result (or its exception) comes through the future.
  template <typename F>
  std::future<std::invoke_result_t<F>> run(F job) {
#ifdef LUM_NO_WORKER_THREADS
    return std::async(std::launch::deferred, std::move(job));
#else
    using R = std::invoke_result_t<F>;
    auto task = std::make_shared<std::packaged_task<R()>>(std::move(job));
    std::future<R> result = task->get_future();
    post([task] { (*task)(); });
    return result;
#endif
  }

  // How many threads run the jobs; 0 when they run on the waiting thread.
  int getThreadCount() const;

 private:
  Workers();
  void post(std::function<void()> job);
  struct Pool;
  std::unique_ptr<Pool> pool_;
};

}  // namespace eng
