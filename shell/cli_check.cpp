// The check command: loads each content file with the full load checks and prints what
// the load refused or changed, then the budget of the content, as lines or as JSON.
#include <cstdio>

#include "content/content_budget.h"
#include "platform/files.h"
#include "shell/cli_commands.h"
#include "shell/finding_text.h"

namespace shell {

namespace {

// Loads the named files one after another and reports what each load found, as text lines or as
// one JSON array. For each file runCheck calls checkOneFile, which leaves the findings in
// lastLoadFindings and the content in the store, and the printing functions then read that shared
// state. A file must therefore be reported before the next one is loaded. The worst result over
// the files becomes the exit code.
constexpr OptionRule CHECK_OPTIONS[] = {{"--json", false}};

// Unreadable means that the load was not tried, because of the extension or because the file does
// not exist; Refused means that the load returned false. The order of the values is also the order
// of STATES in printJsonFile.
enum class FileResult { Loaded, Refused, Unreadable };

FileResult checkOneFile(const char* path) {
    if (!isSpacePath(path) && !isObjectPath(path)) return FileResult::Unreadable;
    if (!platform::fileExists(path)) return FileResult::Unreadable;
    // Collection is switched on just around the load. The early returns above leave
    // lastLoadFindings as it was, so callers must not print findings for an Unreadable file.
    collectFindings();
    bool loaded = loadContentFile(path);
    stopCollectingFindings();
    return loaded ? FileResult::Loaded : FileResult::Refused;
}

void printBudgetLine(const char* path) {
    // The budget describes the content now in the store, so this is called only after a load that
    // succeeded.
    content::ContentBudget budget = content::contentBudget();
    printf("%s: budget", path);
    for (int i = 0; i < content::BUDGET_LINE_COUNT; ++i) {
        const content::BudgetEntry& e = budget.lines[i];
        printf("%s %s %d/%d", i == 0 ? "" : ",", e.name, e.used, e.capacity);
    }
    printf("\n");
}

void printFindingLines(const char* path) {
    char text[FINDING_TEXT_CAPACITY];
    for (int i = 0; i < lastLoadFindings.count; ++i) {
        formatFinding(lastLoadFindings.findings[i], text, sizeof text);
        printf("%s: %s\n", path, text);
    }
    // total can be larger than the number of findings kept in the array. With 50 kept out of 57,
    // the last line reports 7 more.
    int32_t untold = lastLoadFindings.total - lastLoadFindings.count;
    if (untold > 0) printf("%s: %d more findings\n", path, untold);
}

// --- JSON ----------------------------------------------------------------------------------

void printJsonString(const char* text) {
    putchar('"');
    // Read as unsigned, because a plain char may be signed and a byte of 128 or more would then be
    // negative and pass the control character test below.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != '\0'; ++c) {
        if (*c == '"' || *c == '\\') {
            printf("\\%c", *c);
        } else if (*c < 0x20) {
            printf("\\u%04x", *c);
        } else {
            putchar(*c);
        }
    }
    putchar('"');
}

void printJsonFinding(const content::LoadFinding& f) {
    printf("{\"kind\": ");
    printJsonString(findingKindName(f.kind));
    printf(", \"record\": ");
    printJsonString(content::findingRecordName(f.record));
    printf(", \"index\": %d", f.index);
    // A null field, a negative element and an empty name mean that the finding has none, and the
    // key is then left out instead of printed with a placeholder.
    if (f.field != nullptr) {
        printf(", \"field\": ");
        printJsonString(f.field);
    }
    if (f.element >= 0) printf(", \"element\": %d", f.element);
    if (f.name[0] != '\0') {
        printf(", \"name\": ");
        printJsonString(f.name);
    }
    printf(", \"before\": %lld, \"after\": %lld}", static_cast<long long>(f.before), static_cast<long long>(f.after));
}

void printJsonFile(const char* path, FileResult result, bool first) {
    // The comma is written before each file but the first, so the array never ends in one.
    printf("%s\n  {\"file\": ", first ? "" : ",");
    printJsonString(path);
    // Indexed by the value of FileResult; a new result needs its word here at the same position.
    static const char* const STATES[] = {"loaded", "refused", "unreadable"};
    printf(", \"result\": \"%s\"", STATES[static_cast<int>(result)]);
    if (result == FileResult::Unreadable) {
        printf("}");
        return;
    }
    printf(", \"findings\": [");
    for (int i = 0; i < lastLoadFindings.count; ++i) {
        printf(i == 0 ? "" : ", ");
        printJsonFinding(lastLoadFindings.findings[i]);
    }
    // This is the total, so it can exceed the length of the findings array above.
    printf("], \"findingCount\": %d", lastLoadFindings.total);
    if (result == FileResult::Loaded) {
        content::ContentBudget budget = content::contentBudget();
        printf(", \"budget\": {");
        for (int i = 0; i < content::BUDGET_LINE_COUNT; ++i) {
            const content::BudgetEntry& e = budget.lines[i];
            printf("%s", i == 0 ? "" : ", ");
            printJsonString(e.name);
            printf(": {\"used\": %d, \"capacity\": %d}", e.used, e.capacity);
        }
        printf("}");
    }
    printf("}");
}

int runCheck(const CommandArgs& args) {
    bool json = hasOption(args, "--json");
    int exitCode = EXIT_DONE;
    if (json) printf("[");
    for (int i = 0; i < args.fileCount; ++i) {
        const char* path = args.files[i];
        FileResult result = checkOneFile(path);
        if (json) {
            printJsonFile(path, result, i == 0);
        } else if (result == FileResult::Unreadable) {
            fprintf(stderr, "vkeditor check: cannot read %s (a .vkr or .vko file)\n", path);
        } else {
            printFindingLines(path);
            if (result == FileResult::Loaded) printBudgetLine(path);
            printf("%s: %s\n", path, result == FileResult::Loaded ? "loaded" : "refused");
        }
        // Unreadable overrides any earlier code, while Refused replaces only EXIT_DONE. A refused
        // file followed by an unreadable one gives EXIT_USAGE, and so does the reverse order. The
        // loop still goes through the remaining files.
        if (result == FileResult::Unreadable) exitCode = EXIT_USAGE;
        if (result == FileResult::Refused && exitCode == EXIT_DONE) exitCode = EXIT_REFUSED;
    }
    if (json) printf("\n]\n");
    return exitCode;
}

}  // namespace

// The number after CHECK_OPTIONS is the length of that array and must grow with it; the next two
// are the least and the greatest count of files.
const Command CHECK_COMMAND = {
    "check", "check [--json] FILE...",
    "Loads each space (.vkr) or object (.vko) file with the full load checks and prints one\n"
    "line for each value the load limited or reset, each missing texture or sound, each\n"
    "repeated name and each welded corner, then the budget of the content.\n"
    "Exit code 0 when every file loads, 1 when one is refused, 2 for bad usage.\n"
    "  --json       print the same as a JSON array, one object per file\n",
    CHECK_OPTIONS, 1, 1, MAX_COMMAND_FILES, runCheck};

}  // namespace shell
