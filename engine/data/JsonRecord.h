#pragma once
// The game's stored records are nlohmann::ordered_json written with dump() and no indent:
// compact, members in the order they were added (declaration order), UTF-8 as is.
// This header is the record API, so it includes the full JSON header on purpose.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

using JsonRecord = nlohmann::ordered_json;

// Never throws. On bad text returns nullopt and, if error is given, a message with the position.
std::optional<JsonRecord> ParseJson(std::string_view text, std::string* error = nullptr);

// The record form: compact, member order kept. Invalid UTF-8 in strings becomes U+FFFD instead of throwing.
std::string DumpRecord(const JsonRecord& record);

}  // namespace eng
