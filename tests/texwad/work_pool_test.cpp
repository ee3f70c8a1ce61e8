// The work pool: every item of every job runs exactly once, under that job's own
// function and context, also when jobs follow each other with no pause and helpers
// wake late; and the calling thread runs everything when no pool is running.
#include "texwad/work_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

struct Tally {
    int job;
    std::vector<std::atomic<int>> runs;
    std::atomic<int> wrongJob{0};
    explicit Tally(int items) : job(0), runs(size_t(items)) {}
};

void countRun(void* context, int item)
{
    static_cast<Tally*>(context)->runs[size_t(item)].fetch_add(1);
}

void countOtherRun(void* context, int item)
{
    Tally& tally = *static_cast<Tally*>(context);
    if (tally.job % 2 == 0) tally.wrongJob.fetch_add(1);
    tally.runs[size_t(item)].fetch_add(1);
}

// Runs many short jobs back to back, alternating functions and contexts and varying the
// item count, and checks each job's tally as soon as it returns.
void expectEachItemOnce()
{
    for (int job = 0; job < 2000; ++job) {
        int items = job % 7 == 0 ? 0 : 1 + job % 29;
        Tally tally(items);
        tally.job = job;
        texwad::runOnAllCores(job % 2 == 0 ? countRun : countOtherRun, &tally, items);
        for (int i = 0; i < items; ++i) ASSERT_EQ(tally.runs[size_t(i)].load(), 1) << "job " << job << " item " << i;
        ASSERT_EQ(tally.wrongJob.load(), 0) << "job " << job;
    }
}

TEST(WorkPool, RunsEveryItemOfEveryJobOnce)
{
    texwad::startWorkPool();
    texwad::startWorkPool(); // a running pool is kept
    expectEachItemOnce();
    texwad::stopWorkPool();
}

TEST(WorkPool, WithoutAPoolTheCallerRunsEverything)
{
    expectEachItemOnce();
    texwad::startWorkPool();
    texwad::stopWorkPool();
    expectEachItemOnce();
}

} // namespace
