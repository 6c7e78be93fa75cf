// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "reader/lexical.hpp"

namespace objcafe::translation {

/// Calls found(name, sort) for each variable a term's text declares on the fly, name:Sort,
/// in text order: a name holding a colon that is not applied to arguments. The colon is the
/// name's first; the sort is the rest of the name.
template <class Found>
void forEachOnTheFlyName(std::string_view term, Found found) {
  auto inName = [](char c) { return reader::isOpTail(static_cast<unsigned char>(c)); };
  const char* const begin = term.data();
  const char* const end = begin + term.size();
  const char* at = begin;
  while (at != end) {
    const auto* colon =
        static_cast<const char*>(std::memchr(at, ':', static_cast<std::size_t>(end - at)));
    if (colon == nullptr) return;
    const char* nameStart = colon;
    while (nameStart != begin && inName(nameStart[-1])) --nameStart;
    at = colon + 1;
    while (at != end && inName(*at)) ++at;
    if (at != end && *at == '(') continue;
    found(std::string_view(nameStart, static_cast<std::size_t>(colon - nameStart)),
          std::string_view(colon + 1, static_cast<std::size_t>(at - colon - 1)));
  }
}

}  // namespace objcafe::translation
