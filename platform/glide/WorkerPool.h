#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// Threads that share the jobs of one batch with the calling thread. The card starts them when
// a window opens and joins them when it closes, never while its library is loaded or unloaded.
class WorkerPool
{
  public:
    using Job = void (*)(void* context, int index);

    WorkerPool() = default;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool() { stop(); }

    // Starts `count` threads unless some are running.
    void start(int count);
    void stop();
    // Runs job(context, i) for every 0 <= i < count, each once, on the threads and the caller;
    // returns when every job is done.
    void run(int count, Job job, void* context);

  private:
    void work(unsigned seen);
    void runJobs();

    std::vector<std::thread> threads;
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable done;
    Job job = nullptr;
    void* context = nullptr;
    int jobCount = 0;
    std::atomic<int> nextJob{0};
    int busy = 0;
    unsigned batch = 0;
    bool stopping = false;
};
