// What each editing mode does after the listed element was deleted: cutting the
// references to it and, after a question (skipped with Shift where it has a short-cut),
// deleting the elements that depended on it.
#include "shell/delete_followups.h"

#include "content/compaction.h"
#include "content/content_store.h"
#include "content/script_references.h"
#include "platform/input.h"
#include "ui/message_box.h"
#include "session/view_session.h"

namespace shell {
namespace {

// Cleans up after one element has been deleted from the item list, so that other records do not
// keep pointing at it. deleteListedElement frees the record first and then calls the current
// mode's follow-up with the element and the number still alive. The follow-ups share the content
// store and the view session: they clear camera targets where the kind has them, ask their
// question, and then rewrite script words, polygons, objects or bones.
constexpr int QUESTION_TITLE = 152;
constexpr int QUESTION_X = 190, QUESTION_WIDTH = 400;
constexpr int SHORT_QUESTION_Y = 216, SHORT_QUESTION_HEIGHT = 80;
constexpr int TALL_QUESTION_Y = 206, TALL_QUESTION_HEIGHT = 100;
constexpr int OBJECT_POLYGONS_TEXT = 184;
constexpr int SPRITE_REFERENCES_TEXT = 185;
constexpr int PARTICLE_REFERENCES_TEXT = 182;
constexpr int POLYGON_GROUP_TEXT = 186;
constexpr int TEXTURE_USES_TEXT = 181;
constexpr int SOUND_USES_TEXT = 183;
constexpr int NO_GROUP = 0;

content::ContentStore& store() { return content::store; }

int askShort(int text) {
    return ui::messageBox(QUESTION_X, SHORT_QUESTION_Y, QUESTION_WIDTH, SHORT_QUESTION_HEIGHT,
                          QUESTION_TITLE, text, ui::BUTTON_YES | ui::BUTTON_NO);
}

int askTall(int text) {
    return ui::messageBox(QUESTION_X, TALL_QUESTION_Y, QUESTION_WIDTH, TALL_QUESTION_HEIGHT,
                          QUESTION_TITLE, text, ui::BUTTON_YES | ui::BUTTON_NO);
}

// The question is asked unless Shift is held; only the answer No stops the follow-up (a
// box that cannot be shown goes on as Yes would).
bool goOnUnlessNo(int answer) { return answer != ui::BUTTON_NO; }
bool shortCut() { return platform::shiftDown(); }

// Callback of the script walk in particleDeleted. The user pointer must lead to a uint16_t, the
// same width as the script word, or the comparison would read the wrong bytes.
void cutWord(uint16_t& word, void* user) {
    if (word == *static_cast<const uint16_t*>(user)) word = content::DANGLING_REFERENCE;
}

// Bone corner references to polygon p become empty (object files with a skeleton).
void clearBoneReferencesTo(int32_t p) {
    content::ContentStore& s = store();
    if (s.isSpaceFile || !s.bonesPresent) return;
    // A reference of 0 means an empty corner, so it is skipped before linkPolygon takes the
    // polygon number out of it.
    for (content::Bone& bone : s.bones)
        for (uint32_t& ref : bone.vertexRefs)
            if (ref != 0 && content::linkPolygon(ref) == static_cast<uint32_t>(p)) ref = 0;
}

void clearOwnLinks(content::Polygon& p) {
    for (uint32_t& link : p.vertexLinks) link = 0;
}

// The stored count is capped at the table size, so loops over the polygons stay inside the array.
int32_t polygonTableCount() {
    int32_t count = store().polygonCount;
    return count < content::POLYGON_CAPACITY ? count : content::POLYGON_CAPACITY;
}

// Frees each polygon of the group and removes the links and bone corners that lead to it. The
// caller passes the group number by value, so it stays usable while the records change.
void deleteGroup(int32_t group) {
    content::ContentStore& s = store();
    int32_t count = polygonTableCount();
    for (int32_t i = 0; i < count; i++) {
        content::Polygon& p = s.polygons[i];
        if (p.group != group) continue;
        // A polygon is free when its texture index holds this marker; the trim below looks for it.
        p.textureIndex = content::FREE_TEXTURE_INDEX;
        clearOwnLinks(p);
        content::clearLinksTo(i);
        clearBoneReferencesTo(i);
    }
    int32_t last = count - 1;
    while (last >= 0 && s.polygons[last].textureIndex == content::FREE_TEXTURE_INDEX) last--;
    // Only free records at the end are dropped, so the remaining polygons keep their indexes. With
    // 10 records and 3, 8 and 9 free, last stops at 7 and the count becomes 8, leaving 3 as a gap.
    // If all are free, last is -1 and the count 0.
    s.polygonCount = last + 1;
}

void markViewsOfTextures() {
    view::ViewSession& v = view::session;
    bool texturesShown = v.renderMode >= view::RENDER_TEXTURED || (v.spritesShown && v.renderMode > 0);
    if (!texturesShown) return;
    // The flag is assigned and not just raised, so a disabled view ends up not dirty.
    for (int i = 0; i < view::VIEW_COUNT; i++) v.viewDirty[i] = v.viewEnabled[i];
}

}  // namespace

void objectDeleted(int32_t number, int32_t) {
    content::ContentStore& s = store();
    // Object numbers start at 1 while the camera target takes the index from 0, so object 5 is
    // target 4.
    content::clearCameraTarget(view::TARGET_OBJECT, number - 1);
    if (s.polygonCount <= 0) return;
    // This question has no Shift short-cut: it is asked whenever there are polygons. No keeps them
    // and resets their owner to 0.
    bool deletePolygons = goOnUnlessNo(askShort(OBJECT_POLYGONS_TEXT));
    int32_t count = polygonTableCount();
    for (int32_t i = 0; i < count; i++) {
        content::Polygon& p = s.polygons[i];
        if (p.ownerObject != number) continue;
        if (deletePolygons) p.textureIndex = content::FREE_TEXTURE_INDEX;
        else p.ownerObject = 0;
    }
}

void spriteDeleted(int32_t sprite, int32_t) {
    content::ContentStore& s = store();
    content::clearCameraTarget(view::TARGET_SPRITE, sprite);
    if (sprite < 0 || sprite >= content::MAX_SPRITES) return;
    // The script is left alone when the sprite's wholeTexture is set or when there is no script to
    // search.
    if (s.sprites[sprite].wholeTexture != 0 || s.scriptLength <= 0) return;
    if (!shortCut() && !goOnUnlessNo(askShort(SPRITE_REFERENCES_TEXT))) return;
    content::cutScriptReferences(s, content::SPRITE_REFERENCE_CLASSES, sprite);
}

void particleDeleted(int32_t particle, int32_t) {
    content::ContentStore& s = store();
    const view::ViewSession& v = view::session;
    // Outside the particle sub-list there are no particle references to cut, so the follow-up ends
    // here.
    if (!v.particleSubSelect) return;
    int32_t system = v.listedParticleSystem;
    content::clearCameraTarget(view::TARGET_PARTICLE_SYSTEM, system);
    if (system < 0 || system >= content::MAX_PARTICLE_SYSTEMS || s.scriptLength <= 0) return;
    int32_t entry = s.particleSystems[system].script;
    // The walk starts at this position, so it must lie inside the script; a system without a valid
    // entry is left as it is.
    if (entry < 0 || entry >= s.scriptLength) return;
    if (!shortCut() && !goOnUnlessNo(askShort(PARTICLE_REFERENCES_TEXT))) return;
    // Only the system's own entry refers to its particles: the walk ends with the entry.
    uint16_t cut = static_cast<uint16_t>(particle);
    content::forEachScriptReference(s, content::PARTICLE_REFERENCE_CLASSES, entry, true, cutWord, &cut);
}

void polygonDeleted(int32_t polygon, int32_t liveCount) {
    content::ContentStore& s = store();
    content::clearCameraTarget(view::TARGET_POLYGON, polygon);
    if (polygon < 0 || polygon >= content::POLYGON_CAPACITY) return;
    content::Polygon& p = s.polygons[polygon];
    bool wholeGroup = false;
    int32_t group = p.group;
    // With no polygon left alive there is no other corner to unlink and no group to offer.
    if (liveCount > 0) {
        // Unlike the other questions, this one needs a clear Yes, so a box that cannot be shown
        // spares the group. Shift also deletes just the one polygon.
        wholeGroup = !shortCut() && group != NO_GROUP &&
                     askShort(POLYGON_GROUP_TEXT) == ui::BUTTON_YES;
        content::clearLinksTo(polygon);
        clearOwnLinks(p);
    }
    clearBoneReferencesTo(polygon);
    if (wholeGroup) deleteGroup(group);
}

void textureDeleted(int32_t texture, int32_t) {
    content::ContentStore& s = store();
    // Without polygons, particle systems, sprites or script, no user of the texture can exist, so
    // the question is dropped.
    if (s.polygonCount + s.particleSystemCount + s.spriteCount + s.scriptLength == 0) return;
    if (!shortCut() && !goOnUnlessNo(askTall(TEXTURE_USES_TEXT))) return;
    int32_t count = polygonTableCount();
    // Users of the texture move to the default texture and stay alive, here and in the two loops
    // below.
    for (int32_t i = 0; i < count; i++)
        if (s.polygons[i].textureIndex == texture) s.polygons[i].textureIndex = s.defaultTexture;
    for (int32_t i = 0; i < s.particleSystemCount && i < content::MAX_PARTICLE_SYSTEMS; i++)
        if (s.particleSystems[i].textureIndex == texture)
            s.particleSystems[i].textureIndex = s.defaultTexture;
    for (int32_t i = 0; i < s.spriteCount && i < content::MAX_SPRITES; i++)
        if (s.sprites[i].textureIndex == texture) s.sprites[i].textureIndex = s.defaultTexture;
    content::cutScriptReferences(s, content::TEXTURE_REFERENCE_CLASSES, texture);
    markViewsOfTextures();
}

void soundDeleted(int32_t sound, int32_t) {
    content::ContentStore& s = store();
    if (!shortCut() && !goOnUnlessNo(askTall(SOUND_USES_TEXT))) return;
    content::cutScriptReferences(s, content::SOUND_REFERENCE_CLASSES, sound);
    // The definition record and the objects hold sound indexes of their own, which the script cut
    // does not reach.
    if (s.definitionRecord.sound == sound) s.definitionRecord.sound = content::NO_SOUND;
    for (int32_t i = 0; i < s.objectCount && i < content::MAX_OBJECTS; i++)
        if (s.objects[i].soundIndex == sound) s.objects[i].soundIndex = content::NO_SOUND;
}

}  // namespace shell
