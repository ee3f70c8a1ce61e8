// Compaction of the content tables, camera targets and corner links (welding lives in
// corner_welding.cpp).
//
// Sections: camera targets | record removal | the seven compactions | links
#include "content/compaction.h"

#include <cstring>

#include "content/script_references.h"
#include "gfxutil/gfxutil.h"
#include "session/view_session.h"

namespace content {

namespace {

// Closes the gaps that free records leave in the content tables and corrects what names a moved
// record. Each compaction walks its table with an index that stands still after a removal, since
// the next record has slid into that slot. The removal helpers correct references before
// removeRecord shifts the table. Script references to a removed record can be left as dangling
// words, which compactScriptCode takes out with their instructions, so it has to run last. The
// link functions clear links to a polygon or copy linked corners.
constexpr uint32_t LINK_POLYGON_STEP = 1u << LINK_POLYGON_SHIFT;
// Corners are 0 to 3 as array indices but 1 to 4 in a link, which leaves the value 0 free to mean
// no link.
constexpr int CORNERS = 4;

// --- camera targets --------------------------------------------------------------------

template <class Visit>
void forEachCamera(Visit visit) {
    // Stored and working cameras both hold a target, so a removal has to reach both copies in each
    // view.
    for (int v = 0; v < view::VIEW_COUNT; ++v) {
        visit(view::session.storedCameras[v]);
        visit(view::session.cameras[v]);
    }
}

// A camera on index itself is left alone, so callers clear it first with clearCameraTarget. In the
// other order, when record 5 goes, a camera on record 6 would be lowered to 5 and then cleared by
// mistake.
void lowerCameraTargetsAbove(int32_t kind, int32_t index) {
    forEachCamera([=](view::ViewCamera& camera) {
        if (camera.targetKind == kind && camera.targetIndex > index) --camera.targetIndex;
    });
}

// A selection that names record `removed` of a table becomes `none`; one above it is
// lowered with the table.
void renumberSelection(int32_t& selection, int32_t removed, int32_t none) {
    if (selection == removed) {
        selection = none;
    } else if (selection > removed) {
        --selection;
    }
}

// --- record removal --------------------------------------------------------------------

// Moves records i+1..count-1 down by one, makes the vacated last record free with
// makeFree and lowers count.
template <class Record>
void removeRecord(Record* table, int32_t& count, int i, void (*makeFree)(Record&)) {
    // With count 5 and i 2, records 3 and 4 move to 2 and 3, slot 4 is cleared and count becomes
    // 4. The move is by raw bytes, so a pointer in a record changes slot with it, and clearing the
    // last slot drops the duplicate. i must be below count.
    memmove(&table[i], &table[i + 1], static_cast<size_t>(count - i - 1) * sizeof(Record));
    memset(&table[count - 1], 0, sizeof(Record));
    makeFree(table[count - 1]);
    --count;
}

void freePolygon(Polygon& polygon) {
    polygon.textureIndex = FREE_TEXTURE_INDEX;
}
void freeSprite(Sprite& sprite) {
    sprite.textureIndex = FREE_TEXTURE_INDEX;
}
void freeParticleSystem(ParticleSystem& system) {
    system.textureIndex = FREE_TEXTURE_INDEX;
}
void freeObject(ObjectRecord& object) {
    object.soundIndex = NO_SOUND;
}
// A zeroed record already counts as free here: compactTextures tests hasImage and compactSounds
// tests sampleHandle against 0.
void freeTexture(Texture&) {}
void freeSound(SoundEntry&) {}

// A ScriptRef whose index (flag bit ignored) is not inside the code becomes NO_SCRIPT.
void dropInvalidScript(ScriptRef& script, int32_t scriptLength) {
    // The flag bit is masked only for the test; a valid script keeps it.
    if ((script & SCRIPT_INDEX_MASK) >= scriptLength) script = NO_SCRIPT;
}

// A count above its table's capacity must not carry a loop past the array. The loops call this
// again on each turn because removals lower the count.
int32_t tableLimit(int32_t count, int capacity) {
    return count < capacity ? count : capacity;
}

// A texture reference to removed texture i becomes the default texture; a reference to
// a higher loadable texture is lowered. Built-in textures keep their indices.
void renumberTextureReference(int32_t& textureIndex, int32_t removed, int32_t defaultTexture) {
    if (textureIndex == removed) {
        textureIndex = defaultTexture;
    } else if (textureIndex > removed && textureIndex < LOADABLE_TEXTURES) {
        --textureIndex;
    }
}

// A reference to a loadable slot at or beyond textureCount names no texture any more.
void dropTextureBeyondCount(int32_t& textureIndex, const ContentStore& s) {
    if (textureIndex >= s.textureCount && textureIndex < LOADABLE_TEXTURES) textureIndex = s.defaultTexture;
}

void dropReferencesBeyondTextureCount(ContentStore& s) {
    for (int p = 0; p < tableLimit(s.polygonCount, POLYGON_CAPACITY); ++p)
        dropTextureBeyondCount(s.polygons[p].textureIndex, s);
    for (int p = 0; p < tableLimit(s.particleSystemCount, MAX_PARTICLE_SYSTEMS); ++p)
        dropTextureBeyondCount(s.particleSystems[p].textureIndex, s);
    for (int p = 0; p < tableLimit(s.spriteCount, MAX_SPRITES); ++p)
        dropTextureBeyondCount(s.sprites[p].textureIndex, s);
}

// The default texture is renumbered first, so references to texture i get the index it
// has after the move.
void removeTexture(ContentStore& s, int i) {
    if (s.defaultTexture == i) s.defaultTexture = DEFAULT_TEXTURE;
    if (s.defaultTexture > i && s.defaultTexture < LOADABLE_TEXTURES) --s.defaultTexture;
    for (int p = 0; p < tableLimit(s.polygonCount, POLYGON_CAPACITY); ++p) {
        // A free record keeps its marker; renumbering it would make the record look used.
        if (s.polygons[p].textureIndex == FREE_TEXTURE_INDEX) continue;
        renumberTextureReference(s.polygons[p].textureIndex, i, s.defaultTexture);
    }
    for (int p = 0; p < tableLimit(s.particleSystemCount, MAX_PARTICLE_SYSTEMS); ++p) {
        if (s.particleSystems[p].textureIndex == FREE_TEXTURE_INDEX) continue;
        renumberTextureReference(s.particleSystems[p].textureIndex, i, s.defaultTexture);
    }
    for (int p = 0; p < tableLimit(s.spriteCount, MAX_SPRITES); ++p) {
        if (s.sprites[p].textureIndex == FREE_TEXTURE_INDEX) continue;
        renumberTextureReference(s.sprites[p].textureIndex, i, s.defaultTexture);
    }
    renumberScriptReferences(s, TEXTURE_REFERENCE_CLASSES, i, LOADABLE_TEXTURES);
    // The pixels are released while slot i still holds their pointer; removeRecord overwrites it.
    gfx::countedRelease(s.textures[i].pixels);
    removeRecord(s.textures, s.textureCount, i, freeTexture);
}

// A corner link or bone reference to polygon i becomes 0; one to a higher polygon has
// its polygon index lowered.
void renumberCornerReference(uint32_t& reference, uint32_t removed) {
    if (reference == 0) return;
    if (linkPolygon(reference) == removed) {
        reference = 0;
    } else if (linkPolygon(reference) > removed) {
        // Polygon 5, corner 2 is 0x00050002. When polygon 3 goes, subtracting one step gives
        // 0x00040002, so the corner number in the low half is untouched.
        reference -= LINK_POLYGON_STEP;
    }
}

// Cameras and links on polygon i are cleared before higher ones are lowered, so a reference to i +
// 1 that becomes i is not taken for one to the removed polygon. Bones are visited only for object
// content that has them.
void removePolygon(ContentStore& s, int i) {
    clearCameraTarget(view::TARGET_POLYGON, i);
    clearLinksTo(i, s);
    memset(s.polygons[i].vertexLinks, 0, sizeof(s.polygons[i].vertexLinks));
    if (!s.isSpaceFile && s.bonesPresent) {
        for (Bone& bone : s.bones) {
            for (uint32_t& reference : bone.vertexRefs) renumberCornerReference(reference, i);
        }
    }
    for (int p = 0; p < tableLimit(s.polygonCount, POLYGON_CAPACITY); ++p) {
        for (uint32_t& link : s.polygons[p].vertexLinks) renumberCornerReference(link, i);
    }
    renumberScriptReferences(s, POLYGON_REFERENCE_CLASSES, i);
    lowerCameraTargetsAbove(view::TARGET_POLYGON, i);
    removeRecord(s.polygons, s.polygonCount, i, freePolygon);
}

void removeObject(ContentStore& s, int i) {
    clearCameraTarget(view::TARGET_OBJECT, i);
    // Owner and current-object fields count objects from 1, with 0 for none. Removing record 2
    // clears number 3 and turns number 4 into 3, while the camera targets use the plain index 2.
    int32_t number = i + 1;
    for (int p = 0; p < tableLimit(s.polygonCount, POLYGON_CAPACITY); ++p) {
        renumberSelection(s.polygons[p].ownerObject, number, 0);
    }
    lowerCameraTargetsAbove(view::TARGET_OBJECT, i);
    renumberSelection(view::session.currentObject, number, 0);
    removeRecord(s.objects, s.objectCount, i, freeObject);
}

void removeParticleSystem(ContentStore& s, int i) {
    clearCameraTarget(view::TARGET_PARTICLE_SYSTEM, i);
    lowerCameraTargetsAbove(view::TARGET_PARTICLE_SYSTEM, i);
    // These two selections hold plain indices, where 0 is a real system, so -1 stands for none.
    renumberSelection(view::session.listedParticleSystem, i, -1);
    renumberSelection(view::session.particleListPosition.system, i, -1);
    removeRecord(s.particleSystems, s.particleSystemCount, i, freeParticleSystem);
}

struct ParticleRenumbering {
    int32_t removed;
};

void renumberParticleWord(uint16_t& word, void* user) {
    int32_t removed = static_cast<ParticleRenumbering*>(user)->removed;
    // A word that already dangles keeps its marker; lowering it would turn it into an ordinary
    // index.
    if (word == DANGLING_REFERENCE) return;
    if (word == removed) {
        word = DANGLING_REFERENCE;
    } else if (word > removed) {
        --word;
    }
}

// Removes the dead particles of a system; its own script entry follows the renumbering.
void compactParticles(ContentStore& s, ParticleSystem& system) {
    if (system.particleCount > MAX_PARTICLES) system.particleCount = MAX_PARTICLES;
    for (int j = 0; j < system.particleCount;) {
        if (system.particles[j].alive != 0) {
            ++j;
            continue;
        }
        memmove(&system.particles[j], &system.particles[j + 1],
                static_cast<size_t>(system.particleCount - j - 1) * sizeof(Particle));
        memset(&system.particles[system.particleCount - 1], 0, sizeof(Particle));
        --system.particleCount;
        // The words are renumbered once per removal, with j as the index at that moment. If
        // particles 1 and 2 are dead, both are removed with j = 1, and a reference to 3 goes to 2
        // and then to 1.
        if (system.script != NO_SCRIPT && s.scriptLength > 0) {
            ParticleRenumbering r{j};
            forEachScriptReference(s, PARTICLE_REFERENCE_CLASSES, system.script & SCRIPT_INDEX_MASK,
                                   true, renumberParticleWord, &r);
        }
    }
}

// Only references to sprite i dangle: a reference to any other sprite, rectangle or
// whole-texture, is a valid script target and follows its sprite.
void removeSprite(ContentStore& s, int i) {
    clearCameraTarget(view::TARGET_SPRITE, i);
    renumberScriptReferences(s, SPRITE_REFERENCE_CLASSES, i);
    lowerCameraTargetsAbove(view::TARGET_SPRITE, i);
    removeRecord(s.sprites, s.spriteCount, i, freeSprite);
}

void removeSound(ContentStore& s, int i) {
    renumberScriptReferences(s, SOUND_REFERENCE_CLASSES, i);
    renumberSelection(s.definitionRecord.sound, i, NO_SOUND);
    for (int o = 0; o < tableLimit(s.objectCount, MAX_OBJECTS); ++o) {
        renumberSelection(s.objects[o].soundIndex, i, NO_SOUND);
    }
    // No sample needs freeing here: compactSounds passes only records whose sampleHandle is 0.
    removeRecord(s.sounds, s.soundCount, i, freeSound);
}

}  // namespace

// --- camera targets and links ------------------------------------------------------------

void clearCameraTarget(int32_t kind, int32_t index) {
    forEachCamera([=](view::ViewCamera& camera) {
        if (camera.targetKind == kind && camera.targetIndex == index) {
            camera.targetKind = view::TARGET_NONE;
        }
    });
}

void clearLinksTo(int32_t index, ContentStore& s) {
    if (s.polygonCount <= 1) return;
    for (int p = 0; p < tableLimit(s.polygonCount, POLYGON_CAPACITY); ++p) {
        // The polygon's own links are left, so removePolygon clears those itself.
        if (p == index) continue;
        for (uint32_t& link : s.polygons[p].vertexLinks) {
            if (link != 0 && linkPolygon(link) == static_cast<uint32_t>(index)) link = 0;
        }
    }
}

// --- the seven compactions ---------------------------------------------------------------

void compactTextures(ContentStore& s) {
    dropReferencesBeyondTextureCount(s);
    // With images only in slots 0 and 3 of four, slot 1 is removed twice: first old record 1, then
    // old record 2. Old record 3 ends in slot 1 and the count at 2.
    for (int i = 0; i < tableLimit(s.textureCount, LOADABLE_TEXTURES);) {
        if (s.textures[i].hasImage != 0) {
            ++i;
        } else {
            removeTexture(s, i);
        }
    }
}

void compactPolygons(ContentStore& s) {
    for (int i = 0; i < tableLimit(s.polygonCount, POLYGON_CAPACITY);) {
        if (s.polygons[i].textureIndex != FREE_TEXTURE_INDEX) {
            ++i;
        } else {
            removePolygon(s, i);
        }
    }
}

void compactObjects(ContentStore& s) {
    for (int i = 0; i < tableLimit(s.objectCount, MAX_OBJECTS); ++i) {
        dropInvalidScript(s.objects[i].script, s.scriptLength);
    }
    for (int i = 0; i < tableLimit(s.objectCount, MAX_OBJECTS);) {
        if (s.objects[i].inUse != 0) {
            ++i;
        } else {
            removeObject(s, i);
        }
    }
}

void compactParticleSystems(ContentStore& s) {
    for (int i = 0; i < tableLimit(s.particleSystemCount, MAX_PARTICLE_SYSTEMS); ++i) {
        dropInvalidScript(s.particleSystems[i].script, s.scriptLength);
    }
    for (int i = 0; i < tableLimit(s.particleSystemCount, MAX_PARTICLE_SYSTEMS);) {
        const ParticleSystem& system = s.particleSystems[i];
        // A system needs both a nonzero particle count and a texture to stay; one of them is not
        // enough.
        if (system.particleCount != 0 && system.textureIndex != FREE_TEXTURE_INDEX) {
            ++i;
        } else {
            removeParticleSystem(s, i);
        }
    }
    // Dead particles are taken out after the table has settled, so no work is spent on systems
    // that are removed.
    for (int i = 0; i < tableLimit(s.particleSystemCount, MAX_PARTICLE_SYSTEMS); ++i) {
        compactParticles(s, s.particleSystems[i]);
    }
}

void compactSprites(ContentStore& s) {
    for (int i = 0; i < tableLimit(s.spriteCount, MAX_SPRITES); ++i) {
        dropInvalidScript(s.sprites[i].script, s.scriptLength);
    }
    for (int i = 0; i < tableLimit(s.spriteCount, MAX_SPRITES);) {
        if (s.sprites[i].textureIndex != FREE_TEXTURE_INDEX) {
            ++i;
        } else {
            removeSprite(s, i);
        }
    }
}

void compactSounds(ContentStore& s) {
    for (int i = 0; i < tableLimit(s.soundCount, MAX_SOUNDS);) {
        if (s.sounds[i].sampleHandle != 0) {
            ++i;
        } else {
            removeSound(s, i);
        }
    }
}

void compactScriptCode(ContentStore& s) {
    for (int i = 0; i < tableLimit(s.scriptLength, SCRIPT_CAPACITY);) {
        uint16_t first = s.scriptCode[i];
        // The instruction word must be of a class that takes a reference before the next word is
        // compared with the marker, since that value could be plain data elsewhere. The length
        // test keeps an instruction at the very end from reading past the code.
        bool dangling = scriptOperandClass(first) >= SCRIPT_FIRST_REFERENCE_CLASS &&
                        i + 1 < s.scriptLength && s.scriptCode[i + 1] == DANGLING_REFERENCE;
        if (dangling) {
            removeScriptInstruction(s, i);
        } else {
            // i must land on instruction starts, so a kept instruction is stepped over whole,
            // operands included.
            i += scriptInstructionLength(first);
        }
    }
}

void compactContent(ContentStore& s) {
    compactTextures(s);
    compactPolygons(s);
    compactObjects(s);
    compactParticleSystems(s);
    compactSprites(s);
    compactSounds(s);
    compactScriptCode(s);
}

// --- links -------------------------------------------------------------------

void applyVertexLinks(ContentStore& s) {
    // Copies happen in place with rising p. A link to an earlier polygon therefore takes the
    // corner that polygon has after its own copy, so chains of backward links resolve in one pass.
    int count = tableLimit(s.polygonCount, POLYGON_CAPACITY);
    if (count <= 1) return;
    for (int p = 0; p < count; ++p) {
        Polygon& polygon = s.polygons[p];
        for (int k = 0; k < CORNERS; ++k) {
            uint32_t link = polygon.vertexLinks[k];
            if (link == 0) continue;
            uint32_t q = linkPolygon(link);
            uint32_t m = link & 0xFF;
            // A link to a polygon outside the table or a corner outside 1 to 4 is skipped, and the
            // corner keeps its own position. Link 0x00050002 copies vertices[1] of polygon 5.
            if (q >= static_cast<uint32_t>(count) || m < 1 || m > CORNERS) continue;
            polygon.vertices[k] = s.polygons[q].vertices[m - 1];
        }
    }
    if (view::session.renderMode > view::RENDER_NONE) {
        for (bool& dirty : view::session.viewDirty) dirty = true;
    }
}

}  // namespace content
