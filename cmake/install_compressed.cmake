# SPDX-License-Identifier: MIT
# objcafe_install_compressed(TARGET FILE DESTINATION) installs FILE, a file of the build
# tree, as FILE.gz, which TARGET makes: Debian ships man pages and changelogs compressed
# with gzip -9, without a time stamp in the gzip header so that the same sources give the
# same package. Without gzip, FILE is installed as it is.
find_program(OBJCAFE_GZIP gzip)

function(objcafe_install_compressed target file destination)
  if(NOT OBJCAFE_GZIP)
    install(FILES ${file} DESTINATION ${destination})
    return()
  endif()
  set(compressed ${file}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND sh -c "'${OBJCAFE_GZIP}' -9 -n -c '${file}' > '${compressed}'"
    DEPENDS ${file}
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${destination})
endfunction()
