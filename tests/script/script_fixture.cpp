// The script tests' instruction set.
#include "tests/script/script_fixture.h"

#include "config/instruction_defs.h"

namespace script_test {

void loadTestInstructions(const config_test::TempProgramDir& dir) {
    config::clearInstructionDefs();
    config::readInstructionFile(dir.write("edinstr.cfg", TEST_INSTRUCTIONS).c_str());
}

}  // namespace script_test
