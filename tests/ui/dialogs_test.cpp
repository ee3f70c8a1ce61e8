// Panels, the file list dialog with its row formatters, the texture browser and the
// item picker. Modal loops are driven by input injected before they start.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "config/directories.h"
#include "ui/areas.h"
#include "ui/drawing.h"
#include "ui/event_step.h"
#include "ui/file_dialog.h"
#include "ui/item_list.h"
#include "ui/item_picker.h"
#include "ui/key_codes.h"
#include "ui/panel.h"
#include "ui/texture_browser.h"
#include "ui/widgets.h"
#include "session/view_session.h"
#include "ui_fixture.h"

using namespace ui;

namespace {

// Drives panels, the file dialog, the texture browser and the item picker through the shared
// widget registry, item list and step hooks, then checks what they leave behind. Modal calls
// return after a choice or a cancel, so their keys or clicks are queued before the call; the
// picker returns at once and is moved on by eventStep. Most checks concern borrowed state: a
// dialog takes over the list and the widgets, and the screen's own must come back afterwards.
class DialogsTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        setMessages({{1, "OK"}, {8, "Cancel"}, {18, "Dn"}, {20, "Up"}, {22, "PgDn"}, {24, "PgUp"},
                     {60, "Pick"}, {62, "Back"}, {157, "Texture"}, {173, "Browse"}});
    }
    void writeFile(const std::string& relative, size_t size) {
        // An ofstream does not create directories, so the parents come first. The stream is a
        // temporary that closes at the end of its statement, so the file has its full size before
        // a test lists it.
        std::filesystem::create_directories(std::filesystem::path(tempDir + relative).parent_path());
        std::ofstream(tempDir + relative, std::ios::binary) << std::string(size, 'x');
    }
};

// --- panels -------------------------------------------------------------------------------

TEST_F(DialogsTest, OnlyOnePanelAtATime) {
    ASSERT_EQ(addWidget(300, 300, 40, 20, "w", 0, nullptr, 0, 1, 0, 0, NO_HINT, 0, 0, 1), 1);
    stepHooks.leftViewActive = true;
    stepHooks.wheelHook = [] {};
    // Colour 9 lies under the panel's place, so the pixel check after closePanel can tell a
    // restored background from a leftover panel.
    clearRect(100, 100, 300, 300, 9);
    ASSERT_TRUE(openPanel(100, 100, 150, 120, NO_TITLE));
    // The inner area leaves 8 pixels at the left, right and bottom and 28 at the top: for x 100
    // and width 150 it runs from 108 to 242, for y 100 and height 120 from 128 to 212.
    EXPECT_EQ(panelInner.left, 108);
    EXPECT_EQ(panelInner.top, 128);
    EXPECT_EQ(panelInner.right, 242);
    EXPECT_EQ(panelInner.bottom, 212);
    // While the panel is open the screen's widget cannot be found and the view and wheel hooks are
    // off, so input meant for the panel does not reach what lies beneath.
    EXPECT_EQ(findWidgetById(1), -1);
    EXPECT_FALSE(stepHooks.leftViewActive);
    EXPECT_EQ(stepHooks.wheelHook, nullptr);
    // Counting the fill colour over the whole screen shows that the refused second panel draws
    // nothing before it returns false.
    int drawn = countColourIn(1, 0, 0, 779, 511);
    EXPECT_FALSE(openPanel(400, 100, 100, 100, NO_TITLE));
    EXPECT_EQ(countColourIn(1, 0, 0, 779, 511), drawn);
    closePanel();
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(pixel(150, 150), 9);
    // Index 0 again: the widget table returns in its old order, not just with the same ids.
    EXPECT_EQ(findWidgetById(1), 0);
    EXPECT_TRUE(stepHooks.leftViewActive);
    EXPECT_NE(stepHooks.wheelHook, nullptr);
    closePanel();  // nothing open: nothing happens
    // A panel can still be opened after the surplus close, so that close left the state usable.
    ASSERT_TRUE(openPanel(400, 100, 100, 100, NO_TITLE));
    closePanel();
}

// --- file rows ------------------------------------------------------------------------------

TEST_F(DialogsTest, FileRowsCarryKindByteAndSize) {
    writeFile("PROSTORY/BASE.vkr", 5000);
    writeFile("PROSTORY/note.txt", 10);
    // A directory whose name ends in the wanted extension must not become a row.
    std::filesystem::create_directories(tempDir + "PROSTORY/SUB.vkr");
    char dir[config::DIRECTORY_MAX_LENGTH + 1] = "PROSTORY";
    addFilesToList(dir, sizeof dir, "vkr");
    // The separator is written back into the caller's buffer, which is why the call takes its
    // size. The second call below finds it there and adds no other.
    EXPECT_STREQ(dir, "PROSTORY\\");
    ASSERT_EQ(itemList.listItemCount, 1);
    EXPECT_STREQ(itemList.listItems[0].text, "BASE");
    // 16777216 is 1 << 24, so this row has a one in the top byte of info1, while the file size
    // stays apart in info2.
    EXPECT_EQ(itemList.listItems[0].info1, 16777216);
    EXPECT_EQ(itemList.listItems[0].info2, 5000);
    EXPECT_TRUE(itemList.listSorted);
    addFilesToList(dir, sizeof dir, "vkr");
    EXPECT_STREQ(dir, "PROSTORY\\");
    // Rows are added to those already present, without a check for duplicates: BASE now stands
    // there twice.
    EXPECT_EQ(itemList.listItemCount, 2);

    writeFile("GRAFIKA/ANIM/FIRE1.pcx", 2048);
    // In memory this path has two backslashes in a row; the file must still be marked as coming
    // from ANIM.
    char anim[config::DIRECTORY_MAX_LENGTH + 1] = "GRAFIKA\\\\ANIM";
    addFilesToList(anim, sizeof anim, "pcx");
    ASSERT_EQ(itemList.listItemCount, 3);
    EXPECT_EQ(itemList.listItems[2].info1, FILE_FROM_ANIM);

    char missing[config::DIRECTORY_MAX_LENGTH + 1] = "NOWHERE";
    addFilesToList(missing, sizeof missing, "pcx");
    // A directory that does not exist adds no rows and leaves the earlier ones alone.
    EXPECT_EQ(itemList.listItemCount, 3);
}

TEST_F(DialogsTest, RowFormattersRightAlignTheSize) {
    itemList.listCharsPerRow = 40;
    itemList.width = 1000;  // room for all 40 characters
    struct Row { const char* text; int info1, size; const char* fileName; const char* imageName; const char* sizeText; };
    // Sizes are whole kilobytes rounded down: 5000 / 1024 gives 4 and 1023 gives 0. Four digits
    // still fit, so 9999 * 1024 + 1023 shows 9999, while 10240 turns into >>>. The last name has
    // 36 characters and is cut to 32; in the image form the star counts as one of these, leaving
    // 31 of the name.
    const Row rows[] = {
        {"WALL", 0, 5000, "WALL", "WALL", "(4K)"},
        {"FIRE", 1, 1023, "FIRE", "*FIRE", "(0K)"},
        {"BIG", 0, 10240 * 1024, "BIG", "BIG", "(>>>K)"},
        {"NEARLY", 0, 9999 * 1024 + 1023, "NEARLY", "NEARLY", "(9999K)"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 1, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345",
         "*ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", "(0K)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        ListItem row{};
        strcpy(row.text, r.text);
        row.info1 = r.info1;
        row.info2 = r.size;
        // The expected row is the name padded with spaces and cut to what the size text leaves.
        // For "(4K)" that is 40 - 4 = 36 places: WALL and 32 spaces.
        std::string gap = std::string(40 - strlen(r.sizeText), ' ');
        EXPECT_EQ(fileRowText(row).chars, (r.fileName + gap).substr(0, 40 - strlen(r.sizeText)) + r.sizeText);
        EXPECT_EQ(imageRowText(row).chars, (r.imageName + gap).substr(0, 40 - strlen(r.sizeText)) + r.sizeText);
        EXPECT_EQ(strlen(fileRowText(row).chars), 40u);
    }
}

TEST_F(DialogsTest, FileRowsKeepTheirSizeWholeBesideTheScrollBar) {
    // The load dialog's list: its character count comes from a sample of the font and
    // may promise more than the row shows.
    setupList(198, 134, 384, 244, fileRowText, nullptr);
    // One short name and one of 32 characters, the longest a formatter keeps: in both cases the
    // padding has to give way, not the name or the size.
    for (const char* name : {"MYTEST", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"}) {
        SCOPED_TRACE(name);
        ListItem row{};
        strcpy(row.text, name);
        Text text = fileRowText(row);
        EXPECT_TRUE(fitsListRow(text.chars)) << text.chars;
        EXPECT_EQ(std::string(text.chars).substr(strlen(text.chars) - 4), "(0K)");
        EXPECT_EQ(std::string(text.chars).substr(0, strlen(name)), name);
    }
}

// --- the file dialog ------------------------------------------------------------------------

TEST_F(DialogsTest, ChooseFileTakesTheCursorRowOrCancels) {
    writeFile("GRAFIKA/B.pcx", 100);
    writeFile("GRAFIKA/A.pcx", 100);
    writeFile("GRAFIKA/ANIM/C.pcx", 100);
    // Static, because a lambda used as a plain function pointer cannot capture a local; the line
    // below resets it for a repeated run.
    static int modeRebuilds;
    modeRebuilds = 0;
    itemList.listBuilder = [] {
        modeRebuilds++;
        itemList.listItemCount = 0;
        appendListItem("MODE ROW", 0);
    };
    itemList.listBuilder();
    char anim[config::DIRECTORY_MAX_LENGTH + 1];
    strcpy(config::graphicsDir, "GRAFIKA");
    strcpy(anim, "GRAFIKA\\ANIM");
    // Files of both sources end up in one sorted list, so C from ANIM follows A and B.
    FileSource sources[2] = {{config::graphicsDir, sizeof config::graphicsDir, "pcx"}, {anim, sizeof anim, "pcx"}};
    // Two Downs lead from row 0 to row 2, which is C.
    feedKeysFromArea({KEY_DOWN, KEY_DOWN, KEY_ENTER});
    ASSERT_TRUE(chooseFile(157, sources, 2, imageRowText));
    // After a choice the list still holds the files with the cursor on the chosen row. The caller
    // has to read that row before restoreListState replaces the list.
    EXPECT_EQ(ui_test::listTexts(), "A,B,C");
    EXPECT_EQ(currentRow(), 2);
    EXPECT_EQ(itemList.listItems[currentRow()].info1, FILE_FROM_ANIM);
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(registry.widgetCount, 0);
    restoreListState(false);
    EXPECT_EQ(ui_test::listTexts(), "MODE ROW");

    feedKeysFromArea({KEY_ESC});
    EXPECT_FALSE(chooseFile(157, sources, 1, fileRowText));
    restoreListState(true);
    // One run by hand above and one for each restoreListState, after the choice and after the
    // cancel; chooseFile itself does not run the mode's builder.
    EXPECT_EQ(modeRebuilds, 3);
}

TEST_F(DialogsTest, DialogWithoutAPanelGivesTheListBackAsItIs) {
    // With no builder the rows cannot be made anew, so they have to come back from a saved copy.
    itemList.listBuilder = nullptr;
    appendListItem("EARLIER", 0);
    saveListState();  // an earlier dialog's state
    itemList.listItemCount = 0;
    appendListItem("NOW", 0);
    appendListItem("SHOWN", 1);
    itemList.listCursor = 1;
    // This panel takes the single place for one, so chooseFile fails without waiting for input; no
    // keys are queued here.
    ASSERT_TRUE(openPanel(10, 10, 100, 100, NO_TITLE));
    char dir[config::DIRECTORY_MAX_LENGTH + 1] = "ZVUKY";
    FileSource source = {dir, sizeof dir, "wav"};
    EXPECT_FALSE(chooseFile(157, &source, 1, fileRowText));
    restoreListState(false);
    // The rows and cursor from just before the failed call come back, not the EARLIER row saved
    // first. A caller may therefore call restoreListState whether chooseFile succeeded or not.
    EXPECT_EQ(ui_test::listTexts(), "NOW,SHOWN");
    EXPECT_EQ(itemList.listCursor, 1);
    closePanel();
}

TEST_F(DialogsTest, EmptyDirectoryOffersOnlyCancel) {
    char dir[config::DIRECTORY_MAX_LENGTH + 1] = "EMPTY";
    FileSource source = {dir, sizeof dir, "wav"};
    feedKeysFromArea({KEY_ENTER, KEY_ESC});  // no choose button: Enter is ignored
    EXPECT_FALSE(chooseFile(157, &source, 1, fileRowText));
    restoreListState(false);
}

TEST_F(DialogsTest, LongAndHighByteNamesStayInsideTheirRow) {
    std::string name(200, 'W');
    // 0xE9 is negative where char is signed, so code that uses a character as an index has to cope
    // with it.
    name[3] = '\xE9';
    writeFile("ZVUKY/" + name + ".wav", 10);
    char dir[config::DIRECTORY_MAX_LENGTH + 1] = "ZVUKY";
    addFilesToList(dir, sizeof dir, "wav");
    ASSERT_EQ(itemList.listItemCount, 1);
    EXPECT_EQ(strlen(itemList.listItems[0].text), static_cast<size_t>(LIST_TEXT_MAX_LENGTH));
    // Colour 77 is a background that shows any stray pixel of the overlong row to the right of the
    // list.
    clearRect(0, 0, 779, 511, 77);
    itemList.rowText = nullptr;
    drawList();
    const ItemList& l = itemList;
    EXPECT_EQ(countColourIn(255, l.x + l.width + 1, l.y - 2, 779, l.y + 14), 0);
    EXPECT_EQ(pixel(l.x + l.width + 1, l.y + 5), 77);
}

// --- texture browser ------------------------------------------------------------------------

void fillTextures(int count) {
    content::ContentStore& s = content::store;
    for (int t = 0; t < count; t++) {
        s.textures[t].hasImage = 1;
        // Texture t is filled with colour 100 + t, so one pixel tells which texture was drawn. The
        // colour is a byte, so count must stay at or below 156; 40 textures use 100 to 139.
        memset(s.textures[t].thumbnail, 100 + t, sizeof s.textures[t].thumbnail);
        appendListItem(("T" + std::to_string(t)).c_str(), t);
    }
    s.textureCount = count;
}

TEST_F(DialogsTest, BrowserClickMakesTheTextureTheCurrentRow) {
    fillTextures(40);
    itemList.listTop = 20;
    itemList.listCursor = 10;
    // The fourth thumbnail of the page sits at (294 + 3 * 48, 166).
    mouseAt(294 + 3 * 48 + 10, 176, platform::MOUSE_LEFT);
    openTextureBrowser();
    EXPECT_EQ(itemList.listTop, 20);
    // The page begins at the cursor's row 10 here, so its fourth thumbnail is row 10 + 3 = 13. The
    // list's own scroll position stays at 20.
    EXPECT_EQ(itemList.listCursor, 13);
    EXPECT_EQ(areaTable.areaCount, 0);
    EXPECT_FALSE(panelOpen());
}

TEST_F(DialogsTest, ThumbnailsDrawOnlyTexturesWithImages) {
    fillTextures(40);
    drawThumbnail(5, 10, 10);
    EXPECT_EQ(pixel(10, 10), 105);
    // A thumbnail is 44 pixels wide and high: drawn at 10, it ends at 53, and 54 is already
    // outside.
    EXPECT_EQ(pixel(53, 53), 105);
    EXPECT_NE(pixel(54, 54), 105);
    drawThumbnail(40, 100, 100);  // beyond textureCount
    EXPECT_EQ(pixel(100, 100), 0);
}

// --- item picker ----------------------------------------------------------------------------

int callbackRuns;

void buildSounds() {
    // The rows go in out of order and their elements, 3 and 7, differ from their row numbers, so
    // the tests can tell a sorted row and an element apart from a position.
    itemList.listItemCount = 0;
    appendListItem("ZAP", 3);
    appendListItem("BOOM", 7);
    itemList.listSorted = true;
}

void buildNothing() { itemList.listItemCount = 0; }

// Sets up a small screen of three widgets and one list row for the picker to cover. The order of
// the addWidget calls matters: the tests expect id 10 at index 0, id 20 at index 1 and the
// counter, id 70, at index 2, with the picker's buttons from index 3 on.
class PickerTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        // The counter is a global and would otherwise carry over from the test before.
        callbackRuns = 0;
        pickerCallback = [] { callbackRuns++; };
        // The picker builds its rows with the list builder of another mode: entry 6 serves
        // PICK_SOUND and entry 2 serves PICK_SPRITE.
        modeListHooks[6].listBuilder = buildSounds;
        modeListHooks[2].listBuilder = buildNothing;
        itemList.listBuilder = [] {
            itemList.listItemCount = 0;
            appendListItem("POLY", 0);
        };
        // Closing the picker runs this builder again, so POLY in the list shows that the screen's
        // own rows are back.
        itemList.listBuilder();
        addWidget(652, 327, 20, 20, "U", 0, cursorUp, KEY_UP, 10, 0, 0, NO_HINT, 0, 0, 1);
        // Id 20 is also the id of the picker's choose button, so the tests see whether the two are
        // kept apart.
        addWidget(652, 351, 45, 20, "Ins", 0, nullptr, KEY_INSERT, 20, 0, 0, NO_HINT, 0, 0, 1);
        addWidget(652, 469, 124, 20, "0 / 0", 0, nullptr, 0, 70, 0, 0, NO_HINT, 0, 0, 0);
    }
};

TEST_F(PickerTest, PickingCopiesTheRowAndRunsTheCallback) {
    pickerKind = PICK_SOUND;
    openItemPicker();
    ASSERT_TRUE(pickerOpen);
    EXPECT_EQ(ui_test::listTexts(), "BOOM,ZAP");
    Text counter;
    int32_t number;
    EXPECT_FALSE(getWidgetCaption(70, &counter, &number));  // suspended
    // The caption is read by index because the lookup by id fails for the suspended counter; the
    // picker still updates it with its own row and count.
    EXPECT_STREQ(registry.widgets[2].caption, "1 / 2");
    EXPECT_EQ(findWidgetById(10), 0);   // the scroll buttons stay usable
    EXPECT_GE(findWidgetById(20), 3);   // the picker's own button 20
    EXPECT_GE(findWidgetById(21), 3);
    // Each step takes one key from the queue, so three keys need three steps.
    platform::injectKey(KEY_DOWN);
    platform::injectKey(KEY_UP);
    platform::injectKey(KEY_DOWN);
    eventStep();
    eventStep();
    eventStep();
    EXPECT_EQ(currentRow(), 0);  // Down has no button here; Up did nothing at the top
    itemList.listCursor = 1;
    platform::injectKey(KEY_ENTER);
    eventStep();
    EXPECT_FALSE(pickerOpen);
    EXPECT_EQ(callbackRuns, 1);
    EXPECT_STREQ(pickedItem.text, "ZAP");
    // The element comes from the row, 3 for ZAP, although the row stood at position 1.
    EXPECT_EQ(pickedItem.element, 3);
    EXPECT_EQ(ui_test::listTexts(), "POLY");
    EXPECT_EQ(findWidgetById(20), 1);  // the screen's own button 20 is back
    EXPECT_EQ(findWidgetById(21), -1);
}

TEST_F(PickerTest, EmptyListShowsOnlyCancelAndEscRunsNoCallback) {
    pickerKind = PICK_SPRITE;
    openItemPicker();
    ASSERT_TRUE(pickerOpen);
    // With no rows there is no choose button 20, just cancel button 21.
    EXPECT_EQ(findWidgetById(20), -1);
    EXPECT_GE(findWidgetById(21), 0);
    EXPECT_STREQ(registry.widgets[2].caption, "0 / 0");
    platform::injectKey(KEY_ENTER);
    platform::injectKey(KEY_ESC);
    // This step takes Enter, which has no button to press, so the picker stays open; the next step
    // takes Esc and closes it.
    eventStep();
    EXPECT_TRUE(pickerOpen);
    eventStep();
    EXPECT_FALSE(pickerOpen);
    EXPECT_EQ(callbackRuns, 0);
    EXPECT_EQ(ui_test::listTexts(), "POLY");
}

TEST_F(PickerTest, KindsSetTheParticleSelectionAndUnknownKindsOpenNothing) {
    view::session.particleSubSelect = true;
    pickerKind = PICK_PARTICLE_SYSTEM;
    static bool subSelectWhileBuilding;
    // The flag is recorded from inside the builder, as it is off just while the picker is open and
    // true again after closing.
    modeListHooks[3].listBuilder = [] { subSelectWhileBuilding = view::session.particleSubSelect; };
    openItemPicker();
    EXPECT_FALSE(subSelectWhileBuilding);
    closeItemPicker();
    EXPECT_TRUE(view::session.particleSubSelect);
    pickerKind = 8;
    openItemPicker();
    EXPECT_FALSE(pickerOpen);
    // An unknown kind must leave before the list is touched, so POLY is still there.
    EXPECT_EQ(ui_test::listTexts(), "POLY");
}

}  // namespace
