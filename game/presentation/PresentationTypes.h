#pragma once
// Registers the presentation components and data assets (sound service, localisation, frame animation).
void RegisterPresentationTypes();
