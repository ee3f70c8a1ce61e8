// The work pool: helpers sleep until a job is posted, take its items one at a time from
// a shared counter with the posting thread, and report when they run out. The posting
// thread returns only when every item is done and no helper still looks at the job. A
// helper that wakes late for a job already done may still pick it up; the next job is
// posted only once it has left again, so it never takes an item of the new job under
// the old one's function.
#include "texwad/work_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace texwad {

namespace {

// Reading and encoding images is bound by memory traffic: past eight threads in all a
// pass gets no faster, while every thread costs its start and its end.
constexpr int MAX_HELPERS = 7;

struct Job {
    ItemJob run;
    void* context;
    int count;
};

struct WorkPool {
    std::mutex lock;
    std::condition_variable posted;   // a new job or the end of the pool
    std::condition_variable finished; // the last helper left the job
    std::thread helpers[MAX_HELPERS];
    int helperCount = 0;
    unsigned jobNumber = 0; // raised with every job posted
    bool stopping = false;
    Job job{};
    std::atomic<int> nextItem{0};
    int helpersInJob = 0;
};

WorkPool pool;

void takeItems(const Job& job)
{
    for (int item = pool.nextItem.fetch_add(1); item < job.count; item = pool.nextItem.fetch_add(1))
        job.run(job.context, item);
}

void helperLoop()
{
    unsigned seen = 0;
    std::unique_lock<std::mutex> hold(pool.lock);
    for (;;) {
        pool.posted.wait(hold, [&seen] { return pool.stopping || pool.jobNumber != seen; });
        if (pool.stopping) return;
        seen = pool.jobNumber;
        Job job = pool.job;
        ++pool.helpersInJob;
        hold.unlock();
        takeItems(job);
        hold.lock();
        if (--pool.helpersInJob == 0) pool.finished.notify_all();
    }
}

int helpersWanted()
{
    int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, MAX_HELPERS);
}

} // namespace

void startWorkPool()
{
    if (pool.helperCount > 0) return;
    pool.stopping = false;
    int wanted = helpersWanted();
    for (int i = 0; i < wanted; ++i) pool.helpers[pool.helperCount++] = std::thread(helperLoop);
}

void runOnAllCores(ItemJob job, void* context, int count)
{
    auto noHelperInJob = [] { return pool.helpersInJob == 0; };
    std::unique_lock<std::mutex> hold(pool.lock);
    pool.finished.wait(hold, noHelperInJob);
    pool.job = Job{job, context, count};
    pool.nextItem.store(0);
    ++pool.jobNumber;
    hold.unlock();
    pool.posted.notify_all();
    takeItems(Job{job, context, count});
    hold.lock();
    pool.finished.wait(hold, noHelperInJob);
}

void stopWorkPool()
{
    {
        std::lock_guard<std::mutex> hold(pool.lock);
        pool.stopping = true;
    }
    pool.posted.notify_all();
    for (int i = 0; i < pool.helperCount; ++i) pool.helpers[i].join();
    pool.helperCount = 0;
}

} // namespace texwad
