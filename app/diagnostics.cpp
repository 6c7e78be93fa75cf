// SPDX-License-Identifier: MIT
#include "app/diagnostics.hpp"

#include <cstddef>

namespace objcafe::app {
namespace {

// Lays out parse failures and warnings as a "NAME:LINE:COLUMN: " head and, when the source line is
// known, that line with a caret below. Both renderers pass their head through withSourceLine,
// which ends it with a line feed and calls renderCaret. The text of a parse error is cut out of
// engine::renderFailure's report, so it depends on that report's layout.
std::string location(const engine::TextPosition& position) {
  return position.sourceName + ":" + std::to_string(position.line) + ":"
         + std::to_string(position.column) + ": ";
}

std::string withSourceLine(std::string head, std::optional<std::string_view> sourceLine,
                           std::int64_t column) {
  head += '\n';
  if (sourceLine) head += renderCaret(*sourceLine, column);
  return head;
}

}  // namespace

std::string renderCaret(std::string_view line, std::int64_t column) {
  std::string shown;
  for (char c : line) {
    if (c == '\t') {
      // Fills up to the next multiple of 8: after 3 characters a tab adds 5 blanks, after 8 it
      // adds 8.
      shown.append(8 - shown.size() % 8, ' ');
    } else {
      shown += c;
    }
  }
  shown += '\n';
  // Column 5 gets 4 blanks before the caret; 1 or less gets none.
  shown.append(static_cast<std::size_t>(column > 1 ? column - 1 : 0), ' ');
  shown += "^\n";
  return shown;
}

std::string renderParseError(const engine::ParseFailure& failure,
                             std::optional<std::string_view> sourceLine) {
  // The dialogue's report without its position line: the source name may hold a line feed.
  engine::ParseFailure unnamed{
      {"", failure.position.line, failure.position.column}, failure.messages};
  std::string report = engine::renderFailure(unnamed);
  std::string message;
  const std::size_t firstLineEnd = report.find('\n');
  if (firstLineEnd == std::string::npos) {
    message = report.substr(report.find("):") + 2);
  } else {
    // Starts behind the first line and joins the others: "a" and "b" become "a; b".
    for (std::size_t from = firstLineEnd + 1;;) {
      const std::size_t end = report.find('\n', from);
      if (!message.empty()) message += "; ";
      message += report.substr(from, end == std::string::npos ? end : end - from);
      if (end == std::string::npos) break;
      from = end + 1;
    }
  }
  return withSourceLine(
      location(failure.position) + "error: " + message, sourceLine, failure.position.column);
}

std::string renderWarning(const Warning& warning, std::optional<std::string_view> sourceLine) {
  return withSourceLine(location(warning.position) + "warning: " + warning.message, sourceLine,
                        warning.position.column);
}

}  // namespace objcafe::app
