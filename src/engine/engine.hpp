// SPDX-License-Identifier: MIT
#pragma once

// The parsing engine: rules as small composable values, with ordered choice that never
// backtracks over consumed input, and failures that name every expectation at the point
// of failure. It knows nothing of the languages written with it.

#include "engine/char_class.hpp"
#include "engine/combinators.hpp"
#include "engine/context.hpp"
#include "engine/primitives.hpp"
#include "engine/repetition.hpp"
#include "engine/reply.hpp"
#include "engine/run_reader.hpp"
#include "objcafe/engine/failure.hpp"
