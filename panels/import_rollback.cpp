// The state before an import, kept in one static copy (the polygon table is half a
// megabyte) so that a failed import can be taken back whole.
#include "panels/import_rollback.h"

#include "content/content_store.h"
#include "content/element_delete.h"
#include "session/view_session.h"

namespace panels {
namespace {

struct BeforeImport {
    content::Polygon polygons[content::POLYGON_CAPACITY];
    int32_t polygonCount;
    bool textureLoaded[content::LOADABLE_TEXTURES];
    int32_t importGroupCounter;
};

BeforeImport before;

}  // namespace

void rememberBeforeImport() {
    const content::ContentStore& s = content::store;
    for (int i = 0; i < content::POLYGON_CAPACITY; i++) before.polygons[i] = s.polygons[i];
    before.polygonCount = s.polygonCount;
    for (int t = 0; t < content::LOADABLE_TEXTURES; t++) before.textureLoaded[t] = s.textures[t].hasImage != 0;
    before.importGroupCounter = view::session.importGroupCounter;
}

void takeBackImport() {
    content::ContentStore& s = content::store;
    for (int t = content::LOADABLE_TEXTURES - 1; t >= 0; t--)
        if (s.textures[t].hasImage && !before.textureLoaded[t])
            content::deleteListedElement(content::MODE_TEXTURES, t);
    for (int i = 0; i < content::POLYGON_CAPACITY; i++) s.polygons[i] = before.polygons[i];
    s.polygonCount = before.polygonCount;
    view::session.importGroupCounter = before.importGroupCounter;
}

}  // namespace panels
