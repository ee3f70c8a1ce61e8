// The camera screen's controls: the table of its buttons and labels, the display
// settings of the renderer (render mode, wire frame projection and stereo, sprites),
// the walk mode switch and the target label.
#include "screens/camera_screen.h"

#include <cstdio>

#include "config/messages.h"
#include "content/content_store.h"
#include "platform/input.h"
#include "screens/camera_moves.h"
#include "ui/drawing.h"
#include "ui/item_picker.h"
#include "ui/key_codes.h"
#include "ui/names.h"
#include "ui/widgets.h"

namespace screens {
namespace {

using ui::extendedKey;

// Builds the camera screen from a fixed table of controls and answers its display buttons. The
// camera operations in the table go straight to the functions of camera_moves.h, while the
// handlers here write the renderer's settings into view::session. A handler shared by several
// buttons learns which one was pressed from the registry's current widget. After a change to the
// render mode, projection or sprites, the handler marks the enabled views dirty and updates the
// matching label by its id. Building reads the same session state, so a screen built again starts
// with captions that fit the current settings.
constexpr int FIRST_RENDER_BUTTON = 150;
constexpr int WALK_MODE_BUTTON = 215;
constexpr int FIRST_WALK_CAPTION = 222, FIRST_WALK_HINT = 252;
constexpr int WALK_CAPTION_WIDTH = 24;
constexpr int CAMERA_KEY_GROUP = 3;
constexpr int TARGET_INDEX_WIDTH = 5;
constexpr int32_t EYE_OFFSET = 6, WIDE_EYE_OFFSET = 12;
constexpr const char* TARGET_KIND_LETTERS = "-OS*P";
constexpr char UNKNOWN_KIND_LETTER = '?';
constexpr int FIRST_ROW_X = 5, FIRST_ROW_Y = 353, SPACE_FIRST_ROW_X = 77;
constexpr int KEY_CTRL_A = 1, KEY_CTRL_B = 2, KEY_CTRL_C = 3, KEY_CTRL_D = 4, KEY_CTRL_E = 5;
constexpr int KEY_CTRL_F = 6, KEY_CTRL_K = 11, KEY_CTRL_L = 12, KEY_CTRL_P = 16, KEY_CTRL_Q = 17;
constexpr int KEY_CTRL_R = 18, KEY_CTRL_S = 19, KEY_CTRL_V = 22, KEY_CTRL_W = 23, KEY_CTRL_X = 24;
constexpr int KEY_CTRL_Y = 25;

// Copies the enabled flags instead of setting both to true, so a disabled view also loses a dirty
// flag it may have had.
void markBothViews() {
    view::ViewSession& s = view::session;
    for (int v = 0; v < view::VIEW_COUNT; ++v) s.viewDirty[v] = s.viewEnabled[v];
}

// The id of the current widget, or -1 when its slot lies outside the registry. Callers subtract
// their first id and check the range, so -1 falls out there.
int pressedId() {
    int slot = ui::registry.currentWidget;
    return slot < 0 || slot >= ui::MAX_WIDGETS ? -1 : ui::registry.widgets[slot].id;
}

void chooseRenderMode() {
    // The mode is the button's distance from 150, so the button with id 153 selects mode 3. A
    // failed pressedId gives -151, which the range check rejects before the session is touched.
    int mode = pressedId() - FIRST_RENDER_BUTTON;
    if (mode < view::RENDER_NONE || mode > view::RENDER_TRANSPARENT) return;
    view::ViewSession& s = view::session;
    s.renderMode = mode;
    // Decided anew at each press: choosing a mode without Shift, or one below RENDER_TEXTURED,
    // turns the z-buffer off again.
    s.zBufferOn = mode >= view::RENDER_TEXTURED && platform::shiftDown();
    markBothViews();
    ui::setWidgetCaption(RENDER_MODE_LABEL, "", mode);
}

void orthographicWire() {
    view::ViewSession& s = view::session;
    // Shift is read at the press, so a plain press also takes back an earlier zoomed-out setting.
    // The stereo settings are left as they were.
    s.orthoZoomOut = platform::shiftDown();
    s.perspectiveWire = false;
    ui::setWidgetCaption(PROJECTION_LABEL, "2D", 0);
    markBothViews();
}

// Ctrl turns the red and blue stereo on; pressing again with the same Ctrl state and
// eye distance (Shift: the wide one) swaps the eyes.
void perspectiveWireAndStereo() {
    view::ViewSession& s = view::session;
    s.perspectiveWire = true;
    ui::setWidgetCaption(PROJECTION_LABEL, "3D", 0);
    markBothViews();
    int32_t e = platform::shiftDown() ? WIDE_EYE_OFFSET : EYE_OFFSET;
    bool ctrl = platform::ctrlDown();
    // Must run before anaglyphOn is overwritten, because it compares the old state with the new.
    // Starting with stereo off, a first press with Ctrl gives 6, a second gives -6, and a third
    // gives 6 again because -6 differs from 6. Adding Shift to the next press gives 12, since
    // neither 6 nor -6 equals it.
    s.eyeOffset = (s.anaglyphOn == ctrl && s.eyeOffset == e) ? -e : e;
    s.anaglyphOn = ctrl;
}

void showSprites(bool shown) {
    view::session.spritesShown = shown;
    ui::setWidgetCaption(SPRITES_SIGN_LABEL, shown ? "+" : "-", 0);
    markBothViews();
}
// The actions in the table take no argument, so each sprite button needs its own function to pass
// the wanted state.
void showSpritesOn() { showSprites(true); }
void showSpritesOff() { showSprites(false); }

// Message 222 with walk mode off and 223 with it on. Building and toggling both use this text, and
// the padding fills a shorter caption up to 24 characters.
ui::Text walkCaption() {
    return ui::padRight(config::msgText(FIRST_WALK_CAPTION + (view::session.walkMode ? 1 : 0)), WALK_CAPTION_WIDTH);
}

void toggleWalkMode() {
    view::ViewSession& s = view::session;
    // The flag flips first because walkCaption and the hint below both read the new state.
    s.walkMode = !s.walkMode;
    ui::setWidgetCaption(WALK_MODE_BUTTON, walkCaption().chars, 0);
    int slot = ui::findWidgetById(WALK_MODE_BUTTON);
    // The hint follows the caption, 252 for off and 253 for on. It is written directly into the
    // widget, so the slot has to be checked first.
    if (slot >= 0) ui::registry.widgets[slot].hintMessage = FIRST_WALK_HINT + (s.walkMode ? 1 : 0);
    ui::clearStatusLine();
}

// One control of the screen, placed by the layout cursor. caption < 0 takes text.
struct Control {
    int id;
    // In the table a new row starts with a positive x and a negative y, as in (5, -3). The
    // controls that follow on the same row have a negative x and y 0.
    int x, y;
    int caption;
    int hint;
    ui::KeyCode hotkey;
    ui::Action action;
};

constexpr int LABEL = -1;  // a label: no hint, no hotkey, no action

// The order is the layout: an entry with a negative x is placed relative to the control added
// before it, so moving or inserting one shifts its neighbours. The first entry follows button 150,
// which buildCameraScreen adds itself, and must stay first because that function gives it another
// position when button 150 is left out.
const Control CONTROLS[] = {
    {151, -4, 0, 256, 296, extendedKey(50), chooseRenderMode},
    {152, -4, 0, 257, 297, extendedKey(34), chooseRenderMode},
    {153, -4, 0, 258, 298, extendedKey(36), chooseRenderMode},
    {154, -4, 0, 259, 299, extendedKey(31), chooseRenderMode},
    {155, -8, 0, 260, 300, extendedKey(121), orthographicWire},
    {156, -4, 0, 261, 301, extendedKey(122), perspectiveWireAndStereo},
    {157, 5, -4, 262, 302, extendedKey(30), showSpritesOn},
    {158, -4, 0, 263, 303, extendedKey(49), showSpritesOff},
    {SPRITES_SIGN_LABEL, -8, 0, LABEL, 0, 0, nullptr},
    {190, -48, 0, 245, 285, 'T', presetAngles},
    {191, -4, 0, 246, 286, 'V', presetAngles},
    {192, -4, 0, 247, 287, 'G', presetAngles},
    {193, -4, 0, 248, 288, 'F', presetAngles},
    {194, -4, 0, 249, 289, 'R', presetAngles},
    {195, -4, 0, 250, 290, 'D', presetAngles},
    {196, -4, 0, 251, 291, 'C', lookAtTarget},
    {160, 5, -3, 240, 280, KEY_CTRL_K, clearTarget},
    {161, -4, 0, 241, 281, KEY_CTRL_B, pickTarget},
    {162, -4, 0, 242, 282, KEY_CTRL_S, pickTarget},
    {163, -4, 0, 243, 283, KEY_CTRL_P, pickTarget},
    {164, -4, 0, 244, 284, KEY_CTRL_L, pickTarget},
    {CAMERA_TARGET_LABEL, -16, 0, LABEL, 0, 0, nullptr},
    {PROJECTION_LABEL, -32, 0, LABEL, 0, 0, nullptr},
    {RENDER_MODE_LABEL, -12, 0, LABEL, 0, 0, nullptr},
    {200, -64, 0, 237, 277, 'P', resetPosition},
    {201, -4, 0, 238, 278, 'U', resetAngles},
    {170, 5, -3, 225, 265, KEY_CTRL_Q, stepCameraAlongAxis},
    {171, -4, 0, 226, 266, KEY_CTRL_A, stepCameraAlongAxis},
    {172, -4, 0, 227, 267, KEY_CTRL_Y, stepCameraAlongAxis},
    {173, -4, 0, 228, 268, KEY_CTRL_W, stepCameraAlongAxis},
    {174, -4, 0, 229, 269, KEY_CTRL_S, stepCameraAlongAxis},
    {175, -4, 0, 230, 270, KEY_CTRL_X, stepCameraAlongAxis},
    {180, -8, 0, 231, 271, KEY_CTRL_E, orbitCamera},
    {181, -4, 0, 232, 272, KEY_CTRL_D, orbitCamera},
    {182, -4, 0, 233, 273, KEY_CTRL_C, orbitCamera},
    {183, -4, 0, 234, 274, KEY_CTRL_R, orbitCamera},
    {184, -4, 0, 235, 275, KEY_CTRL_F, orbitCamera},
    {185, -4, 0, 236, 276, KEY_CTRL_V, orbitCamera},
};

// The text a label starts with.
ui::Text labelText(int id) {
    const view::ViewSession& s = view::session;
    char number[16];
    switch (id) {
        case SPRITES_SIGN_LABEL: return ui::makeText(s.spritesShown ? "+" : "-");
        case CAMERA_TARGET_LABEL: return cameraTargetText(highlightedCameraRecord());
        case PROJECTION_LABEL: return ui::makeText(s.perspectiveWire ? "3D" : "2D");
        // This is the render mode label, the one remaining id that the table marks as LABEL. A new
        // label needs its own case here and in labelSizeText, or it would show the render mode.
        default:
            snprintf(number, sizeof number, "%d", s.renderMode);
            return ui::makeText(number);
    }
}

// The widest text each label shows, which sizes it.
const char* labelSizeText(int id) {
    switch (id) {
        case SPRITES_SIGN_LABEL: return "+";
        // Seven characters, the same length as the kind letter, the colon and an index padded to
        // five in cameraTargetText.
        case CAMERA_TARGET_LABEL: return "P:00000";
        case PROJECTION_LABEL: return "3D";
        default: return "0";
    }
}

void addControl(const Control& c) {
    if (c.caption == LABEL) {
        ui::Text text = labelText(c.id);
        // The label is created with its sizing text and gets its real caption afterwards, so its
        // width does not depend on what it shows at the start.
        ui::addAutoLabel(c.x, c.y, labelSizeText(c.id), c.id);
        ui::setWidgetCaption(c.id, text.chars, 0);
        return;
    }
    ui::addAutoButton(c.x, c.y, config::msgText(c.caption), c.action, c.hotkey, c.id, c.hint, 0, 1);
}

}  // namespace

ui::Text cameraTargetText(const view::ViewCamera& camera) {
    char index[16];
    snprintf(index, sizeof index, "%d", camera.targetIndex);
    int kind = camera.targetKind;
    // The kind indexes the string of five letters, so it is checked before the lookup. A kind
    // added to the range needs a letter in that string as well.
    bool known = kind >= view::TARGET_NONE && kind <= view::TARGET_POLYGON;
    // The three extra places hold the kind letter, the colon and the terminating zero around a
    // padded index of full text length.
    char text[ui::TEXT_MAX_LENGTH + 3];
    snprintf(text, sizeof text, "%c:%s", known ? TARGET_KIND_LETTERS[kind] : UNKNOWN_KIND_LETTER,
             ui::padRight(index, TARGET_INDEX_WIDTH).chars);
    return ui::makeText(text);
}

void buildCameraScreen() {
    bool space = content::store.isSpaceFile;
    // A space file gets no button 150, which changes where the rest of the first row has to begin.
    if (!space)
        ui::addAutoButton(FIRST_ROW_X, FIRST_ROW_Y, config::msgText(255), chooseRenderMode, extendedKey(37),
                          FIRST_RENDER_BUTTON, 295, 0, 1);
    for (const Control& c : CONTROLS) {
        // The comparison by address works because c is a reference into CONTROLS; with a copy it
        // would not match. Without button 150 there is no control for the first entry's gap of -4
        // to follow, so that entry is placed at the fixed point (77, 353) and the remaining ones
        // line up after it.
        if (space && &c == &CONTROLS[0]) addControl({c.id, SPACE_FIRST_ROW_X, FIRST_ROW_Y, c.caption, c.hint, c.hotkey, c.action});
        else addControl(c);
    }
    ui::addAutoButton(300, -3, walkCaption().chars, toggleWalkMode, 'M', WALK_MODE_BUTTON,
                      FIRST_WALK_HINT + (view::session.walkMode ? 1 : 0), 0, 1);
    ui::applyKeyGroup(CAMERA_KEY_GROUP);
}

void showCameraTarget() {
    if (ui::pickerOpen) return;
    ui::setWidgetCaption(CAMERA_TARGET_LABEL, cameraTargetText(highlightedCameraRecord()).chars, 0);
}

}  // namespace screens
