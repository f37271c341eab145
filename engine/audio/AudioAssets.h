#pragma once
// Loading a clip from a content file, by its extension.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

// ".wav" → decoded WAV; ".sfx.json" → synthesised. The clip is named after the file
// (without extensions) unless a synth file names it. nullptr plus *error on failure.
std::shared_ptr<AudioClip> LoadClipFile(const std::filesystem::path& path, std::string* error);

}  // namespace eng
