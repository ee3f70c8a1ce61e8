// The text steps of a shape program line before it is read as an instruction: the "#"
// definitions of a RUN block and their expansion, and the folding of constant
// expressions. Internal to the shape program translator.
#pragma once
#include <cstdint>

namespace script {

constexpr int SHAPE_LINE_MAX_LENGTH = 255;
constexpr int DEFINITION_NAME_MAX_LENGTH = 7;
constexpr int DEFINITION_TEXT_MAX_LENGTH = 23;
constexpr int MAX_DEFINITIONS = 77;
constexpr int PREDEFINED_DEFINITIONS = 13;  // AX .. DZ (cells 0..11) and MAX (511)
constexpr int MAX_SUBSTITUTIONS = 64;       // a line needing more is dropped

struct ShapeDefinitions {
    char names[MAX_DEFINITIONS][DEFINITION_NAME_MAX_LENGTH + 1];
    char texts[MAX_DEFINITIONS][DEFINITION_TEXT_MAX_LENGTH + 1];
    int32_t count;
};

// Back to the predefined entries only.
void resetDefinitions(ShapeDefinitions& defs);

enum class DefinitionResult { Added, NoName, NoText, BadName, Full };

// Adds the definition of a "#name text" line (tabs count as blanks).
DefinitionResult addDefinition(ShapeDefinitions& defs, const char* line);

// Replaces every "#name" of a defined name (a whole word) by its text, the first
// defined name found first, until none is left. False when that takes more than
// MAX_SUBSTITUTIONS replacements or the line would grow past SHAPE_LINE_MAX_LENGTH.
bool expandDefinitions(const ShapeDefinitions& defs, char* line);

// Folds "left op right" with op one of * + - / and both operands integers, left to
// right without precedence, until no such operator is left (a quotient by zero is 0).
// False when a result does not fit in 32 bits.
bool foldConstants(char* line);

}  // namespace script
