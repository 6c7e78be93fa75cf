// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace objcafe::reader {

/// The calls still open in the term being read, innermost last: the number of arguments
/// read so far of each, for sinks that want callEnd to tell it.
template <bool Counting>
class OpenCalls {
 public:
  void clear() { counts_.clear(); }
  bool empty() const { return counts_.empty(); }
  void open() { counts_.push_back(0); }
  void countArgument() {
    if (counts_.back() == UINT32_MAX) throw std::length_error("too many arguments in one term");
    ++counts_.back();
  }
  std::uint64_t arity() const { return counts_.back(); }
  void close() { counts_.pop_back(); }

 private:
  std::vector<std::uint32_t> counts_;
};

/// For sinks that ignore the arity: how many calls are open is all there is to keep, so a
/// term nested millions deep costs no memory for it.
template <>
class OpenCalls<false> {
 public:
  void clear() { depth_ = 0; }
  bool empty() const { return depth_ == 0; }
  void open() { ++depth_; }
  void countArgument() {}
  static std::uint64_t arity() { return 0; }
  void close() { --depth_; }

 private:
  std::uint64_t depth_ = 0;
};

/// The lists of the declaration being read, one for each list a declaration holds.
struct DeclarationLists {
  std::vector<std::string_view> sorts;
  std::vector<std::string_view> variables;
  std::vector<std::string_view> arguments;
  std::vector<std::string_view> strategyTexts;
  std::vector<std::int32_t> strategy;
};

/// What the module rules read with: the sink that receives what they read, the term rule's
/// open calls and the declarations' lists, kept from one term or declaration to the next so
/// that reading one allocates nothing.
template <class Sink>
struct ReadState {
  explicit ReadState(Sink& sink) : sink(sink) {}

  Sink& sink;
  OpenCalls<Sink::wantsArity> openCalls;
  DeclarationLists lists;
};

}  // namespace objcafe::reader
