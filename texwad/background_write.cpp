// The writing thread: writes are taken from a short queue in the order they were handed
// over, so the thread goes from one to the next without waiting for the handing thread,
// and each write's number tells when its bytes are free again.
#include "texwad/background_write.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace texwad {

namespace {

// Two windows are in use at once, so no more than two writes are ever waiting.
constexpr int QUEUE_LENGTH = 4;

struct WriteJob {
    DurableFile* file;
    int64_t offset;
    const uint8_t* bytes;
    size_t size;
};

struct Writer {
    std::mutex lock;
    std::condition_variable changed; // a write handed over or done, or the end
    std::thread thread; // joinable while the writer runs
    bool stopping = false;
    WriteJob queue[QUEUE_LENGTH];
    uint64_t handedOver = 0; // writes numbered 1..handedOver were handed over
    uint64_t done = 0;       // writes numbered 1..done are done
};

Writer writer;

void writeJob(const WriteJob& job)
{
    writeDurably(*job.file, job.offset, job.bytes, job.size);
}

void writerLoop()
{
    std::unique_lock<std::mutex> hold(writer.lock);
    for (;;) {
        writer.changed.wait(hold, [] { return writer.stopping || writer.done < writer.handedOver; });
        if (writer.done == writer.handedOver) return;
        WriteJob job = writer.queue[writer.done % QUEUE_LENGTH];
        hold.unlock();
        writeJob(job);
        hold.lock();
        ++writer.done;
        writer.changed.notify_all();
    }
}

} // namespace

void startWriter()
{
    if (writer.thread.joinable()) return;
    writer.stopping = false;
    writer.thread = std::thread(writerLoop);
}

void stopWriter()
{
    if (!writer.thread.joinable()) return;
    {
        std::lock_guard<std::mutex> hold(writer.lock);
        writer.stopping = true;
    }
    writer.changed.notify_all();
    writer.thread.join();
}

uint64_t startWrite(DurableFile& file, int64_t offset, const uint8_t* bytes, size_t size)
{
    WriteJob job{&file, offset, bytes, size};
    std::unique_lock<std::mutex> hold(writer.lock);
    if (!writer.thread.joinable()) {
        writeJob(job);
        ++writer.handedOver;
        writer.done = writer.handedOver;
        return writer.handedOver;
    }
    writer.changed.wait(hold, [] { return writer.handedOver - writer.done < QUEUE_LENGTH; });
    writer.queue[writer.handedOver % QUEUE_LENGTH] = job;
    ++writer.handedOver;
    writer.changed.notify_all();
    return writer.handedOver;
}

void waitForWrite(uint64_t write)
{
    std::unique_lock<std::mutex> hold(writer.lock);
    writer.changed.wait(hold, [write] { return writer.done >= write; });
}

void finishWrites()
{
    std::unique_lock<std::mutex> hold(writer.lock);
    uint64_t last = writer.handedOver;
    writer.changed.wait(hold, [last] { return writer.done >= last; });
}

} // namespace texwad
