// The start-up sequence, step by step in its fixed order.
#include "shell/startup.h"

#include <cstdio>
#include <cstdlib>

#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "platform/audio.h"
#include "platform/canvas.h"
#include "shell/buffers.h"
#include "shell/builtin_textures.h"
#include "shell/directories.h"
#include "shell/instruction_defs.h"
#include "shell/key_config.h"
#include "shell/macros_config.h"
#include "shell/messages.h"
#include "shell/palette.h"
#include "shell/settings.h"
#include "shell/shape_hook.h"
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
    snprintf(out, static_cast<size_t>(capacity), "%s%s", gfx::programDir, name);
}

void readConfigFile(const char* name, void (*read)(const char* path)) {
    char path[gfx::PROGRAM_DIR_CAPACITY + 32];
    configPath(name, path, sizeof path);
    read(path);
}

void openEditorWindow(platform::Backend backend) {
    if (platform::openWindow(WINDOW_TITLE, backend)) return;
    fprintf(stderr, "vkeditor: cannot open the window: %s\n", platform::lastPlatformError());
    std::exit(EXIT_NO_WINDOW);
}

void setPalette() {
    fillPaletteRgb();
    for (int i = 0; i < PALETTE_COLOURS; i++) platform::setPaletteEntry(i, paletteRgb[i]);
}

void initAudio() {
    for (int device : AUDIO_DEVICES)
        if (platform::audioInit(device, AUDIO_RATE)) return;
}

}  // namespace

void startUp(int argc, char** argv, platform::Backend backend) {
    openEditorWindow(backend);                                              // 1
    platform::setViewport(0, 0, platform::CANVAS_WIDTH - 1,                 // 2
                          platform::CANVAS_HEIGHT - 1, false);
    platform::setFillStyle(platform::FILL_SOLID, 0);
    setPalette();                                                           // 3
    installShutdown();                                                      // 4
    readLogSwitch(argc, argv);                                              // 5
    resetMessages();                                                        // 6
    readConfigFile(MESSAGE_FILE, readMessageFile);
    clearKeyRemapGroups();                                                  // 7
    readConfigFile(KEY_REMAP_FILE, readKeyRemapFile);
    ui::resetWidgets();                                                     // 8
    content::clearTextureTable(content::store);
    setDefaultDirectories();                                                // 9
    readConfigFile(DIRECTORY_FILE, readDirectoryFile);
    fillKeyNames();                                                         // 10
    content::clearSoundTable(content::store);                               // 11
    initAudio();                                                            // 12
    createBuiltinTextures(content::store);                                  // 13
    allocateViewBuffers();                                                  // 14
    readLineOversampling(argc, argv);                                       // 15
    fillShadeTable();                                                       // 16
    clearMacros();                                                          // 17
    ui::input.macroPlaying = false;
    readConfigFile(MACRO_FILE, readMacroFile);
    translateShapePrograms();                                               // 18
    allocatePasteBuffer();                                                  // 19
    clearInstructionDefs();
    readConfigFile(INSTRUCTION_FILE, readInstructionFile);
}

}  // namespace shell
