// SPDX-License-Identifier: MIT
#include "app/command_line_run.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

#include "app/command_line.hpp"
#include "app/failure_report.hpp"
#include "app/file_job.hpp"
#include "app/output_conflicts.hpp"
#include "app/progress.hpp"
#include "objcafe/diagnostic.hpp"
#include "objcafe/file_io.hpp"
#include "objcafe/translate.hpp"
#include "objcafe/warning.hpp"

namespace objcafe::app {
namespace {

constexpr int kUsageErrorStatus = 2;

/// Writes the reports of `warnings` to standard error after flushing standard output, as
/// printFailureReport does, made and written a part at a time.
void printWarnings(const std::vector<Warning>& warnings) {
  constexpr std::size_t kPart = std::size_t{64} << 10;
  std::cout.flush();
  std::fflush(stdout);
  std::string part;
  for (const Warning& warning : warnings) {
    appendDiagnostic(part, warning, SourceExcerpt{warning.sourceOffset, warning.source});
    if (part.size() >= kPart) {
      std::fwrite(part.data(), 1, part.size(), stderr);
      part.clear();
    }
  }
  std::fwrite(part.data(), 1, part.size(), stderr);
  std::fflush(stderr);
}

/// Runs the jobs on worker threads and hands their reports to the printing thread in
/// command-line order; the job that writes to standard output runs on the printing thread.
class JobRunner {
 public:
  explicit JobRunner(const Options& options) : options_(options), reports_(options.inputs.size()) {}
  JobRunner(const JobRunner&) = delete;
  JobRunner& operator=(const JobRunner&) = delete;

  /// Prints every report; true when none failed.
  bool run() {
    const std::size_t count = options_.inputs.size();
    const auto workers = std::min<std::size_t>({options_.jobs, count, mostTranslationsAtOnce()});
    // Before the workers: its signal handler is then the one theirs hand signals back to.
    Progress progress(stderr, ::isatty(STDERR_FILENO) == 1, count, inputBytes());
    // Joined on every way out, an exception included.
    std::vector<std::jthread> threads;
    threads.reserve(workers);
    try {
      for (std::size_t i = 0; i < workers; ++i) threads.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      // The system has no more threads to give: those started do the work.
    }
    const bool alone = threads.empty();

    bool allSucceeded = true;
    for (std::size_t i = 0; i < count; ++i) {
      JobReport report = alone || onPrintingThread(i) ? runAndCount(i) : await(i, progress);
      if (!report.success.empty() || !report.warnings.empty() || !report.errors.empty()) {
        progress.erase();
      }
      allSucceeded = print(report, options_.inputs[i]) && allSucceeded;
      progress.update(done_.load(), bytesRead_.load());
    }
    return allSucceeded;
  }

 private:
  bool onPrintingThread(std::size_t i) const {
    return writesToStandardOutput(options_, options_.inputs[i]);
  }

  /// The size of the input files, as far as it is known before they are read.
  std::uint64_t inputBytes() const {
    std::uint64_t total = 0;
    for (const std::string& input : options_.inputs) {
      struct stat status {};
      if (input != "-" && ::stat(input.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        total += static_cast<std::uint64_t>(status.st_size);
      }
    }
    return total;
  }

  JobReport runAndCount(std::size_t i) {
    JobReport report = runFileJob(options_, options_.inputs[i], &bytesRead_);
    done_.fetch_add(1);
    return report;
  }

  void work() {
    for (;;) {
      const std::size_t i = next_.fetch_add(1);
      if (i >= reports_.size()) return;
      if (onPrintingThread(i)) continue;
      JobReport report = runAndCount(i);
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        reports_[i] = std::move(report);
      }
      ready_.notify_all();
    }
  }

  JobReport await(std::size_t i, Progress& progress) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!ready_.wait_for(
        lock, std::chrono::milliseconds(100), [&] { return reports_[i].has_value(); })) {
      progress.update(done_.load(), bytesRead_.load());
    }
    JobReport report = std::move(*reports_[i]);
    reports_[i].reset();
    return report;
  }

  static bool print(const JobReport& report, const std::string& input) {
    std::cout << report.success;
    try {
      if (!report.warnings.empty()) printWarnings(report.warnings);
    } catch (...) {
      // The reports are made here, after the job: a failure to make them is that file's, as
      // any failure of its job is, and the other files go on.
      printFailureReport(currentFailureLine(input));
      return false;
    }
    if (!report.errors.empty()) printFailureReport(report.errors);
    return !report.failed;
  }

  const Options& options_;
  std::vector<std::optional<JobReport>> reports_;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> done_{0};
  std::atomic<std::uint64_t> bytesRead_{0};
  std::mutex mutex_;
  std::condition_variable ready_;
};

int runOptions(const Options& options) {
  const bool allSucceeded = JobRunner(options).run();
  // Standard output that failed while a translation went there was reported with it.
  if (!std::cout.good()) return EXIT_FAILURE;
  try {
    flushOutput(std::cout, "<stdout>");
  } catch (...) {
    printFailureReport(currentFailureLine(""));
    return EXIT_FAILURE;
  }
  return allSucceeded ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int runCommandLine(int argc, char** argv) {
  try {
    const CommandLine commandLine =
        parseCommandLine(argc, argv, std::thread::hardware_concurrency());
    if (const auto* error = std::get_if<UsageError>(&commandLine)) {
      std::cerr << error->message << std::flush;
      return kUsageErrorStatus;
    }
    if (const auto* information = std::get_if<Information>(&commandLine)) {
      std::cout << information->text;
      flushOutput(std::cout, "<stdout>");
      return EXIT_SUCCESS;
    }
    const auto& options = std::get<Options>(commandLine);
    if (const auto error = findSharedOutputs(options)) {
      std::cerr << error->message << std::flush;
      return kUsageErrorStatus;
    }
    return runOptions(options);
  } catch (...) {
    // Out of memory, or standard output lost, outside any one file's work.
    printFailureReport(currentFailureLine(""));
    return EXIT_FAILURE;
  }
}

}  // namespace objcafe::app
