// The state of one container load shared by the body walk and the record readers:
// the separate store being filled, the relocation offsets of a merge and what was read.
#pragma once
#include <cstdint>

#include "content/byte_reader.h"
#include "content/container_format.h"

namespace content {

struct LoadContext {
    ContentStore* s;   // the separate store the file is read into
    bool fullLoad;
    bool hadNoBones;   // the content had no skeleton before this load
    // Relocation of the file's references (all 0 in a full load).
    int32_t polygonOffset;
    int32_t objectOffset;
    int32_t textureOffset;
    int32_t scriptOffset;
    int32_t soundOffset;
    int32_t spriteOffset;
    int32_t particleOffset;
    int32_t groupOffset;
    // A texture or sound slot whose file was refused because an earlier slot already
    // holds the same name is read as that earlier slot; -1 = the slot itself.
    int32_t textureAlias[LOADABLE_TEXTURES];
    int32_t soundAlias[MAX_SOUNDS];
    int32_t animationsRead;
    bool editorStateRead;
    EditorState editorState;
};

// Reads one record of the given chunk kind at the reader's position into ctx; false
// when the record does not fit the body or fails its checks.
bool readChunkRecord(ChunkKind kind, ByteReader& reader, LoadContext& ctx);

// A texture or sound index of the file as an index of the store being filled.
int32_t relocatedTexture(const LoadContext& ctx, int32_t fileIndex);
int32_t relocatedSound(const LoadContext& ctx, int32_t fileIndex);
// A script entry of the file relocated to where its code was appended.
ScriptRef relocatedScript(const LoadContext& ctx, ScriptRef script);

}  // namespace content
