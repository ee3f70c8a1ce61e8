// The editor-wide session state shared by the 3D views, the view interaction, the mode
// screens, the container file (which packs it into the saved editor state) and the
// compaction (which renumbers camera targets): the view cameras, the render settings,
// the selections, the editing scopes and the remembered list positions.
#pragma once
#include <cstdint>

namespace view {

constexpr int VIEW_COUNT = 2;  // 0 = left view, 1 = right view
constexpr int MODE_COUNT = 9;  // editing modes 0..8

// What a camera orbits (targetKind).
constexpr int32_t TARGET_NONE = 0;
constexpr int32_t TARGET_OBJECT = 1;
constexpr int32_t TARGET_SPRITE = 2;
constexpr int32_t TARGET_PARTICLE_SYSTEM = 3;
constexpr int32_t TARGET_POLYGON = 4;

// Tools of the view interaction (toolState).
constexpr int32_t TOOL_MOVE = 0;
constexpr int32_t TOOL_ROTATE = 1;
constexpr int32_t TOOL_SCALE = 2;
constexpr int32_t TOOL_NONE = 255;

// Render modes (renderMode).
constexpr int32_t RENDER_NONE = 0;
constexpr int32_t RENDER_WIRE = 1;
constexpr int32_t RENDER_FLAT = 2;
constexpr int32_t RENDER_TEXTURED = 3;
constexpr int32_t RENDER_TRANSPARENT = 4;

constexpr int32_t GRID_OFF = 1;          // gridSpacing that draws no grid and no centre cross
constexpr int32_t FIRST_SHAPE_GROUP = 256;  // first group number stamped by shape programs

// A view camera, laid out as it is stored with the content (32 bytes).
struct ViewCamera {
    int32_t x, y, z;          // world units
    int32_t pitch, yaw, roll;  // whole degrees 0..360
    int32_t targetIndex;       // record the camera orbits
    int32_t targetKind;        // TARGET_NONE .. TARGET_POLYGON
};
static_assert(sizeof(ViewCamera) == 32);

// Item list position of one mode: the first visible row and the cursor inside the rows.
struct ListPosition {
    int32_t listTop;
    int32_t listCursor;
};

// The remembered position of the particle sub-list and the system it lists.
struct ParticleListPosition {
    int32_t system;  // -1 = none
    ListPosition position;
};

struct ViewSession {
    // --- cameras ---
    ViewCamera storedCameras[VIEW_COUNT];   // the cameras as saved with the content
    ViewCamera cameras[VIEW_COUNT];         // the working cameras each view is drawn with
    ViewCamera cameraBackup[VIEW_COUNT];    // reference pose for orbiting a target
    int32_t selectedCamera;                 // 0 left, 1 right: keyboard camera moves act on it

    // --- render settings ---
    int32_t renderMode;       // RENDER_NONE .. RENDER_TRANSPARENT
    bool perspectiveWire;     // wireframe uses the perspective projection
    bool orthoZoomOut;        // orthographic projection divides camera coordinates by 8
    bool anaglyphOn;          // red/blue stereo for the perspective wireframe
    int32_t eyeOffset;        // anaglyph eye offset in camera units
    bool zBufferOn;           // textured modes use the depth buffer
    int32_t gridSpacing;      // grid spacing in pixels; GRID_OFF = no grid, no centre cross
    bool spritesShown;        // sprites and particles are drawn
    int32_t texturePreview;   // -1 none, else texture in bits 0..15, scale-to-fit in 16..31
    int32_t textureZoom;      // 0 off, 1..4: the texture screen magnifies into the right view

    // --- view refresh ---
    bool viewEnabled[VIEW_COUNT];  // the view exists and is drawn
    bool viewDirty[VIEW_COUNT];    // the view must be redrawn
    bool viewsLive;                // the views are redrawn at all (toggled by F1)
    bool frameDirty;               // something was drawn; the main loop presents the window

    // --- editing mode and scopes ---
    int32_t currentMode;       // 0..8
    bool showAllObjects;       // space files: all polygons, not only currentObject's
    int32_t currentObject;     // 0 = the space's own polygons, 1..16 = object n
    bool wholePolygon;         // tools act on all four corners of a polygon
    bool wholeGroup;           // edits reach every polygon of the current polygon's group
    int32_t currentVertex;     // 0..3: the corner single-corner edits act on
    bool walkMode;             // camera steps follow the camera's heading
    int32_t toolState;         // TOOL_MOVE, TOOL_ROTATE, TOOL_SCALE or TOOL_NONE
    int32_t toolBeforeCameraMode;  // the tool in use when the camera mode was entered
    bool placingVertex;        // every view click places corner placeVertexIndex
    int32_t placeVertexIndex;  // corner being placed, -1 when done

    // --- selections (-1 = none) ---
    int32_t selectedPolygon;
    int32_t selectedSprite;
    int32_t selectedParticleSystem;
    int32_t selectedParticle;
    bool particleSubSelect;        // the particle mode lists single particles of a system
    int32_t listedParticleSystem;  // the system whose particles the sub-list shows
    int32_t selectedBone;          // 1..32; in the pose sub-mode also the pose entry
    int32_t currentAnimation;      // 0..43
    int32_t animationFrame;        // 0 = rest pose
    int32_t skeletonSubMode;       // 0 bones, 1 pose entries, 2 frames

    // --- remembered list positions ---
    ListPosition modeListPositions[MODE_COUNT];
    ParticleListPosition particleListPosition;

    // --- group counters ---
    int32_t nextShapeGroup;      // 256..9999: group stamped by the next shape program run
    int32_t importGroupCounter;  // 0..127: group counter of model imports and sketches
};

// Where the fields go in the 512-byte saved editor state (byte offsets):
//   0 storedCameras[0]   32 storedCameras[1]   64 currentMode   68 toolState
//  72 showAllObjects     76 particleSubSelect  80 wholePolygon  84 wholeGroup
//  88 listedParticleSystem   92 currentObject  96 currentVertex  100 gridSpacing
// 104 viewsLive   108 renderMode   112 modeListPositions   184 particleListPosition
// 196 spritesShown   200 walkMode   204 currentAnimation   208 animationFrame
// 212 selectedBone   216 importGroupCounter   220 orthoZoomOut
// 224 toolBeforeCameraMode   228 textureZoom   232 nextShapeGroup   240 perspectiveWire
// 244 skeletonSubMode   248 texturePreview
// (236 holds the content's merge count, 252 the characters "####".)

// The one session of the editor.
extern ViewSession session;

// Puts every field into the state of a new content: cameras at the origin without
// target, wireframe with perspective, sprites shown, no grid, no tool, nothing selected.
void resetSession();

}  // namespace view
