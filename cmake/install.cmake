# SPDX-License-Identifier: MIT
# What `cmake --install` puts under the prefix besides the targets that src/ and app/
# install: the CMake package (objcafe::objcafe) and the man page.
include(CMakePackageConfigHelpers)

set(OBJCAFE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/objcafe
    CACHE STRING "Where the objcafe CMake package is installed, relative to the prefix")

install(EXPORT objcafeTargets
  FILE objcafeTargets.cmake
  NAMESPACE objcafe::
  DESTINATION ${OBJCAFE_CMAKE_DIR})

configure_package_config_file(
  ${PROJECT_SOURCE_DIR}/cmake/objcafeConfig.cmake.in
  ${PROJECT_BINARY_DIR}/objcafeConfig.cmake
  INSTALL_DESTINATION ${OBJCAFE_CMAKE_DIR})
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/objcafeConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/objcafeConfig.cmake
    ${PROJECT_BINARY_DIR}/objcafeConfigVersion.cmake
  DESTINATION ${OBJCAFE_CMAKE_DIR})

# Debian installs man pages compressed, without a time stamp in the gzip header.
find_program(OBJCAFE_GZIP gzip)
if(OBJCAFE_GZIP)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/man/objcafe.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND sh -c "'${OBJCAFE_GZIP}' -9 -n -c '${PROJECT_SOURCE_DIR}/man/objcafe.1' > '${PROJECT_BINARY_DIR}/man/objcafe.1.gz'"
    DEPENDS ${PROJECT_SOURCE_DIR}/man/objcafe.1
    VERBATIM)
  add_custom_target(objcafe-man ALL DEPENDS ${PROJECT_BINARY_DIR}/man/objcafe.1.gz)
  install(FILES ${PROJECT_BINARY_DIR}/man/objcafe.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${PROJECT_SOURCE_DIR}/man/objcafe.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
