// Translating the shape programs of edtvary.cfg into the shape tables at start-up.
#pragma once

namespace script {

constexpr const char* SHAPE_FILE_NAME = "edtvary.cfg";

// Resets the shape tables and translates programDir + edtvary.cfg into them; a missing
// file leaves them empty. Every line that is dropped is reported in the log with its
// line number; with the log switch the translation logs every step.
void translateShapePrograms();

}  // namespace script
