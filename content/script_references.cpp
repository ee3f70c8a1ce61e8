// Reference words inside the script code and removal of single instructions.
#include "content/script_references.h"

#include <cstring>

namespace content {

namespace {

constexpr int CLASS_SHIFT = 8;
constexpr int CLASS_MASK = 0x0F;
constexpr int END_CLASS = 7;
// 0x0700 to 0x0703 therefore end an entry, while 0x0704 does not.
constexpr uint16_t END_ZERO_BITS = 0x00FC;  // bits 2..7

struct Renumbering {
    int32_t removed;
    int32_t limit;
};

// With removed = 5 and limit = 100, word 5 becomes dangling, 6 becomes 5, and 4 and 100 stay. An
// already dangling word is tested first, so that it is never lowered into an ordinary index.
void renumberWord(uint16_t& word, void* user) {
    const Renumbering& r = *static_cast<const Renumbering*>(user);
    if (word == DANGLING_REFERENCE || word >= r.limit) return;
    if (word == r.removed) {
        word = DANGLING_REFERENCE;
    } else if (word > r.removed) {
        --word;
    }
}

// The word is compared as an int, so an element outside 0..65535 matches nothing.
void cutWord(uint16_t& word, void* user) {
    if (word == *static_cast<const int32_t*>(user)) word = DANGLING_REFERENCE;
}

}  // namespace

int scriptOperandClass(uint16_t first) {
    return (first >> CLASS_SHIFT) & CLASS_MASK;
}

bool isScriptEntryEnd(uint16_t first) {
    return scriptOperandClass(first) == END_CLASS && (first & END_ZERO_BITS) == 0;
}

// The walk goes from instruction to instruction, so from must be the first word of one; otherwise
// operands would be read as instructions. The visitor may change the reference word in place,
// because the step depends only on the first word.
void forEachScriptReference(ContentStore& s, ScriptClassSet classes, int from,
                            bool stopAtEntryEnd, ScriptReferenceVisitor visit, void* user) {
    int end = s.scriptLength < SCRIPT_CAPACITY ? s.scriptLength : SCRIPT_CAPACITY;
    for (int i = from < 0 ? 0 : from; i < end;) {
        uint16_t first = s.scriptCode[i];
        int operandClass = scriptOperandClass(first);
        // The last test skips a reference word that would lie beyond the end of a cut-off
        // instruction.
        if (operandClass >= SCRIPT_FIRST_REFERENCE_CLASS && (classes >> operandClass & 1) &&
            i + 1 < end) {
            visit(s.scriptCode[i + 1], user);
        }
        if (stopAtEntryEnd && isScriptEntryEnd(first)) return;
        i += scriptInstructionLength(first);
    }
}

void renumberScriptReferences(ContentStore& s, ScriptClassSet classes, int32_t removed,
                              int32_t limit) {
    Renumbering r{removed, limit};
    forEachScriptReference(s, classes, 0, false, renumberWord, &r);
}

void cutScriptReferences(ContentStore& s, ScriptClassSet classes, int32_t element) {
    forEachScriptReference(s, classes, 0, false, cutWord, &element);
}

// The counts are limited by the table sizes, so a count that is too large does not lead past a
// table. Only where entries start is changed; the code words have to be moved by the caller.
void moveScriptEntriesAbove(ContentStore& s, int index, int delta) {
    auto move = [index, delta](ScriptRef& entry) {
        if (entry > index) entry += delta;
    };
    for (int i = 0; i < s.particleSystemCount && i < MAX_PARTICLE_SYSTEMS; ++i)
        move(s.particleSystems[i].script);
    for (int i = 0; i < s.objectCount && i < MAX_OBJECTS; ++i) move(s.objects[i].script);
    for (int i = 0; i < s.polygonCount && i < POLYGON_CAPACITY; ++i) move(s.polygons[i].script);
    for (int i = 0; i < s.spriteCount && i < MAX_SPRITES; ++i) {
        if (s.sprites[i].wholeTexture == 0) move(s.sprites[i].script);
    }
}

// index must be the first word of an instruction. Removing three words at 4 turns an entry at 7
// into 4, and an entry at 4 now starts with the instruction that followed.
int removeScriptInstruction(ContentStore& s, int index) {
    int end = s.scriptLength < SCRIPT_CAPACITY ? s.scriptLength : SCRIPT_CAPACITY;
    if (index < 0 || index >= end) return 0;
    int length = scriptInstructionLength(s.scriptCode[index]);
    // An instruction cut off by the end of the code counts only the words present: with 10 words,
    // index 8 and length 3, two are removed. Without this the move size below would go negative.
    if (length > end - index) length = end - index;
    memmove(&s.scriptCode[index], &s.scriptCode[index + length],
            static_cast<size_t>(end - index - length) * sizeof(uint16_t));
    // The words freed at the end are reset, so no old code remains behind the new length.
    for (int i = end - length; i < end; ++i) s.scriptCode[i] = SCRIPT_CLEAR_WORD;
    moveScriptEntriesAbove(s, index, -length);
    s.scriptLength = end - length;
    return length;
}

// All checks come before the first write, which is what leaves the code unchanged on false. words
// must not point into scriptCode, whose tail is moved before the copy.
bool insertScriptWords(ContentStore& s, int index, const uint16_t* words, int length) {
    int end = s.scriptLength;
    if (end < 0 || end > SCRIPT_CAPACITY || index < 0 || index > end || length <= 0) return false;
    // Subtracting from the capacity avoids the overflow that end + length could have with a huge
    // length.
    if (length > SCRIPT_CAPACITY - end) return false;
    // The tail has to move up before the new words are copied, or they would overwrite it; the two
    // ranges may overlap, hence memmove.
    memmove(&s.scriptCode[index + length], &s.scriptCode[index],
            static_cast<size_t>(end - index) * sizeof(uint16_t));
    memcpy(&s.scriptCode[index], words, static_cast<size_t>(length) * sizeof(uint16_t));
    moveScriptEntriesAbove(s, index, length);
    s.scriptLength = end + length;
    return true;
}

}  // namespace content
