// Allocation and release of the long-lived buffers.
#include "config/buffers.h"

#include <cstring>

#include "gfxutil/gfxutil.h"

namespace config {

// Each buffer is taken through gfx::countedAllocate and zeroed at once. viewRowTable holds
// addresses inside frameBuffer, so it is valid only while that block is allocated.
ItemClipboard* itemClipboard;
uint8_t* frameBuffer;
uint8_t* viewRowTable[VIEW_SIZE];
char* pasteTextBuffer;

// frameBuffer must exist before the table is filled. Row 0 starts at byte 56 + 317 * 956 = 303108,
// row 317 at byte 56.
void allocateViewBuffers() {
    gfx::countedAllocate(itemClipboard, static_cast<int32_t>(sizeof(ItemClipboard)));
    memset(itemClipboard, 0, sizeof(ItemClipboard));
    gfx::countedAllocate(frameBuffer, FRAME_BUFFER_BYTES);
    memset(frameBuffer, 0, FRAME_BUFFER_BYTES);
    // Rows are stored bottom row first.
    for (int row = 0; row < VIEW_SIZE; row++)
        viewRowTable[row] = frameBuffer + FRAME_PIXELS_OFFSET + (VIEW_SIZE - 1 - row) * FRAME_ROW_BYTES;
}

void allocatePasteBuffer() {
    gfx::countedAllocate(pasteTextBuffer, PASTE_TEXT_BYTES);
    memset(pasteTextBuffer, 0, PASTE_TEXT_BYTES);
}

void releaseBuffers() {
    if (frameBuffer != nullptr) gfx::countedRelease(frameBuffer);
    if (itemClipboard != nullptr) gfx::countedRelease(itemClipboard);
    if (pasteTextBuffer != nullptr) gfx::countedRelease(pasteTextBuffer);
    // These entries pointed into the released frameBuffer.
    memset(viewRowTable, 0, sizeof viewRowTable);
}

}  // namespace config
