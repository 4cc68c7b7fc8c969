# Writes into the site's index.html the bytes that its loading bar counts before the first frame:
# data-bytes="glue wasm data" on the bar, the files' own sizes (as a browser has them once their
# transfer compression is undone). Rewrites the page only when they changed.
# cmake -DSITE=dir -P stamp_page_bytes.cmake
set(sizes "")
foreach(file tidyfold.js tidyfold.wasm tidyfold.data)
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "the site has no ${file}")
  endif()
  file(SIZE ${SITE}/${file} size)
  list(APPEND sizes ${size})
endforeach()
list(JOIN sizes " " sizes)
file(READ ${SITE}/index.html page)
string(REGEX MATCH "data-bytes=\"[0-9 ]*\"" found "${page}")
if(NOT found)
  message(FATAL_ERROR "${SITE}/index.html has no data-bytes=\"\" attribute for the loading bar")
endif()
string(REGEX REPLACE "data-bytes=\"[0-9 ]*\"" "data-bytes=\"${sizes}\"" stamped "${page}")
if(NOT stamped STREQUAL page)
  file(WRITE ${SITE}/index.html "${stamped}")
endif()
