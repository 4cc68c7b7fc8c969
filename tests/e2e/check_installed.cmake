# Installs the build into PREFIX and runs the installed game from another working folder:
# --validate, then the bot through one level headless. The program must not name the source
# tree's assets folder: it finds the installed one from its own place.
#   cmake -DBUILD_DIR=build/default -DSOURCE_DIR=. -DPREFIX=dir -P check_installed.cmake
# The test list includes every .cmake file here; as a script only, this one does nothing there.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  return()
endif()
cmake_minimum_required(VERSION 3.25)
foreach(var BUILD_DIR SOURCE_DIR PREFIX)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_installed: ${var} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}): ${errors}")
endif()

set(program ${PREFIX}/bin/tidyfold)
foreach(installed ${program} ${PREFIX}/share/tidyfold/assets/scenes/main.json)
  if(NOT EXISTS ${installed})
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()
# With the window: the desktop's launcher entry and its icon, which the entry names.
if(EXISTS ${BUILD_DIR}/tidyfold.desktop)
  foreach(installed ${PREFIX}/share/applications/tidyfold.desktop ${PREFIX}/share/icons/hicolor/192x192/apps/tidyfold.png
                    ${PREFIX}/share/icons/hicolor/512x512/apps/tidyfold.png)
    if(NOT EXISTS ${installed})
      message(FATAL_ERROR "not installed: ${installed}")
    endif()
  endforeach()
  file(STRINGS ${PREFIX}/share/applications/tidyfold.desktop entry)
  foreach(line "Type=Application" "Exec=tidyfold" "Icon=tidyfold")
    if(NOT line IN_LIST entry)
      message(FATAL_ERROR "tidyfold.desktop lacks the line ${line}")
    endif()
  endforeach()
endif()
file(STRINGS ${program} named REGEX "${SOURCE_DIR}/assets")
if(named)
  message(FATAL_ERROR "the installed program names the source tree's assets: ${named}")
endif()

# A working folder with nothing in it, away from the build and the source tree.
set(elsewhere ${PREFIX}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})

execute_process(COMMAND ${program} --validate WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed tidyfold --validate failed (${result}):\n${out}${err}")
endif()

execute_process(COMMAND ${program} --headless --autoplay 1 --data-dir ${PREFIX}/data --seed 7
                WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "level 1: .*won\n")
  message(FATAL_ERROR "the installed tidyfold did not win a level headless (${result}):\n${out}${err}")
endif()
if("${out}${err}" MATCHES "\\[error\\]")
  message(FATAL_ERROR "the installed tidyfold reported errors:\n${out}${err}")
endif()
