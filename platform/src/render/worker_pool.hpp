#pragma once
// A few threads that split one piece of work between them and the calling thread: the calling
// thread takes part 0, the workers the rest, and run() returns when every part is done.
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

  int parts() const { return static_cast<int>(workers_.size()) + 1; }
  // Calls work(part) for part = 0 .. parts() - 1, each on its own thread.
  void run(const std::function<void(int part)>& work);

  // The default thread count: the machine's cores, at most 8.
  static int defaultThreads();

 private:
  void loop(int part);

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable start_, done_;
  const std::function<void(int)>* work_ = nullptr;
  std::uint64_t generation_ = 0;
  int pending_ = 0;
  bool stopping_ = false;
};

}  // namespace platform
