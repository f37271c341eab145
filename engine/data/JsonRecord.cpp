/*
 * Wraps JSON parsing and dumping so that bad text becomes nullopt and invalid UTF-8 gets replaced,
 * instead of either throwing.
 */
#include "engine/data/JsonRecord.h"

namespace eng {

std::optional<JsonRecord> ParseJson(std::string_view text, std::string* error) {
  try {
    return JsonRecord::parse(text);
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::string DumpRecord(const JsonRecord& record) {
  return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace eng
