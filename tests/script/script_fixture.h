// The small instruction set the script tests assemble against, read as edinstr.cfg.
#pragma once
#include "tests/config/config_fixtures.h"

namespace script_test {

// One definition of every shape the tests need: each operand size, a full 12 bytes, a
// plain reference class and references followed by operands.
constexpr const char* TEST_INSTRUCTIONS =
    "NOP 0 0\n"
    "WAIT 0 1 W\n"
    "SET 1 0 B D\n"
    "POKE 1 5 B\n"
    "LONG 2 0 D\n"
    "RANGE 2 1 W D\n"
    "SAY 5 0 S\n"
    "MIX 5 1 B W B S\n"
    "END 7 0\n"
    "STOP 7 1\n"
    "SETTEX 9 0\n"
    "PLAY 13 0 B\n"
    "REFWD 12 3 W D\n";

// Replaces the instruction definitions by TEST_INSTRUCTIONS.
void loadTestInstructions(const config_test::TempProgramDir& dir);

}  // namespace script_test
