#pragma once
// The game's stored records are nlohmann::ordered_json written with dump() and no indent:
// compact, members in the order they were added (declaration order), UTF-8 as is.
// This header is the record API, so it includes the full JSON header on purpose.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

using JsonRecord = nlohmann::ordered_json;

// Outside text (content files, saves, modded installs) is refused above these bounds before it is
// parsed: the JSON library copies and dumps recursively, and so do our loaders' walks.
inline constexpr size_t kMaxJsonBytes = size_t{64} << 20;
inline constexpr int kMaxJsonDepth = 200;

// The deepest nesting of arrays and objects in `text`, strings skipped; counting stops past `limit`.
int JsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

// Never throws. On bad text returns nullopt and, if error is given, a message with the position.
// Too large or too deeply nested text is refused the same way.
std::optional<JsonRecord> ParseJson(std::string_view text, std::string* error = nullptr);
std::optional<nlohmann::json> ParseUntrustedJson(std::string_view text, std::string* error = nullptr);

// The record form: compact, member order kept. Invalid UTF-8 in strings becomes U+FFFD instead of throwing.
std::string DumpRecord(const JsonRecord& record);

// A JSON number read as T only when it is finite and fits T (integers: whole as well): converting
// 1e30 to an int is undefined behaviour, and inf reaches sizes and loops.
template <class T, class J>
bool JsonNumberTo(const J& j, T& out) {
  static_assert(std::is_arithmetic_v<T>);
  if (!j.is_number()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    const double d = j.template get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(d);
    return true;
  } else {
    if (j.is_number_unsigned()) {
      const auto u = j.template get<unsigned long long>();
      if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return false;
      out = static_cast<T>(u);
      return true;
    }
    if (j.is_number_integer()) {
      const auto n = j.template get<long long>();
      if constexpr (std::is_signed_v<T>) {
        if (n < static_cast<long long>(std::numeric_limits<T>::min()) ||
            n > static_cast<long long>(std::numeric_limits<T>::max()))
          return false;
      } else {
        if (n < 0 || static_cast<unsigned long long>(n) > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
          return false;
      }
      out = static_cast<T>(n);
      return true;
    }
    const double d = j.template get<double>();
    // The bounds as doubles: max() of a 64-bit type rounds up, so the upper test is strict.
    if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(std::numeric_limits<T>::min()) ||
        d >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
      return false;
    out = static_cast<T>(d);
    return true;
  }
}

}  // namespace eng
