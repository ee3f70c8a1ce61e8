// Widget ids of the polygon panel and of the dialogs it opens.
#pragma once

namespace panels {

// --- the panel ------------------------------------------------------------------------
constexpr int PLACE_CORNERS_BUTTON = 150;
constexpr int SHAPE_BANK_2_BUTTON = 151;
constexpr int SHAPE_BANK_3_BUTTON = 152;
constexpr int MODEL_IMPORT_BUTTON = 153;
constexpr int TEXTURE_BUTTON = 154;
constexpr int REGION_PICKER_BUTTON = 155;
constexpr int U_OFFSET_FIELD = 156;
constexpr int V_OFFSET_FIELD = 157;
constexpr int LINE_COLOUR_BUTTON = 158;
constexpr int FILL_COLOUR_BUTTON = 159;
constexpr int FILL_STYLE_BUTTON = 160;
constexpr int COLOURS_TO_GROUP_BUTTON = 161;
constexpr int DRAWABLE_BUTTON = 162;
constexpr int DRAWABLE_TO_GROUP_BUTTON = 163;
constexpr int GROUP_FIELD = 164;
constexpr int OWNER_BUTTON = 165;
constexpr int TEXTURE_SCALE_FIELD = 166;
constexpr int SHADING_FIELD = 167;
constexpr int ROTATION_BUTTON = 168;
constexpr int MIRROR_U_BUTTON = 169;
constexpr int MIRROR_V_BUTTON = 170;
constexpr int GROUP_SCOPE_BUTTON = 171;
constexpr int CORNER_SCOPE_BUTTON = 172;
constexpr int WELD_BUTTON = 173;
constexpr int LINKS_BUTTON = 174;
constexpr int TILED_BUTTON = 175;
constexpr int TRANSPARENT_BUTTON = 176;
// The panel and the switch table address these six as this id plus 0 to 5. The offset is not the
// bit number: offset 0 flips bit 6 of the draw flags and offset 4 flips bit 0.
constexpr int FIRST_DRAW_FLAG_BUTTON = 177;  // 177..182
// Here the offset does match the bit: this id plus k flips bit k of the polygon's attributes.
constexpr int FIRST_ATTRIBUTE_BUTTON = 183;  // 183..186
constexpr int ATTRIBUTE_BYTE_FIELD = 187;
constexpr int ATTRIBUTE_WORD_FIELD = 188;
constexpr int FLIP_BUTTON = 189;
constexpr int CORNER_EDITOR_BUTTON = 190;
constexpr int SCRIPT_BUTTON = 195;
constexpr int SKETCH_BUTTON = 196;
constexpr int WAD_IMPORT_BUTTON = 197;
constexpr int TEXTURE_LABEL = 200;
constexpr int BONE_BUTTON = 219;

// --- the dialogs ------------------------------------------------------------------------
constexpr int FIRST_CORNER_FIELD = 231;  // 231 + 3 x corner + axis
// Corners count from 0, so the four buttons take 250 to 253 and stay clear of CORNER_EDITOR_CLOSE
// at 255.
constexpr int FIRST_UNLINK_BUTTON = 250;  // 250 + corner
constexpr int CORNER_EDITOR_CLOSE = 255;
// Same number as FIRST_UNLINK_BUTTON: dialogs reuse ids, so an id alone does not tell which dialog
// a widget belongs to.
constexpr int PICKER_CLOSE = 250;        // the colour and fill style pickers
constexpr int FIRST_SCALE_BUTTON = 231;  // 231..246, the model scale panel
constexpr int SCALE_CANCEL = 251;
// The range starts above the highest panel id, 219, so a dialog widget never shares an id with a
// panel control. A new panel control must stay outside it.
constexpr int FIRST_DIALOG_ID = 230;     // every dialog widget lies in 230..259
constexpr int LAST_DIALOG_ID = 259;

}  // namespace panels
