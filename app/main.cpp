// SPDX-License-Identifier: MIT
// The program: the console dialogue when started without arguments, the command line
// otherwise. Both live in the app library.

#include <csignal>

#include "app/command_line_run.hpp"
#include "app/dialogue.hpp"
#include "app/standard_descriptors.hpp"

int main(int argc, char** argv) {
  objcafe::app::openClosedStandardDescriptors();
  // A file-size limit or a closed pipe would otherwise kill the process with a signal
  // instead of surfacing as a reported write failure.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  if (argc <= 1) return objcafe::app::runDialogue();
  return objcafe::app::runCommandLine(argc, argv);
}
