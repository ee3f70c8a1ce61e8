// Picking and dragging with a full polygon list: a click in the polygon mode that hits
// nothing (every corner of 4096 floor tiles projected once), one that hits the last
// listed polygon, and a Ctrl drag step of an object that owns all 4096 polygons.
#include <benchmark/benchmark.h>

#include <cstring>

#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "platform/window.h"
#include "ui/event_step.h"
#include "ui/item_list.h"
#include "ui/widgets.h"
#include "view/interaction.h"
#include "session/view_session.h"

namespace {

constexpr int TILES = 64;
constexpr int TILE = 16;
constexpr int POLYGONS = TILES * TILES;

// The benchmark library may call a benchmark function several times, so the tables and the window
// are set up once while the store, session and list are rebuilt on each call.
void buildScene() {
    static bool once = false;
    if (!once) {
        gfx::fillSineTables();
        platform::openWindow("bench", platform::Backend::Headless);
        once = true;
    }
    content::newContent(true, "OBJ");
    view::resetSession();
    ui::resetWidgets();
    ui::resetItemList();
    view::interactionHooks = {};
    content::ContentStore& s = content::store;
    for (int index = 0; index < POLYGONS; ++index) {
        content::Polygon& p = s.polygons[index];
        std::memset(&p, 0, sizeof p);
        // The tiles cover -512 to 512 on both axes, row by row: index 65 is column 1 of row 1, so
        // x0 and z0 are both -496.
        int32_t x0 = -512 + TILE * (index % TILES), z0 = -512 + TILE * (index / TILES);
        p.vertices[0] = {x0, 0, z0 + TILE, 0};
        p.vertices[1] = {x0 + TILE, 0, z0 + TILE, 0};
        p.vertices[2] = {x0 + TILE, 0, z0, 0};
        p.vertices[3] = {x0, 0, z0, 0};
        p.textureIndex = content::DEFAULT_TEXTURE;
        // Owner numbers start at 1 while the object slots start at 0: owner 1 is objects[0], whose
        // polygonCount below must match the tiles given to it.
        p.ownerObject = 1;
    }
    s.polygonCount = POLYGONS;
    s.objects[0].inUse = 1;
    s.objects[0].polygonCount = POLYGONS;
    s.objectCount = 1;
    view::session.cameras[0] = {0, -100, -100, 45, 0, 0, 0, 0};
    view::session.renderMode = view::RENDER_TEXTURED;
}

// Call after buildScene, which empties the list. Row i carries polygon i, so the last row is the
// last tile.
void listPolygons() {
    view::session.currentMode = 4;
    ui::resetItemList();
    for (int i = 0; i < POLYGONS; ++i) ui::appendListItem("p", i);
}

void BM_PickMiss(benchmark::State& state) {
    buildScene();
    listPolygons();
    ui::viewClick = {150, -150, 308, 8, 1};  // above the horizon: nothing there
    for (auto _ : state) view::pickElement();
}
BENCHMARK(BM_PickMiss)->Unit(benchmark::kMicrosecond);

void BM_PickLastListed(benchmark::State& state) {
    buildScene();
    listPolygons();
    // This tile starts at x = 496, z = 496; pulling one corner to the origin stretches it across
    // the floor.
    content::store.polygons[POLYGONS - 1].vertices[3] = {0, 0, 0, 0};  // under the view centre
    ui::viewClick = {0, 0, 158, 158, 1};
    for (auto _ : state) {
        // Puts the list back to its top, so that each pick starts from the same state.
        ui::itemList.listTop = ui::itemList.listCursor = 0;
        view::pickElement();
    }
}
BENCHMARK(BM_PickLastListed)->Unit(benchmark::kMicrosecond);

void BM_DragObjectWithAllPolygons(benchmark::State& state) {
    buildScene();
    view::session.currentMode = 1;
    ui::resetItemList();
    ui::appendListItem("space", 0);
    ui::appendListItem("object", 1);
    // Row 1 is the object, whose value 1 matches the tiles' ownerObject.
    ui::itemList.listCursor = 1;
    int x = 0;
    for (auto _ : state) {
        view::dragElement(0, x + 1, 0, x, 0);
        // x alternates between 0 and 1, so the calls pass 1 and 0, then 2 and 1: the numbers stay
        // small over any number of iterations and their difference stays 1.
        x = (x + 1) % 2;
    }
}
BENCHMARK(BM_DragObjectWithAllPolygons)->Unit(benchmark::kMicrosecond);

}  // namespace
