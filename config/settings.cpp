// The command-line settings: the translation log switch and the line oversampling.
#include "config/settings.h"

namespace config {

// Looks for a letter D in the first two arguments and for a digit at the start of the first, and
// keeps the results in two globals. Each setter assigns its global afresh on every call, so their
// order does not matter.
bool logEnabled;
int32_t lineOversampling = 1;

namespace {

bool holdsLetterD(const char* parameter) {
    for (const char* c = parameter; *c != '\0'; c++)
        if (*c == 'D' || *c == 'd') return true;
    return false;
}

// Never returns null, so callers can scan or index the result without a test.
const char* parameterAt(int argc, char** argv, int index) {
    return index < argc && argv[index] != nullptr ? argv[index] : "";
}

}  // namespace

void readLogSwitch(int argc, char** argv) {
    logEnabled = holdsLetterD(parameterAt(argc, argv, 1)) || holdsLetterD(parameterAt(argc, argv, 2));
}

void readLineOversampling(int argc, char** argv) {
    char first = parameterAt(argc, argv, 1)[0];
    lineOversampling = 1;
    // "4x" gives '4' - '0' = 4, while "3" keeps the 1 set above.
    if (first == '1' || first == '2' || first == '4' || first == '8') lineOversampling = first - '0';
}

void readCommandLine(int argc, char** argv) {
    readLogSwitch(argc, argv);
    readLineOversampling(argc, argv);
}

}  // namespace config
