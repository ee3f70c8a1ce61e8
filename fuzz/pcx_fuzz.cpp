// Fuzzes the PCX texture decoder and the conversion of its pixels to palette indices.
#include <cstdint>

#include "content/pcx.h"
#include "gfxutil/gfxutil.h"

namespace {
volatile uint32_t texelSum;  // keeps the conversion from being left out
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gfx::ImageBuffer image{};
    int32_t width = 0;
    if (!content::decodePcx(data, static_cast<int64_t>(size), image, &width)) return 0;
    uint32_t sum = 0;
    for (int32_t y = 0; y < image.height; y++)
        for (int32_t x = 0; x < image.width; x++) sum += content::pixelToTexel(image.pixels[y * image.width + x]);
    texelSum = sum;
    gfx::releaseImageBuffer(image);
    return 0;
}
