// The long-lived buffers: the element clipboard, the 3D view image with its row table,
// and the pasted clipboard text. Allocated once at start-up, released at shutdown.
#pragma once
#include <cstdint>

namespace config {

// The 3D view image: a 24-bit bottom-up image block of VIEW_SIZE x VIEW_SIZE pixels in
// the platform's get/put-image format.
constexpr int VIEW_SIZE = 318;
constexpr int FRAME_PIXEL_BYTES = 3;
constexpr int FRAME_ROW_BYTES = 956;          // VIEW_SIZE * 3 padded to a multiple of 4
constexpr int FRAME_PIXELS_OFFSET = 56;       // header of 54 bytes and 2 padding bytes
constexpr int FRAME_BUFFER_BYTES = 304380;    // the block, a little more than the image needs
static_assert(FRAME_ROW_BYTES == (VIEW_SIZE * FRAME_PIXEL_BYTES + 3) / 4 * 4);
static_assert(FRAME_PIXELS_OFFSET + VIEW_SIZE * FRAME_ROW_BYTES <= FRAME_BUFFER_BYTES);

constexpr int CLIPBOARD_RECORD_BYTES = 8192;  // the largest element record
constexpr int PASTE_TEXT_BYTES = 16384;

// The element last copied and, for a polygon, its table index.
struct ItemClipboard {
    uint8_t record[CLIPBOARD_RECORD_BYTES];
    int32_t clipboardPolygonIndex;
};

extern ItemClipboard* itemClipboard;        // none until allocated
extern uint8_t* frameBuffer;                // FRAME_BUFFER_BYTES, none until allocated
extern uint8_t* viewRowTable[VIEW_SIZE];    // start of row i counted from the top
extern char* pasteTextBuffer;               // PASTE_TEXT_BYTES, none until allocated

// itemClipboard and frameBuffer (cleared), and the row table.
void allocateViewBuffers();
void allocatePasteBuffer();
// Releases whichever of the three buffers are allocated; the row table is cleared.
void releaseBuffers();

}  // namespace config
