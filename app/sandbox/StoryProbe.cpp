/*
 * Adds to the stored "Runs" counter when the component starts, then logs the number that call
 * returns.
 */
#include "app/sandbox/StoryProbe.h"

#include "engine/data/Log.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Registry.h"

TAPES_DEFINE_COMPONENT(Story_Probe_Manager)

void Story_Probe_Manager::Start() {
  int runs = AddStoryStorage("Runs");
  eng::Log::Info("StoryProbe: run " + std::to_string(runs));
}

void RegisterStoryProbeTypes() { eng::RegisterType<Story_Probe_Manager>(); }
