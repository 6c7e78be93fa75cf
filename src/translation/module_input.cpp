// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>

#include "io/descriptor.hpp"
#include "objcafe/translate.hpp"

namespace objcafe {

// Reached through a pointer, so that keepCopy can replace the descriptor although it is const.
struct ModuleInput::Kept {
  io::Descriptor copy;
};

ModuleInput::ModuleInput(std::string fileName)
    : name_(std::move(fileName)), kept_(std::make_shared<Kept>()) {}

ModuleInput::ModuleInput(const char* fileName) : ModuleInput(std::string(fileName)) {}

ModuleInput ModuleInput::standardInput(std::string name) {
  ModuleInput input(std::move(name));
  input.standardInput_ = true;
  return input;
}

int ModuleInput::keptCopy() const {
  return kept_->copy.get();
}

// Duplicates fd, which stays the caller's to close; the close-on-exec flag keeps the copy out of
// programs started by exec. A negative fd or a failed fcntl stores -1.
void ModuleInput::keepCopy(int fd) const {
  kept_->copy = io::Descriptor(fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 0));
}

}  // namespace objcafe
