// The WAV chunk reader: RIFF header, then chunks of a four-letter id, a 32-bit size and
// the size's bytes padded to an even count; fmt must come before data.
#include "platform/wav_reader.h"

#include <cstring>

namespace platform {

namespace {

constexpr int64_t RIFF_HEADER_BYTES = 12;  // "RIFF", size, "WAVE"
constexpr int64_t CHUNK_HEADER_BYTES = 8;  // id, size
constexpr int64_t FORMAT_BYTES = 16;       // the PCM part of the fmt chunk
constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t MONO = 1;

uint32_t little32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t little16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool idIs(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// The fmt chunk's fields, checked: PCM, mono, 8 or 16 bits, a sane rate and block size.
bool readFormat(const uint8_t* chunk, int64_t size, WavSamples* out) {
    if (size < FORMAT_BYTES) return false;
    uint16_t tag = little16(chunk), channels = little16(chunk + 2);
    uint32_t frequency = little32(chunk + 4);
    uint16_t blockAlign = little16(chunk + 12), bits = little16(chunk + 14);
    if (tag != FORMAT_PCM || channels != MONO || (bits != 8 && bits != 16)) return false;
    if (frequency == 0 || frequency > WAV_MAX_FREQUENCY || blockAlign != bits / 8) return false;
    out->frequency = static_cast<int>(frequency);
    out->bits = bits;
    return true;
}

}  // namespace

bool readWav(const uint8_t* bytes, int64_t size, WavSamples* out) {
    if (bytes == nullptr || out == nullptr || size < RIFF_HEADER_BYTES || size > WAV_MAX_BYTES) return false;
    if (!idIs(bytes, "RIFF") || !idIs(bytes + 8, "WAVE")) return false;
    // The chunks end where the RIFF size says, or at the end of the file if that is sooner.
    int64_t end = CHUNK_HEADER_BYTES + int64_t{little32(bytes + 4)};
    if (end > size) end = size;
    bool formatSeen = false;
    for (int64_t at = RIFF_HEADER_BYTES; at + CHUNK_HEADER_BYTES <= end;) {
        const uint8_t* chunk = bytes + at;
        int64_t length = little32(chunk + 4);
        int64_t body = at + CHUNK_HEADER_BYTES;
        if (length > end - body) return false;
        if (idIs(chunk, "fmt ")) {
            formatSeen = readFormat(bytes + body, length, out);
            if (!formatSeen) return false;
        } else if (idIs(chunk, "data")) {
            if (!formatSeen) return false;
            int64_t frameBytes = out->bits / 8;
            out->data = bytes + body;
            out->length = static_cast<uint32_t>(length - length % frameBytes);
            return out->length > 0;
        }
        at = body + length + (length & 1);
    }
    return false;
}

}  // namespace platform
