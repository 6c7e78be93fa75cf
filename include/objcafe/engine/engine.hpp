// SPDX-License-Identifier: MIT
#pragma once

// The parsing engine: rules as small composable values, with ordered choice that never
// backtracks over consumed input, and failures that name every expectation at the point
// of failure. It knows nothing of the languages written with it.

#include "objcafe/engine/char_class.hpp"
#include "objcafe/engine/combinators.hpp"
#include "objcafe/engine/context.hpp"
#include "objcafe/engine/failure.hpp"
#include "objcafe/engine/primitives.hpp"
#include "objcafe/engine/repetition.hpp"
#include "objcafe/engine/reply.hpp"
#include "objcafe/engine/run_reader.hpp"
