#pragma once
// Registers the platform-service components and connects the boot scene's ad-platform message to them.
void RegisterServicesTypes();
