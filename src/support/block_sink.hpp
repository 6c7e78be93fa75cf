// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace objcafe {

/// Where rendered text goes, a block at a time: a file, a stream, a part set aside.
class BlockSink {
 public:
  virtual void write(std::string_view block) = 0;

 protected:
  ~BlockSink() = default;
};

}  // namespace objcafe
