#pragma once
#include <windows.h>

#include <vector>

// Threads that share the jobs of one batch with the calling thread. The card starts them when
// a window opens and joins them when it closes, never while its library is loaded or unloaded.
// Plain Win32 threads and events: the card must load on every Windows the plug-ins run on.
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
    struct Worker
    {
        WorkerPool* pool = nullptr;
        HANDLE thread = nullptr;
        // Set when a batch is posted or the pool stops.
        HANDLE wake = nullptr;
    };

    bool startWorker(Worker& worker);
    static unsigned __stdcall work(void* worker);
    void runJobs();

    std::vector<Worker> workers;
    // Set by the worker that finishes a batch last.
    HANDLE done = nullptr;
    Job job = nullptr;
    void* context = nullptr;
    int jobCount = 0;
    volatile LONG nextJob = 0;
    volatile LONG busy = 0;
    volatile bool stopping = false;
};
