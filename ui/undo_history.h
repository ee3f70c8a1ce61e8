// Undo and redo of every change to the content. The event step brackets each user
// action; at the end of the outermost step the content store is compared with a shadow
// copy of it in fixed-size blocks and the changed blocks make one step. Undo and redo
// swap a step's blocks with the store, so any action of any screen is covered without
// code of its own. Texture pixel blocks and sound samples that an action releases are
// kept alive while a step of the history may bring them back.
#pragma once
#include <cstdint>

#include "ui/widgets.h"

namespace ui {

constexpr int UNDO_BLOCK_BYTES = 64;
constexpr int UNDO_STEP_CAPACITY = 4096;
constexpr int64_t UNDO_MEMORY_LIMIT = 64LL * 1024 * 1024;  // bytes the steps may hold
constexpr int UNDO_NAME_LENGTH = 39;
constexpr int UNDO_KEPT_CAPACITY = 1024;  // released pixel blocks and samples kept

struct UndoStep {
    int32_t blockCount;
    uint32_t* blocks;  // block numbers, ascending
    uint8_t* bytes;    // blockCount x UNDO_BLOCK_BYTES: the other state of those blocks
    bool holdsHandles;  // some block lies in the texture or sound table
    char name[UNDO_NAME_LENGTH + 1];
};

struct UndoHistory {
    bool started;
    UndoStep steps[UNDO_STEP_CAPACITY];  // a ring: the oldest at first
    int32_t first;
    int32_t count;     // steps held
    int32_t position;  // steps done: undo takes step position - 1, redo step position
    int32_t savedPosition;  // position that matches the saved file; -1 = none does
    int64_t bytesHeld;
    uint32_t changes;  // counts the changes of the store taken in, given back or reset
    int32_t depth;           // nesting of the event step
    bool resetPending;       // the history ends when the current action is over
    bool savedPending;       // the content was saved during the current action
    bool unsavedPending;     // the content matches no file once the current action is over
    char pendingName[UNDO_NAME_LENGTH + 1];  // name of the action under way
    void* keptPixels[UNDO_KEPT_CAPACITY];
    int32_t keptPixelCount;
    uint32_t keptSamples[UNDO_KEPT_CAPACITY];
    int32_t keptSampleCount;
};

extern UndoHistory undoHistory;

// Shows the restored content after an undo or redo (lists, screens, views, selections
// moved onto live elements); installed by the shell, none by default.
extern Action undoRestoredHook;
// Shows that unsaved changes appeared or went; none by default.
extern Action unsavedChangedHook;

// Takes the content as it is now as the start of an empty history and installs the
// keepers of released pixels and samples. Also what a full load or new content ends in.
void startUndoHistory();
// Frees every step and every kept block and sample, and removes the keepers.
void endUndoHistory();

// The event step's brackets; true from beginUndoAction when this is the outermost step.
// An action still under way (a drag with the button held) keeps its step open.
bool beginUndoAction();
void endUndoAction(bool outermost, bool actionUnderWay);
// Names the action of the current step unless it has a name already.
void nameUndoAction(const char* name);

// Compares the store with the shadow now and keeps the changes as a step; true when
// anything changed.
bool recordUndoStep(const char* name);

// Undo or redo one step; false when there is none.
bool undoStep();
bool redoStep();
// Name of the step an undo or redo would take; empty when there is none.
const char* undoName();
const char* redoName();

// The current action ends the history (full load, new content): it takes the content as
// it is when the action is over.
void requestUndoReset();
// The content was saved: it matches the file once the current action is over.
void markContentSaved();
// The content matches no file (restored from a recovery file).
void markContentUnsaved();
bool unsavedChanges();

}  // namespace ui
