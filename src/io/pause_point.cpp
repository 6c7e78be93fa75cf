// SPDX-License-Identifier: MIT
#include "io/pause_point.hpp"

namespace objcafe::io {

TestHooks testHooks;

}  // namespace objcafe::io
