/*
 * Spreads a batch of numbered jobs over worker threads and the caller. run stores the job, context
 * and count in shared fields, wakes each worker through its own auto-reset event, then joins in;
 * every thread claims indices from one interlocked counter until none are left. Each worker
 * decrements busy after its share, and the one that reaches zero sets done, which run waits on.
 * stop sets stopping before waking the workers, so each one returns instead of running jobs.
 */
#include "WorkerPool.h"

#include <process.h>

void WorkerPool::start(int count)
{
    if (!workers.empty() || count <= 0)
        return;
    stopping = false;
    done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!done)
        return;
    // Sized once and only ever shrunk: each thread keeps the address of its own entry.
    workers.resize(static_cast<size_t>(count));
    for (size_t i = 0; i < workers.size(); ++i) {
        if (!startWorker(workers[i])) {
            // Keeps only the workers that started; the failed entry's wake handle is already
            // closed by startWorker.
            workers.resize(i);
            break;
        }
    }
}

// _beginthreadex, not CreateThread: the jobs use the C runtime.
bool WorkerPool::startWorker(Worker& worker)
{
    worker.pool = this;
    worker.wake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (worker.wake)
        worker.thread =
            reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, work, &worker, 0, nullptr));
    if (worker.thread)
        return true;
    if (worker.wake)
        CloseHandle(worker.wake);
    return false;
}

void WorkerPool::stop()
{
    stopping = true;
    for (Worker& w : workers)
        SetEvent(w.wake);
    for (Worker& w : workers) {
        WaitForSingleObject(w.thread, INFINITE);
        CloseHandle(w.thread);
        CloseHandle(w.wake);
    }
    workers.clear();
    if (done)
        CloseHandle(done);
    done = nullptr;
}

void WorkerPool::run(int count, Job what, void* on)
{
    if (workers.empty() || count <= 1) {
        for (int i = 0; i < count; ++i)
            what(on, i);
        return;
    }
    job = what;
    context = on;
    jobCount = count;
    nextJob = 0;
    // Counts workers, not jobs: each worker decrements once per batch even when no index is left
    // for it.
    busy = static_cast<LONG>(workers.size());
    // Setting an event orders the writes above before the worker reads them.
    for (Worker& w : workers)
        SetEvent(w.wake);
    runJobs();
    WaitForSingleObject(done, INFINITE);
}

void WorkerPool::runJobs()
{
    // InterlockedIncrement returns the new value, so the first claim from 0 yields index 0; once
    // the counter reaches jobCount, every later claim ends the loop.
    for (LONG i = InterlockedIncrement(&nextJob) - 1; i < jobCount;
         i = InterlockedIncrement(&nextJob) - 1)
        job(context, static_cast<int>(i));
}

unsigned __stdcall WorkerPool::work(void* worker)
{
    Worker& self = *static_cast<Worker*>(worker);
    WorkerPool& pool = *self.pool;
    for (;;) {
        WaitForSingleObject(self.wake, INFINITE);
        if (pool.stopping)
            return 0;
        pool.runJobs();
        if (InterlockedDecrement(&pool.busy) == 0)
            SetEvent(pool.done);
    }
}
