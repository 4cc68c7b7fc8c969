# One static library per platform/ folder, with the folders it may use. The programs link the
# whole engine (the platform library); these libraries hold the same object files and keep the
# folders' borders: each link check links every object of one folder against only the libraries
# of the folders it declares, so a folder that starts calling into a folder it does not name (a
# folder above it, making a cycle) fails to link. A new border crossing that is right goes here.
#   folder       the folders it uses
set(TIDYFOLD_PLATFORM_FOLDERS
  "runtime"
  "math"
  "input       math"
  "object      math runtime"
  "storage     object runtime"
  "scene       object storage math runtime"
  "audio       runtime"
  "services    runtime"
  "tween       object math runtime"
  "gui         scene object input math runtime"
  "ui          scene object input math runtime"
  "render      ui gui scene object storage input math runtime"
  "physics     render scene object input math runtime"
  "animation   render scene object math runtime"
  "engine      animation audio gui physics render scene tween ui input runtime"
  "backend     engine services storage render audio input math runtime")

foreach(entry ${TIDYFOLD_PLATFORM_FOLDERS})
  string(REGEX REPLACE " +" ";" entry "${entry}")
  list(POP_FRONT entry folder)
  set(objects "$<FILTER:$<TARGET_OBJECTS:platform>,INCLUDE,/platform/${folder}/>")
  add_library(platform_${folder} STATIC ${objects})
  set_target_properties(platform_${folder} PROPERTIES LINKER_LANGUAGE CXX)
  target_link_libraries(platform_${folder} PUBLIC Threads::Threads)
  foreach(used ${entry})
    target_link_libraries(platform_${folder} PUBLIC platform_${used})
  endforeach()
  add_executable(link_check_platform_${folder} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/link_check.cpp ${objects})
  target_link_libraries(link_check_platform_${folder} PRIVATE Threads::Threads)
  foreach(used ${entry})
    target_link_libraries(link_check_platform_${folder} PRIVATE platform_${used})
  endforeach()
endforeach()
