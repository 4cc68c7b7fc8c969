# Copies the game's assets for the web build (less the scripts that make them): cmake -DSOURCE=assets -DDESTINATION=dir
#   [-DPYTHON=/usr/bin/python3] -P stage_assets.cmake
# TrueType fonts are cut down to Latin-1 and common punctuation, without hinting (the renderer
# rasterizes outlines itself), when Python's fontTools is there; otherwise copied whole.
file(REMOVE_RECURSE ${DESTINATION})
# Scripts that make content are not content.
file(COPY ${SOURCE}/ DESTINATION ${DESTINATION} PATTERN "*.py" EXCLUDE PATTERN "__pycache__" EXCLUDE)
file(GLOB_RECURSE fonts ${DESTINATION}/*.ttf)
set(subset_ok FALSE)
if(PYTHON)
  execute_process(COMMAND ${PYTHON} -c "import fontTools.subset" RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
  if(NOT missing)
    set(subset_ok TRUE)
  endif()
endif()
if(fonts AND NOT subset_ok)
  message(WARNING "fontTools not found (Debian: python3-fonttools): the web build ships whole fonts")
  return()
endif()
foreach(font ${fonts})
  execute_process(
    COMMAND ${PYTHON} -m fontTools.subset ${font} --output-file=${font}.subset --no-hinting
            "--unicodes=U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201E,U+2022,U+2026,U+20AC"
    RESULT_VARIABLE failed ERROR_VARIABLE errors)
  if(failed)
    message(FATAL_ERROR "cutting down ${font} failed: ${errors}")
  endif()
  file(RENAME ${font}.subset ${font})
endforeach()
