#pragma once
// Loading a clip from a content file, by its extension.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

class ClipCache;

// ".wav" → decoded WAV; ".sfx.json" → synthesised, or read from `cache` when it holds that source. The
// clip is named after the file (without extensions) unless a synth file names it. nullptr plus *error
// on failure.
std::shared_ptr<AudioClip> LoadClipFile(const std::filesystem::path& path, std::string* error,
                                        const ClipCache* cache = nullptr);

}  // namespace eng
