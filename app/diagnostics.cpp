// SPDX-License-Identifier: MIT
#include "app/diagnostics.hpp"

#include <cstddef>

namespace objcafe::app {
namespace {

std::string location(const engine::TextPosition& position) {
  return position.sourceName + ":" + std::to_string(position.line) + ":"
         + std::to_string(position.column) + ": ";
}

std::string withSourceLine(std::string head, std::string_view text,
                           const engine::TextPosition& position) {
  head += '\n';
  if (!text.empty()) head += renderSourceLine(text, position.line, position.column);
  return head;
}

}  // namespace

std::string renderSourceLine(std::string_view text, std::int64_t line, std::int64_t column) {
  std::size_t start = 0;
  for (std::int64_t at = 1; at < line && start <= text.size(); ++at) {
    const std::size_t end = text.find_first_of("\r\n", start);
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
  }
  std::string shown;
  if (start <= text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    for (char c : text.substr(start, end == std::string_view::npos ? end : end - start)) {
      if (c == '\t') {
        shown.append(8 - shown.size() % 8, ' ');
      } else {
        shown += c;
      }
    }
  }
  shown += '\n';
  shown.append(static_cast<std::size_t>(column > 1 ? column - 1 : 0), ' ');
  shown += "^\n";
  return shown;
}

std::string renderParseError(const engine::ParseFailure& failure, std::string_view text) {
  // The dialogue's report without its position line: the source name may hold a line feed.
  engine::ParseFailure unnamed{
      {"", failure.position.line, failure.position.column}, failure.messages};
  std::string report = engine::renderFailure(unnamed);
  std::string message;
  const std::size_t firstLineEnd = report.find('\n');
  if (firstLineEnd == std::string::npos) {
    message = report.substr(report.find("):") + 2);
  } else {
    for (std::size_t from = firstLineEnd + 1;;) {
      const std::size_t end = report.find('\n', from);
      if (!message.empty()) message += "; ";
      message += report.substr(from, end == std::string::npos ? end : end - from);
      if (end == std::string::npos) break;
      from = end + 1;
    }
  }
  return withSourceLine(location(failure.position) + "error: " + message, text, failure.position);
}

std::string renderWarning(const Warning& warning, std::string_view text) {
  return withSourceLine(
      location(warning.position) + "warning: " + warning.message, text, warning.position);
}

}  // namespace objcafe::app
