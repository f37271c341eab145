#pragma once
#include <cstdint>
namespace eng { class Random { public: explicit Random(uint64_t) {} }; }
