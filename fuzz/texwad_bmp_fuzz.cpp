// Fuzzes texwad's BMP reader and the patch encoding of what it reads.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "texwad/bmp_reader.h"
#include "texwad/patch_encoder.h"

namespace {

// The process id keeps fuzzing processes that run side by side from overwriting each other's file.
std::string scratchPath() {
    return std::string("/tmp/vkfuzz_texwad_") + std::to_string(getpid()) + ".bmp";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static texwad::BmpImage* image = static_cast<texwad::BmpImage*>(std::malloc(sizeof(texwad::BmpImage)));
    static std::string path = scratchPath();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    // Opening with "wb" has already emptied the file, so an empty input is read as a file of no
    // bytes.
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    if (texwad::loadBmp(path.c_str(), *image) != texwad::BmpFailure::NONE) return 0;
    // An image the reader accepted must have a positive patch size; anything else ends the run as
    // a finding.
    int64_t bytes = texwad::patchSize(*image);
    if (bytes <= 0) std::abort();
    // Sized to exactly what patchSize returned, so an encoder writing more would leave the block.
    std::vector<uint8_t> patch(static_cast<size_t>(bytes));
    texwad::encodePatch(*image, patch.data());
    return 0;
}
