// The shape program test fixture.
#include "shape_fixture.h"

#include "config/directories.h"
#include "config/settings.h"
#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "platform/input.h"
#include "script/shape_machine.h"
#include "script/shape_machine_state.h"
#include "script/shape_tables.h"
#include "script/shape_translate.h"
#include "session/view_session.h"
#include "ui/item_list.h"

namespace shape_test {

// The program keeps its state in globals, so each test starts by putting settings, input, content,
// session, item list and shape tables back to a known state. No program is translated here; a test
// calls translate or runLines before it expects a shape to run.
void ShapeTest::SetUp() {
    gfx::fillSineTables();
    config::logEnabled = false;
    config::setDefaultDirectories();
    platform::resetInput();
    content::newContent(false, "OBJECT");
    view::resetSession();
    ui::resetItemList();
    script::resetShapeTables();
}

void ShapeTest::translate(const std::string& text) {
    dir.write("edtvary.cfg", text);
    script::translateShapePrograms();
}

void ShapeTest::runLines(const std::string& lines, std::vector<int> params) {
    translate("{RUN2 0}\n" + lines);
    runShape(0, params);
}

void ShapeTest::runShape(int shape, std::vector<int> params, int x, int y, int z) {
    // The fields hold z before y, while the arguments come as x, y, z. Swapping them here is what
    // makes PX, PY and PZ read 5, 6, 7 for a call with 5, 6, 7.
    int fixed[script::FIXED_SHAPE_FIELDS] = {x, z, y, 0, 0, 0};
    // Starts the field list over, so no parameter of an earlier run is left behind the new ones.
    script::shapeFieldCount = 0;
    for (int v : fixed) script::shapeFields[script::shapeFieldCount++] = {840, -100000, 100000, v};
    // Parameters beyond the table's size are dropped.
    for (int v : params)
        if (script::shapeFieldCount < script::MAX_SHAPE_FIELDS)
            script::shapeFields[script::shapeFieldCount++] = {700, -100000, 100000, v};
    script::runShapeProgram(shape);
}

std::string ShapeTest::log() const { return dir.read("vkeditor.log"); }

int cellValue(int i) { return script::machine.cells[i]; }

int checkedLivePolygons() {
    const content::ContentStore& s = content::store;
    int live = 0;
    for (int i = 0; i < s.polygonCount; i++) {
        const content::Polygon& p = s.polygons[i];
        // A deleted polygon keeps its place below polygonCount, so the result can be smaller than
        // the count.
        if (p.textureIndex == content::FREE_TEXTURE_INDEX) continue;
        live++;
        SCOPED_TRACE("polygon " + std::to_string(i));
        for (int k = 0; k < 4; k++) {
            const content::Vertex& v = p.vertices[k];
            EXPECT_TRUE(v.x >= content::WORLD_MIN_X && v.x <= content::WORLD_MAX_X);
            EXPECT_TRUE(v.y >= content::WORLD_MIN_Y && v.y <= content::WORLD_MAX_Y);
            EXPECT_TRUE(v.z >= content::WORLD_MIN_Z && v.z <= content::WORLD_MAX_Z);
            EXPECT_EQ(p.vertexLinks[k], 0u);
            // Starting at k + 1 compares each of the six corner pairs once. The checks are
            // EXPECTs, so a bad polygon is reported and the count still goes on.
            for (int j = k + 1; j < 4; j++) {
                const content::Vertex& u = p.vertices[j];
                EXPECT_FALSE(u.x == v.x && u.y == v.y && u.z == v.z) << "corners " << k << " and " << j;
            }
        }
    }
    return live;
}

}  // namespace shape_test
