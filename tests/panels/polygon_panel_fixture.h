// The started editor in the polygon mode, with helpers that work the polygon panel as a
// designer does: clicking its controls, pressing their hotkeys and typing into its
// fields through the event loop.
#pragma once
#include <string>

#include "content/content_store.h"
#include "tests/shell/editor_fixture.h"

namespace panels_test {

class PolygonPanelTest : public config_test::EditorTest {
public:
    void SetUp() override;

    // Polygons 0 .. n-1 (see addPolygons), listed, with row `row` current.
    void listPolygons(int n, int group = 0, int row = 0);
    void selectRow(int row);
    void clickWidget(int id);
    void hoverWidget(int id);
    // Empties the field under the mouse and types text into it, a key per loop turn.
    void typeIntoField(int id, const std::string& text);
    // The mouse over the item list, where no control takes typed keys.
    void rest();
    static content::Polygon& polygon(int i) { return content::store.polygons[i]; }
};

}  // namespace panels_test
