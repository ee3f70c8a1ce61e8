// Walking the compiled script code for the reference words that name table records,
// and removing or inserting one instruction with the script entries behind it moved
// along.
#pragma once
#include <cstdint>

#include "content/content_store.h"

namespace content {

// A set of operand classes, one bit per class 0..15.
using ScriptClassSet = uint16_t;
constexpr ScriptClassSet TEXTURE_REFERENCE_CLASSES = (1u << 9) | (1u << 11) | (1u << 14);
constexpr ScriptClassSet PARTICLE_REFERENCE_CLASSES = 1u << 10;
constexpr ScriptClassSet POLYGON_REFERENCE_CLASSES = 1u << 12;
constexpr ScriptClassSet SOUND_REFERENCE_CLASSES = 1u << 13;
constexpr ScriptClassSet SPRITE_REFERENCE_CLASSES = 1u << 15;
constexpr int SCRIPT_FIRST_REFERENCE_CLASS = 8;  // classes 8..15 carry a reference word
constexpr int32_t SCRIPT_INDEX_MASK = 0x7FFFFFFF;  // a ScriptRef without its flag bit

int scriptOperandClass(uint16_t first);
// An instruction that ends a script entry: class 7 with bits 2..7 clear.
bool isScriptEntryEnd(uint16_t first);

// Calls visit for the reference word of every instruction in [from, scriptLength) of
// the classes given, stopping after an entry's end instruction when stopAtEntryEnd.
using ScriptReferenceVisitor = void (*)(uint16_t& word, void* user);
void forEachScriptReference(ContentStore& s, ScriptClassSet classes, int from,
                            bool stopAtEntryEnd, ScriptReferenceVisitor visit, void* user);

// After record `removed` left its table: a reference to it becomes dangling and one to a
// record above it (below `limit`) is lowered by one.
void renumberScriptReferences(ContentStore& s, ScriptClassSet classes, int32_t removed,
                              int32_t limit = DANGLING_REFERENCE);
// References equal to element become dangling; the others stay.
void cutScriptReferences(ContentStore& s, ScriptClassSet classes, int32_t element);

// Moves by delta every script entry that starts above word index: the script of every
// particle system, object and polygon below its table's count, and of every sprite below
// its count whose wholeTexture is 0. An entry at index itself stays.
void moveScriptEntriesAbove(ContentStore& s, int index, int delta);

// Removes the instruction at word index from the code: the words after it move down,
// every script entry above index is lowered by its length and scriptLength shrinks.
// Returns the number of words removed (0 when index is outside the code).
int removeScriptInstruction(ContentStore& s, int index);

// Inserts the length words at word index: the words from index on move up, every script
// entry above index is raised by length (one at index stays, so the words become the
// first instruction of that entry) and scriptLength grows. False, with nothing changed,
// when index lies beyond the code, length is not positive, or the code would not fit.
bool insertScriptWords(ContentStore& s, int index, const uint16_t* words, int length);

}  // namespace content
