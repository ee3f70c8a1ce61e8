// The session reset gives the state of new content.
#include <gtest/gtest.h>

#include "session/view_session.h"

TEST(ViewSession, ResetGivesNewContentState) {
    // Three fields are moved away from their reset values first, so the test fails if the reset
    // leaves them alone. The other fields are compared with the expected state as they come out of
    // the reset.
    view::session.cameras[1].yaw = 77;
    view::session.selectedPolygon = 12;
    view::session.gridSpacing = 16;
    view::resetSession();
    const view::ViewSession& s = view::session;
    EXPECT_EQ(s.cameras[1].yaw, 0);
    EXPECT_EQ(s.storedCameras[0].targetKind, view::TARGET_NONE);
    EXPECT_EQ(s.renderMode, view::RENDER_WIRE);
    EXPECT_TRUE(s.perspectiveWire);
    EXPECT_TRUE(s.spritesShown);
    EXPECT_FALSE(s.zBufferOn);
    EXPECT_EQ(s.gridSpacing, view::GRID_OFF);
    EXPECT_EQ(s.texturePreview, -1);
    EXPECT_EQ(s.toolState, view::TOOL_NONE);
    EXPECT_EQ(s.toolBeforeCameraMode, view::TOOL_NONE);
    // Index 0 is a valid record, so "nothing selected" has to be -1 and a reset that merely zeroed
    // the session would select the first polygon.
    EXPECT_EQ(s.selectedPolygon, -1);
    EXPECT_EQ(s.selectedSprite, -1);
    EXPECT_EQ(s.selectedParticleSystem, -1);
    EXPECT_EQ(s.selectedParticle, -1);
    EXPECT_EQ(s.listedParticleSystem, -1);
    EXPECT_EQ(s.particleListPosition.system, -1);
    EXPECT_TRUE(s.wholePolygon);
    EXPECT_FALSE(s.wholeGroup);
    EXPECT_EQ(s.nextShapeGroup, view::FIRST_SHAPE_GROUP);
    EXPECT_TRUE(s.viewEnabled[0] && s.viewEnabled[1]);
    EXPECT_TRUE(s.viewsLive);
}
