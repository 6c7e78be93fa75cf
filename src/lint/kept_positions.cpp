// SPDX-License-Identifier: MIT
#include "lint/kept_positions.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>

#include "engine/run_reader.hpp"

namespace objcafe::lint {
namespace {

std::int64_t countOf(char c, std::string_view text) {
  std::int64_t count = 0;
  const char* at = text.data();
  const char* const end = at + text.size();
  while ((at = static_cast<const char*>(std::memchr(at, c, static_cast<std::size_t>(end - at))))
         != nullptr) {
    ++count;
    ++at;
  }
  return count;
}

}  // namespace

// Every byte of the input passes here: the line ends before the last one are counted by
// memchr, many bytes at a time, and advancePosition takes the rest, from the last line end
// on, where the column comes from.
void KeptPositions::count(std::string_view text) {
  const std::size_t lastEnd = text.find_last_of("\r\n");
  if (lastEnd != std::string_view::npos && lastEnd != 0) {
    const std::string_view before = text.substr(0, lastEnd);
    counted_.line += countOf('\n', before) + countOf('\r', before);
    counted_.offset += lastEnd;
    text.remove_prefix(lastEnd);
  }
  engine::advancePosition(counted_, text);
}

void KeptPositions::pass(std::string_view text) {
  const std::uint64_t start = counted_.offset;
  const std::uint64_t end = start + text.size();
  const auto passed =
      std::partition(wanted_.begin(), wanted_.end(), [end](std::uint64_t at) { return at < end; });
  std::sort(wanted_.begin(), passed);
  for (auto wanted = wanted_.begin(); wanted != passed; ++wanted) {
    const std::uint64_t at = *wanted;
    if (at < counted_.offset || (!kept_.empty() && kept_.back().offset == at)) continue;
    count(text.substr(static_cast<std::size_t>(counted_.offset - start),
                      static_cast<std::size_t>(at - counted_.offset)));
    kept_.push_back({at, counted_.line, counted_.column});
  }
  count(text.substr(static_cast<std::size_t>(counted_.offset - start)));
  wanted_.erase(wanted_.begin(), passed);
}

engine::TextPosition KeptPositions::at(std::uint64_t offset, std::string_view ahead) const {
  if (offset >= counted_.offset) {
    engine::TextPosition position = counted_;
    const std::uint64_t within = std::min<std::uint64_t>(offset - counted_.offset, ahead.size());
    engine::advancePosition(position, ahead.substr(0, static_cast<std::size_t>(within)));
    return position;
  }
  const auto kept = std::lower_bound(kept_.begin(), kept_.end(), offset,
                                     [](const Kept& k, std::uint64_t at) { return k.offset < at; });
  if (kept == kept_.end() || kept->offset != offset) {
    throw std::logic_error("the position of an offset passed without being kept");
  }
  return {counted_.sourceName, kept->line, kept->column, offset};
}

}  // namespace objcafe::lint
