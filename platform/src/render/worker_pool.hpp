#pragma once
// A few threads that share one piece of work, cut into items, with the calling thread: each
// thread takes the next item left until none is, and run() returns when every item is done.
// On a loaded machine a worker may wake late: by then the others have taken its items, and
// the calling thread waits only for items being drawn, never for a thread still asleep.
// A frame hands out work a dozen times with a little drawing between: a worker done with one
// piece watches for the next for a short while before it sleeps, so that it need not be woken,
// and a run wakes only as many sleeping workers as the watching ones leave it short of.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class WorkerPool {
 public:
  // `threads` counts the calling thread: 1 runs everything inline.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The threads that take part, the calling one included.
  int parts() const { return static_cast<int>(workers_.size()) + 1; }
  // Calls work(item) once for each item in 0 .. items - 1, each on whichever thread takes it
  // (so never two at once for one item), and returns when all are done. At most `threads`
  // take part, the calling one included (0: all): waking a worker costs more than a little
  // work saves, and on a busy machine each one woken is one more that may be held up.
  void run(int items, const std::function<void(int item)>& work, int threads = 0);
  // One item a thread.
  void run(const std::function<void(int part)>& work) { run(parts(), work); }

  // The default thread count: the machine's cores, at most 8.
  static int defaultThreads();

 private:
  void loop();
  // Takes items of the current work until none is left.
  void take(const std::function<void(int)>& work, int items);

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable start_, done_;
  // The work being run, while workers may still join it (null once every item is taken).
  const std::function<void(int)>* work_ = nullptr;
  int items_ = 0;
  int openings_ = 0;          // workers that may still join the current work
  std::atomic<int> next_{0};  // the next item to take
  std::atomic<int> busy_{0};  // workers inside the work (changed under the mutex)
  int watching_ = 0;          // workers done with their work and watching for more

  std::uint64_t generation_ = 0;
  std::atomic<std::uint64_t> published_{0};  // generation_, for workers watching unlocked
  bool stopping_ = false;
};

}  // namespace platform
