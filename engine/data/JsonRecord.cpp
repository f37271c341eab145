/*
 * Parses JSON text within fixed limits and writes records back out. Both parse functions share one
 * template that checks size, then nesting, and only then parses, so the recursive library code
 * sees just text within both limits.
 */
#include "engine/data/JsonRecord.h"

namespace eng {

// One pass without recursion. Quoted brackets do not count, so {"a":[1,"]"]} gives 2. Bracket
// kinds are not matched, as the parser does that. Past the limit it stops at limit + 1.
int JsonNestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

namespace {

template <class J>
std::optional<J> ParseBounded(std::string_view text, std::string* error) {
  if (text.size() > kMaxJsonBytes) {
    if (error) *error = "too large (" + std::to_string(text.size()) + " bytes; at most " + std::to_string(kMaxJsonBytes) + ")";
    return std::nullopt;
  }
  if (JsonNestingDepth(text) > kMaxJsonDepth) {
    if (error) *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  try {
    return J::parse(text);
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace

std::optional<JsonRecord> ParseJson(std::string_view text, std::string* error) {
  return ParseBounded<JsonRecord>(text, error);
}

std::optional<nlohmann::json> ParseUntrustedJson(std::string_view text, std::string* error) {
  return ParseBounded<nlohmann::json>(text, error);
}

std::string DumpRecord(const JsonRecord& record) {
  // -1 means no indent; false leaves non-ASCII text unescaped.
  return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace eng
