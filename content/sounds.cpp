// Sound samples of the content and the selected bone's position.
#include "content/sounds.h"

#include <cstdio>
#include <cstring>

#include "content/name_checks.h"
#include "content/slots.h"
#include "platform/audio.h"
#include "config/directories.h"
#include "session/view_session.h"

namespace content {

// Loads mono samples into the sound table, previews them one at a time, frees them, and finds the
// coordinates of the bone selected in the view session. loadSound checks the name, the file and
// the sample before it touches the slot, so a refused load leaves the table as it was. playSound
// keeps the channel it starts in lastChannel, where stopLastSound finds it at the next preview;
// releaseAllSounds clears it along with the samples.
uint32_t lastChannel = 0;

namespace {

constexpr int NAME_BUFFER = 256;
constexpr const char* WAV_SUFFIX = ".wav";
constexpr const char* WAV_SUFFIX_UPPER = ".WAV";
constexpr int MONO = 1;

bool endsWith(const char* text, const char* suffix) {
    size_t length = strlen(text);
    size_t suffixLength = strlen(suffix);
    return length >= suffixLength && strcmp(text + length - suffixLength, suffix) == 0;
}

// Turns "door.wav" into "DOOR.WAV" and then "DOOR". Raising the case first lets one search find
// the suffix however it was typed.
void storedSoundName(const char* fileName, Name8& out) {
    char upperName[NAME_BUFFER];
    int i = 0;
    for (; fileName[i] != '\0' && i < NAME_BUFFER - 1; ++i) {
        char c = fileName[i];
        upperName[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    upperName[i] = '\0';
    if (char* suffix = strstr(upperName, WAV_SUFFIX_UPPER)) *suffix = '\0';
    setName(out, upperName);
}

// The slot being filled is skipped, so a sound can be loaded again under its own name. Slots
// without a sample are skipped too, because releaseAllSounds leaves the old names in place.
bool soundNameTaken(const ContentStore& s, int slot, const Name8& name) {
    for (int i = 0; i < s.soundCount && i < MAX_SOUNDS; ++i) {
        const SoundEntry& other = s.sounds[i];
        if (i == slot || other.sampleHandle == 0) continue;
        if (sameName(other.name, name)) return true;
    }
    return false;
}

}  // namespace

int loadSound(const char* name, int slot, ContentStore& s) {
    // A full table gives -1 here, which the range test below turns into a failed load.
    if (slot == NO_SLOT) slot = findFreeSound(s);
    if (slot < 0 || slot >= MAX_SOUNDS || name == nullptr || name[0] == '\0') return -1;
    if (!isPlainFileName(name)) return -1;
    char fileName[NAME_BUFFER];
    snprintf(fileName, sizeof fileName, "%s%s", name, endsWith(name, WAV_SUFFIX) ? "" : WAV_SUFFIX);
    char path[config::WORK_PATH_CAPACITY];
    if (!config::workPath(config::soundDir, fileName, path)) return -1;

    platform::SampleHandle sample = platform::loadSample(path);
    if (sample == 0) return -1;
    platform::SampleInfo info{};
    Name8 storedName;
    storedSoundName(fileName, storedName);
    // The new sample belongs to this function until it is stored in the slot, so a refusal has to
    // free it.
    if (!platform::sampleInfo(sample, &info) || info.channels != MONO ||
        soundNameTaken(s, slot, storedName)) {
        platform::freeSample(sample);
        return -1;
    }
    SoundEntry& sound = s.sounds[slot];
    // The slot's old sample is freed only after its replacement has passed the checks above.
    if (sound.sampleHandle != 0) platform::freeSample(sound.sampleHandle);
    sound.sampleHandle = sample;
    sound.name = storedName;
    raiseCount(s.soundCount, slot);
    return slot;
}

bool playSound(int index, const ContentStore& s) {
    if (index < 0 || index >= s.soundCount || index >= MAX_SOUNDS) return false;
    // The stop comes before the sample test, so choosing an empty slot within the count still
    // silences the preview, while an index out of range leaves it playing.
    stopLastSound();
    uint32_t sample = s.sounds[index].sampleHandle;
    if (sample == 0) return false;
    lastChannel = platform::sampleChannel(sample);
    if (lastChannel == 0) return false;
    return platform::playChannel(lastChannel);
}

bool stopLastSound() {
    if (lastChannel == 0 || !platform::channelActive(lastChannel)) return false;
    platform::stopChannel(lastChannel);
    return true;
}

void releaseAllSounds(ContentStore& s) {
    platform::audioPause();
    for (int i = 0; i < s.soundCount && i < MAX_SOUNDS; ++i) {
        SoundEntry& sound = s.sounds[i];
        if (sound.sampleHandle == 0) continue;
        platform::freeSample(sound.sampleHandle);
        sound.sampleHandle = 0;
    }
    s.soundCount = 0;
    // The channel belonged to a sample that is now freed, so the next preview must not try to stop
    // it.
    lastChannel = 0;
    platform::audioResume();
}

const int32_t* selectedBonePoint(const ContentStore& s) {
    if (!s.bonesPresent) return nullptr;
    const view::ViewSession& v = view::session;
    int bone = v.selectedBone;
    // A bone map entry of 0 animates no bone, so bone 0 is never found in a frame.
    if (bone < 1 || bone > MAX_BONES) return nullptr;
    // Frame 0 is the rest position. Bones and frames count from 1, so bone 5 is at bones[4] and
    // frame 1 at frames[0].
    if (v.animationFrame == 0) {
        if (s.bones[bone - 1].parent == 0) return nullptr;
        return s.bones[bone - 1].position;
    }
    if (v.currentAnimation < 0 || v.currentAnimation >= ANIMATION_SLOTS ||
        v.animationFrame < 1 || v.animationFrame > ANIMATION_FRAME_CAPACITY) {
        return nullptr;
    }
    const Animation& animation = s.animations[v.currentAnimation];
    for (int k = 0; k < POSE_ENTRIES; ++k) {
        // Poses are stored by entry, not by bone: the entry whose map value equals the bone holds
        // its pose. The result points into the store itself, so it shows later changes and is not
        // the caller's to free.
        if (animation.boneMap[k] == bone) {
            return &animation.frames[v.animationFrame - 1].poses[k].x;
        }
    }
    return nullptr;
}

}  // namespace content
