// Windows-1252 to Unicode and back, and UTF-8 encoding and decoding.
#include "platform/cp1252.h"

namespace platform {

namespace {

constexpr uint32_t REPLACEMENT = 0xFFFD;
constexpr int HIGH_TABLE_FIRST = 0x80;
constexpr int HIGH_TABLE_SIZE = 32;

// Bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr uint16_t HIGH_TABLE[HIGH_TABLE_SIZE] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Writes one to three bytes with no terminator. Three are enough for its caller, since the largest
// value cp1252ToUnicode returns is 0x2122.
int encodeUtf8(uint32_t c, char* out) {
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = char(0xC0 | (c >> 6));
        out[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    out[0] = char(0xE0 | (c >> 12));
    out[1] = char(0x80 | ((c >> 6) & 0x3F));
    out[2] = char(0x80 | (c & 0x3F));
    return 3;
}

}  // namespace

uint32_t cp1252ToUnicode(uint8_t byte) {
    if (byte >= HIGH_TABLE_FIRST && byte < HIGH_TABLE_FIRST + HIGH_TABLE_SIZE) return HIGH_TABLE[byte - HIGH_TABLE_FIRST];
    return byte;
}

uint8_t unicodeToCp1252(uint32_t codePoint) {
    if (codePoint < HIGH_TABLE_FIRST || (codePoint >= HIGH_TABLE_FIRST + HIGH_TABLE_SIZE && codePoint < 0x100)) {
        return uint8_t(codePoint);
    }
    // Code points 0x80..0x9F are searched too, so 0x81 maps to itself while 0x80 gives 0. For
    // example, 0x2122 sits at index 25 and returns 0x99.
    for (int i = 0; i < HIGH_TABLE_SIZE; i++) {
        if (HIGH_TABLE[i] == codePoint) return uint8_t(HIGH_TABLE_FIRST + i);
    }
    return 0;
}

int cp1252ToUtf8(const char* text, char* out, int capacity) {
    int length = 0;
    if (capacity <= 0) return 0;
    // A null text yields an empty string.
    for (const char* p = text; p && *p; p++) {
        char encoded[4];
        int count = encodeUtf8(cp1252ToUnicode(uint8_t(*p)), encoded);
        // Equality also stops the loop, keeping one byte for the terminator: a three-byte
        // character needs a capacity of 4.
        if (length + count >= capacity) break;
        for (int i = 0; i < count; i++) out[length++] = encoded[i];
    }
    out[length] = 0;
    return length;
}

uint32_t nextUtf8(const char** text) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(*text);
    // The pointer stays on the zero, so further calls keep returning 0.
    if (p[0] == 0) return 0;
    int extra = p[0] >= 0xF0 ? 3 : p[0] >= 0xE0 ? 2 : p[0] >= 0xC0 ? 1 : 0;
    if (p[0] >= 0x80 && extra == 0) {
        (*text)++;
        return REPLACEMENT;
    }
    // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2, the mask is 0x0F, and
    // c goes 0x2, 0x82, 0x20AC.
    uint32_t c = extra == 0 ? p[0] : p[0] & (0x3F >> extra);
    for (int i = 1; i <= extra; i++) {
        // A terminating zero fails this test as well, so a sequence cut short is never read past
        // the end of the text.
        if ((p[i] & 0xC0) != 0x80) {
            (*text)++;
            return REPLACEMENT;
        }
        c = (c << 6) | (p[i] & 0x3F);
    }
    *text += extra + 1;
    return c;
}

}  // namespace platform
