// SPDX-License-Identifier: MIT
#include "app/failure_report.hpp"

#include <cstdio>
#include <iostream>
#include <new>

namespace objcafe::app {
namespace {

// Fixed texts need no memory: they serve when building a report fails.
constexpr const char* kOutOfMemoryReport = "\nFail: resource exhausted\nReason: out of memory\n";
constexpr const char* kUnknownReport = "\nFail: failed\nReason: unknown error\n";

}  // namespace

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
