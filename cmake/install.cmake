# SPDX-License-Identifier: MIT
# What `cmake --install` puts under the prefix besides the targets that src/ and app/
# install: the CMake package (objcafe::objcafe), the man page, and under share/doc/objcafe
# the changelog, the copyright file and the README.
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/install_compressed.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/copyright.cmake)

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

# The man page's header gets the version and the date of the release (cmake/changelog.cmake).
configure_file(${PROJECT_SOURCE_DIR}/man/objcafe.1.in ${PROJECT_BINARY_DIR}/man/objcafe.1 @ONLY)
objcafe_install_compressed(objcafe-man ${PROJECT_BINARY_DIR}/man/objcafe.1
                           ${CMAKE_INSTALL_MANDIR}/man1)

objcafe_install_compressed(objcafe-changelog ${OBJCAFE_DEBIAN_CHANGELOG} ${CMAKE_INSTALL_DOCDIR})
install(FILES ${OBJCAFE_COPYRIGHT} ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
