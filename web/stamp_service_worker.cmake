# Writes the site's sw.js from web/service_worker.js: its version is a hash of the site's files,
# so that a browser installs it anew (and caches the new files) whenever one of them changed, and
# each file's own hash, which the worker checks every file it fetches against.
# cmake -DSITE=dir -DTEMPLATE=web/service_worker.js [-DOUTPUT=file, else SITE/sw.js] -P stamp_service_worker.cmake
set(files index.html tidyfold.js tidyfold.wasm tidyfold.data manifest.webmanifest icons/icon-192.png icons/icon-512.png
          fonts/LICENSE.DejaVu)
set(hashes "")
set(list "")
foreach(file ${files})
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "the site has no ${file}")
  endif()
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${hash}")
  if(file STREQUAL "index.html")
    string(APPEND list "'./': '${hash}', ")  # the site's address serves the page
  endif()
  string(APPEND list "'${file}': '${hash}', ")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILES ${list})
if(NOT OUTPUT)
  set(OUTPUT ${SITE}/sw.js)
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
