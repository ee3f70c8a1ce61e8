// Undo and redo through the event step: each action of a table is one step; undo gives
// back the content store byte for byte as it was before, redo as it was after. Also the
// unsaved mark, the end of the history at new content, and released images kept alive.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "content/container.h"
#include "content/content_store.h"
#include "content/sounds.h"
#include "content/texture_images.h"
#include "platform/audio.h"
#include "config/instruction_defs.h"
#include "editor_fixture.h"
#include "import/model_import.h"
#include "platform/input.h"
#include "platform/window.h"
#include "session/view_session.h"
#include "shell/file_commands.h"
#include "tests/import/import_fixtures.h"
#include "ui/drawing.h"
#include "ui/item_list.h"
#include "ui/undo_commands.h"
#include "ui/undo_history.h"
#include "ui/widgets.h"

namespace {

using config_test::EditorTest;
using content::store;

// Drives edits through the editor's event step and checks the undo history against whole copies of
// the content store. The main test runs a table of actions: set-up, mode key, history reset, copy,
// action, undo, redo. Equal bytes do not prove that the images and samples the store refers to are
// still alive, so pixelSum and deadSamples look behind the pointers and handles. The other tests
// cover the order of steps, the unsaved mark, the buttons, dialogs and the end of the history at
// new content.
constexpr char YES = 'A';
// Hotkey and id of a button that the import row adds itself, so that the import runs from a key
// press inside the event step like any other edit.
constexpr ui::KeyCode IMPORT_KEY = ui::extendedKey(200);
constexpr int IMPORT_BUTTON = 240;

// Copying a store copies its texture pointers, not the texels they point at.
content::ContentStore before, after;

std::string readSource(const std::string& name) {
    FILE* f = fopen((config_test::sourceDir() + "/" + name).c_str(), "rb");
    std::string text;
    // c is an int so that a 0xFF byte is not taken for EOF. When the file did not open, the f test
    // ends the loop at once and the text is empty.
    for (int c; f && (c = fgetc(f)) != EOF;) text += static_cast<char>(c);
    if (f) fclose(f);
    return text;
}

// Queues one key per dialog action, in order. With shiftOnLast the Shift key is still held when
// the last action has run, so the caller has to release it.
void answer(std::vector<ui::KeyCode> keys, bool shiftOnLast = false) {
    std::vector<std::function<void()>> actions;
    for (size_t i = 0; i < keys.size(); i++) {
        ui::KeyCode key = keys[i];
        // For {YES, KEY_ENTER} this is false at i = 0 and true at i = 1, so Shift accompanies the
        // Enter alone.
        bool shift = shiftOnLast && i + 1 == keys.size();
        actions.push_back([key, shift] {
            platform::setModifiers(shift, false);
            platform::injectKey(key);
        });
    }
    config_test::queueDialogActions(actions);
}

// The path needs at least one point. Each further point gets a turn of its own, so the drag spans
// several turns and yet has to end up as a single undo step.
void ctrlDrag(EditorTest& t, std::vector<std::pair<int, int>> path) {
    platform::setModifiers(false, true);
    platform::injectMouse(platform::MouseEventKind::Move, path[0].first, path[0].second, 0);
    platform::injectMouse(platform::MouseEventKind::ButtonDown, path[0].first, path[0].second, platform::MOUSE_LEFT);
    t.turns(1);
    for (size_t i = 1; i < path.size(); i++) {
        platform::injectMouse(platform::MouseEventKind::Move, path[i].first, path[i].second, platform::MOUSE_LEFT);
        t.turns(1);
    }
    platform::injectMouse(platform::MouseEventKind::ButtonUp, path.back().first, path.back().second, 0);
    platform::setModifiers(false, false);
    // The release must be handled before this returns, because the caller counts the undo steps
    // right afterwards.
    t.turns(2);
}

// ASSERT_GE requires a void function and leaves this helper only; the calling test carries on
// after a failure.
void loadTexture(EditorTest& t, const char* name) {
    importfix::Bytes image = importfix::pcxImage(16, 0x20);
    t.dir.write(std::string("GRAFIKA/") + name + ".pcx", std::string(image.begin(), image.end()));
    ASSERT_GE(content::loadTextureImage(name), 0);
}

// A 10 by 10 square of two triangles that share no vertex index: corners 0 and 3, and 2 and 4,
// have equal positions but separate entries.
importfix::Bytes brickModel() {
    using namespace importfix;
    return model({material("Brick", "Brick.pcx"),
                  meshObject("QUAD", vertexList({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}, {10, 10, 0}, {0, 10, 0}}),
                             faceList({{0, 1, 2}, {3, 4, 5}}, faceMaterials("Brick", {0, 1})))});
}

// Held at namespace scope because importAction, as a widget's action, takes no arguments.
importfix::Bytes importedModel;
void importAction() {
    importer::import3dsModelImage(importedModel.data(), static_cast<int64_t>(importedModel.size()), 1);
}

// Called after the set-up, so that the edits made there are not steps and the present content
// counts as saved.
void startHistoryHere() { ui::requestUndoReset(); }

// Compares raw bytes, pointers and handles included. Undo therefore has to bring back the same
// image at the same address; a reloaded copy elsewhere would fail.
bool storeIs(const content::ContentStore& copy) { return memcmp(&store, &copy, sizeof store) == 0; }

// Sounds whose sample is gone: a step that brought a sound back must bring its sample.
int deadSamples() {
    int dead = 0;
    platform::SampleInfo info;
    for (const content::SoundEntry& sound : store.sounds) {
        // Handle 0 means the entry has no sample, so it is not counted as dead.
        if (sound.sampleHandle != 0 && !platform::sampleInfo(sound.sampleHandle, &info)) dead++;
    }
    return dead;
}

// The texels of every texture image the store points at: an image that a step brought
// back must still hold its texels.
int64_t pixelSum() {
    int64_t sum = 0;
    for (const content::Texture& texture : store.textures) {
        if (texture.pixels == nullptr) continue;
        // The 1 added per texel makes black images count too: a 16 by 16 image of zeros adds 256
        // instead of nothing.
        for (int i = 0; i < texture.width * texture.height; i++) sum += texture.pixels[i] + 1;
    }
    return sum;
}

// setup may be null, action may not. The mode key is pressed between them, so the mode's list is
// built from the content that setup made.
struct Row {
    const char* name;
    bool space;
    char modeKey;
    std::function<void(EditorTest&)> setup;
    std::function<void(EditorTest&)> action;
};

TEST_F(EditorTest, EveryActionIsOneStepThatUndoAndRedoGiveBackByteForByte) {
    dir.write("edinstr.cfg", readSource("data/edinstr.cfg"));
    config::clearInstructionDefs();
    config::readInstructionFile(dir.file("edinstr.cfg").c_str());
    const Row rows[] = {
        {"a script line typed into the input field", false, '7', nullptr,
         [](EditorTest& t) {
             t.press(ui::KEY_F4);  // digits type into the line
             // Outside the input field the 5 would be a mode key.
             for (char c : std::string("WAIT 5")) t.press(c);
             t.press(ui::KEY_ENTER);
         }},
        {"a Ctrl drag in the left view", false, '4', [](EditorTest&) { EditorTest::addPolygons(2); },
         [](EditorTest& t) { ctrlDrag(t, {{100, 100}, {120, 110}, {140, 130}}); }},
        {"a deletion with its group follow-up", false, '4',
         [](EditorTest&) {
             EditorTest::addPolygons(5);
             // Polygon 2, under the cursor, shares its group with 1 and 4. The two YES answers go
             // to the deletion and to its follow-up, which together must be one step.
             for (int i : {1, 2, 4}) store.polygons[i].group = 5;
             ui::itemList.listCursor = 2;
         },
         [](EditorTest& t) {
             answer({YES, YES});
             t.press(ui::KEY_DELETE);
         }},
        {"a deleted texture with its uses", false, '8',
         [](EditorTest& t) {
             loadTexture(t, "WALL");
             EditorTest::addPolygons(2);
             // Gives texture slot 0 a use, so the deletion has to change a polygon as well as the
             // texture.
             store.polygons[1].textureIndex = 0;
         },
         [](EditorTest& t) {
             ui::itemList.listTop = 0;
             // Row 4 of this list is texture slot 0; four other rows stand before it.
             ui::itemList.listCursor = 4;
             answer({YES, YES});
             t.press(ui::KEY_DELETE);
         }},
        {"a deleted sound with its uses", false, '9',
         [](EditorTest& t) {
             config_test::writeWav(t.dir, "HUM.wav", 8, 8000, 80);
             ASSERT_EQ(content::loadSound("HUM"), 0);
             store.objects[0].soundIndex = 0;
         },
         [](EditorTest& t) {
             ui::itemList.listTop = 0;
             ui::itemList.listCursor = 0;
             platform::setModifiers(true, false);  // Shift deletes without asking
             t.press(ui::KEY_DELETE);
             // Modifiers stay set until changed, so Shift is released before the loop presses the
             // undo key.
             platform::setModifiers(false, false);
         }},
        {"a pasted script line confirmed", false, '7',
         [](EditorTest& t) {
             platform::setClipboardText("wait 1\nnop\n");
             t.press(ui::KEY_F4);
         },
         [](EditorTest& t) {
             // The keys are spread over several turns, but the result still has to be one step.
             t.press(ui::KEY_TAB);
             t.turns(1);
             t.press(ui::KEY_ENTER);
             t.turns(1);
         }},
        {"an imported model with its texture", false, '4',
         [](EditorTest& t) {
             importfix::Bytes image = importfix::pcxImage(16, 0x20);
             t.dir.write("GRAFIKA/import/Brick.pcx", std::string(image.begin(), image.end()));
             importedModel = brickModel();
             ui::addWidget(400, 400, 20, 20, "I", 0, importAction, IMPORT_KEY, IMPORT_BUTTON, 0, 0, ui::NO_HINT, 0, 0, 1);
         },
         [](EditorTest& t) { t.press(IMPORT_KEY); }},
        {"a merged object file", true, '4',
         [](EditorTest& t) {
             EditorTest::addPolygons(3);
             // The file holds three polygons; the new content below starts with one, so the merge
             // has something to be added to.
             ASSERT_TRUE(content::saveContainer("SHIP"));
             t.startNew(true);
             EditorTest::addPolygons(1, 0, 0);
         },
         [](EditorTest& t) {
             answer({YES, ui::KEY_ENTER}, true);
             t.press(ui::KEY_F3);
             platform::setModifiers(false, false);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        startNew(r.space);
        if (r.setup) r.setup(*this);
        press(r.modeKey);
        startHistoryHere();
        before = store;
        int64_t pixelsBefore = pixelSum();
        r.action(*this);
        EXPECT_TRUE(config_test::dialogActionsDone());
        after = store;
        int64_t pixelsAfter = pixelSum();
        // An action that changed nothing would let the undo comparisons pass without testing
        // anything, so the row stops here.
        ASSERT_FALSE(storeIs(before));
        EXPECT_EQ(ui::undoHistory.count, 1);
        EXPECT_TRUE(ui::unsavedChanges());

        press(ui::KEY_ALT_BACKSPACE);
        EXPECT_TRUE(storeIs(before));
        // Undo moves the position and keeps the step: position is 0 while count stays 1, which is
        // what redo relies on.
        EXPECT_EQ(ui::undoHistory.position, 0);
        EXPECT_FALSE(ui::unsavedChanges());
        EXPECT_EQ(pixelSum(), pixelsBefore);
        EXPECT_EQ(deadSamples(), 0);
        press(ui::KEY_ALT_R);
        EXPECT_TRUE(storeIs(after));
        EXPECT_EQ(pixelSum(), pixelsAfter);
        EXPECT_EQ(deadSamples(), 0);
        EXPECT_EQ(ui::undoHistory.count, 1);
    }
}

TEST_F(EditorTest, StepsGoBackInOrderAndANewActionDropsTheRedoSteps) {
    addPolygons(3);
    press('4');
    startHistoryHere();
    // Static, because four whole content stores are large for the stack. copies[k] holds the
    // content after k deletions.
    static content::ContentStore copies[4];
    copies[0] = store;
    for (int k = 1; k <= 3; k++) {
        ui::itemList.listTop = 0;
        ui::itemList.listCursor = 0;
        answer({YES});
        press(ui::KEY_DELETE);
        copies[k] = store;
    }
    EXPECT_EQ(ui::undoHistory.count, 3);
    for (int k = 2; k >= 0; k--) {
        press(ui::KEY_ALT_BACKSPACE);
        EXPECT_TRUE(storeIs(copies[k])) << k;
    }
    press(ui::KEY_ALT_BACKSPACE);  // nothing more to undo
    EXPECT_TRUE(storeIs(copies[0]));
    press(ui::KEY_ALT_R);
    EXPECT_TRUE(storeIs(copies[1]));

    ui::itemList.listTop = 0;
    ui::itemList.listCursor = 0;
    answer({YES});
    press(ui::KEY_DELETE);
    // Three undos and one redo leave the position at 1. The new deletion drops the two steps
    // beyond it and adds its own: 1 + 1 = 2.
    EXPECT_EQ(ui::undoHistory.count, 2);
    EXPECT_STREQ(ui::redoName(), "");
    EXPECT_STRNE(ui::undoName(), "");
}

TEST_F(EditorTest, TheButtonsUndoAndRedoAndTheTitleShowsUnsavedChanges) {
    addPolygons(2);
    press('4');
    startHistoryHere();
    EXPECT_EQ(std::string(platform::windowTitle()).find('*'), std::string::npos);
    answer({YES});
    press(ui::KEY_DELETE);
    EXPECT_NE(std::string(platform::windowTitle()).find('*'), std::string::npos);
    // A deleted polygon keeps its place in the table and is marked free, so slot 0 can be checked
    // before and after.
    EXPECT_EQ(store.polygons[0].textureIndex, content::FREE_TEXTURE_INDEX);

    click(680, 385);  // Undo
    EXPECT_EQ(store.polygons[0].textureIndex, content::DEFAULT_TEXTURE);
    EXPECT_EQ(std::string(platform::windowTitle()).find('*'), std::string::npos);
    EXPECT_EQ(ui::itemList.listItemCount, 2);  // the list shows the polygon again
    click(745, 385);  // Redo
    EXPECT_EQ(store.polygons[0].textureIndex, content::FREE_TEXTURE_INDEX);
    EXPECT_EQ(ui::itemList.listItemCount, 1);

    // The cursor on the last row: after the redo it stays inside the shorter list.
    ui::itemList.listTop = 0;
    ui::itemList.listCursor = 0;
    press(ui::KEY_ALT_BACKSPACE);
    // Row 1 exists only while both polygons are listed; the redo leaves one row, so the cursor has
    // to move to 0.
    ui::itemList.listCursor = 1;
    press(ui::KEY_ALT_R);
    EXPECT_EQ(ui::itemList.listItemCount, 1);
    EXPECT_EQ(ui::currentRow(), 0);

    // A save matches the file: no mark, and undoing past it makes the content unsaved.
    ASSERT_TRUE(content::saveContainer("ROOM"));
    // The saved state is now position 1 of the history, so the undo to position 0 departs from the
    // file.
    ui::markContentSaved();
    EXPECT_FALSE(ui::unsavedChanges());
    press(ui::KEY_ALT_BACKSPACE);
    EXPECT_TRUE(ui::unsavedChanges());
}

TEST_F(EditorTest, NewContentEndsTheHistoryAndGivesBackTheKeptImages) {
    loadTexture(*this, "WALL");
    press('8');
    startHistoryHere();
    int32_t heldBefore = 0;
    for (const content::Texture& texture : store.textures) heldBefore += texture.pixels != nullptr;
    ui::itemList.listTop = 0;
    ui::itemList.listCursor = 4;
    answer({YES, YES});
    press(ui::KEY_DELETE);
    EXPECT_EQ(store.textures[0].pixels, nullptr);
    // The image has left the store but is not freed: the history holds it so that an undo can give
    // its texels back.
    EXPECT_EQ(ui::undoHistory.keptPixelCount, 1);
    startNew(false);
    EXPECT_EQ(ui::undoHistory.count, 0);
    EXPECT_EQ(ui::undoHistory.keptPixelCount, 0);
    EXPECT_GT(heldBefore, 0);
}

TEST_F(EditorTest, UndoDoesNothingUnderADialog) {
    addPolygons(2);
    press('4');
    startHistoryHere();
    answer({YES});
    press(ui::KEY_DELETE);
    ASSERT_EQ(ui::undoHistory.count, 1);
    // Were the undo carried out under the question, the position would drop to 0 before the
    // deletion. Two steps with position 2 show that the key had no effect.
    answer({ui::KEY_ALT_BACKSPACE, YES});  // the second deletion's question gets the key first
    press(ui::KEY_DELETE);
    EXPECT_TRUE(config_test::dialogActionsDone());
    EXPECT_EQ(ui::undoHistory.count, 2);
    EXPECT_EQ(ui::undoHistory.position, 2);
}

TEST_F(EditorTest, TheUndoAndRedoButtonsStayDrawnInEveryMode) {
    // The element buttons of every mode clear the info panel's rows the two buttons share.
    const int left = 652, top = 375, right = 776, bottom = 395;
    // 125 by 21 pixels, 2625 in all. Fewer than 1312 of them may have the bare panel colour, which
    // an area cleared without redrawing the buttons would exceed.
    const int area = (right - left + 1) * (bottom - top + 1);
    for (bool space : {false, true}) {
        startNew(space);
        for (char tab = '1'; tab <= '9'; tab++) {
            SCOPED_TRACE(std::string(1, tab) + (space ? " space" : " object"));
            press(tab);
            turns(2);
            EXPECT_LT(countColour(left, top, right, bottom, ui::COLOUR_PANEL), area / 2);
        }
    }
}

}  // namespace
