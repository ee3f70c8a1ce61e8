// The import commands: a Doom-format WAD map or a 3DS model into new content, saved as a
// space or object file, with the mapping file, folders and budget rules of the editor.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "config/directories.h"
#include "content/container.h"
#include "content/content_store.h"
#include "import/model_import.h"
#include "import/texture_mapping.h"
#include "import/wad_map_import.h"
#include "platform/files.h"
#include "shell/cli_commands.h"
#include "shell/file_commands.h"

namespace shell {

namespace {

// Both commands settle the save target from -o, read the source file, empty the store, run their
// importer on the bytes and save the result. importAndSave holds the common part and receives the
// importer as a function; importWad adds the mapping file and importModel the divisor. The options
// are checked before the source is read, so a bad one ends the command with the content untouched.
// The kind of the new content must be set before the import, since the save follows it.
constexpr OptionRule WAD_OPTIONS[] = {{"-o", true}};
constexpr OptionRule MODEL_OPTIONS[] = {{"-o", true}, {"--divisor", true}};
constexpr int DIVISOR_LIMIT = 65536;
constexpr int EXTENSION_CHARS = 4;  // ".wad"

// Where the imported content is saved: a plain name goes into the working folder of its
// kind as the editor's save does; a path (with "/") is saved there.
struct SaveTarget {
    bool spaceFile;
    bool isPath;
    // For a path this includes the extension; a plain name is kept as it was typed.
    char where[config::WORK_PATH_CAPACITY];
};

bool isSaveName(const char* name) {
    // Only the part before the first dot is measured and checked, so "lamp.vko" counts as 4
    // characters.
    size_t length = strcspn(name, ".");
    if (length == 0 || length > SAVED_NAME_MAX_LENGTH) return false;
    for (size_t i = 0; i < length; ++i)
        if (!isalnum(static_cast<unsigned char>(name[i])) && name[i] != '_' && name[i] != '-') return false;
    return true;
}

bool readTarget(const CommandArgs& args, bool spaceByDefault, SaveTarget& t) {
    const char* output = optionValue(args, "-o");
    // Comparing the returned code with EXIT_DONE turns a usage error into false, so the message
    // and the result fit in one statement.
    if (output == nullptr) return usageError(args.command, "missing -o NAME") == EXIT_DONE;
    // The extension decides the kind and the command's default applies only without one:
    // "lamp.vko" gives an object even from import-wad.
    t.spaceFile = isSpacePath(output) || (!isObjectPath(output) && spaceByDefault);
    t.isPath = strchr(output, '/') != nullptr;
    if (!t.isPath && !isSaveName(output))
        return usageError(args.command, "a name is at most 8 letters, digits, _ or -: ", output) == EXIT_DONE;
    bool hasExtension = isSpacePath(output) || isObjectPath(output);
    const char* extension = hasExtension ? "" : (t.spaceFile ? ".vkr" : ".vko");
    // Only a path gets the missing extension here. With spaces as the default, "out/map" becomes
    // "out/map.vkr" while "map" stays "map".
    int written = snprintf(t.where, sizeof t.where, "%s%s", output, t.isPath ? extension : "");
    // A result as large as the buffer or larger means that the path was cut, and saving would then
    // go to a different file.
    if (written <= 0 || written >= static_cast<int>(sizeof t.where))
        return usageError(args.command, "the path is too long: ", output) == EXIT_DONE;
    return true;
}

// New empty content of the target's kind, as the editor's new command makes it.
void startNewContent(bool spaceFile) {
    // Set before newCommand runs, so that it starts from the target's kind.
    content::store.isSpaceFile = spaceFile;
    // There is nobody to answer a question on the command line, so it is turned off for this call.
    skipNewQuestion = true;
    keepContent = false;
    newCommand();
}

bool saveTarget(const SaveTarget& t) {
    // The two saves read their argument differently: the first takes a path, the second a name
    // that belongs in the working folder.
    return t.isPath ? saveContentFile(t.where) : content::saveContainer(t.where);
}

// Reads the source file, imports it with importer and saves the result.
int importAndSave(const CommandArgs& args, const SaveTarget& target,
                  bool (*importer)(const CommandArgs& args, const uint8_t* bytes, int64_t size)) {
    const char* source = args.files[0];
    uint8_t* bytes = nullptr;
    int64_t size = 0;
    // Read before startNewContent, so an unreadable source does not discard the content.
    if (!platform::readWholeFile(source, &bytes, &size)) return usageError(args.command, "cannot read ", source);
    startNewContent(target.spaceFile);
    bool imported = importer(args, bytes, size);
    // Released before the result is examined, so a refused import frees the bytes too.
    platform::freeFileData(bytes);
    if (!imported) return commandFailure(args.command, "the file was refused by the import: ", source);
    if (!saveTarget(target)) return commandFailure(args.command, "cannot save ", target.where);
    printf("%s: %d polygons imported and saved as %s\n", source, content::store.polygonCount, target.where);
    return EXIT_DONE;
}

// The mapping file of a WAD is the file beside it with the same name and no extension.
bool importWad(const CommandArgs& args, const uint8_t* bytes, int64_t size) {
    const char* source = args.files[0];
    char mappingPath[config::WORK_PATH_CAPACITY];
    size_t length = strlen(source);
    // A dot four characters from the end marks an extension: "maps/E1.wad" has 11 characters, 7
    // are kept and the mapping file is "maps/E1". The length test comes first so that the index
    // cannot fall before the start.
    size_t kept = length > EXTENSION_CHARS && source[length - EXTENSION_CHARS] == '.' ? length - EXTENSION_CHARS : length;
    snprintf(mappingPath, sizeof mappingPath, "%.*s", static_cast<int>(kept), source);
    static importer::TextureMappingTable mapping;
    // The table is static and outlives the call, so entries of an earlier import are dropped here.
    mapping.count = 0;
    // Without an extension the mapping path would be the WAD itself, so nothing is read and the
    // table stays empty.
    if (kept != length) importer::readMappingFile(mappingPath, mapping);
    return importer::importWadMapImage(bytes, size, mapping);
}

// Relies on divisorValid having accepted the text, which keeps the value within 32 bits and away
// from 0. Without the option the divisor is 1.
int32_t divisorOf(const CommandArgs& args) {
    const char* text = optionValue(args, "--divisor");
    return text != nullptr ? static_cast<int32_t>(strtol(text, nullptr, 10)) : 1;
}

bool importModel(const CommandArgs& args, const uint8_t* bytes, int64_t size) {
    return importer::import3dsModelImage(bytes, size, divisorOf(args));
}

bool divisorValid(const char* text) {
    if (text == nullptr) return true;
    char* end = nullptr;
    long value = strtol(text, &end, 10);
    // The whole text must be a number, and both limits are excluded: "-2" and "65535" pass, while
    // "0", "65536", "12x" and an empty text are refused.
    return end != text && *end == '\0' && value > -DIVISOR_LIMIT && value < DIVISOR_LIMIT && value != 0;
}

int runImportWad(const CommandArgs& args) {
    SaveTarget target;
    if (!readTarget(args, true, target)) return EXIT_USAGE;
    return importAndSave(args, target, importWad);
}

int runImport3ds(const CommandArgs& args) {
    SaveTarget target;
    if (!readTarget(args, false, target)) return EXIT_USAGE;
    // Has to precede importAndSave, because importModel converts the text without checking it
    // again.
    if (!divisorValid(optionValue(args, "--divisor")))
        return usageError(args.command, "--divisor is a whole number other than 0: ", optionValue(args, "--divisor"));
    return importAndSave(args, target, importModel);
}

}  // namespace

const Command IMPORT_WAD_COMMAND = {
    "import-wad", "import-wad MAP.wad -o NAME",
    "Imports the first map of a Doom-format WAD as walls, floors and ceilings of new content\n"
    "and saves it. The mapping file of texture names is MAP (the WAD's name without .wad)\n"
    "beside it; the textures are taken from GRAFIKA as in the editor.\n"
    "  -o NAME      a name (at most 8 characters) saved into PROSTORY, or OBJEKTY with .vko;\n"
    "               a path with \"/\" is saved there\n",
    WAD_OPTIONS, 1, 1, 1, runImportWad};

const Command IMPORT_3DS_COMMAND = {
    "import-3ds", "import-3ds MODEL.3ds -o NAME [--divisor N]",
    "Imports the triangle meshes of a 3DS model as quads of new content and saves it, with\n"
    "the material textures from GRAFIKA/import as in the editor.\n"
    "  -o NAME      a name (at most 8 characters) saved into OBJEKTY, or PROSTORY with .vkr;\n"
    "               a path with \"/\" is saved there\n"
    "  --divisor N  scales the model's units down by N (negative also turns the signs)\n",
    MODEL_OPTIONS, 2, 1, 1, runImport3ds};

}  // namespace shell
