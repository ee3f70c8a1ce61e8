// The import buttons of the polygon panel through the event loop: the file list of the
// import folder, the model scale panel, the messages, and a failed import taken back.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/content_store.h"
#include "platform/input.h"
#include "tests/import/import_fixtures.h"
#include "tests/panels/polygon_panel_fixture.h"
#include "ui/item_list.h"
#include "ui/key_codes.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "view/camera_transform.h"
#include "session/view_session.h"

namespace {

using panels_test::PolygonPanelTest;
using Actions = std::vector<std::function<void()>>;

// Presses the import keys of the polygon mode, Alt+L for a map and Alt+0 for a model, and checks
// the content store, the item list and the message boxes afterwards. Each test reduces the import
// folder to one file, so the first Enter in the file list can only pick that file. The answers to
// the dialogs are queued as actions before the key is pressed and must all be used up when the
// press returns. Whatever has to be seen while a dialog is open is therefore read inside such an
// action and checked later.
constexpr ui::KeyCode ALT_L = ui::extendedKey(38);
constexpr ui::KeyCode ALT_0 = ui::extendedKey(129);

std::string asText(const importfix::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The counter boxes ties the helpers together: run sets it to zero, each box action raises it, and
// run returns it. The actions from box hold a pointer to the fixture, so they must run while the
// test is alive.
class ImportTest : public PolygonPanelTest {
public:
    // The import folder holding only the given file.
    void onlyFile(const std::string& name, const importfix::Bytes& bytes) {
        // Files of an earlier case would otherwise stay in the list, and Enter might pick one of
        // them.
        std::filesystem::remove_all(dir.path + "OBJEKTY/import");
        std::filesystem::create_directories(dir.path + "OBJEKTY/import");
        dir.write("OBJEKTY/import/" + name, asText(bytes));
    }
    // Runs the import of the key with the dialog answers; counts the message boxes.
    int run(ui::KeyCode key, Actions answers) {
        boxes = 0;
        config_test::queueDialogActions(answers);
        // A field under the mouse would take the hotkey as typed text.
        rest();
        press(key);
        // An answer left in the queue means that a dialog the test counted on did not open.
        EXPECT_TRUE(config_test::dialogActionsDone());
        EXPECT_EQ(config_test::unexpectedDialogs(), 0);
        return boxes;
    }
    int boxes = 0;
    std::function<void()> enter() {
        return [] { platform::injectKey(ui::KEY_ENTER); };
    }
    // The count rises only when the queue reaches this action, so a message box that never opens
    // is not counted.
    std::function<void()> box() {
        return [this] {
            boxes++;
            platform::injectKey(ui::KEY_ENTER);
        };
    }
};

// A square of 64 by 64 units. The map test writes an image for WALL only, so the import has to
// succeed without files for FLOOR and CEIL.
importfix::Bytes room() {
    return importfix::wadOf(importfix::polygonRoom({{0, 0}, {64, 0}, {64, 64}, {0, 64}},
                                                   importfix::TSector{0, 128, "FLOOR", "CEIL"}, "WALL"));
}

// A room whose last line names a side the map does not have: its walls are made until
// that line fails the import.
importfix::Bytes roomFailingHalfway() {
    importfix::TMap map = importfix::polygonRoom({{0, 0}, {64, 0}, {64, 64}, {0, 64}},
                                                 importfix::TSector{0, 128, "FLOOR", "CEIL"}, "WALL");
    map.lines.back().front = 40;
    return importfix::wadOf(map);
}

// A deleted polygon keeps its slot below polygonCount and is marked only by its texture index, so
// polygonCount alone can be higher than the number of polygons in use.
int livePolygons() {
    int n = 0;
    for (int i = 0; i < content::store.polygonCount; i++)
        n += content::store.polygons[i].textureIndex != content::FREE_TEXTURE_INDEX ? 1 : 0;
    return n;
}

TEST_F(ImportTest, MapImportBringsInTheRoomOrLeavesTheContentAsItWas) {
    // The flag imported chooses both the answers to queue and the results to expect. BROKEN has
    // the four signature letters and two more bytes, too short for a WAD header.
    struct Case {
        const char* file;
        importfix::Bytes bytes;
        bool imported;
    } cases[] = {
        {"ROOM.wad", room(), true},
        {"BROKEN.wad", importfix::Bytes{'P', 'W', 'A', 'D', 9, 9}, false},
        {"HALF.wad", roomFailingHalfway(), false},
        {"..\\ROOM.wad", room(), false},  // a name that would leave the folder
    };
    // The file that "..\ROOM.wad" would reach really exists and is a good map, so that case cannot
    // fail merely because nothing is found there.
    dir.write("OBJEKTY/ROOM.wad", asText(room()));
    dir.write("GRAFIKA/WALL.pcx", asText(importfix::pcxImage(8, 0x40)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        startNew(false);
        // One polygon is there before the import. Content left as it was then differs from emptied
        // content, and more than one live polygon proves that the import added some.
        listPolygons(1);
        onlyFile(c.file, c.bytes);
        int32_t textures = content::store.textureCount;
        // A good import needs one Enter, for the file. A failed one needs a second Enter for its
        // message box, which makes the count 1.
        int answered = run(ALT_L, c.imported ? Actions{enter()} : Actions{enter(), box()});
        EXPECT_EQ(answered, c.imported ? 0 : 1);
        if (c.imported) {
            EXPECT_GT(livePolygons(), 1);
            EXPECT_EQ(ui::itemList.listItemCount, livePolygons());
            EXPECT_TRUE(view::session.viewDirty[0] && view::session.viewDirty[1]);
        } else {
            // This reads polygonCount and not livePolygons: the walls made by HALF before it
            // failed must give their slots back, not just be marked free.
            EXPECT_EQ(content::store.polygonCount, 1);
            EXPECT_EQ(content::store.textureCount, textures);
            EXPECT_EQ(content::store.textures[0].hasImage, 0);
            EXPECT_EQ(ui::itemList.listItemCount, 1);
        }
        EXPECT_EQ(ui::itemList.x, ui::MAIN_LIST_X);  // the list is back in its place
    }
}

TEST_F(ImportTest, TheFileListsButtonsStayInsideItsPanel) {
    onlyFile("ROOM.wad", room());
    // Starts as false and becomes true only inside the action, so the test also fails if the file
    // list never opens.
    bool inside = false;
    run(ALT_L, {[&] {
            inside = true;
            for (int id : {250, 251, 240, 241, 242, 243}) {
                const ui::Widget& w = ui::registry.widgets[ui::findWidgetById(id)];
                inside = inside && w.left >= ui::panelInner.left && w.right <= ui::panelInner.right;
            }
            // Esc leaves the list without choosing a file, so nothing is imported here.
            platform::injectKey(ui::KEY_ESC);
        }});
    EXPECT_TRUE(inside);
}

// Two triangles with three vertices each, where the corners (0, 0, 0) and (10, 10, 0) are given
// twice. The tests expect them to arrive as one polygon with four corners.
importfix::Bytes square10() {
    using namespace importfix;
    return model({meshObject("QUAD", vertexList({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}, {10, 10, 0}, {0, 10, 0}}),
                             faceList({{0, 1, 2}, {3, 4, 5}}))});
}

TEST_F(ImportTest, ModelImportTakesItsScaleFromTheScalePanel) {
    struct Case {
        ui::KeyCode scaleKey;
        int side;  // of the imported square, 0 = nothing imported
    } cases[] = {{'I', 10}, {'J', 5}, {'H', -5}, {ui::KEY_ESC, 0}};
    onlyFile("SQUARE.3ds", square10());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scaleKey);
        startNew(false);
        std::string first, unit, last;
        bool fit = true;
        // The first action picks the file, the second works the scale panel. The captions and
        // widths are read there because the panel is open only during that action.
        run(ALT_0, {enter(), [&] {
                        first = config_test::caption(231);
                        unit = config_test::caption(239);
                        last = config_test::caption(246);
                        for (int id = 231; id <= 246; id++) {
                            const ui::Widget& w = ui::registry.widgets[ui::findWidgetById(id)];
                            // Two pixels of the widget's width are kept free of text.
                            fit = fit && ui::captionWidth(w.caption) <= w.right - w.left - 2;
                        }
                        platform::injectKey(c.scaleKey);
                    }});
        EXPECT_EQ(first, "-16");
        EXPECT_EQ(unit, "1");
        EXPECT_EQ(last, "14");
        EXPECT_TRUE(fit);
        // Esc in the scale panel cancels the import, so there is no polygon 0 to measure.
        if (c.side == 0) {
            EXPECT_EQ(content::store.polygonCount, 0);
            continue;
        }
        ASSERT_EQ(livePolygons(), 1);
        const content::Polygon& p = content::store.polygons[0];
        // Only the width is compared, since the place of the model depends on the camera. The
        // extremes start from a real corner, so any position works. With J the side of 10 becomes
        // 5; the -5 of H is also compared as a width of 5.
        int32_t minX = p.vertices[0].x, maxX = p.vertices[0].x;
        for (const content::Vertex& v : p.vertices) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
        }
        EXPECT_EQ(maxX - minX, c.side < 0 ? -c.side : c.side);
        EXPECT_EQ(ui::itemList.listItemCount, 1);
    }
}

TEST_F(ImportTest, AModelAppearsInTheMiddleOfATurnedCamerasView) {
    onlyFile("SQUARE.3ds", square10());
    view::ViewCamera camera = {20, -30, 40, 30, 60, 0, 0, 0};
    // Camera 1 is selected and given the turned position before the import, because the model is
    // placed by the selected camera.
    view::session.selectedCamera = 1;
    view::session.cameras[1] = camera;
    run(ALT_0, {enter(), [] { platform::injectKey('I'); }});
    ASSERT_EQ(livePolygons(), 1);
    // The file's point (0, 0, 0) is the corner nearest to the placement point.
    view::setCamera(camera);
    // Starts far above any distance expected on a view of 318 pixels, so the first corner replaces
    // it. All corners are tried because the import may order them differently from the file.
    int best = 1 << 30;
    for (const content::Vertex& v : content::store.polygons[0].vertices) {
        // The middle of the view is 318 / 2 = 159. A corner seen at (160, 158) has the distance 1
        // + 1 = 2 and still passes.
        view::ScreenPoint s = view::projectPerspective(view::worldToCamera(v.x, v.y, v.z), 318, 318);
        best = std::min(best, std::abs(s.x - 159) + std::abs(s.y - 159));
    }
    EXPECT_LE(best, 2);
}

TEST_F(ImportTest, AModelThatFailsOrWarnsSaysSo) {
    // BAD must give a message and no polygon. BRICK must give a message too, with its image in
    // both folders, but its polygon is still imported.
    struct Case {
        const char* name;
        importfix::Bytes bytes;
        bool bothImages;  // the material's image also in the graphics folder
        int polygons;
    } cases[] = {
        {"BAD", importfix::Bytes{0x4D, 0x4D, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0}, false, 0},
        {"BRICK", {}, true, 1},
    };
    using namespace importfix;
    cases[1].bytes = model({material("Brick", "Brick.pcx"),
                            meshObject("QUAD", vertexList({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}, {10, 10, 0}, {0, 10, 0}}),
                                       faceList({{0, 1, 2}, {3, 4, 5}}, faceMaterials("Brick", {0, 1})))});
    Bytes image = pcxImage(16, 0x20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startNew(false);
        // Clears the import folder for models only; the images under GRAFIKA stay from one case to
        // the next.
        onlyFile(std::string(c.name) + ".3ds", c.bytes);
        std::filesystem::create_directories(dir.path + "GRAFIKA/import");
        dir.write("GRAFIKA/import/Brick.pcx", asText(image));
        if (c.bothImages) dir.write("GRAFIKA/Brick.pcx", asText(image));
        // The same three answers serve both cases: the file, the scale, the message. The broken
        // file also gets as far as the scale panel, or an answer would be left over.
        EXPECT_EQ(run(ALT_0, {enter(), [] { platform::injectKey('I'); }, box()}), 1);
        EXPECT_EQ(livePolygons(), c.polygons);
    }
}

}  // namespace
