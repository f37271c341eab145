/*
 * Typed readers over nlohmann JSON that turn a missing or mistyped value into a LoadError starting
 * with the field's path. Readers that take a key append it to the path of the enclosing object,
 * while AsNumber expects the full path of a value already found.
 */
#pragma once
// Helpers shared by the clip and controller loaders. Internal to engine/anim.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace eng::anim_json {

// Thrown inside a loader only; the loaders catch it and return the message.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Being noreturn, it lets callers use a checked iterator or optional right after the test without
// an else.
[[noreturn]] inline void Fail(const std::string& where, const std::string& what) {
  throw LoadError(where + ": " + what);
}

inline const char* TypeName(const nlohmann::json& j) { return j.type_name(); }

// The fallback covers only an absent key. A key that is present with null or another type is an
// error, even when the field is optional.
inline std::string GetString(const nlohmann::json& obj, const char* key, const std::string& where, bool required,
                             std::string fallback = {}) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) Fail(where, std::string("missing field '") + key + "'");
    return fallback;
  }
  if (!it->is_string()) Fail(where + "." + key, std::string("expected a string, got ") + TypeName(*it));
  return it->get<std::string>();
}

// Integers and floating-point numbers both pass and are converted to float.
inline float GetNumber(const nlohmann::json& obj, const char* key, const std::string& where, float fallback) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_number()) Fail(where + "." + key, std::string("expected a number, got ") + TypeName(*it));
  return it->get<float>();
}

inline bool GetBool(const nlohmann::json& obj, const char* key, const std::string& where, bool fallback) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_boolean()) Fail(where + "." + key, std::string("expected true or false, got ") + TypeName(*it));
  return it->get<bool>();
}

inline float AsNumber(const nlohmann::json& j, const std::string& where) {
  if (!j.is_number()) Fail(where, std::string("expected a number, got ") + TypeName(j));
  return j.get<float>();
}

// The last two arguments turn on exceptions and the skipping of comments. Syntax errors are
// rethrown as LoadError so that loaders handle them like a failed check.
inline nlohmann::json Parse(std::string_view text) {
  try {
    return nlohmann::json::parse(text, nullptr, true, true);  // allow comments in hand-written files
  } catch (const nlohmann::json::parse_error& e) {
    throw LoadError(std::string("invalid JSON: ") + e.what());
  }
}

}  // namespace eng::anim_json
