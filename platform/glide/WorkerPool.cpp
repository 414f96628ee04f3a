#include "WorkerPool.h"

void WorkerPool::start(int count)
{
    if (!threads.empty())
        return;
    stopping = false;
    for (int i = 0; i < count; ++i)
        threads.emplace_back(&WorkerPool::work, this, batch);
}

void WorkerPool::stop()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& t : threads)
        t.join();
    threads.clear();
}

void WorkerPool::run(int count, Job what, void* on)
{
    if (threads.empty() || count <= 1) {
        for (int i = 0; i < count; ++i)
            what(on, i);
        return;
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        job = what;
        context = on;
        jobCount = count;
        nextJob = 0;
        busy = static_cast<int>(threads.size());
        ++batch;
    }
    wake.notify_all();
    runJobs();
    std::unique_lock<std::mutex> waiting(lock);
    done.wait(waiting, [this] { return busy == 0; });
}

void WorkerPool::runJobs()
{
    for (int i = nextJob++; i < jobCount; i = nextJob++)
        job(context, i);
}

// `seen`: the batch already run when the thread started.
void WorkerPool::work(unsigned seen)
{
    for (;;) {
        {
            std::unique_lock<std::mutex> waiting(lock);
            wake.wait(waiting, [&] { return stopping || batch != seen; });
            if (stopping)
                return;
            seen = batch;
        }
        runJobs();
        std::lock_guard<std::mutex> guard(lock);
        if (--busy == 0)
            done.notify_one();
    }
}
