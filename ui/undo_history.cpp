// The undo history: block comparison of the content store with its shadow, the ring of
// steps within the memory limit, undo and redo by swapping blocks, the saved position,
// and the keepers of released pixel blocks and samples.
//
// Sections: [state] [blocks] [ring] [kept resources] [brackets] [undo and redo]
#include "ui/undo_history.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "platform/audio.h"

namespace ui {

// --- [state] ---------------------------------------------------------------------------------

UndoHistory undoHistory;
// May stay null. Runs after undo or redo has swapped the bytes, so it sees the restored content.
Action undoRestoredHook = nullptr;
// May stay null. Runs when the answer of unsavedChanges flips, not on every edit.
Action unsavedChangedHook = nullptr;

namespace {

using content::ContentStore;

constexpr size_t STORE_BYTES = sizeof(ContentStore);
constexpr size_t BLOCK = UNDO_BLOCK_BYTES;
// Rounded up, so a partial block at the end counts too: a store of two and a half blocks has
// three.
constexpr uint32_t BLOCK_COUNT = static_cast<uint32_t>((STORE_BYTES + BLOCK - 1) / BLOCK);
constexpr uint32_t CHUNK_BLOCKS = 64;  // blocks compared at once before a closer look
constexpr size_t TEXTURES_AT = offsetof(ContentStore, textures);
constexpr size_t PIXELS_AT = offsetof(content::Texture, pixels);
constexpr size_t SOUNDS_AT = offsetof(ContentStore, sounds);
constexpr size_t SAMPLE_AT = offsetof(content::SoundEntry, sampleHandle);
// These three checks keep a handle field from straddling two blocks. stepField returns a pointer
// into one saved block, and markHeld copies the whole field from there.
static_assert(TEXTURES_AT % BLOCK == 0 && content::TEXTURE_RECORD_BYTES % BLOCK == 0);
static_assert(SOUNDS_AT % sizeof(content::SoundEntry) == 0 && BLOCK % sizeof(content::SoundEntry) == 0);
static_assert(PIXELS_AT % BLOCK + sizeof(uint8_t*) <= BLOCK);

// The store's content as last recorded; whatever differs from it is an edit that no step holds
// yet. Null until startUndoHistory has allocated it.
ContentStore* shadow = nullptr;
// Filled in ascending order, which the search in stepField and the merge in foldIntoLastStep
// depend on. The next findChangedBlocks overwrites it.
uint32_t changedBlocks[BLOCK_COUNT];
bool wasUnsaved = false;

uint8_t* storeBytes() { return reinterpret_cast<uint8_t*>(&content::store); }
uint8_t* shadowBytes() { return reinterpret_cast<uint8_t*>(shadow); }

// Only the last block can be shorter than BLOCK; copying a full one there would run past the end
// of the store.
size_t blockLength(uint32_t block) {
    size_t at = block * BLOCK;
    return STORE_BYTES - at < BLOCK ? STORE_BYTES - at : BLOCK;
}

void copyName(char* out, const char* name) {
    snprintf(out, UNDO_NAME_LENGTH + 1, "%s", name == nullptr ? "" : name);
}

// --- [blocks] --------------------------------------------------------------------------------

// Fills changedBlocks with the blocks in which store and shadow differ; returns how many.
uint32_t findChangedBlocks() {
    const uint8_t* now = storeBytes();
    const uint8_t* before = shadowBytes();
    uint32_t found = 0;
    // Goes block by block only inside a group that differs, so an unchanged store costs one
    // comparison per group. With 150 blocks the groups start at 0, 64 and 128, and the last ends
    // at 150.
    for (uint32_t chunk = 0; chunk < BLOCK_COUNT; chunk += CHUNK_BLOCKS) {
        uint32_t end = chunk + CHUNK_BLOCKS < BLOCK_COUNT ? chunk + CHUNK_BLOCKS : BLOCK_COUNT;
        size_t at = chunk * BLOCK;
        // Measured to the true end of the group's last block, which may be the short one.
        size_t length = (end - 1) * BLOCK + blockLength(end - 1) - at;
        if (memcmp(now + at, before + at, length) == 0) continue;
        for (uint32_t b = chunk; b < end; b++) {
            if (memcmp(now + b * BLOCK, before + b * BLOCK, blockLength(b)) != 0) changedBlocks[found++] = b;
        }
    }
    return found;
}

// Swaps the step's bytes with the store's and brings the shadow up to the store.
void swapStep(UndoStep& step) {
    undoHistory.changes++;
    // The exchange lets one step serve both directions: after an undo it holds the newer bytes,
    // and redo swaps those back in.
    uint8_t held[BLOCK];
    for (int32_t k = 0; k < step.blockCount; k++) {
        uint32_t b = step.blocks[k];
        size_t length = blockLength(b);
        uint8_t* inStore = storeBytes() + b * BLOCK;
        uint8_t* inStep = step.bytes + static_cast<size_t>(k) * BLOCK;
        memcpy(held, inStore, length);
        memcpy(inStore, inStep, length);
        memcpy(inStep, held, length);
        // Without this the next comparison would find the undo itself and record it as a new edit.
        memcpy(shadowBytes() + b * BLOCK, inStore, length);
    }
}

// Counts full blocks even for a short last one, as the buffers are allocated that way. bytesHeld
// is raised and lowered by this value, so it has to be taken off before blockCount changes.
int64_t stepBytes(const UndoStep& step) {
    return static_cast<int64_t>(step.blockCount) * static_cast<int64_t>(BLOCK + sizeof(uint32_t)) +
           static_cast<int64_t>(sizeof(UndoStep));
}

// The bytes a step holds for the store bytes at..at + size, or none.
const uint8_t* stepField(const UndoStep& step, size_t at) {
    uint32_t b = static_cast<uint32_t>(at / BLOCK);
    int32_t low = 0, high = step.blockCount - 1;
    while (low <= high) {
        int32_t middle = (low + high) / 2;
        if (step.blocks[middle] == b) return step.bytes + static_cast<size_t>(middle) * BLOCK + at % BLOCK;
        if (step.blocks[middle] < b) low = middle + 1;
        else high = middle - 1;
    }
    return nullptr;
}

bool inTable(uint32_t block, size_t tableAt, size_t tableBytes) {
    size_t at = block * BLOCK;
    // One shared byte is enough, so a block that only partly reaches into the table counts as
    // well.
    return at + BLOCK > tableAt && at < tableAt + tableBytes;
}

// Lets markHeld pass over steps that hold nothing of the texture and sound tables.
bool blocksHoldHandles(const uint32_t* blocks, uint32_t count) {
    for (uint32_t k = 0; k < count; k++) {
        if (inTable(blocks[k], TEXTURES_AT, sizeof content::store.textures) ||
            inTable(blocks[k], SOUNDS_AT, sizeof content::store.sounds))
            return true;
    }
    return false;
}

// --- [ring] ----------------------------------------------------------------------------------

UndoStep& stepAt(int32_t k) { return undoHistory.steps[(undoHistory.first + k) % UNDO_STEP_CAPACITY]; }

void freeStep(UndoStep& step) {
    // Comes before the memset, which clears the blockCount that stepBytes reads.
    undoHistory.bytesHeld -= stepBytes(step);
    free(step.blocks);
    free(step.bytes);
    memset(&step, 0, sizeof step);
}

void collectKept();

// Position and savedPosition count from the oldest step, so both move down with it. The redo steps
// must be gone already: then position equals count and cannot fall below 0.
void dropOldest() {
    UndoHistory& h = undoHistory;
    freeStep(stepAt(0));
    h.first = (h.first + 1) % UNDO_STEP_CAPACITY;
    h.count--;
    h.position--;
    if (h.savedPosition >= 0) h.savedPosition--;  // from 0 on the saved state is gone
}

// Drops the steps that redo would take.
void dropRedoSteps() {
    UndoHistory& h = undoHistory;
    if (h.count == h.position) return;
    while (h.count > h.position) freeStep(stepAt(--h.count));
    // The saved state lay among the dropped steps and cannot be reached any more; -1 matches no
    // position, so the content counts as unsaved.
    if (h.savedPosition > h.position) h.savedPosition = -1;
}

void dropEveryStep() {
    UndoHistory& h = undoHistory;
    while (h.count > 0) freeStep(stepAt(--h.count));
    h.first = 0;
    h.position = 0;
    // With no steps left, the present content is position 0 and counts as saved. A caller that
    // needs it unsaved sets -1 afterwards, as resetNow does.
    h.savedPosition = 0;
}

void takeShadow() {
    memcpy(shadowBytes(), storeBytes(), STORE_BYTES);
    undoHistory.changes++;
}

// --- [kept resources] --------------------------------------------------------------------------

bool pixelsInStore(const void* block) {
    for (const content::Texture& t : content::store.textures) {
        if (t.pixels == block) return true;
    }
    return false;
}

bool sampleInStore(uint32_t sample) {
    for (const content::SoundEntry& e : content::store.sounds) {
        if (e.sampleHandle == sample) return true;
    }
    return false;
}

template <class T>
int findKept(const T* kept, int32_t count, T value) {
    for (int i = 0; i < count; i++) {
        if (kept[i] == value) return i;
    }
    return -1;
}

// Takes a block into the kept list while the store still points to it, because undo may bring that
// pointer back. False means it was not taken: the store does not refer to it, or the list is full
// even after collectKept.
bool keepPixels(void* block) {
    UndoHistory& h = undoHistory;
    if (!pixelsInStore(block)) return false;
    // A block is listed once, so collectKept cannot release it twice.
    if (findKept(h.keptPixels, h.keptPixelCount, block) >= 0) return true;
    if (h.keptPixelCount == UNDO_KEPT_CAPACITY) collectKept();
    if (h.keptPixelCount == UNDO_KEPT_CAPACITY) return false;
    h.keptPixels[h.keptPixelCount++] = block;
    return true;
}

// Works like keepPixels for samples; 0 stands for no sample and is refused.
bool keepSample(platform::SampleHandle sample) {
    UndoHistory& h = undoHistory;
    if (sample == 0 || !sampleInStore(sample)) return false;
    if (findKept(h.keptSamples, h.keptSampleCount, sample) >= 0) return true;
    if (h.keptSampleCount == UNDO_KEPT_CAPACITY) collectKept();
    if (h.keptSampleCount == UNDO_KEPT_CAPACITY) return false;
    h.keptSamples[h.keptSampleCount++] = sample;
    return true;
}

// Marks in live the kept values that the store, its shadow or a step still holds at the
// fields.
template <class T>
void markHeld(const T* kept, int32_t count, bool* live, size_t tableAt, size_t recordBytes,
              size_t fieldAt, int records) {
    // Steps keep raw blocks and not records, so each field is found by its byte offset, which is
    // the same in store, shadow and step.
    for (int i = 0; i < records; i++) {
        size_t at = tableAt + static_cast<size_t>(i) * recordBytes + fieldAt;
        T value;
        memcpy(&value, storeBytes() + at, sizeof value);
        int k = findKept(kept, count, value);
        if (k >= 0) live[k] = true;
        // The shadow too: within an action it holds what the next step will keep.
        memcpy(&value, shadowBytes() + at, sizeof value);
        k = findKept(kept, count, value);
        if (k >= 0) live[k] = true;
        for (int32_t s = 0; s < undoHistory.count; s++) {
            if (!stepAt(s).holdsHandles) continue;
            const uint8_t* field = stepField(stepAt(s), at);
            // A step without this block did not change the field, so it adds no value of its own.
            if (field == nullptr) continue;
            memcpy(&value, field, sizeof value);
            k = findKept(kept, count, value);
            if (k >= 0) live[k] = true;
        }
    }
}

// Really releases the kept pixel blocks and samples that nothing can bring back.
void collectKept() {
    UndoHistory& h = undoHistory;
    if (h.keptPixelCount == 0 && h.keptSampleCount == 0) return;
    static bool live[UNDO_KEPT_CAPACITY];
    memset(live, 0, sizeof live);
    markHeld(h.keptPixels, h.keptPixelCount, live, TEXTURES_AT, sizeof(content::Texture), PIXELS_AT,
             content::TEXTURE_CAPACITY);
    gfx::ReleaseKeeper pixelKeeper = gfx::releaseKeeper;
    // Switched off around the loop, so a release made here cannot come back into keepPixels while
    // the list is being compacted.
    gfx::releaseKeeper = nullptr;
    int32_t kept = 0;
    for (int32_t i = 0; i < h.keptPixelCount; i++) {
        // Survivors move down over released entries: with 0 and 2 of three live, entry 2 goes to
        // place 1 and the count becomes 2.
        if (live[i]) h.keptPixels[kept++] = h.keptPixels[i];
        else gfx::countedReleaseBlock(&h.keptPixels[i]);
    }
    h.keptPixelCount = kept;
    gfx::releaseKeeper = pixelKeeper;

    memset(live, 0, sizeof live);
    markHeld(h.keptSamples, h.keptSampleCount, live, SOUNDS_AT, sizeof(content::SoundEntry), SAMPLE_AT,
             content::MAX_SOUNDS);
    platform::SampleKeeper soundKeeper = platform::sampleKeeper;
    platform::sampleKeeper = nullptr;
    kept = 0;
    for (int32_t i = 0; i < h.keptSampleCount; i++) {
        if (live[i]) h.keptSamples[kept++] = h.keptSamples[i];
        else platform::freeSample(h.keptSamples[i]);
    }
    h.keptSampleCount = kept;
    platform::sampleKeeper = soundKeeper;
}

void noticeUnsavedChange() {
    bool now = unsavedChanges();
    if (now == wasUnsaved) return;
    // Stored before the hook runs, so a hook that leads back here finds nothing new to report.
    wasUnsaved = now;
    if (unsavedChangedHook) unsavedChangedHook();
}

// Ends the history at the content as it is now.
void resetNow() {
    // The order matters: once the steps are gone and the shadow equals the store, collectKept
    // finds just the store's own values still in use and releases the others.
    dropEveryStep();
    takeShadow();
    collectKept();
    undoHistory.resetPending = false;
    // dropEveryStep has just marked the content as saved; a markContentUnsaved made during the
    // action has to win over that.
    if (undoHistory.unsavedPending) undoHistory.savedPosition = -1;
    undoHistory.unsavedPending = false;
    noticeUnsavedChange();
}

}  // namespace

void startUndoHistory() {
    UndoHistory& h = undoHistory;
    // A second start reuses the shadow and only resets the history. When the first allocation
    // fails, started stays false and recording, undo and redo do nothing.
    if (shadow == nullptr) shadow = static_cast<ContentStore*>(calloc(1, STORE_BYTES));
    if (shadow == nullptr) return;
    h.started = true;
    gfx::releaseKeeper = keepPixels;
    platform::sampleKeeper = keepSample;
    resetNow();
}

void endUndoHistory() {
    UndoHistory& h = undoHistory;
    if (!h.started) return;
    dropEveryStep();
    gfx::releaseKeeper = nullptr;
    platform::sampleKeeper = nullptr;
    for (int32_t i = 0; i < h.keptPixelCount; i++) {
        // What the store still points to remains the store's; the rest was held for the steps just
        // dropped.
        if (!pixelsInStore(h.keptPixels[i])) gfx::countedReleaseBlock(&h.keptPixels[i]);
    }
    for (int32_t i = 0; i < h.keptSampleCount; i++) {
        if (!sampleInStore(h.keptSamples[i])) platform::freeSample(h.keptSamples[i]);
    }
    memset(&h, 0, sizeof h);
    free(shadow);
    shadow = nullptr;
    wasUnsaved = false;
}

// --- [brackets] ------------------------------------------------------------------------------

namespace {

// Brings the shadow up to the store in the changed blocks.
void takeChangedBlocks(uint32_t count) {
    undoHistory.changes++;
    for (uint32_t k = 0; k < count; k++) {
        uint32_t b = changedBlocks[k];
        memcpy(shadowBytes() + b * BLOCK, storeBytes() + b * BLOCK, blockLength(b));
    }
}

// Joins the changes since the shadow to the last step done: undoing it then also undoes
// them. A save rewrites the content's form (compaction, welded corners, the baked
// lightmap), which is no step of its own: undo after a save takes back the last edit.
void foldIntoLastStep() {
    UndoHistory& h = undoHistory;
    uint32_t count = findChangedBlocks();
    if (count == 0) return;
    // Read before dropRedoSteps evens the two out. Dropped steps may have been the last holders of
    // kept resources, hence the collectKept at the end.
    bool dropped = h.count > h.position;
    dropRedoSteps();
    // There is no step to join, so the changes go into the shadow and cannot be undone.
    if (h.position == 0) {
        takeChangedBlocks(count);
        if (dropped) collectKept();
        return;
    }
    UndoStep& last = stepAt(h.position - 1);
    // Enough for the case that no block occurs in both lists.
    uint32_t most = count + static_cast<uint32_t>(last.blockCount);
    uint32_t* blocks = static_cast<uint32_t*>(malloc(most * sizeof(uint32_t)));
    uint8_t* bytes = static_cast<uint8_t*>(malloc(most * BLOCK));
    if (blocks == nullptr || bytes == nullptr) {
        free(blocks);
        free(bytes);
        // A last step without these changes would no longer lead back from the present content, so
        // the history ends here instead.
        resetNow();
        return;
    }
    uint32_t joined = 0, i = 0, k = 0;
    uint32_t lastCount = static_cast<uint32_t>(last.blockCount);
    // Merges two ascending lists. For a block in both, the step's bytes win, being the older ones:
    // last {2, 5} and changed {5, 7} give 2 and 5 from the step and 7 from the shadow.
    while (i < lastCount || k < count) {
        bool fromLast = k == count || (i < lastCount && last.blocks[i] <= changedBlocks[k]);
        uint32_t b = fromLast ? last.blocks[i] : changedBlocks[k];
        const uint8_t* other = fromLast ? last.bytes + static_cast<size_t>(i) * BLOCK : shadowBytes() + b * BLOCK;
        memcpy(bytes + static_cast<size_t>(joined) * BLOCK, other, blockLength(b));
        blocks[joined++] = b;
        if (fromLast && k < count && changedBlocks[k] == b) k++;
        if (fromLast) i++;
        else k++;
    }
    h.bytesHeld -= stepBytes(last);
    free(last.blocks);
    free(last.bytes);
    last.blocks = blocks;
    last.bytes = bytes;
    last.blockCount = static_cast<int32_t>(joined);
    last.holdsHandles = blocksHoldHandles(blocks, joined);
    h.bytesHeld += stepBytes(last);
    // Has to wait until the merge is done, which read the old bytes from the shadow.
    takeChangedBlocks(count);
    if (dropped) collectKept();
}

}  // namespace

// True says that the content had changed, even when memory ran out and the history was reset
// instead of gaining a step.
bool recordUndoStep(const char* name) {
    UndoHistory& h = undoHistory;
    if (!h.started) return false;
    uint32_t count = findChangedBlocks();
    if (count == 0) return false;
    UndoStep step;
    memset(&step, 0, sizeof step);
    step.blockCount = static_cast<int32_t>(count);
    step.blocks = static_cast<uint32_t*>(malloc(count * sizeof(uint32_t)));
    step.bytes = static_cast<uint8_t*>(malloc(count * BLOCK));
    if (step.blocks == nullptr || step.bytes == nullptr) {
        free(step.blocks);
        free(step.bytes);
        resetNow();
        return true;
    }
    memcpy(step.blocks, changedBlocks, count * sizeof(uint32_t));
    step.holdsHandles = blocksHoldHandles(changedBlocks, count);
    for (uint32_t k = 0; k < count; k++) {
        uint32_t b = changedBlocks[k];
        // The store already holds the new content, so the old bytes come from the shadow, before
        // takeChangedBlocks overwrites them.
        memcpy(step.bytes + k * BLOCK, shadowBytes() + b * BLOCK, blockLength(b));
    }
    takeChangedBlocks(count);
    copyName(step.name, name);
    bool dropped = h.count > h.position;
    dropRedoSteps();
    h.bytesHeld += stepBytes(step);
    // The new step's size is already counted, so room is made before it goes in. At full capacity
    // its place would wrap round onto the oldest step. A step above the memory limit by itself
    // empties the ring and is still stored.
    while (h.count > 0 && (h.count == UNDO_STEP_CAPACITY || h.bytesHeld > UNDO_MEMORY_LIMIT)) {
        dropOldest();
        dropped = true;
    }
    // The ring takes over the two buffers with this copy; freeStep frees them later.
    stepAt(h.count++) = step;
    h.position = h.count;
    if (dropped) collectKept();
    noticeUnsavedChange();
    return true;
}

// Calls may nest, and only the outermost gets true. The caller hands that value back to
// endUndoAction, which must follow each call to bring depth down again.
bool beginUndoAction() {
    UndoHistory& h = undoHistory;
    return h.depth++ == 0;
}

void endUndoAction(bool outermost, bool actionUnderWay) {
    UndoHistory& h = undoHistory;
    h.depth--;
    if (!outermost || !h.started) return;
    // A pending reset goes before a save, and a save before an ordinary step. While an action is
    // still under way nothing is settled: the changes stay as differences from the shadow, and the
    // pending name waits for a later end.
    if (h.resetPending) {
        resetNow();
    } else if (h.savedPending) {
        foldIntoLastStep();
    } else if (!actionUnderWay) {
        recordUndoStep(h.pendingName);
    } else {
        return;
    }
    h.pendingName[0] = '\0';
    // Read after the reset or the fold, as either can set position back to 0.
    if (h.savedPending) h.savedPosition = h.position;
    h.savedPending = false;
    noticeUnsavedChange();
}

void nameUndoAction(const char* name) {
    // The first name given stays until the action is settled, so a nested command cannot rename
    // the outer one.
    if (undoHistory.pendingName[0] == '\0') copyName(undoHistory.pendingName, name);
}

// --- [undo and redo] ---------------------------------------------------------------------------

bool undoStep() {
    UndoHistory& h = undoHistory;
    if (!h.started || h.position == 0) return false;
    // Edits not yet recorded become a step first, so this undo takes those back and redo can
    // return them.
    recordUndoStep(h.pendingName);
    h.pendingName[0] = '\0';
    swapStep(stepAt(--h.position));
    if (undoRestoredHook) undoRestoredHook();
    noticeUnsavedChange();
    return true;
}

bool redoStep() {
    UndoHistory& h = undoHistory;
    if (!h.started || h.position == h.count) return false;
    // The step at position is the one undone last, and since that undo it holds the newer bytes.
    swapStep(stepAt(h.position++));
    if (undoRestoredHook) undoRestoredHook();
    noticeUnsavedChange();
    return true;
}

// The result points into the ring, where later recording can overwrite it; undoCommand copies the
// name before calling undoStep.
const char* undoName() {
    const UndoHistory& h = undoHistory;
    return h.position > 0 ? undoHistory.steps[(h.first + h.position - 1) % UNDO_STEP_CAPACITY].name : "";
}

const char* redoName() {
    const UndoHistory& h = undoHistory;
    return h.position < h.count ? undoHistory.steps[(h.first + h.position) % UNDO_STEP_CAPACITY].name : "";
}

void requestUndoReset() {
    undoHistory.resetPending = true;
    // Inside an action the reset waits for the outermost endUndoAction, so edits still to come in
    // that action fall under it too.
    if (undoHistory.depth == 0 && undoHistory.started) resetNow();
}

void markContentSaved() {
    UndoHistory& h = undoHistory;
    // The action's edits are not recorded yet, so the position to mark as saved is known only at
    // its end.
    if (h.depth > 0) {
        h.savedPending = true;
        return;
    }
    foldIntoLastStep();
    h.savedPosition = h.position;
    noticeUnsavedChange();
}

void markContentUnsaved() {
    undoHistory.savedPosition = -1;
    // Cancels a save noted earlier in the same action. unsavedPending is needed only inside an
    // action, where a reset at its end would otherwise mark the content as saved.
    undoHistory.savedPending = false;
    undoHistory.unsavedPending = undoHistory.depth > 0;
    noticeUnsavedChange();
}

// Saved at position 3, one undo leads to 2 and reads as unsaved; redo returns to 3 and it reads as
// saved again.
bool unsavedChanges() {
    return undoHistory.started && undoHistory.savedPosition != undoHistory.position;
}

}  // namespace ui
