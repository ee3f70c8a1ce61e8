// The list-changed hooks of the nine editing modes: after every drawing of the item list
// and every cursor move they show the current row in the info labels and the row
// counter, follow it with the mode's selection and let the mode's screen show it.
#include <cstdio>

#include "content/content_store.h"
#include "content/element_delete.h"
#include "shell/mode_hooks.h"
#include "shell/mode_lists.h"
#include "ui/item_picker.h"
#include "session/view_session.h"

namespace shell {
namespace {

// Runs after the item list is drawn or its cursor moves, and carries the current row over to the
// rest of the screen. A typical hook fills the info labels from the row's element, updates the row
// counter, stores the row as the mode's selection and then calls the mode's refresh function.
// While the item picker borrows the list, the labels and counter still follow it, but selections
// and mode screens are left alone.
constexpr int32_t BYTE_MASK = 0xFF;
constexpr int32_t WORD_MASK = 0xFFFF;

// The current row, or none for an empty list or a cursor outside it.
const ui::ListItem* currentListRow() {
    // The result points into the list itself, so it must not be kept across a rebuild of the list.
    int row = ui::currentRow();
    if (row < 0 || row >= ui::itemList.listItemCount) return nullptr;
    return &ui::itemList.listItems[row];
}

void showInfo(int32_t first, int32_t second, int32_t third) {
    ui::setWidgetCaption(INFO_LABEL_1, "", first);
    ui::setWidgetCaption(INFO_LABEL_2, "", second);
    ui::setWidgetCaption(INFO_LABEL_3, "", third);
}

void showPoint(const int32_t* p) { showInfo(p[0], p[1], p[2]); }

// Lets the mode's screen show the row, unless the item picker has the list.
void refreshScreen(int mode) {
    // The picker's rows are a choice in progress, not the mode's own selection, so the screen
    // behind it must not react to them.
    if (ui::pickerOpen) return;
    if (modeScreens[mode].refresh) modeScreens[mode].refresh();
}

// The capacity is tested besides the count, so that a count larger than the array cannot lead to a
// read past its end.
bool validIndex(int32_t i, int32_t count, int capacity) { return i >= 0 && i < count && i < capacity; }

}  // namespace

void showRowCounter() {
    char text[32];
    // Rows count from 0 and are shown from 1: row 4 of 20 reads "5 / 20". An empty list has its
    // own text, as its cursor means nothing.
    if (ui::itemList.listItemCount <= 0) snprintf(text, sizeof text, "0 / 0");
    else snprintf(text, sizeof text, "%d / %d", ui::currentRow() + 1, ui::itemList.listItemCount);
    ui::setWidgetCaption(ROW_COUNTER_LABEL, text, 0);
}

ui::Text listStartText() {
    ui::Text text;
    if (ui::itemList.listItemCount <= 0) snprintf(text.chars, sizeof text.chars, "0 / 0");
    else snprintf(text.chars, sizeof text.chars, "1 / %d", ui::itemList.listItemCount);
    return text;
}

void showListStart() {
    ui::setWidgetCaption(ROW_COUNTER_LABEL, listStartText().chars, 0);
    // The loop runs from label 3 up to label 1 because the ids are in reverse order; it depends on
    // the three being consecutive.
    for (int id = INFO_LABEL_3; id <= INFO_LABEL_1; id++) ui::setWidgetCaption(id, " ", 0);
}

void objectListChanged() {
    const content::ContentStore& s = content::store;
    view::ViewSession& v = view::session;
    const ui::ListItem* row = currentListRow();
    int32_t number = row ? row->element : 0;
    // Object numbers start at 1, so object 1 is read from slot 0; a row with any other number
    // shows zeros.
    if (number >= 1 && number <= content::MAX_OBJECTS) {
        const content::ObjectRecord& o = s.objects[number - 1];
        // The type is cut to its low byte and the parameter to its low word, and the script is
        // reduced to 1 or 0 for present or absent.
        showInfo(o.type & BYTE_MASK, o.param & WORD_MASK, o.script != content::NO_SCRIPT ? 1 : 0);
    } else if (row) {
        showInfo(0, 0, 0);
    }
    showRowCounter();
    if (ui::pickerOpen) return;
    // In an object file the current object stays as it is, whatever row the cursor is on.
    if (s.isSpaceFile && row) {
        v.currentObject = number;
        if (v.currentMode == content::MODE_OBJECTS)
            for (int i = 0; i < view::VIEW_COUNT; i++) v.viewDirty[i] = v.viewEnabled[i];
        ui::setWidgetCaption(OBJECT_LABEL, "", v.currentObject);
    }
    // Two modes share this hook, so the screen to refresh is chosen by the current mode; any mode
    // other than the definition refreshes the objects screen.
    refreshScreen(v.currentMode == content::MODE_DEFINITION ? content::MODE_DEFINITION
                                                             : content::MODE_OBJECTS);
}

void polygonListChanged() {
    const content::ContentStore& s = content::store;
    // A row whose element is out of range leaves the labels with their previous values, but the
    // counter and the screen are still updated.
    if (const ui::ListItem* row = currentListRow();
        row && validIndex(row->element, s.polygonCount, content::POLYGON_CAPACITY)) {
        const content::Polygon& p = s.polygons[row->element];
        showInfo(p.textureScale, p.script, p.colours & BYTE_MASK);
    }
    showRowCounter();
    refreshScreen(content::MODE_POLYGONS);
}

void spriteListChanged() {
    const content::ContentStore& s = content::store;
    if (const ui::ListItem* row = currentListRow();
        row && validIndex(row->element, s.spriteCount, content::MAX_SPRITES))
        showPoint(s.sprites[row->element].position);
    showRowCounter();
    refreshScreen(content::MODE_SPRITES);
}

void particleListChanged() {
    const content::ContentStore& s = content::store;
    view::ViewSession& v = view::session;
    const ui::ListItem* row = currentListRow();
    int systems = s.particleSystemCount;
    // In the sub-list the row's element is a particle of listedParticleSystem, so both numbers are
    // checked before the particle is read.
    if (row && v.particleSubSelect) {
        int32_t system = v.listedParticleSystem;
        if (validIndex(system, systems, content::MAX_PARTICLE_SYSTEMS) &&
            validIndex(row->element, content::MAX_PARTICLES, content::MAX_PARTICLES)) {
            const content::Particle& p = s.particleSystems[system].particles[row->element];
            showInfo(p.x, p.y, p.z);
        }
    } else if (row && validIndex(row->element, systems, content::MAX_PARTICLE_SYSTEMS)) {
        showPoint(s.particleSystems[row->element].origin);
    }
    showRowCounter();
    if (ui::pickerOpen) return;
    // The sub-list must not get here: selecting particle 7 would otherwise make system 7 the
    // listed one and switch the list's owner.
    if (row && !v.particleSubSelect) {
        v.listedParticleSystem = row->element;
        ui::setWidgetCaption(OBJECT_LABEL, "", v.listedParticleSystem);
    }
    refreshScreen(content::MODE_PARTICLES);
}

void scriptListChanged() {
    showRowCounter();
    if (ui::pickerOpen) return;
    // A blank row passes EMPTY_CAPTION instead of its empty text.
    if (const ui::ListItem* row = currentListRow())
        ui::setWidgetCaption(SCRIPT_LINE_FIELD, row->text[0] ? row->text : ui::EMPTY_CAPTION, 0);
    refreshScreen(content::MODE_SCRIPT);
}

void textureListChanged() {
    // The values come from the row itself, not from the store, and info0 goes last, into the third
    // label.
    if (const ui::ListItem* row = currentListRow()) showInfo(row->info1, row->info2, row->info0);
    showRowCounter();
    // With a zoom of 0 the cursor moves without a refresh of the texture screen.
    if (view::session.textureZoom != 0) refreshScreen(content::MODE_TEXTURES);
}

void soundListChanged() {
    if (const ui::ListItem* row = currentListRow())
        ui::setWidgetCaption(INFO_LABEL_1, "", row->info2 & SOUND_LENGTH_MASK);
    showRowCounter();
}

void cameraListChanged() {
    view::ViewSession& v = view::session;
    const ui::ListItem* row = currentListRow();
    // The number of cameras is fixed, so VIEW_COUNT serves as both count and capacity.
    if (row && validIndex(row->element, view::VIEW_COUNT, view::VIEW_COUNT)) {
        const view::ViewCamera& c = v.cameras[row->element];
        showInfo(c.x, c.y, c.z);
    }
    showRowCounter();
    if (ui::pickerOpen) return;
    v.selectedCamera = ui::itemList.listCursor;
    refreshScreen(content::MODE_CAMERAS);
}

}  // namespace shell
