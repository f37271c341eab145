#include "engine/data/Log.h"
#include <cstdio>
namespace eng {
void Log::Info(std::string_view s) { std::fprintf(stderr, "[info] %.*s\n", (int)s.size(), s.data()); }
void Log::Warn(std::string_view s) { std::fprintf(stderr, "[warn] %.*s\n", (int)s.size(), s.data()); }
void Log::Error(std::string_view s) { std::fprintf(stderr, "[error] %.*s\n", (int)s.size(), s.data()); }
}
