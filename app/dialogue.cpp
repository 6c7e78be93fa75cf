// SPDX-License-Identifier: MIT
#include "app/dialogue.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/failure_report.hpp"
#include "objcafe/file_io.hpp"
#include "objcafe/output_name.hpp"
#include "objcafe/translate.hpp"

namespace objcafe::app {
namespace {

// Holds a one-question dialogue on the standard streams: it asks for a file name, translates that
// file and says how it went. The prompt has no line feed, so it is flushed before the answer is
// read. Input/output failures leave converse as exceptions, which runDialogue turns into a report
// and a failure status.
void converse() {
  std::cout << "*********************************************************\n"
               "A Translator of OBJ programs to CafeOBJ programs\n"
               "\n"
               "Enter file name to process? ";
  flushOutput(std::cout, "<stdout>");

  const std::string inputName = readLine(stdin, "<stdin>");
  const std::string outputName = outputNameFor(inputName);
  if (auto failure = translateFile(inputName, outputName)) {
    std::cout << "parse error at " << engine::renderFailure(*failure) << "\n"
              << "Error parsing file\n";
  } else {
    std::cout << ">>>File: '" << outputName << "' successfully generated.\n";
  }
  flushOutput(std::cout, "<stdout>");
}

}  // namespace

int runDialogue() {
  try {
    converse();
    // Reached after a parse error too, which converse prints before returning normally.
    return EXIT_SUCCESS;
  } catch (...) {
    printFailureReport(currentFailureReport());
  }
  return EXIT_FAILURE;
}

}  // namespace objcafe::app
