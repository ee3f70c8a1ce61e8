// The sample content's textures and sounds: their names and the files drawn and played
// for them.
#pragma once

namespace samples {

constexpr const char* BRICK_TEXTURE = "BRICK";
constexpr const char* FLOOR_TEXTURE = "FLOOR";
constexpr const char* METAL_TEXTURE = "METAL";
constexpr const char* PANEL_TEXTURE = "PANEL";
constexpr const char* GLOW_TEXTURE = "GLOW";
constexpr const char* SPARK_TEXTURE = "SPARK";
constexpr const char* HUM_SOUND = "HUM";
constexpr const char* CHIME_SOUND = "CHIME";

// Writes every sample texture into folder graphicsFolder and every sample sound into
// soundFolder (both with their final separator); false when a file cannot be written.
bool writeSampleArt(const char* graphicsFolder, const char* soundFolder);

}  // namespace samples
