// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "writers/text_buffer.hpp"

namespace objcafe::writers {

/// Gives the named file the text `render` puts into the buffer, all or nothing: the text goes
/// to a new file in the same directory, which then takes the name. A replaced file keeps its
/// permission bits; a new one gets 0666 less the umask. A file that could not be opened for
/// writing is not replaced. A device or a pipe is simply written to. Throws IoError naming
/// `fileName`, after removing the new file; an exception from `render` passes through the
/// same way.
void replaceFile(const std::string& fileName, const std::function<void(TextBuffer&)>& render);

}  // namespace objcafe::writers
