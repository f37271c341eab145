#pragma once
#include <string_view>
namespace eng { struct Log { static void Info(std::string_view); static void Warn(std::string_view); static void Error(std::string_view); }; }
