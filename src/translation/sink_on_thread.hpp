// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/write_behind.hpp"
#include "reader/module_sink.hpp"
#include "writers/short_copy.hpp"
#include "writers/text_buffer.hpp"

namespace objcafe::translation {

/// Hands what the grammar reads of a module's name, variable declarations and equations on
/// to another sink, which hears it on a thread of its own: the reading thread goes on with
/// the next elements while the other sink writes those before. Events are copied, in order,
/// into blocks handed on one behind the other; each view the other sink receives is valid
/// during the call only. Sort and operator declarations are not handed on (they cost less
/// to write than to copy), nor the windows, nor the events within a term: the other sink
/// takes terms by their text.
///
/// An event too long to be worth copying (a term nested millions deep) is told to the other
/// sink at once, on the reading thread, once it has heard everything before; its views point
/// into the window. A failure of the other sink is thrown by a later event, and at the
/// latest by finish(). A module whose events fit in one block is told of by finish(), on the
/// reading thread.
template <class Target>
class SinkOnThread : public reader::ModuleSink {
 public:
  static_assert(!Target::wantsArity, "the events within a term are not handed on");
  static constexpr bool wantsArity = false;

  explicit SinkOnThread(Target& target) : target_(target), replay_(target), behind_(replay_) {}

  void moduleName(std::string_view name) {
    record(
        Event::ModuleName, textSize(name), [&] { putText(name); },
        [&] { target_.moduleName(name); });
  }
  void variables(std::span<const std::string_view> names, std::string_view sort) {
    record(
        Event::Variables, listSize(names) + textSize(sort),
        [&] {
          putList(names);
          putText(sort);
        },
        [&] { target_.variables(names, sort); });
  }
  void equationStart() {
    record(
        Event::EquationStart, 0, [] {}, [&] { target_.equationStart(); });
  }
  void equalsSign() {
    record(
        Event::EqualsSign, 0, [] {}, [&] { target_.equalsSign(); });
  }
  void equationEnd() {
    record(
        Event::EquationEnd, 0, [] {}, [&] { target_.equationEnd(); });
  }
  void term(std::string_view text) {
    record(
        Event::Term, textSize(text), [&] { putText(text); }, [&] { target_.term(text); });
  }
  void moduleEnd() {
    record(
        Event::ModuleEnd, 0, [] {}, [&] { target_.moduleEnd(); });
  }

  /// Returns once the other sink has heard everything told so far; throws what it threw.
  void finish() {
    if (!handedOn_) {
      // Events that fit in one block are told here: no thread is started for so few.
      const std::string_view events(block_.data(), pending());
      next_ = block_.data();
      replay_.write(events);
      return;
    }
    if (pending() != 0) handOn(0);
    behind_.wait();
  }

 private:
  // Blocks large enough that handing one on costs little beside filling it, few enough
  // that the memory they take does not count beside the window's.
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
  static constexpr std::size_t kLongestCopied = kBlockSize / 4;
  static constexpr std::size_t kFirstBlockSize = std::size_t{1} << 16;
  static constexpr std::size_t kCacheLine = 64;

  enum class Event : char {
    ModuleName,
    Variables,
    EquationStart,
    EqualsSign,
    EquationEnd,
    Term,
    ModuleEnd,
  };

  static std::size_t textSize(std::string_view text) { return sizeof(std::uint32_t) + text.size(); }
  static std::size_t listSize(std::span<const std::string_view> texts) {
    std::size_t size = sizeof(std::uint32_t);
    for (std::string_view text : texts) size += textSize(text);
    return size;
  }

  template <class Put, class Tell>
  void record(Event event, std::size_t size, Put putPayload, Tell tell) {
    if (size > kLongestCopied) {
      finish();
      tell();
      return;
    }
    if (static_cast<std::size_t>(end_ - next_) < 1 + size) handOn(1 + size);
    *next_++ = static_cast<char>(event);
    putPayload();
  }

  std::size_t pending() const { return static_cast<std::size_t>(next_ - block_.data()); }

  /// Hands on the events pending, if any, and makes room for at least `needed` bytes. The
  /// first blocks are smaller, so that a small module touches little memory.
  void handOn(std::size_t needed) {
    if (pending() != 0) {
      handedOn_ = true;
      behind_.handOver(block_, pending());
      next_ = end_ = block_.data();  // nothing pending, should the memory not be had
    }
    blockSize_ = std::min(kBlockSize, std::max({kFirstBlockSize, 2 * blockSize_, needed}));
    if (block_.size() < blockSize_) block_.resize(blockSize_);
    next_ = block_.data();
    end_ = next_ + blockSize_;
  }

  // Every count and length is below kLongestCopied.
  void putCount(std::size_t count) {
    const auto narrow = static_cast<std::uint32_t>(count);
    std::memcpy(next_, &narrow, sizeof narrow);
    next_ += sizeof narrow;
  }
  void putText(std::string_view text) {
    putCount(text.size());
    writers::copyShort(text.data(), text.size(), next_);
    next_ += text.size();
  }
  void putList(std::span<const std::string_view> texts) {
    putCount(texts.size());
    for (std::string_view text : texts) putText(text);
  }

  /// Tells the target the events of each block handed on, on the thread that hands it on.
  /// Kept apart from what the reading thread writes, lest each thread's writes slow the
  /// other's.
  class alignas(kCacheLine) Replay final : public writers::BlockSink {
   public:
    explicit Replay(Target& target) : target_(target) {}

    void write(std::string_view block) override {
      at_ = block.data();
      const char* const end = at_ + block.size();
      while (at_ != end) {
        const auto event = static_cast<Event>(*at_++);
        switch (event) {
          case Event::ModuleName:
            target_.moduleName(takeText());
            break;
          case Event::Variables: {
            const auto names = takeList(names_);
            target_.variables(names, takeText());
            break;
          }
          case Event::EquationStart:
            target_.equationStart();
            break;
          case Event::EqualsSign:
            target_.equalsSign();
            break;
          case Event::EquationEnd:
            target_.equationEnd();
            break;
          case Event::Term:
            target_.term(takeText());
            break;
          case Event::ModuleEnd:
            target_.moduleEnd();
            break;
        }
      }
    }

   private:
    std::uint32_t takeCount() {
      std::uint32_t count = 0;
      std::memcpy(&count, at_, sizeof count);
      at_ += sizeof count;
      return count;
    }
    std::string_view takeText() {
      const std::uint32_t size = takeCount();
      const std::string_view text(at_, size);
      at_ += size;
      return text;
    }
    std::span<const std::string_view> takeList(std::vector<std::string_view>& into) {
      into.resize(takeCount());
      for (std::string_view& text : into) text = takeText();
      return into;
    }

    Target& target_;
    const char* at_ = nullptr;
    std::vector<std::string_view> names_;
  };

  Target& target_;
  // What the reading thread writes, on cache lines of its own.
  alignas(kCacheLine) std::string block_;  // the events not yet handed on, up to next_
  char* next_ = block_.data();
  char* end_ = next_;
  std::size_t blockSize_ = 0;
  bool handedOn_ = false;  // a block has been, and the thread hears the rest
  alignas(kCacheLine) Replay replay_;
  io::WriteBehind behind_;  // last: its thread stops before anything it uses goes
};

}  // namespace objcafe::translation
