#pragma once
#include <cstdint>
namespace eng { class Input { public: void BeginFrame(uint64_t) {} }; }
