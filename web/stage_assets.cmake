# Copies the game's assets for the web build (less the scripts that make them): cmake -DSOURCE=assets -DDESTINATION=dir
#   [-DPYTHON=/usr/bin/python3] -P stage_assets.cmake
# and writes dir.rsp, the order in which web/pack_assets.mjs packs them (as --preload-file lines).
# JSON files are written without whitespace and with numbers as short as they read back the same
# (minify_json.py). TrueType fonts are cut down to the characters the game shows (every text in
# the game and its content is ASCII) and common punctuation, without hinting (the renderer
# rasterizes outlines itself) and without the tables and layout features it does not read (it
# kerns with GPOS 'kern' pairs), when Python's fontTools is there; otherwise copied whole. Bold
# faces keep only the characters of the assets' bold texts (bold_characters.py): the renderer
# draws the others from the regular face.
file(REMOVE_RECURSE ${DESTINATION})
# Scripts that make content are not content. Licence texts, which the game never reads, go to
# the site beside the data file (web/web.cmake) rather than into it: 1.8 KB of its gzip.
file(COPY ${SOURCE}/ DESTINATION ${DESTINATION} PATTERN "*.py" EXCLUDE PATTERN "__pycache__" EXCLUDE
     PATTERN "LICENSE.*" EXCLUDE)
file(GLOB_RECURSE json_files ${DESTINATION}/*.json)
if(PYTHON AND json_files)
  execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/minify_json.py ${json_files}
                  RESULT_VARIABLE failed ERROR_VARIABLE errors)
  if(failed)
    message(FATAL_ERROR "minifying the JSON assets failed: ${errors}")
  endif()
endif()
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
  set(fonts "")
endif()
set(bold_characters ${DESTINATION}.bold-characters.txt)
if(fonts)
  execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/bold_characters.py ${bold_characters} ${json_files}
                  RESULT_VARIABLE failed ERROR_VARIABLE errors)
  if(failed)
    message(FATAL_ERROR "finding the bold texts of the assets failed: ${errors}")
  endif()
endif()
foreach(font ${fonts})
  if(font MATCHES "-Bold\\.ttf$")
    set(characters "--text-file=${bold_characters}")
  else()
    set(characters "--unicodes=U+0020-007E,U+00A0,U+00B0,U+00D7,U+2013-2014,U+2018-201E,U+2022,U+2026")
  endif()
  execute_process(
    COMMAND ${PYTHON} -m fontTools.subset ${font} --output-file=${font}.subset --no-hinting
            --layout-features=kern --drop-tables+=GSUB,GDEF,MATH,gasp,FFTM --no-glyph-names --name-IDs=0,1,2
            ${characters}
    RESULT_VARIABLE failed ERROR_VARIABLE errors)
  if(failed)
    message(FATAL_ERROR "cutting down ${font} failed: ${errors}")
  endif()
  file(RENAME ${font}.subset ${font})
endforeach()

# web/pack_assets.mjs packs the staged files in the order of ${DESTINATION}.rsp (package_order.py),
# or the folder as a whole (by path) without Python.
if(PYTHON)
  execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/package_order.py ${DESTINATION} /assets ${DESTINATION}.rsp
                  RESULT_VARIABLE failed ERROR_VARIABLE errors)
  if(failed)
    message(FATAL_ERROR "ordering the web assets failed: ${errors}")
  endif()
else()
  file(WRITE ${DESTINATION}.rsp "--preload-file '${DESTINATION}@/assets'\n")
endif()
