// Sounds: mono WAV loading (8 and 16 bit, lengths in milliseconds, also from files sox
// wrote when it is installed), refused files and names, duplicates, previewing one at a
// time, releasing, and the selected bone point.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "content/sounds.h"
#include "content_fixture.h"
#include "platform/audio.h"
#include "session/view_session.h"

namespace content_test {
namespace {

using namespace content;

using Sounds = ContentFiles;

// Derives the playing time from the byte length of the loaded sample and rounds down; -1 means
// that the slot has no valid sample.
int lengthInMs(int slot) {
    platform::SampleInfo info{};
    if (!platform::sampleInfo(store.sounds[slot].sampleHandle, &info)) return -1;
    int64_t bytesPerSecond = static_cast<int64_t>(info.frequency) * info.channels * info.bits / 8;
    // The product is taken in 64 bits because length * 1000 would overflow 32 signed bits from
    // about 2.1 million bytes on.
    return static_cast<int>(static_cast<int64_t>(info.length) * 1000 / bytesPerSecond);
}

TEST_F(Sounds, MonoEightAndSixteenBitLoad) {
    writeFile(at("ZVUKY/shot.wav"), makeWav(1, 8, 11025, 5512));
    writeFile(at("ZVUKY/BOOM.wav"), makeWav(1, 16, 22050, 22050));
    ASSERT_EQ(loadSound("shot"), 0);
    ASSERT_EQ(loadSound("BOOM.wav"), 1);
    EXPECT_EQ(store.soundCount, 2);
    char name[9];
    nameText(store.sounds[0].name, name);
    EXPECT_STREQ(name, "SHOT");
    // 5512 one-byte samples at 11025 per second last 499.95 ms, which the integer division cuts to
    // 499. The 16-bit sound has 44100 bytes at 44100 bytes per second, exactly 1000 ms.
    EXPECT_EQ(lengthInMs(0), 499);
    EXPECT_EQ(lengthInMs(1), 1000);
}

TEST_F(Sounds, RefusedSoundsLeaveTheirSlotFree) {
    writeSound("STEREO.wav", 2, 16);
    writeSound("DUP.wav");
    writeFile(at("ZVUKY/EMPTY.wav"), Bytes{});
    Bytes notPcm = makeWav(1, 8, 11025, 100);
    // Byte 20 is the low byte of the format tag in the WAV header.
    notPcm[20] = 3;  // format tag: not PCM
    writeFile(at("ZVUKY/FLOAT.wav"), notPcm);
    ASSERT_EQ(loadSound("DUP"), 0);
    // Paths are refused even where they lead back to the sound directory, as the two spellings of
    // ../ZVUKY/DUP do.
    const char* refused[] = {"STEREO", "DUP", "EMPTY", "FLOAT", "MISSING", "",
                             "..\\ZVUKY\\DUP", "../ZVUKY/DUP", "SUB\\DUP"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(loadSound(name), -1);
        // Slot 1 is the next free one after DUP, so it is where a half-finished load would leave
        // its sample.
        EXPECT_EQ(store.sounds[1].sampleHandle, 0u);
        EXPECT_EQ(store.soundCount, 1);
    }
}

TEST_F(Sounds, PreviewStopsThePreviousOne) {
    writeSound("A.wav");
    writeSound("B.wav");
    ASSERT_EQ(loadSound("A"), 0);
    ASSERT_EQ(loadSound("B", 4), 4);
    // Slots 1 to 3 stay empty below the count, which is the used slot 4 plus one.
    EXPECT_EQ(store.soundCount, 5);
    EXPECT_FALSE(playSound(2));  // no sample in that slot
    EXPECT_FALSE(playSound(7));  // beyond soundCount
    ASSERT_TRUE(playSound(0));
    // Saved now because the next preview replaces lastChannel, and the old channel has to be
    // checked after that.
    uint32_t first = lastChannel;
    ASSERT_TRUE(playSound(4));
    EXPECT_FALSE(platform::channelActive(first));
    EXPECT_TRUE(stopLastSound());
    // The first stop ended the preview, so a second one finds nothing to stop and says so.
    EXPECT_FALSE(stopLastSound());
    releaseAllSounds();
    EXPECT_EQ(store.soundCount, 0);
    EXPECT_EQ(store.sounds[4].sampleHandle, 0u);
}

bool soxPresent() {
    // The shell returns a non-zero status when the command cannot be found, so 0 means that sox
    // ran.
    return system("sox --version > /dev/null 2>&1") == 0;
}

TEST_F(Sounds, FilesWrittenBySox) {
    if (!soxPresent()) GTEST_SKIP() << "sox is not installed";
    struct Row {
        const char* name;
        const char* options;
        int slot;
        int ms;
    };
    // The ms column sets the length sox writes and is also the expected result. 200 ms at 11025 Hz
    // is 2205 samples and 1500 ms at 22050 Hz is 33075, both whole numbers, so no rounding creeps
    // in. The stereo file must be refused.
    const Row rows[] = {{"MONO8", "-r 11025 -b 8 -c 1", 0, 200},
                        {"MONO16", "-r 22050 -b 16 -c 1", 1, 1500},
                        {"STEREO", "-r 22050 -b 16 -c 2", -1, 500}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string command = std::string("sox -n ") + row.options + " '" + at("ZVUKY/") +
                              row.name + ".wav' synth " + std::to_string(row.ms / 1000.0) +
                              " sine 440 2>/dev/null";
        ASSERT_EQ(system(command.c_str()), 0);
        int slot = loadSound(row.name);
        EXPECT_EQ(slot, row.slot);
        if (slot >= 0) {
            EXPECT_EQ(lengthInMs(slot), row.ms);
        }
    }
}

TEST_F(Sounds, SelectedBonePointFollowsRestPoseAndFrames) {
    view::ViewSession& v = view::session;
    // Bones are selected from 1 up, so 3 means store.bones[2], and 0 selects none. Frames work
    // alike: animationFrame 0 is the rest pose and 2 means frames[1].
    v.selectedBone = 3;
    v.animationFrame = 0;
    EXPECT_EQ(selectedBonePoint(), nullptr);  // no skeleton
    store.bonesPresent = true;
    EXPECT_EQ(selectedBonePoint(), nullptr);  // bone 3 not present
    // Giving the bone a parent is what makes it present; before this the same selection returned
    // null.
    store.bones[2].parent = ROOT_BONE;
    store.bones[2].position[0] = 11;
    store.bones[2].position[2] = 13;
    const int32_t* rest = selectedBonePoint();
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest[0], 11);
    EXPECT_EQ(rest[2], 13);
    Animation& animation = store.animations[5];
    animation.frameCount = 3;
    // Two pose entries map to bone 3 and the first one must win: entry 6 holds 21, 22, 23, while
    // entry 9 is not given a position.
    animation.boneMap[6] = 3;
    animation.boneMap[9] = 3;
    animation.frames[1].poses[6] = BonePose{21, 22, 23, 0, 0, 0, 0};
    v.currentAnimation = 5;
    v.animationFrame = 2;
    const int32_t* posed = selectedBonePoint();
    ASSERT_NE(posed, nullptr);
    EXPECT_EQ(posed[0], 21);
    EXPECT_EQ(posed[1], 22);
    EXPECT_EQ(posed[2], 23);
    // Bone 4 has no pose entry in this animation, so there is no point to return.
    v.selectedBone = 4;
    EXPECT_EQ(selectedBonePoint(), nullptr);
    v.selectedBone = 0;  // unused pose entries map bone 0
    EXPECT_EQ(selectedBonePoint(), nullptr);
}

}  // namespace
}  // namespace content_test
