// Definitions and constant folding of shape program lines.
#include "script/shape_line.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "config/int_text.h"

namespace script {

namespace {

// Rewrites one program line in place, first by text and then by arithmetic. A table pairs names
// with texts: resetDefinitions starts it with the fixed names and addDefinition appends to it.
// expandDefinitions replaces each "#name" with its text, and foldConstants then computes operators
// between plain integers, so expansion has to come first for defined values to be folded. Both
// edit through splice, which needs a line buffer with room for SHAPE_LINE_MAX_LENGTH characters
// and the terminator.
constexpr const char* PREDEFINED_NAMES[PREDEFINED_DEFINITIONS] = {
    "AX", "AY", "AZ", "BX", "BY", "BZ", "CX", "CY", "CZ", "DX", "DY", "DZ", "MAX"};
constexpr const char* MAX_CELL_TEXT = "511";

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isNameChar(char c) { return isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isOperator(char c) { return c == '*' || c == '+' || c == '-' || c == '/'; }

// Puts text in place of line[from .. from + length); false when the line would not fit.
bool splice(char* line, int from, int length, const char* text) {
    int lineLength = static_cast<int>(strlen(line));
    int textLength = static_cast<int>(strlen(text));
    // The length is tested before anything moves, so a refused splice leaves the line as it was.
    if (lineLength - length + textLength > SHAPE_LINE_MAX_LENGTH) return false;
    // The tail overlaps its new place, hence memmove; the + 1 carries the terminator along.
    memmove(line + from + textLength, line + from + length,
            static_cast<size_t>(lineLength - from - length + 1));
    memcpy(line + from, text, static_cast<size_t>(textLength));
    return true;
}

// Position of the first "#name" that is a whole word, or -1.
int findReference(const char* line, const char* name) {
    size_t nameLength = strlen(name);
    // The character after the name must end the word: "#AX" is found in "#AX+1" but not in "#AX2".
    for (const char* p = strchr(line, '#'); p != nullptr; p = strchr(p + 1, '#'))
        if (strncmp(p + 1, name, nameLength) == 0 && !isNameChar(p[1 + nameLength]))
            return static_cast<int>(p - line);
    return -1;
}

bool integerText(const char* line, int from, int to, int32_t* value) {
    return to > from && config::parseIntText(line + from, to - from, value);
}

// Start of the left operand of the operator at i: back to a blank or an operator, with
// a minus sign that begins the word or follows another operator.
int leftOperandStart(const char* line, int i) {
    int start = i;
    while (start > 0 && !isBlank(line[start - 1]) && !isOperator(line[start - 1])) start--;
    // In "-15+2" the scan back from the plus stops at 1, and the minus at the start of the line is
    // taken in, giving -15. In "7-3+1" the minus follows a digit and stays an operator.
    if (start > 0 && line[start - 1] == '-' &&
        (start == 1 || isBlank(line[start - 2]) || isOperator(line[start - 2])))
        start--;
    return start;
}

// End (exclusive) of the right operand of the operator at i, a leading minus included.
int rightOperandEnd(const char* line, int i) {
    int end = i + 1;
    if (line[end] == '-') end++;
    while (line[end] != '\0' && !isBlank(line[end]) && !isOperator(line[end])) end++;
    return end;
}

bool applyOperator(char op, int64_t left, int64_t right, int64_t* result) {
    switch (op) {
    case '*': *result = left * right; break;
    case '+': *result = left + right; break;
    case '-': *result = left - right; break;
    // Division by zero gives 0, and other quotients drop their fraction: -7/2 is -3. The 64-bit
    // operands keep every result exact until the range test below.
    default: *result = right == 0 ? 0 : left / right; break;
    }
    return *result >= INT32_MIN && *result <= INT32_MAX;
}

}  // namespace

void resetDefinitions(ShapeDefinitions& defs) {
    memset(&defs, 0, sizeof defs);
    for (int i = 0; i < PREDEFINED_DEFINITIONS; i++) {
        snprintf(defs.names[i], sizeof defs.names[i], "%s", PREDEFINED_NAMES[i]);
        // AX to DZ stand for 0 to 11 in table order; only the last name, MAX, has a text of its
        // own.
        if (i < PREDEFINED_DEFINITIONS - 1)
            snprintf(defs.texts[i], sizeof defs.texts[i], "%d", i);
        else
            snprintf(defs.texts[i], sizeof defs.texts[i], "%s", MAX_CELL_TEXT);
    }
    defs.count = PREDEFINED_DEFINITIONS;
}

DefinitionResult addDefinition(ShapeDefinitions& defs, const char* line) {
    if (defs.count >= MAX_DEFINITIONS) return DefinitionResult::Full;
    // The first character is passed over unread, so the line must not be empty.
    const char* name = line + 1;
    const char* blank = name;
    while (*blank != '\0' && !isBlank(*blank)) blank++;
    if (*blank == '\0' || blank == name) return DefinitionResult::NoName;
    int nameLength = static_cast<int>(blank - name);
    if (nameLength > DEFINITION_NAME_MAX_LENGTH) return DefinitionResult::BadName;
    for (int i = 0; i < nameLength; i++)
        if (!isNameChar(name[i])) return DefinitionResult::BadName;
    const char* text = blank;
    while (isBlank(*text)) text++;
    if (*text == '\0') return DefinitionResult::NoText;
    // The count grows only after every check has passed, so a refused line leaves the table
    // unchanged.
    int k = defs.count++;
    memcpy(defs.names[k], name, static_cast<size_t>(nameLength));
    defs.names[k][nameLength] = '\0';
    int n = 0;
    // A text that is too long is cut, whereas a name that is too long is refused.
    for (; text[n] != '\0' && n < DEFINITION_TEXT_MAX_LENGTH; n++)
        defs.texts[k][n] = text[n] == '\t' ? ' ' : text[n];
    defs.texts[k][n] = '\0';
    return DefinitionResult::Added;
}

bool expandDefinitions(const ShapeDefinitions& defs, char* line) {
    for (int substitutions = 0;; substitutions++) {
        int entry = 0, at = -1;
        // Each round searches from the first definition again, because an inserted text may itself
        // hold references. Of two equal names the earlier one is used. The loop steps entry once
        // more after a hit, which the decrement below takes back.
        for (; entry < defs.count && at < 0; entry++) at = findReference(line, defs.names[entry]);
        if (at < 0) return true;
        entry--;
        // The limit ends definitions that refer to themselves or to each other in a circle.
        if (substitutions >= MAX_SUBSTITUTIONS) return false;
        if (!splice(line, at, 1 + static_cast<int>(strlen(defs.names[entry])), defs.texts[entry]))
            return false;
    }
}

bool foldConstants(char* line) {
    for (bool folded = true; folded;) {
        folded = false;
        // Folding goes strictly from left to right without precedence, starting over after each
        // result: "2+3*4" becomes "5*4" and then "20".
        for (int i = 1; line[i] != '\0' && !folded; i++) {
            // An operator with a blank on either side is left alone, so "3 -2" remains two
            // operands.
            if (!isOperator(line[i]) || isBlank(line[i - 1]) || line[i + 1] == '\0' ||
                isBlank(line[i + 1]))
                continue;
            int start = leftOperandStart(line, i);
            int end = rightOperandEnd(line, i);
            int32_t left = 0, right = 0;
            // Operands that are not integers stay as text, and the scan goes on to the next
            // operator.
            if (!integerText(line, start, i, &left) || !integerText(line, i + 1, end, &right))
                continue;
            int64_t result = 0;
            if (!applyOperator(line[i], left, right, &result)) return false;
            char text[16];
            snprintf(text, sizeof text, "%lld", static_cast<long long>(result));
            if (!splice(line, start, end - start, text)) return false;
            folded = true;
        }
    }
    return true;
}

}  // namespace script
