# SPDX-License-Identifier: MIT
# Warnings apply to our own targets only; consumers of the library are not forced to share them.
add_library(objcafe_warnings INTERFACE)
target_compile_options(objcafe_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(OBJCAFE_WERROR)
  target_compile_options(objcafe_warnings INTERFACE -Werror)
endif()
