// The background write: a thread per write, joined before the next one starts, so that
// the file's pieces go out one after another in the order they were handed over.
#include "texwad/background_write.h"

#include <thread>

namespace texwad {

namespace {

std::thread writer;

} // namespace

void startWrite(DurableFile& file, int64_t offset, const uint8_t* bytes, size_t size)
{
    finishWrite();
    if (file.fd < 0 || file.failed) return;
    writer = std::thread([&file, offset, bytes, size] { writeDurably(file, offset, bytes, size); });
}

void finishWrite()
{
    if (writer.joinable()) writer.join();
}

} // namespace texwad
