// The listing of the script code: one row per instruction with its flags, name,
// reference word and operands decoded by the instruction definitions, coloured by the
// script entry it belongs to.
#pragma once
#include <cstdint>

#include "content/content_store.h"

namespace script {

constexpr int LISTING_TEXT_MAX_LENGTH = 64;
constexpr int FIRST_ENTRY_COLOUR = 255;
constexpr int ENTRY_COLOUR_STEP = 16;  // the colour of the next entry, modulo 256
constexpr int WHOLE_CODE = -1;
constexpr const char* UNKNOWN_INSTRUCTION_TEXT = "???";
constexpr const char* UNKNOWN_OPERAND_TEXT = "?";

// The text of the instruction at word (inside the code) in lower case, at most
// LISTING_TEXT_MAX_LENGTH characters: "???" without a matching definition, and "?" for
// an operand that the stored instruction or the code does not hold.
void instructionText(const content::ContentStore& s, int word, char* out, int capacity);

// Appends the rows of the listing to the item list: the whole code for WHOLE_CODE, else
// the entry that starts at word firstEntry, down to and including its end instruction.
// Each row's element is its word index and info2 its colour.
void listScriptCode(int32_t firstEntry, const content::ContentStore& s = content::store);

}  // namespace script
