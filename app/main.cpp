// SPDX-License-Identifier: MIT
// The console dialogue: banner, one file name from standard input, the translation, one line
// of outcome. Everything it calls lives in the library.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <string>

#include "objcafe/file_io.hpp"
#include "objcafe/io_error.hpp"
#include "objcafe/output_name.hpp"
#include "objcafe/translate.hpp"

namespace {

void runDialogue() {
  std::cout << "*********************************************************\n"
               "A Translator of OBJ programs to CafeOBJ programs\n"
               "\n"
               "Enter file name to process? ";
  objcafe::flushOutput(std::cout, "<stdout>");

  const std::string inputName = objcafe::readLine(stdin, "<stdin>");
  const std::string outputName = objcafe::outputNameFor(inputName);
  if (auto failure = objcafe::translateFile(inputName, outputName)) {
    std::cout << "parse error at " << objcafe::engine::renderFailure(*failure) << "\n"
              << "Error parsing file\n";
  } else {
    std::cout << ">>>File: '" << outputName << "' successfully generated.\n";
  }
  objcafe::flushOutput(std::cout, "<stdout>");
}

constexpr const char* outOfMemoryReport = "\nFail: resource exhausted\nReason: out of memory\n";

/// For when building the report itself fails: a fixed text needs no memory.
void reportFixed(const char* report) noexcept {
  std::cout.flush();
  std::fflush(stdout);
  std::fputs(report, stderr);
}

void reportFailure(const objcafe::IoError& error) noexcept {
  std::cout.flush();
  std::fflush(stdout);
  try {
    std::cerr << objcafe::renderIoFailure(error) << std::flush;
  } catch (...) {
    reportFixed(outOfMemoryReport);
  }
}

}  // namespace

int main() {
  // A file-size limit or a closed pipe would otherwise kill the process with a signal
  // instead of surfacing as a reported write failure.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  try {
    runDialogue();
    return EXIT_SUCCESS;
  } catch (const objcafe::IoError& error) {
    reportFailure(error);
  } catch (const std::bad_alloc&) {
    reportFixed(outOfMemoryReport);
  } catch (const std::exception& error) {
    try {
      reportFailure(objcafe::IoError("failed", "", "", error.what(), ""));
    } catch (...) {
      reportFixed(outOfMemoryReport);
    }
  } catch (...) {
    reportFixed("\nFail: failed\nReason: unknown error\n");
  }
  return EXIT_FAILURE;
}
