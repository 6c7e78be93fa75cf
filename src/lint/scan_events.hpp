// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "reader/module_sink.hpp"

namespace objcafe::lint {

/// Reports the declarations of a module to `sink`, for a text that the module reader has
/// read without failure: its layout is then known, so a plain scan finds every name.
/// Terms give leaf and callStart events only.
class EventScan {
 public:
  // Keeps only a view: the text has to outlive the scan, and the names given to the sink point
  // into it.
  explicit EventScan(std::string_view text) : text_(text) {}

  template <class Sink>
  void run(Sink& sink) {
    // The whole text is one window at offset 0, so an offset in the window is also one in the
    // input.
    sink.window(text_, 0);
    skipSpaces();
    const bool obj = text_.substr(at_, 3) == "obj";
    // An opening word other than "obj" is skipped as four bytes, without looking at it.
    at_ += obj ? 3 : 4;
    skipSpaces();
    sink.moduleName(name());
    skipSpaces();
    at_ += obj ? 2 : 1;  // "is" or "{"
    for (;;) {
      skipSpaces();
      if (at_ >= text_.size()) return;
      if (keyword(obj ? "endo" : "}")) return;
      if (keyword("sort")) {
        // keyword() matches a prefix, so "sorts" is taken as "sort" and then the "s" right behind
        // it. In "sort s" a space stands there, and the s is left to be read as a name.
        keyword("s");
        // The list is used again for each declaration, so a sink has to be done with the span
        // before it returns.
        names_.clear();
        while (skipSpaces(), peek() != '.') names_.push_back(name());
        ++at_;
        sink.sorts(names_);
      } else if (keyword("[")) {
        names_.clear();
        while (skipSpaces(), peek() != ']') {
          names_.push_back(name());
          skipSpaces();
          // Commas between the names are optional here.
          if (peek() == ',') ++at_;
        }
        ++at_;
        sink.sorts(names_);
      } else if (keyword("var")) {
        keyword("s");
        names_.clear();
        while (skipSpaces(), peek() != ':') names_.push_back(name());
        ++at_;
        skipSpaces();
        const std::string_view sort = name();
        skipSpaces();
        ++at_;  // "."
        sink.variables(names_, sort);
      } else if (keyword("op")) {
        operatorDecl(sink);
      } else {
        // Whatever matched none of the words above is read as an equation.
        keyword("eq");
        sink.equationStart();
        term(sink);
        skipSpaces();
        ++at_;  // "="
        sink.equalsSign();
        term(sink);
        skipSpaces();
        ++at_;  // "."
        sink.equationEnd();
      }
    }
  }

 private:
  // Takes an unsigned char because 160 would be negative in a signed one and never match.
  static bool isSpace(unsigned char c) { return (c >= 9 && c <= 13) || c == 32 || c == 160; }
  // Every name ends before white space or one of these; "-" and ":" do not end one.
  static bool endsName(unsigned char c) {
    return isSpace(c) || c == '(' || c == ')' || c == ',' || c == '[' || c == ']' || c == '{'
           || c == '}' || c == '.' || c == '=';
  }

  // Past the end this gives '\0', which is none of the characters the scan compares with.
  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  void skipSpaces() {
    while (at_ < text_.size() && isSpace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // Moves on only when the word matches. Near the end substr() gives a shorter piece, which is
  // unequal to the word.
  bool keyword(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  std::string_view name() {
    const std::size_t from = at_;
    while (at_ < text_.size() && !endsName(static_cast<unsigned char>(text_[at_]))) ++at_;
    return text_.substr(from, at_ - from);
  }

  template <class Sink>
  void operatorDecl(Sink& sink) {
    skipSpaces();
    const std::string_view opName = name();
    skipSpaces();
    ++at_;  // ":"
    names_.clear();
    for (;;) {
      skipSpaces();
      // Has to be tried before name(): "-" does not end a name, so "->" would be read as an
      // argument sort.
      if (keyword("->")) break;
      names_.push_back(name());
    }
    skipSpaces();
    const std::string_view result = name();
    skipSpaces();
    strategy_.clear();
    strategyTexts_.clear();
    if (peek() != '.') {
      while (peek() != '(') ++at_;
      ++at_;
      while (skipSpaces(), peek() != ')') {
        const std::size_t from = at_;
        const bool negative = peek() == '-';
        if (peek() == '-' || peek() == '+') ++at_;
        // Unsigned, so that the sign can be applied by wrapping: "-2" gives 0u - 2 = 4294967294,
        // which becomes -2 as a signed number.
        std::uint32_t value = 0;
        while (peek() >= '0' && peek() <= '9') {
          value = value * 10u + static_cast<std::uint32_t>(peek() - '0');
          ++at_;
        }
        // One text for each number, its sign included, so that both lists share their indexes and
        // a warning can point at the number itself.
        strategyTexts_.push_back(text_.substr(from, at_ - from));
        strategy_.push_back(static_cast<std::int32_t>(negative ? 0u - value : value));
      }
      while (peek() != '.') ++at_;
    }
    ++at_;  // "."
    sink.operatorDecl(reader::OperatorView{opName, names_, result, strategy_, strategyTexts_});
  }

  // Without recursion: a term may be nested as deep as the input is long.
  template <class Sink>
  void term(Sink& sink) {
    // The depth and one count for each open call stand in for the call stack. "f(a,g(b))" gives
    // callStart f, leaf a, nextArgument, callStart g, leaf b, then callEnd with 1 for g and with 2
    // for f.
    std::uint64_t depth = 0;
    arities_.clear();
    for (;;) {
      skipSpaces();
      const std::string_view head = name();
      if (peek() == '(') {
        ++at_;
        sink.callStart(head);
        // Starts at 1, as one argument is read before any comma.
        arities_.push_back(1);
        ++depth;
        continue;
      }
      sink.leaf(head);
      for (;;) {
        // The term ends here without taking the "=" or "." behind it, which run() steps over.
        if (depth == 0) return;
        skipSpaces();
        if (peek() == ',') {
          ++at_;
          ++arities_.back();
          sink.nextArgument();
          break;
        }
        ++at_;  // ")"
        sink.callEnd(arities_.back());
        arities_.pop_back();
        --depth;
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::vector<std::string_view> names_;
  std::vector<std::int32_t> strategy_;
  std::vector<std::string_view> strategyTexts_;
  std::vector<std::uint64_t> arities_;
};

}  // namespace objcafe::lint
