// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/context.hpp"
#include "engine/message_token.hpp"
#include "objcafe/script.hpp"
#include "reader/script_grammar.hpp"
#include "reader/script_state.hpp"

namespace objcafe::reader::script {

/// What may come next in a script: a module, a view or a command at the top level; a
/// module's declarations up to its end; or what an open module takes up to "close".
enum class Place : std::uint8_t { TopLevel, InModule, InOpen };

/// Where an item of `kind` leaves a reading that stood at `place`.
constexpr Place placeAfter(Place place, ItemKind kind) {
  switch (kind) {
    case ItemKind::ModuleHeader:
      return Place::InModule;
    case ItemKind::Open:
      return Place::InOpen;
    case ItemKind::ModuleEnd:
    case ItemKind::Close:
      return Place::TopLevel;
    default:
      return place;
  }
}

/// Reads one item of what may come at `place`; whether it was read.
template <class Ctx>
bool readItem(Place place, Ctx& ctx) {
  switch (place) {
    case Place::TopLevel:
      return topLevelItem.parse(ctx).ok();
    case Place::InModule:
      return moduleItem.parse(ctx).ok();
    case Place::InOpen:
      return openItem.parse(ctx).ok();
  }
  return false;
}

/// The exact failure of the item at the start of `text`, which lies at `textOffset` in the
/// input, learnt by reading it again with failure tracking.
inline engine::TrackedFailure scriptFailureOf(Place place, std::string_view text,
                                              std::uint64_t textOffset) {
  ScriptState state;
  state.startItem(text.data());
  engine::Context<true, ScriptState> tracked(text, &state);
  (void)readItem(place, tracked);
  engine::TrackedFailure failure = std::move(tracked.failure);
  failure.offset += textOffset;
  return failure;
}

/// The item just read, with its marks in the order of where they begin.
inline ItemView itemRead(ScriptState& state, std::string_view text, std::uint64_t offset) {
  auto byBegin = [](const Mark& a, const Mark& b) { return a.begin < b.begin; };
  if (!std::is_sorted(state.marks.begin(), state.marks.end(), byBegin)) {
    std::stable_sort(state.marks.begin(), state.marks.end(), byBegin);
  }
  return {state.kind, text, state.marks.view(), offset};
}

/// Reads a script from `input` (a window on it, as readModuleElements takes) item by item,
/// telling `sink.item(const ItemView&)` of each, in text order, once it is whole. An item
/// that looked at the end of a window that is not the end of the input is read again over a
/// longer window, so a window need only hold the item being read. Gives the failure of the
/// first item that does not parse, or of a module or open module left without its end.
template <class Input, class Sink>
std::optional<engine::TrackedFailure> readScriptItems(Input& input, Sink& sink) {
  ScriptState state;
  Place place = Place::TopLevel;
  bool final = false;  // the window reaches the end of the input
  for (;;) {
    const std::string_view text = input.window();
    engine::Context<false, ScriptState> ctx(text, &state);
    for (;;) {
      const std::size_t itemStart = ctx.offset();
      if (ctx.atEnd() && !final) {
        input.advance(itemStart);
        final = !input.more();
        break;
      }
      if (ctx.atEnd() && place == Place::TopLevel) {
        input.advance(itemStart);
        return std::nullopt;
      }
      state.startItem(text.data() + itemStart);
      ctx.endSeen = false;
      const bool read = readItem(place, ctx);
      if (ctx.endSeen && !final) {
        input.advance(itemStart);
        final = !input.more();
        break;
      }
      if (!read) {
        input.advance(itemStart);
        return scriptFailureOf(place, input.window(), input.windowOffset());
      }
      sink.item(itemRead(state, text.substr(itemStart, ctx.offset() - itemStart),
                         input.windowOffset() + itemStart));
      place = placeAfter(place, state.kind);
    }
  }
}

}  // namespace objcafe::reader::script
