// Reference patch encoding: header, column offsets, then each column walked top to
// bottom, one post per run of non-zero pixels, each column closed by 0xFF.
#include "reference_patch.h"

#include <cstring>

namespace texwad_test {

std::vector<uint8_t> referencePatch(const texwad::BmpImage& image)
{
    const int16_t header[4] = {int16_t(image.width), int16_t(image.height), int16_t(image.width / 2),
                               int16_t(image.height - 5)};
    std::vector<uint8_t> out(sizeof header + size_t(image.width) * 4);
    std::memcpy(out.data(), header, sizeof header);
    for (int x = 0; x < image.width; ++x) {
        int32_t offset = int32_t(out.size());
        std::memcpy(out.data() + 8 + x * 4, &offset, sizeof offset);
        int y = 0;
        while (y < image.height) {
            if (image.pixels[y][x] == 0) {
                ++y;
                continue;
            }
            int start = y;
            while (y < image.height && image.pixels[y][x] != 0) ++y;
            out.push_back(uint8_t(start));
            out.push_back(uint8_t(y - start));
            out.push_back(0);
            for (int row = start; row < y; ++row) out.push_back(image.pixels[row][x]);
            out.push_back(0);
        }
        out.push_back(0xFF);
    }
    return out;
}

} // namespace texwad_test
