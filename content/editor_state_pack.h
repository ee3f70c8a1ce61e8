// Packing the editor's view and selection state into the 512-byte EditorState record
// stored with the content, and unpacking a stored record with its checks.
#pragma once
#include <cstdint>

#include "content/content_store.h"

namespace content {

// Remembers the item list position of the current mode in the per-mode table (in the
// particle sub-list entry while single particles are listed).
void storeCurrentListPosition(int32_t listTop, int32_t listCursor);

// Fills out from view::session and the content's mergeCount; unused bytes are zero.
void packEditorState(EditorState& out, const ContentStore& s = store);

// Takes a stored record into view::session (stored and working cameras alike) and the
// content's mergeCount, replacing every value that fails its check by its fallback.
// Camera targets and selections are checked against the content s.
void unpackEditorState(const EditorState& in, ContentStore& s = store);

}  // namespace content
