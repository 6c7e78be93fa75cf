// SPDX-License-Identifier: MIT
// A term written from its source text.

#include "writers/term_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/text_buffer.hpp"
#include "writers/layout_or_colon.hpp"

namespace objcafe::writers {
namespace {

std::string written(std::string_view term, bool leftSide) {
  TextBuffer out;
  TermText(out).putSource(term, leftSide);
  return std::move(out).take();
}

TEST(TermText, DropsLayoutAndOnTheFlySortsOnly) {
  // Long names and runs cross the eight bytes looked at together, at every alignment.
  struct Case {
    std::string_view term;
    bool leftSide;
    std::string_view expected;
  };
  const Case cases[] = {
      {"f(a,b)", false, "f(a,b)"},
      {"f( a ,\n\tb\r\n)", false, "f(a,b)"},
      {"f(\xa0\x0b\x0c"
       "a)",
       false, "f(a)"},
      {"caf\xe9(\xe9t\xe9,\xc9)", false, "caf\xe9(\xe9t\xe9,\xc9)"},
      {"g(X:S,Y:T:U)", true, "g(X,Y)"},
      {"g(X:S,Y:T:U)", false, "g(X:S,Y:T:U)"},
      {"h:S(x:S)", true, "h(x)"},
      {"abcdefgh:Sort1234(ijklmnopq:R , \xe9tat:\xc9)", true, "abcdefgh(ijklmnopq,\xe9tat)"},
      {"long-name'with+marks(another_long_name,x1234567:S1234567)", true,
       "long-name'with+marks(another_long_name,x1234567)"},
      {"f(abcdefg,h )", false, "f(abcdefg,h)"},
      {"g(\xe9\xe9\xe9\xe9\xe9\xe9,\xa0x)", false, "g(\xe9\xe9\xe9\xe9\xe9\xe9,x)"},
      {"N", true, "N"},
      {"X:S", true, "X"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(written(c.term, c.leftSide), c.expected) << c.term;
  }
}

TEST(TermText, TellsTheVariablesALeftSideDeclaresOnTheFly) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  auto cut = [](std::string_view term, bool leftSide) {
    Pairs pairs;
    TextBuffer out;
    TermText(out).putSource(term, leftSide, [&](std::string_view name, std::string_view sort) {
      pairs.emplace_back(name, sort);
    });
    return pairs;
  };
  // The sort is the rest of the name after its first colon; an applied name declares nothing.
  EXPECT_EQ(cut("g(X:S, h:S(Y:T:U) ,Z\n)", true), (Pairs{{"X", "S"}, {"Y", "T:U"}}));
  EXPECT_EQ(cut("X:S", true), (Pairs{{"X", "S"}}));
  EXPECT_EQ(cut("f(abcdefghij:Sort,x:)", true), (Pairs{{"abcdefghij", "Sort"}, {"x", ""}}));
  EXPECT_EQ(cut("f(a,b)", true), Pairs{});
  EXPECT_EQ(cut("f:S(a)", true), Pairs{});
  EXPECT_EQ(cut("g(X:S)", false), Pairs{});
}

// Every byte value at every place of texts up to three words long, against a byte at a
// time; each text has a heap block of its own size, with nothing readable beyond it.
TEST(TermText, FindsTheFirstLayoutOrColonLikeAByteAtATime) {
  auto reference = [](const char* from, const char* end, bool colons) {
    for (; from != end; ++from) {
      const auto byte = static_cast<unsigned char>(*from);
      if (reader::isLayout(byte)) break;
      if (colons && byte == ':') break;
    }
    return from;
  };
  for (const bool colons : {false, true}) {
    for (std::size_t size = 0; size <= 48; ++size) {
      for (std::size_t at = 0; at < size; ++at) {
        for (int value = 0; value < 256; ++value) {
          const auto text = std::make_unique<char[]>(size);
          std::fill_n(text.get(), size, 'x');
          text[at] = static_cast<char>(value);
          if (at + 1 < size) text[size - 1] = ' ';  // a later stop must not win
          const char* begin = text.get();
          const char* end = begin + size;
          ASSERT_EQ(
              findLayoutOrColon(begin, end, colons) - begin, reference(begin, end, colons) - begin)
              << "size " << size << ", byte " << value << " at " << at << ", colons " << colons;
        }
      }
    }
  }
}

}  // namespace
}  // namespace objcafe::writers
