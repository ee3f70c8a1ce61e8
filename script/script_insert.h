// Inserting one instruction into the script code: the words behind the insertion point
// move up and every script entry that starts behind it moves along.
#pragma once
#include <cstdint>

#include "content/content_store.h"

namespace script {

constexpr int INSERTED = 0;

// Inserts the length words at word index p. Returns INSERTED, or the message of the refusal
// with nothing changed: MSG_CODE_FULL when the code would exceed its 4096 words,
// MSG_BAD_POSITION when p lies outside the code or the instruction would reach its last
// word. An entry that starts at p stays there and so begins with the new instruction.
int insertScriptInstruction(content::ContentStore& s, int p, const uint16_t* words, int length);

}  // namespace script
