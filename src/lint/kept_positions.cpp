// SPDX-License-Identifier: MIT
#include "lint/kept_positions.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>

#include "engine/run_reader.hpp"
#include "objcafe/diagnostic.hpp"

namespace objcafe::lint {
namespace {

// Follows the input block by block, counting line and column, and records the position and source
// line of each wanted offset as it goes by. pass does the work: it first completes the entries in
// open_, whose excerpt ran past the earlier blocks, then handles the wanted offsets inside this
// block, and last saves the block's tail in behind_ for excerpts that begin before the next one.
// Blocks must come in input order without gaps, since counted_.offset is taken as the start of
// each. find, at and take then look the entries up.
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

// Every byte of the input passes here, and advancePosition looks at each on its own, which
// would cost a fifth of a translation: the line ends before the last are counted by memchr,
// many bytes at a time, and advancePosition counts from the last on, where the column is.
void KeptPositions::count(std::string_view text) {
  const std::size_t lastEnd = text.find_last_of("\r\n");
  // For "ab\ncd\nef", lastEnd is 5: one line end is counted in "ab\ncd", the offset moves by 5,
  // and "\nef" is left for advancePosition, which sees the last line end itself.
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
  // The bytes of `text` in [from, to), clipped to it.
  auto bytesOf = [&](std::uint64_t from, std::uint64_t to) {
    from = std::clamp(from, start, end);
    to = std::clamp(to, from, end);
    return text.substr(static_cast<std::size_t>(from - start), static_cast<std::size_t>(to - from));
  };
  std::erase_if(open_, [&](std::size_t index) {
    Kept& kept = kept_[index];
    const std::uint64_t sourceEnd = excerptRange({"", 1, 1, kept.offset}).end;
    // An open entry already has its source up to `start`, so only the part in this block is added.
    kept.source.append(bytesOf(start, sourceEnd));
    if (sourceEnd > end) return false;
    // Moved out first, because keepLine writes kept.source while it reads from the view it is
    // given.
    const std::string whole = std::move(kept.source);
    keepLine(kept, whole);
    return true;
  });

  // Offsets from `end` on, `end` itself included, stay wanted for a later block. Sorting the
  // others lets one forward count serve them all and keeps kept_ in ascending order, which the
  // binary search in find needs.
  const auto passed =
      std::partition(wanted_.begin(), wanted_.end(), [end](std::uint64_t at) { return at < end; });
  std::sort(wanted_.begin(), passed);
  for (auto wanted = wanted_.begin(); wanted != passed; ++wanted) {
    const std::uint64_t at = *wanted;
    // Skips offsets already behind the count, and duplicates, which sorting has put side by side.
    if (at < counted_.offset || (!kept_.empty() && kept_.back().offset == at)) continue;
    count(text.substr(static_cast<std::size_t>(counted_.offset - start),
                      static_cast<std::size_t>(at - counted_.offset)));
    const ExcerptRange range = excerptRange({"", 1, 1, at});
    // What the source needs before `text` is among the last bytes passed.
    const std::uint64_t fromBehind = start - std::min<std::uint64_t>(range.begin, start);
    const std::uint64_t taken = std::min<std::uint64_t>(fromBehind, behind_.size());
    scratch_.assign(std::string_view(behind_).substr(behind_.size() - taken));
    scratch_.append(bytesOf(range.begin, range.end));
    kept_.push_back({at, counted_.line, counted_.column, std::max(range.begin, start) - taken});
    if (range.end > end) {
      kept_.back().source = scratch_;
      // An index, not a pointer, since kept_ may move its elements as it grows. The open entries
      // were served above, so this one does not get the same block twice.
      open_.push_back(kept_.size() - 1);
    } else {
      keepLine(kept_.back(), scratch_);
    }
  }
  count(text.substr(static_cast<std::size_t>(counted_.offset - start)));
  wanted_.erase(wanted_.begin(), passed);

  constexpr std::size_t kBehind = kExcerptReach + 1;
  if (text.size() >= kBehind) {
    // Replaced only now, because the loop above needs the bytes before this block. Short blocks
    // add up in behind_ until the front has to be cut.
    behind_.assign(text.substr(text.size() - kBehind));
  } else {
    behind_.append(text);
    if (behind_.size() > kBehind) behind_.erase(0, behind_.size() - kBehind);
  }
}

std::optional<std::size_t> KeptPositions::find(std::uint64_t offset) const {
  const auto kept = std::lower_bound(kept_.begin(), kept_.end(), offset,
                                     [](const Kept& k, std::uint64_t at) { return k.offset < at; });
  if (kept == kept_.end() || kept->offset != offset) return std::nullopt;
  return static_cast<std::size_t>(kept - kept_.begin());
}

engine::TextPosition KeptPositions::at(std::uint64_t offset, std::string_view ahead) const {
  if (offset >= counted_.offset) {
    engine::TextPosition position = counted_;
    // `ahead` has to begin at counted_.offset; if it ends before `offset`, the position found is
    // that of its end.
    const std::uint64_t within = std::min<std::uint64_t>(offset - counted_.offset, ahead.size());
    engine::advancePosition(position, ahead.substr(0, static_cast<std::size_t>(within)));
    return position;
  }
  const auto found = find(offset);
  if (!found) throw std::logic_error("the position of an offset passed without being kept");
  const Kept& kept = kept_[*found];
  return {counted_.sourceName, kept.line, kept.column, offset};
}

KeptPositions::Place KeptPositions::take(std::uint64_t offset) {
  const auto found = find(offset);
  if (!found) return {at(offset)};
  Kept& kept = kept_[*found];
  // The source is moved out, so it can be taken only once; the position stays.
  return {{counted_.sourceName, kept.line, kept.column, offset},
          kept.sourceBegin,
          std::move(kept.source)};
}

void KeptPositions::keepLine(Kept& kept, std::string_view source) {
  auto isLineEnd = [](char c) { return c == '\n' || c == '\r'; };
  const auto at = static_cast<std::size_t>(
      std::min<std::uint64_t>(kept.offset - kept.sourceBegin, source.size()));
  std::size_t start = at;
  while (start > 0 && !isLineEnd(source[start - 1])) --start;
  // Keeps one line-end byte on each side where there is one. For "ab\ncde\nf" from offset 100 and
  // a kept offset of 104, the 'd', the source becomes "\ncde\n" and sourceBegin 102.
  if (start > 0) --start;
  std::size_t end = at;
  while (end < source.size() && !isLineEnd(source[end])) ++end;
  if (end < source.size()) ++end;
  kept.source.assign(source.substr(start, end - start));
  kept.sourceBegin += start;
}

}  // namespace objcafe::lint
