// SPDX-License-Identifier: MIT
#include "objcafe/diagnostic.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace objcafe {
namespace {

bool isPrintable(unsigned char c) {
  return c >= 32 && c < 127;
}

bool isLineEnd(char c) {
  return c == '\n' || c == '\r';
}

void appendHex(std::string& out, unsigned char c) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  out += "\\x";
  out += digits[c >> 4];
  out += digits[c & 15];
}

/// Appends `text` with every byte a terminal could act on as \xHH, but for tabs given
/// `tabsFrom`: they widen with blanks to the next multiple of eight of what `out` holds from
/// there on. Printable runs go in at once, since warnings come by the ten thousand.
void appendEscaped(std::string& out, std::string_view text,
                   std::optional<std::size_t> tabsFrom = std::nullopt) {
  auto printable = [](char c) { return isPrintable(static_cast<unsigned char>(c)); };
  const char* const end = text.data() + text.size();
  for (const char* at = text.data(); at != end;) {
    const char* const stop = std::find_if_not(at, end, printable);
    out.append(at, stop);
    if (stop == end) return;
    if (*stop == '\t' && tabsFrom) {
      out.append(8 - (out.size() - *tabsFrom) % 8, ' ');
    } else {
      appendHex(out, static_cast<unsigned char>(*stop));
    }
    at = stop + 1;
  }
}

/// The code point of the UTF-8 character at the start of `bytes`, and its length in bytes;
/// none unless the bytes are a whole, shortest, valid encoding of a character from U+0080.
struct Utf8Character {
  std::uint32_t codePoint = 0;
  std::size_t length = 0;
};

std::optional<Utf8Character> utf8At(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 0;
  std::uint32_t codePoint = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0FU;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07U;
  } else {
    return std::nullopt;
  }
  if (bytes.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0U) != 0x80U) return std::nullopt;
    codePoint = (codePoint << 6U) | (next & 0x3FU);
  }
  constexpr std::array<std::uint32_t, 5> kShortest = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < kShortest[length] || codePoint > 0x10FFFF
      || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return std::nullopt;
  }
  return Utf8Character{codePoint, length};
}

/// Appends a file name as fileNameForTerminal shows it; printable runs go in at once, since
/// every warning starts with it.
void appendFileName(std::string& out, std::string_view name) {
  const char* const end = name.data() + name.size();
  for (const char* at = name.data(); at != end;) {
    const char* const stop = std::find_if_not(
        at, end, [](char c) { return isPrintable(static_cast<unsigned char>(c)); });
    out.append(at, stop);
    if (stop == end) return;
    // C1 controls (U+0080 to U+009F) act on some terminals as their escape sequences do.
    const auto character = utf8At(std::string_view(stop, static_cast<std::size_t>(end - stop)));
    if (character && character->codePoint >= 0xA0) {
      out.append(stop, character->length);
      at = stop + character->length;
    } else {
      appendHex(out, static_cast<unsigned char>(*stop));
      at = stop + 1;
    }
  }
}

/// A literal or an input character between double quotes, escaped as C does.
std::string quoted(std::string_view literal) {
  std::string out = "\"";
  for (const char c : literal) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (isPrintable(byte)) {
      out += c;
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      appendHex(out, byte);
    }
  }
  out += '"';
  return out;
}

void appendNumber(std::string& out, std::int64_t number) {
  std::array<char, 24> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  out.append(digits.data(), written.ptr);
}

void appendLocation(std::string& out, const engine::TextPosition& position) {
  appendFileName(out, position.sourceName);
  out += ':';
  appendNumber(out, position.line);
  out += ':';
  appendNumber(out, position.column);
  out += ": ";
}

std::string location(const engine::TextPosition& position) {
  std::string out;
  appendLocation(out, position);
  return out;
}

/// Appends the line around an offset as shown, at most kExcerptReach bytes on either side
/// with "..." where it is cut, and under it a caret at the offset's display column. Gives
/// where the line shown ends in the excerpt's bytes; nothing is appended, and none given,
/// for an offset the excerpt misses.
std::optional<std::size_t> appendSourceLine(std::string& out, const SourceExcerpt& source,
                                            std::uint64_t offset) {
  if (offset < source.offset || offset - source.offset > source.bytes.size()) return std::nullopt;
  const std::string_view bytes = source.bytes;
  const auto at = static_cast<std::size_t>(offset - source.offset);
  std::size_t start = at;
  bool cutLeft = false;
  while (start > 0 && !isLineEnd(bytes[start - 1])) {
    if (at - start == kExcerptReach) {
      cutLeft = true;
      break;
    }
    --start;
  }
  // An excerpt that starts within a line does not show where that line starts.
  cutLeft = cutLeft || (start == 0 && source.offset > 0);
  std::size_t end = at;
  bool cutRight = false;
  while (end < bytes.size() && !isLineEnd(bytes[end])) {
    if (end - at == kExcerptReach) {
      cutRight = true;
      break;
    }
    ++end;
  }

  const std::size_t lineStart = out.size();
  if (cutLeft) out += "...";
  // Tabs go to the next multiple of eight of the text shown, so that the caret lines up.
  appendEscaped(out, bytes.substr(start, at - start), lineStart);
  const std::size_t caret = out.size() - lineStart;
  appendEscaped(out, bytes.substr(at, end - at), lineStart);
  if (cutRight) out += "...";
  out += '\n';
  out.append(caret, ' ');
  out += "^\n";
  return end;
}

const engine::FailureMessage* firstUnexpected(const engine::ParseFailure& failure) {
  const auto found = std::find_if(
      failure.messages.begin(), failure.messages.end(), [](const engine::FailureMessage& m) {
        return m.kind == engine::FailureMessage::Kind::Unexpected;
      });
  return found == failure.messages.end() ? nullptr : &*found;
}

std::vector<std::string> expectations(const engine::ParseFailure& failure) {
  std::vector<std::string> items;
  auto add = [&](std::string item) {
    if (!item.empty() && std::find(items.begin(), items.end(), item) == items.end()) {
      items.push_back(std::move(item));
    }
  };
  for (const engine::FailureMessage& m : failure.messages) {
    if (m.kind != engine::FailureMessage::Kind::Expected) continue;
    if (!m.keywords.empty()) {
      std::string_view words = m.keywords;
      while (!words.empty()) {
        const std::size_t blank = std::min(words.find(' '), words.size());
        if (blank > 0) add(quoted(words.substr(0, blank)));
        words.remove_prefix(std::min(blank + 1, words.size()));
      }
    } else if (!m.literal.empty()) {
      add(quoted(m.literal));
    } else {
      add(escapedForTerminal(m.text));
    }
  }
  // One blank expected and any number of them: where both may come, the second says it.
  if (std::find(items.begin(), items.end(), "white space") != items.end()) {
    std::erase(items, "space");
  }
  return items;
}

std::string describe(const engine::ParseFailure& failure) {
  if (failure.messages.empty()) return "unknown parse error";
  std::string out;
  if (const auto* unexpected = firstUnexpected(failure)) {
    out = "unexpected ";
    if (!unexpected->literal.empty()) {
      out += quoted(unexpected->literal);
    } else if (unexpected->text.empty()) {
      out += "end of input";
    } else {
      out += escapedForTerminal(unexpected->text);
    }
  }
  const std::vector<std::string> items = expectations(failure);
  if (items.empty()) return out;
  if (!out.empty()) out += "; ";
  out += "expecting ";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += i + 1 == items.size() ? " or " : ", ";
    out += items[i];
  }
  return out;
}

/// Notes on an unexpected byte that a user most likely meant as something else.
std::string notes(const engine::ParseFailure& failure, const SourceExcerpt& source,
                  std::size_t lineEnd) {
  const auto* unexpected = firstUnexpected(failure);
  if (unexpected == nullptr || unexpected->literal.size() != 1) return "";
  const char byte = unexpected->literal[0];
  const auto at = static_cast<std::size_t>(failure.position.offset - source.offset);
  const std::string_view line = source.bytes.substr(at, lineEnd - at);
  const std::string where = location(failure.position) + "note: ";

  if (byte == '-' || byte == '*') {
    const std::string_view marker =
        line.substr(0, std::min(line.find_first_not_of(byte), std::size_t{3}));
    if (marker.size() >= 2) {
      return where + quoted(marker)
             + " begins a comment; comments are not part of the language objcafe reads\n";
    }
    return "";
  }
  // A byte of a failure at the start of a literal is found after the literal's first
  // letters, which are ASCII. It may be the lead byte of a UTF-8 character or a later one,
  // when the bytes before it read as Latin-1 letters.
  const std::size_t found = line.find(byte);
  if (static_cast<unsigned char>(byte) < 0x80 || found == std::string_view::npos) return "";
  const std::size_t byteAt = at + found;
  std::optional<Utf8Character> character;
  std::size_t lead = byteAt;
  for (std::size_t back = 0; back < 4 && back <= byteAt && !character; ++back) {
    lead = byteAt - back;
    character = utf8At(source.bytes.substr(lead, lineEnd - lead));
    if (character && character->length <= back) character.reset();
  }
  if (!character) return "";
  std::string bytes;
  for (std::size_t i = 0; i < character->length; ++i) {
    appendHex(bytes, static_cast<unsigned char>(source.bytes[lead + i]));
  }
  std::string codePoint = "U+";
  constexpr std::string_view digits = "0123456789ABCDEF";
  const int width = character->codePoint > 0xFFFF ? 6 : 4;
  for (int shift = (width - 1) * 4; shift >= 0; shift -= 4) {
    codePoint += digits[(character->codePoint >> static_cast<unsigned>(shift)) & 15U];
  }
  return where + "the text is UTF-8 (" + bytes + " is " + codePoint
         + "), but objcafe reads one Latin-1 character per byte\n";
}

}  // namespace

ExcerptRange excerptRange(const engine::TextPosition& position) {
  const std::uint64_t reach = kExcerptReach + 1;
  return {position.offset > reach ? position.offset - reach : 0, position.offset + reach};
}

SourceExcerpt excerptOf(std::string_view text, const engine::TextPosition& position) {
  const ExcerptRange range = excerptRange(position);
  if (range.begin >= text.size()) return {range.begin, {}};
  const auto begin = static_cast<std::size_t>(range.begin);
  const auto end = static_cast<std::size_t>(std::min<std::uint64_t>(range.end, text.size()));
  return {range.begin, text.substr(begin, end - begin)};
}

std::string renderDiagnostic(const engine::ParseFailure& failure,
                             std::optional<SourceExcerpt> source) {
  std::string out = location(failure.position) + "error: " + describe(failure) + "\n";
  if (!source) return out;
  const auto lineEnd = appendSourceLine(out, *source, failure.position.offset);
  if (!lineEnd) return out;
  return out + notes(failure, *source, *lineEnd);
}

void appendDiagnostic(std::string& out, const Warning& warning,
                      std::optional<SourceExcerpt> source) {
  appendLocation(out, warning.position);
  out += "warning: ";
  appendEscaped(out, warning.message);
  out += '\n';
  if (source) appendSourceLine(out, *source, warning.position.offset);
}

std::string renderDiagnostic(const Warning& warning, std::optional<SourceExcerpt> source) {
  std::string out;
  appendDiagnostic(out, warning, source);
  return out;
}

std::string escapedForTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEscaped(out, text);
  return out;
}

std::string fileNameForTerminal(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  appendFileName(out, name);
  return out;
}

}  // namespace objcafe
