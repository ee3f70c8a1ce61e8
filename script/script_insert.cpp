// Inserting an instruction into the script code with the script entries moved along.
#include "script/script_insert.h"

#include <cstring>

#include "content/script_references.h"
#include "script/script_assembler.h"

namespace script {

int insertScriptInstruction(content::ContentStore& s, int p, const uint16_t* words, int length) {
    int used = s.scriptLength;
    if (used < 0 || length <= 0 || used + length > content::SCRIPT_CAPACITY) return MSG_CODE_FULL;
    if (p < 0 || p > used || p + length >= content::SCRIPT_CAPACITY) return MSG_BAD_POSITION;
    return content::insertScriptWords(s, p, words, length) ? INSERTED : MSG_BAD_POSITION;
}

}  // namespace script
