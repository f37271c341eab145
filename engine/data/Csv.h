#pragma once
// Plain line and field splitting for the game's tables (no quoting).
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// LF, CR LF and a lone CR each end a line; a last line without a newline still counts;
// a UTF-8 byte order mark at the start is dropped. "" gives no lines, "a\n" gives one.
std::vector<std::string> SplitLines(std::string_view text);

// Splits on every separator; empty fields are kept, so "a,,b" gives three and "" gives one.
std::vector<std::string> SplitCsvRow(std::string_view line, char sep = ',');

}  // namespace eng
