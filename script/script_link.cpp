// The script button of the record panels: pick the record's script entry from the
// listing, clear it (Shift and Ctrl), or open the entry alone in the script editor
// (Shift). The pick arrives later, so the record is remembered by kind and index and
// looked up again when it does.
#include "script/script_link.h"

#include "content/content_store.h"
#include "platform/input.h"
#include "script/script_editor.h"
#include "script/script_listing.h"
#include "ui/item_list.h"
#include "ui/item_picker.h"
#include "ui/widgets.h"

namespace script {
namespace {

struct PendingLink {
    int32_t kind;
    int32_t index;
};
PendingLink pendingLink = {0, -1};

// The script field of a live record of the kind, or none.
content::ScriptRef* linkedScript(int32_t kind, int32_t index) {
    content::ContentStore& s = content::store;
    if (index < 0) return nullptr;
    switch (kind) {
        case LINK_OBJECT:
            if (index >= s.objectCount || index >= content::MAX_OBJECTS || !s.objects[index].inUse) return nullptr;
            return &s.objects[index].script;
        case LINK_SPRITE: {
            if (index >= s.spriteCount || index >= content::MAX_SPRITES) return nullptr;
            content::Sprite& r = s.sprites[index];
            bool live = r.textureIndex != content::FREE_TEXTURE_INDEX && r.wholeTexture == 0;
            return live ? &r.script : nullptr;
        }
        case LINK_PARTICLE_SYSTEM:
            if (index >= s.particleSystemCount || index >= content::MAX_PARTICLE_SYSTEMS ||
                s.particleSystems[index].textureIndex == content::FREE_TEXTURE_INDEX)
                return nullptr;
            return &s.particleSystems[index].script;
        case LINK_POLYGON:
            if (index >= s.polygonCount || index >= content::POLYGON_CAPACITY ||
                s.polygons[index].textureIndex == content::FREE_TEXTURE_INDEX)
                return nullptr;
            return &s.polygons[index].script;
        default: return nullptr;
    }
}

// The screen behind shows the record again (its script button's highlight).
void showLinkChange() {
    if (ui::itemList.listChanged) ui::itemList.listChanged();
}

void linkPickedEntry() {
    content::ScriptRef* script = linkedScript(pendingLink.kind, pendingLink.index);
    pendingLink = {0, -1};
    int32_t entry = ui::pickedItem.element;
    if (script == nullptr || entry < 0 || entry >= content::store.scriptLength) return;
    *script = entry;
    showLinkChange();
}

}  // namespace

void scriptLinkAction(int32_t recordKind, int32_t recordIndex) {
    if (ui::itemList.listItemCount <= 0 || ui::pickerOpen) return;
    content::ScriptRef* script = linkedScript(recordKind, recordIndex);
    if (script == nullptr) return;
    if (!platform::shiftDown()) {
        pendingLink = {recordKind, recordIndex};
        ui::pickerKind = ui::PICK_SCRIPT;
        ui::pickerCallback = linkPickedEntry;
        ui::openItemPicker();
    } else if (platform::ctrlDown()) {
        *script = content::NO_SCRIPT;
        ui::setWidgetHighlight(ui::CURRENT_WIDGET, false);
        showLinkChange();
    } else if (*script >= 0 && *script < content::store.scriptLength) {
        openScriptEntry(*script);
    } else {
        editorState.listedEntry = WHOLE_CODE;
    }
}

}  // namespace script
