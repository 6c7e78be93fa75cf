// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "support/text_buffer.hpp"

namespace objcafe::io {

/// Gives `stream` the text `render` puts into a buffer, block by block as it comes, so that
/// a large module never sits in memory whole, and flushes it. Throws IoError naming `handle`
/// when the stream fails.
void writeToStream(std::ostream& stream, const std::string& handle,
                   const std::function<void(TextBuffer&)>& render);

}  // namespace objcafe::io
