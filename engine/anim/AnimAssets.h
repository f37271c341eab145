#pragma once
// Clips and controllers as resources: "<path>.anim.json" loads as AnimClip, "<path>.controller.json" as
// AnimControllerDesc.
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimClip.h"
#include "engine/anim/AnimControllerDesc.h"

namespace eng {

class Resources;

void RegisterAnimAssetLoaders(Resources& resources);

// Finds a clip a controller names. Tried in order: a resource path relative to the controller's folder
// ("anim/walker" naming "door_open" → "anim/door_open"), an absolute resource path, then the clip whose
// "name" matches among the .anim.json files of the controller's folder (what shipped controllers use).
// A clip found by name is cached under "<folder>/<name>" so the folder is read once.
std::shared_ptr<const AnimClip> FindControllerClip(Resources& resources, std::string_view controllerPath,
                                                   const std::string& clip);

}  // namespace eng
