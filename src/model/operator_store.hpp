// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "model/name_ref.hpp"
#include "support/chunked_array.hpp"

namespace objcafe {

/// The operators of a module in a few flat arrays: per operator its name and where its rank
/// and strategy begin; the sort names of all ranks, and the numbers of all strategies, one
/// after the other. Shared between the values made from it, it is never changed.
struct OperatorStore {
  struct Record {
    static constexpr std::uint64_t kConstructorBit = std::uint64_t{1} << 63;

    NameRef name;
    std::uint64_t rankBegin;
    std::uint64_t strategyBeginAndFlag;  // kConstructorBit for the constructor flag

    std::uint64_t strategyBegin() const { return strategyBeginAndFlag & ~kConstructorBit; }
  };

  ChunkedArray<Record> records;
  ChunkedArray<NameRef> rankSorts;
  ChunkedArray<std::int32_t> strategies;
  /// Keeps `text` valid.
  std::shared_ptr<const void> owner;
  std::string_view text;

  std::size_t size() const { return records.size(); }

  // While the store is filled: an operator, then its rank sorts and strategy numbers.
  void startOperator(NameRef name, bool constructor) {
    records.append(
        {name, rankSorts.size(), strategies.size() | (constructor ? Record::kConstructorBit : 0)});
  }
  void addRankSort(NameRef sort) { rankSorts.append(sort); }
  void addStrategy(std::int32_t number) { strategies.append(number); }

  std::string_view name(std::size_t op) const { return records[op].name.in(text); }
  bool constructor(std::size_t op) const {
    return (records[op].strategyBeginAndFlag & Record::kConstructorBit) != 0;
  }

  std::size_t rankBegin(std::size_t op) const { return records[op].rankBegin; }
  std::size_t rankEnd(std::size_t op) const {
    return op + 1 < records.size() ? records[op + 1].rankBegin : rankSorts.size();
  }
  std::string_view rankSort(std::size_t at) const { return rankSorts[at].in(text); }

  std::size_t strategyBegin(std::size_t op) const { return records[op].strategyBegin(); }
  std::size_t strategyEnd(std::size_t op) const {
    return op + 1 < records.size() ? records[op + 1].strategyBegin() : strategies.size();
  }
};

}  // namespace objcafe
