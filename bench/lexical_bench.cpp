// SPDX-License-Identifier: MIT
// Throughput of the engine and the lexical rules over a few megabytes of generated text.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "reader/lexical.hpp"

namespace objcafe::reader {
namespace {

// Times one lexical rule at a time over about 4 MB of random items. Each benchmark hands scan() a
// function that makes items and the rule that reads them; generate() joins the items with blanks
// and line breaks. The fixed seed gives every run the same text, so timings can be compared.
std::string generate(std::size_t bytes, std::string (*item)(std::mt19937&)) {
  std::mt19937 random(42);
  std::string text;
  // The loop can overshoot by one item and its separator, at most 11 bytes here, so the text never
  // reallocates.
  text.reserve(bytes + 64);
  while (text.size() < bytes) {
    text += item(random);
    text += random() % 8 == 0 ? "\n  " : " ";
  }
  return text;
}

std::string name(std::mt19937& random) {
  static const char* const parts[] = {"add", "Nat", "s", "X:Nat", "f'", "Bool", "x_+_", "zero"};
  std::string text = parts[random() % 8];
  text += std::to_string(random() % 1000);
  return text;
}

std::string number(std::mt19937& random) {
  std::string text = random() % 3 == 0 ? "-" : "";
  text += std::to_string(random() % 100000);
  return text;
}

template <class Item>
void scan(benchmark::State& state, std::string (*make)(std::mt19937&), Item item) {
  const std::string text = generate(4 << 20, make);
  const auto rule = skipZeroOrMore(spacesN >> item);
  for (auto _ : state) {
    Context<false> ctx(text);
    auto reply = rule.parse(ctx);
    benchmark::DoNotOptimize(reply);
    // A repetition can end early without failing, which would look like high speed. The slack
    // covers the separator after the last item.
    if (ctx.offset() + 8 < text.size()) state.SkipWithError("did not read the whole text");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void opIDs(benchmark::State& state) {
  scan(state, name, opID);
}
void integers(benchmark::State& state) {
  scan(state, number, integer);
}

BENCHMARK(opIDs)->Unit(benchmark::kMillisecond);
BENCHMARK(integers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace objcafe::reader

BENCHMARK_MAIN();
