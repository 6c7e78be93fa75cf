// SPDX-License-Identifier: MIT
#include <array>
#include <string>
#include <string_view>

#include "engine/run_reader.hpp"

namespace objcafe::engine {
namespace {

// Writes bytes between double quotes, using printable ASCII alone. quoteChar and quoteText share
// appendEscaped, so a byte looks the same alone and inside a text. This table is indexed by byte
// value, 0 to 31, so the order of its entries must stay.
constexpr std::array<std::string_view, 32> kControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "a",   "b",   "t",   "n",
    "v",   "f",   "r",   "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

void appendEscaped(std::string& out, unsigned char c) {
  if (c == '"' || c == '\\') {
    out += '\\';
    out += static_cast<char>(c);
  } else if (c >= 32 && c <= 126) {
    out += static_cast<char>(c);
  } else if (c < 32) {
    out += '\\';
    out += kControlNames[c];
  } else if (c == 127) {
    out += "\\DEL";
  } else {
    out += '\\';
    // Bytes from 128 up become decimal numbers, one by one: 0xC3 0xA9 gives \195\169.
    out += std::to_string(c);
  }
}

}  // namespace

std::string quoteChar(unsigned char c) {
  std::string out = "\"";
  appendEscaped(out, c);
  out += '"';
  return out;
}

std::string quoteText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) appendEscaped(out, static_cast<unsigned char>(c));
  out += '"';
  return out;
}

}  // namespace objcafe::engine
