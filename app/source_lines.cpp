// SPDX-License-Identifier: MIT
#include "app/source_lines.hpp"

#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

namespace objcafe::app {

std::string_view lineOf(std::string_view text, std::int64_t line) {
  std::size_t start = 0;
  for (std::int64_t at = 1; at < line; ++at) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) return {};
    start = end + 1;
  }
  const std::size_t end = text.find_first_of("\r\n", start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::map<std::int64_t, std::string> readLines(const std::string& fileName,
                                              const std::vector<std::int64_t>& lines) {
  std::map<std::int64_t, std::string> found;
  const std::set<std::int64_t> wanted(lines.begin(), lines.end());
  // A pipe or a device was read once already; opening it again could wait forever.
  std::error_code error;
  if (wanted.empty() || !std::filesystem::is_regular_file(fileName, error)) return found;
  std::ifstream file(fileName, std::ios::binary);
  if (!file) return found;
  std::vector<char> block(std::size_t{1} << 16);
  std::int64_t line = 1;
  std::string current;
  bool keep = wanted.contains(line);
  const std::int64_t last = *wanted.rbegin();
  while (line <= last && file) {
    file.read(block.data(), static_cast<std::streamsize>(block.size()));
    const auto got = static_cast<std::size_t>(file.gcount());
    if (got == 0) break;
    for (std::size_t i = 0; i < got && line <= last; ++i) {
      const char c = block[i];
      if (c == '\n' || c == '\r') {
        if (keep) found[line] = std::move(current);
        current.clear();
        keep = wanted.contains(++line);
      } else if (keep) {
        current += c;
      }
    }
  }
  if (file.bad()) return {};
  // The last line of the file, and lines past its end, which are empty.
  for (std::int64_t rest : wanted) {
    if (rest >= line && !found.contains(rest)) found[rest] = rest == line ? current : "";
  }
  return found;
}

}  // namespace objcafe::app
