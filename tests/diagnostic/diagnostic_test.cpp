// SPDX-License-Identifier: MIT
// Diagnostics for a terminal: made from the failure values the reader gives for whole
// module texts, with the text around the position as the command line finds it.

#include "objcafe/diagnostic.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

#include "objcafe/reader.hpp"

namespace objcafe {
namespace {

std::string diagnosticOf(std::string_view text) {
  auto result = readModule("m.obj", text);
  const auto& failure = std::get<ParseFailure>(result);
  return renderDiagnostic(failure, excerptOf(text, failure.position));
}

struct Case {
  const char* title;
  std::string text;
  std::string diagnostic;
};

TEST(Diagnostic, ParseFailuresOfWholeModules) {
  const Case cases[] = {
      {"the whole keyword being written", "obj A is\n  endx",
       "m.obj:2:4: error: unexpected \"x\"; expecting \"endo\"\n"
       "  endx\n"
       "   ^\n"},
      {"keywords before their first letter", "obj A is\r\n",
       "m.obj:3:1: error: unexpected end of input; expecting white space, \"endo\", \"eq\", "
       "\"sort\", \"op\" or \"var\"\n"
       "\n"
       "^\n"},
      {"a blank alone", "obj A is sort S\x01",
       "m.obj:1:16: error: unexpected \"\\x01\"; expecting letter or digit or space\n"
       "obj A is sort S\\x01\n"
       "               ^\n"},
      {"tabs as blanks, and the caret after an escaped byte", "obj A is\n\t\xa0op\t\xd7",
       "m.obj:2:17: error: unexpected \"\\xD7\"; expecting space or letter or digit\n"
       "        \\xA0op  \\xD7\n"
       "                ^\n"},
      {"a literal failed after its first letters", "obj A is sort S .\n  var\xc3\xa9",
       "m.obj:2:6: error: unexpected \"\\xC3\"; expecting \"vars\" or space\n"
       "  var\\xC3\\xA9\n"
       "     ^\n"
       "m.obj:2:6: note: the text is UTF-8 (\\xC3\\xA9 is U+00E9), but objcafe reads one "
       "Latin-1 character per byte\n"},
      {"a stray byte is no UTF-8", "obj A is sort \xa9\xa9",
       "m.obj:1:15: error: unexpected \"\\xA9\"; expecting white space or uppercase letter\n"
       "obj A is sort \\xA9\\xA9\n"
       "              ^\n"},
      {"a comment after an element", "mod! A {\n  [S] ** sorts\n}",
       "m.obj:2:7: error: unexpected \"*\"; expecting space, \"}\", \"[\", \"op\", \"var\" or "
       "\"eq\"\n"
       "  [S] ** sorts\n"
       "      ^\n"
       "m.obj:2:7: note: \"**\" begins a comment; comments are not part of the language "
       "objcafe reads\n"},
      {"a minus sign is no comment", "obj A is op f : S -> S [strat (-)] . endo",
       "m.obj:1:33: error: unexpected \")\"; expecting digit\n"
       "obj A is op f : S -> S [strat (-)] . endo\n"
       "                                ^\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(diagnosticOf(c.text), c.diagnostic) << c.title;
}

TEST(Diagnostic, LongLinesShowAWindowAroundTheColumn) {
  const std::string name(1000, 'a');
  const std::string text = "obj A is\nop f" + name + "\xb5" + name + " : -> S . endo";
  auto result = readModule("m.obj", text);
  const auto& failure = std::get<ParseFailure>(result);
  // Only the bytes around the position are at hand, as when they are read from a file.
  const ExcerptRange range = excerptRange(failure.position);
  EXPECT_EQ(range.end - range.begin, 2 * (kExcerptReach + 1));
  const SourceExcerpt excerpt = excerptOf(text, failure.position);
  EXPECT_EQ(excerpt.bytes.size(), range.end - range.begin);
  EXPECT_EQ(renderDiagnostic(failure, excerpt),
            "m.obj:2:1005: error: unexpected \"\\xB5\"; expecting letter or digit or space\n..."
                + std::string(kExcerptReach, 'a') + "\\xB5" + std::string(kExcerptReach - 1, 'a')
                + "...\n" + std::string(kExcerptReach + 3, ' ') + "^\n");

  // An excerpt shows where its line starts only with the line end before it; one that
  // misses the position shows no line.
  const std::string_view shortLine = "obj A is\nop\xb5";
  auto early = std::get<ParseFailure>(readModule("m.obj", shortLine));
  const std::string head = "m.obj:2:3: error: unexpected \"\\xB5\"; expecting space\n";
  EXPECT_EQ(
      renderDiagnostic(early, SourceExcerpt{8, shortLine.substr(8)}), head + "op\\xB5\n  ^\n");
  EXPECT_EQ(renderDiagnostic(early, SourceExcerpt{9, shortLine.substr(9)}),
            head + "...op\\xB5\n     ^\n");
  EXPECT_EQ(renderDiagnostic(early, SourceExcerpt{400, "x"}), head);
}

TEST(Diagnostic, FailuresAndWarningsBuiltByHand) {
  EXPECT_EQ(
      renderDiagnostic(ParseFailure{{"f", 2, 3, 7}, {}}), "f:2:3: error: unknown parse error\n");
  const Warning warning{{"dir/\x1b]0;x\x07.obj", 1, 2, 1}, "name \"\xe9\x1b\" is odd"};
  EXPECT_EQ(renderDiagnostic(warning, SourceExcerpt{0, "\t\xe9\x1b"}),
            "dir/\\x1B]0;x\\x07.obj:1:2: warning: name \"\\xE9\\x1B\" is odd\n"
            "        \\xE9\\x1B\n"
            "        ^\n");
  // Appended after other text, a tab still widens to a multiple of eight of its own line.
  std::string report = "x\n";
  appendDiagnostic(report, warning, SourceExcerpt{0, "\t\xe9\x1b"});
  EXPECT_EQ(report, "x\n" + renderDiagnostic(warning, SourceExcerpt{0, "\t\xe9\x1b"}));
}

TEST(Diagnostic, FileNamesKeepUtf8AndEscapeTheRest) {
  EXPECT_EQ(fileNameForTerminal("r\xc3\xa9sum\xc3\xa9.obj"), "r\xc3\xa9sum\xc3\xa9.obj");
  // A C1 control, an overlong encoding, a lone continuation byte, a line feed.
  EXPECT_EQ(fileNameForTerminal("a\xc2\x9b"
                                "b\xc0\xafz\x80\n"),
            "a\\xC2\\x9Bb\\xC0\\xAFz\\x80\\x0A");
  EXPECT_EQ(escapedForTerminal("\xc3\xa9\\\x7f"), "\\xC3\\xA9\\\\x7F");
}

}  // namespace
}  // namespace objcafe
