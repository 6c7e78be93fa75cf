// SPDX-License-Identifier: MIT
#include "app/failure_report.hpp"

#include <cstdio>
#include <iostream>
#include <new>

#include "objcafe/diagnostic.hpp"

namespace objcafe::app {
namespace {

// Fixed texts need no memory: they serve when building a report fails.
constexpr const char* kOutOfMemoryReport = "\nFail: resource exhausted\nReason: out of memory\n";
constexpr const char* kUnknownReport = "\nFail: failed\nReason: unknown error\n";

constexpr const char* kOutOfMemoryLine = "objcafe: memory exhausted\n";

std::string failureLine(const std::string& subject, const std::string& reason) {
  std::string line = "objcafe: ";
  if (!subject.empty()) line.append(fileNameForTerminal(subject)).append(": ");
  return line.append(escapedForTerminal(reason)).append("\n");
}

std::string streamName(const std::string& handle) {
  if (handle == "<stdout>") return "standard output";
  if (handle == "<stdin>") return "standard input";
  return handle;
}

}  // namespace

std::string currentFailureLine(const std::string& subject) noexcept {
  try {
    try {
      throw;
    } catch (const IoError& error) {
      // A reader that stopped reading wants no more, and no account of it.
      if (error.handle() == "<stdout>" && error.kind() == "resource vanished") return "";
      const std::string& reason = error.reason().empty() ? error.kind() : error.reason();
      if (error.namesFile()) return failureLine(error.file().empty() ? "''" : error.file(), reason);
      return failureLine(error.handle().empty() ? subject : streamName(error.handle()), reason);
    } catch (const std::bad_alloc&) {
      return failureLine(subject, "memory exhausted");
    } catch (const std::exception& error) {
      return failureLine(subject, error.what());
    } catch (...) {
      return failureLine(subject, "unknown error");
    }
  } catch (...) {
    return kOutOfMemoryLine;
  }
}

std::string currentFailureReport() noexcept {
  try {
    try {
      throw;
    } catch (const IoError& error) {
      return renderIoFailure(error);
    } catch (const std::bad_alloc&) {
      return kOutOfMemoryReport;
    } catch (const std::exception& error) {
      return renderIoFailure(IoError("failed", "", "", error.what(), ""));
    } catch (...) {
      return kUnknownReport;
    }
  } catch (...) {
    // Building the report itself ran out of memory; so may this string, in which case the
    // program ends, which is what an uncaught bad_alloc would have done anyway.
    return kOutOfMemoryReport;
  }
}

void printFailureReport(const std::string& report) noexcept {
  std::cout.flush();
  std::fflush(stdout);
  std::fwrite(report.data(), 1, report.size(), stderr);
  std::fflush(stderr);
}

}  // namespace objcafe::app
