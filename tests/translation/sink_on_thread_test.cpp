// SPDX-License-Identifier: MIT
#include "translation/sink_on_thread.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "reader/module_sink.hpp"

namespace objcafe::translation {
namespace {

/// Writes down every event it hears, with what it was told; throws at the event numbered
/// `failing` (from 0). Declarations of sorts and operators are not handed on.
class Recording : public reader::ModuleSink {
 public:
  static constexpr bool wantsArity = false;

  explicit Recording(std::size_t failing = SIZE_MAX) : failing_(failing) {}

  void moduleName(std::string_view name) { note("module " + std::string(name)); }
  void variables(std::span<const std::string_view> names, std::string_view sort) {
    note("vars" + listed(names) + " : " + std::string(sort));
  }
  void equationStart() { note("eq"); }
  void equalsSign() { note("="); }
  void equationEnd() { note("."); }
  void term(std::string_view text) { note("term " + std::string(text)); }
  void moduleEnd() { note("end"); }

  std::string log;

 private:
  static std::string listed(std::span<const std::string_view> names) {
    std::string list;
    for (std::string_view name : names) list += " " + std::string(name);
    return list;
  }
  void note(const std::string& event) {
    if (events_++ == failing_) throw std::runtime_error("event " + std::to_string(failing_));
    log += event + "\n";
  }

  std::size_t failing_;
  std::size_t events_ = 0;
};

/// Tells `sink` a module of many equations whose terms have the given sizes, from a text
/// that is overwritten as soon as each call returns.
template <class Sink>
void tellModule(Sink& sink, const std::vector<std::size_t>& termSizes) {
  std::string text;
  auto said = [&text](const std::string& what) -> std::string_view {
    text = what;
    return text;
  };
  auto forget = [&text] { text.assign(text.size(), '#'); };
  sink.moduleName(said("M"));
  forget();
  for (std::size_t i = 0; i < termSizes.size(); ++i) {
    const std::string n = std::to_string(i);
    // With the longest terms, a list too long to copy.
    std::vector<std::string> spelled = {"X", "Y"};
    if (termSizes[i] >= std::size_t{1} << 20) {
      for (int k = 0; k < 40'000; ++k) spelled.push_back("X" + std::to_string(k));
    }
    const std::vector<std::string_view> names(spelled.begin(), spelled.end());
    sink.variables(names, said("S" + n));
    forget();
    sink.equationStart();
    sink.term(said("X:S" + n + std::string(termSizes[i], 'a')));
    forget();
    sink.equalsSign();
    sink.term(said("g(X," + n + ")"));
    forget();
    sink.equationEnd();
  }
  sink.moduleEnd();
}

// Several blocks' worth of events, some too long to copy among them: the other sink hears
// them all, in order and as they were, whatever happened to the text they came from.
TEST(SinkOnThread, HandsOnEveryEventInOrder) {
  std::vector<std::size_t> sizes(20'000, 100);
  sizes[5] = std::size_t{300} << 10;  // told at once, among events handed on
  sizes[6] = std::size_t{3} << 20;
  sizes[9'000] = std::size_t{1} << 20;
  sizes.back() = std::size_t{2} << 20;
  Recording expected;
  tellModule(expected, sizes);

  Recording heard;
  SinkOnThread relay(heard);
  tellModule(relay, sizes);
  relay.finish();
  EXPECT_EQ(heard.log, expected.log);

  // It goes on as before after finishing.
  tellModule(relay, {1, 2});
  relay.finish();
  tellModule(expected, {1, 2});
  EXPECT_EQ(heard.log, expected.log);
}

// A module whose events fit in one block is told of by finish, on the reading thread.
TEST(SinkOnThread, TellsAShortModuleAtTheEnd) {
  Recording expected;
  tellModule(expected, {1, 2, 3});
  Recording heard;
  SinkOnThread relay(heard);
  tellModule(relay, {1, 2, 3});
  EXPECT_EQ(heard.log, "");
  relay.finish();
  EXPECT_EQ(heard.log, expected.log);
}

// The reading may give up anywhere, with a block still with the other thread, and the other
// sink failing or not: the relay goes without hearing of it again.
TEST(SinkOnThread, GoesWhenTheReadingGivesUp) {
  for (const std::size_t failing : {std::size_t{30'000}, SIZE_MAX}) {
    Recording target(failing);
    try {
      SinkOnThread relay(target);
      tellModule(relay, std::vector<std::size_t>(20'000, 100));
    } catch (const std::runtime_error&) {  // NOLINT(bugprone-empty-catch): either way
    }
    EXPECT_FALSE(target.log.empty());
  }
}

// The other sink's failure is thrown on the reading thread, by a later event or at the
// latest by finish, whether the event was handed on or told at once.
TEST(SinkOnThread, ThrowsTheFailureOfTheOtherSink) {
  for (const std::size_t failing : {std::size_t{0}, std::size_t{40}, std::size_t{50'000}}) {
    for (const std::size_t size : {std::size_t{10}, std::size_t{1} << 20}) {
      Recording target(failing);
      std::string thrown;
      try {
        SinkOnThread relay(target);
        tellModule(relay, std::vector<std::size_t>(10'000, size == 10 ? 10 : 0));
        tellModule(relay, {size});
        relay.finish();
      } catch (const std::runtime_error& error) {
        thrown = error.what();
      }
      EXPECT_EQ(thrown, "event " + std::to_string(failing)) << failing << " " << size;
    }
  }
}

}  // namespace
}  // namespace objcafe::translation
