# SPDX-License-Identifier: MIT
# Run by `cpack --config CPackSourceConfig.cmake` (the External generator): makes the
# source archive with scripts/source-archive.sh rather than from a copy of the tree, so
# that it holds exactly the project's files and is the same from run to run.
set(objcafe_archive "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.tar.gz")
execute_process(
  COMMAND "${CPACK_OBJCAFE_SOURCE_DIR}/scripts/source-archive.sh" "${objcafe_archive}"
          "${CPACK_PACKAGE_FILE_NAME}" "${CPACK_OBJCAFE_RELEASE_DATE} 00:00:00Z"
  RESULT_VARIABLE objcafe_status)
if(NOT objcafe_status EQUAL 0)
  message(FATAL_ERROR "scripts/source-archive.sh failed: ${objcafe_status}")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${objcafe_archive}")
