// The start-up sequence, step by step in its fixed order.
#include "shell/startup.h"

#include <cstdio>
#include <cstdlib>

#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "platform/audio.h"
#include "platform/canvas.h"
#include "config/autosave_config.h"
#include "config/buffers.h"
#include "shell/builtin_textures.h"
#include "config/directories.h"
#include "config/instruction_defs.h"
#include "config/key_config.h"
#include "config/macros_config.h"
#include "config/messages.h"
#include "config/palette.h"
#include "config/settings.h"
#include "script/shape_translate.h"
#include "shell/shutdown.h"
#include "ui/event_step.h"
#include "ui/widgets.h"

namespace shell {
namespace {

// Audio devices tried in turn: the system default, devices 1 and 2, then silence.
constexpr int AUDIO_DEVICES[] = {platform::AUDIO_DEVICE_DEFAULT, 1, 2,
                                 platform::AUDIO_DEVICE_NONE};

// programDir + name of a configuration file.
void configPath(const char* name, char* out, int capacity) {
    // A path that does not fit is cut but still terminated; no error is reported.
    snprintf(out, static_cast<size_t>(capacity), "%s%s", gfx::programDir, name);
}

// Gives each reader the same path building, so the readers need to know nothing of the program
// folder. The 32 spare bytes hold the names from startup.h, the longest of which has 11
// characters, with the terminator.
void readConfigFile(const char* name, void (*read)(const char* path)) {
    char path[gfx::PROGRAM_DIR_CAPACITY + 32];
    configPath(name, path, sizeof path);
    read(path);
}

// Returns only with an open window. The exit happens before installShutdown has run, so shutdown()
// is not called for a window that never opened.
void openEditorWindow(platform::Backend backend) {
    if (platform::openWindow(WINDOW_TITLE, backend)) return;
    fprintf(stderr, "vkeditor: cannot open the window: %s\n", platform::lastPlatformError());
    std::exit(EXIT_NO_WINDOW);
}

void setPalette() {
    // The RGB table has to be filled before the loop copies it entry by entry to the platform.
    config::fillPaletteRgb();
    for (int i = 0; i < config::PALETTE_COLOURS; i++) platform::setPaletteEntry(i, config::paletteRgb[i]);
}

// The first device that opens ends the search. If none does, the function returns without a report
// and start-up goes on.
void initAudio() {
    for (int device : AUDIO_DEVICES)
        if (platform::audioInit(device, AUDIO_RATE)) return;
}

}  // namespace

// Most settings follow one pattern: the table is reset or given defaults, then the file is read
// over it. Swapping the two would wipe what the file had set.
void startUp(int argc, char** argv, platform::Backend backend) {
    openEditorWindow(backend);                                              // 1
    platform::setViewport(0, 0, platform::CANVAS_WIDTH - 1,                 // 2
                          platform::CANVAS_HEIGHT - 1, false);
    platform::setFillStyle(platform::FILL_SOLID, 0);
    setPalette();                                                           // 3
    // Placed after the window and before audio, textures and buffers, so that an exit in a later
    // step still releases what was taken up to then.
    installShutdown();                                                      // 4
    config::readLogSwitch(argc, argv);                                      // 5
    config::resetMessages();                                                // 6
    readConfigFile(MESSAGE_FILE, config::readMessageFile);
    config::clearKeyRemapGroups();                                          // 7
    readConfigFile(KEY_REMAP_FILE, config::readKeyRemapFile);
    ui::resetWidgets();                                                     // 8
    // Must come before createBuiltinTextures, which puts its entries into this same table.
    content::clearTextureTable(content::store);
    // Defaults come first because direct.cfg may be short: a file with two lines sets the graphics
    // and sound folders and leaves the object and space folders at these values.
    config::setDefaultDirectories();                                        // 9
    readConfigFile(DIRECTORY_FILE, config::readDirectoryFile);
    config::fillKeyNames();                                                 // 10
    // The entries are cleared before anything can end the program normally with a sample handle in
    // them, as shutdown() frees each handle that is not 0.
    content::clearSoundTable(content::store);                               // 11
    initAudio();                                                            // 12
    createBuiltinTextures(content::store);                                  // 13
    config::allocateViewBuffers();                                          // 14
    config::readLineOversampling(argc, argv);                               // 15
    config::fillShadeTable();                                               // 16
    config::clearMacros();                                                  // 17
    ui::input.macroPlaying = false;
    readConfigFile(MACRO_FILE, config::readMacroFile);
    script::translateShapePrograms();                                       // 18
    config::allocatePasteBuffer();                                          // 19
    config::clearInstructionDefs();
    readConfigFile(INSTRUCTION_FILE, config::readInstructionFile);
    readConfigFile(config::AUTOSAVE_FILE, config::readAutosaveFile);
}

}  // namespace shell
