// SPDX-License-Identifier: MIT
// Any bytes, as a module: the element scanner accepts exactly what the composed element
// rules accept, stops where they stop and tells the sink exactly what they tell it, in the
// same order; a module that fails, fails with the same report.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "reader/element_reader.hpp"
#include "reader/module_sink.hpp"

namespace {

using objcafe::reader::OperatorView;

/// Every event, written down as text.
struct RecordingSink : objcafe::reader::ModuleSink {
  // Holds the events in the order they came, so comparing two logs compares content and order at
  // once.
  std::string log;

  // The blank after each piece keeps the names "a" and "b" from reading like one name "ab".
  void put(std::string_view what) {
    log += what;
    log += ' ';
  }
  void putAll(std::span<const std::string_view> names) {
    for (std::string_view name : names) put(name);
  }
  void moduleName(std::string_view name) {
    put("module");
    put(name);
  }
  void sorts(std::span<const std::string_view> names) {
    put("\nsorts");
    putAll(names);
  }
  void variables(std::span<const std::string_view> names, std::string_view sort) {
    put("\nvars");
    putAll(names);
    put(sort);
  }
  // The strategy is logged both as written and as numbers, so a difference in either one shows.
  void operatorDecl(const OperatorView& op) {
    put("\nop");
    put(op.name);
    putAll(op.arguments);
    put(op.result);
    putAll(op.strategyTexts);
    for (std::int32_t number : op.strategy) put(std::to_string(number));
  }
  void equationStart() { put("\neq"); }
  void equalsSign() { put("="); }
  void equationEnd() { put("."); }
  void leaf(std::string_view name) { put(name); }
  void callStart(std::string_view name) {
    put(name);
    put("(");
  }
  void nextArgument() { put(","); }
  // The arity joins the parenthesis: a call of two arguments ends in ")2", which exposes a wrong
  // count even where the commas agree.
  void callEnd(std::uint64_t arity) { put(")" + std::to_string(arity)); }
  void term(std::string_view text) {
    put("term");
    put(text);
  }
  void moduleEnd() { put("\nend"); }
};

// Only Elements differs between the two runs; each gets its own input and sink, so nothing carries
// over.
template <class Elements>
std::string outcome(std::string_view text) {
  objcafe::reader::WholeText input(text);
  RecordingSink sink;
  auto failure =
      objcafe::reader::readModuleElements<objcafe::reader::WholeText, RecordingSink, Elements>(
          input, sink);
  if (!failure) return sink.log;
  // Events told before the failure stay in the report, so both readers must also have told the
  // sink the same things up to that point.
  std::string report = sink.log + "\nfailure at " + std::to_string(failure->offset) + ":";
  for (const auto& message : failure->messages) {
    // Each message becomes kind/byte/text, with the kind as its number.
    report += " " + std::to_string(static_cast<int>(message.kind)) + "/"
              + std::to_string(message.byte) + "/" + std::string(message.text);
  }
  return report;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string scanned = outcome<objcafe::reader::ScannedElements>(text);
  const std::string composed = outcome<objcafe::reader::ComposedElements>(text);
  if (scanned != composed) {
    const std::string report = "scanned:\n" + scanned + "\ncomposed:\n" + composed + "\n";
    // Written by size, since the input may hold zero bytes that would cut a C string short.
    std::fwrite(report.data(), 1, report.size(), stderr);
    // The abort is what makes libFuzzer record this input as a failure.
    std::abort();
  }
  // Reached for rejected modules too, as long as both reports agree.
  return 0;
}
