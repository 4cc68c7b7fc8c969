# The web build (Emscripten, WebGL 2): the game, its assets and the page, in one folder that any
# static web server can serve: ${CMAKE_BINARY_DIR}/site/
#   index.html       the page: portrait, full-screen canvas, loading indicator
#   tidyfold.js      the runtime glue          tidyfold.wasm   the engine, toolkit and game
#   tidyfold.data    the assets (web/pack_assets.mjs), read in place by the program's own file store
#   fonts/LICENSE.DejaVu   the fonts' licence (not in the data file: the game never reads it)
# and a .gz beside each, for servers that send precompressed files (scripts/web does).

# Header-only Debian libraries live in /usr/include beside the host's C library, which must not
# leak into the Emscripten sysroot: expose each of them through a folder of its own.
set(WEB_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${WEB_HOST_INCLUDE})
foreach(lib boost nlohmann rapidjson glm CLI tweeny fast_float)
  if(EXISTS /usr/include/${lib} AND NOT EXISTS ${WEB_HOST_INCLUDE}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${WEB_HOST_INCLUDE}/${lib} SYMBOLIC)
  endif()
endforeach()
target_include_directories(platform SYSTEM PUBLIC ${WEB_HOST_INCLUDE} /usr/include/stb)

# Native wasm exceptions (load errors and the persistence layer throw and catch); the coroutine
# support of this libc++ is still <experimental/coroutine>, whose deprecation note is not ours.
# The shared warning set is GCC's: clang does not know some of its options, and warns of unused
# private fields, which GCC does not (kept the same as the other builds).
target_compile_options(platform PUBLIC -fwasm-exceptions -Wno-deprecated-experimental-coroutine
  -Wno-unknown-warning-option -Wno-unused-private-field)
target_link_options(platform PUBLIC -fwasm-exceptions)
# Whole-program optimisation: about 8 % less code. Compiled for size first of all (-Oz, which
# inlines less than the -Os of MinSizeRel).
target_compile_options(platform PUBLIC -flto $<$<CONFIG:MinSizeRel>:-Oz>)
target_link_options(platform PUBLIC -flto)
# Float-to-int conversions that saturate (no range checks around each) and memcpy/memset as
# single instructions: both came to browsers before native wasm exceptions, which the page needs.
target_compile_options(platform PUBLIC -mnontrapping-fptoint -mbulk-memory)
target_link_options(platform PUBLIC -mnontrapping-fptoint -mbulk-memory)
# snprintf of our own (platform/backend/web/integer_snprintf.cpp), its numbers with a fraction by
# platform/runtime/decimal_text.h: no long doubles, hexadecimal floats or wide characters, 4 KB less code.
target_link_options(tidyfold PRIVATE -Wl,--wrap=snprintf)
# This libc++ lacks the floating-point std::to_chars and std::from_chars; the web backend supplies it.
target_compile_options(platform PUBLIC
  "SHELL:-include ${CMAKE_CURRENT_SOURCE_DIR}/platform/backend/web/compat/charconv_float.h")

# The browser side: the window and input backend, and the GL renderer (WebGL 2 is GL ES 3.0).
file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/backend/web/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/render/gl/*.cpp)
add_library(platform_web STATIC ${WEB_SOURCES})
target_link_libraries(platform_web PUBLIC platform)
target_compile_definitions(platform_web INTERFACE TIDYFOLD_HAVE_WEB=1)
target_link_libraries(tidyfold PRIVATE -Wl,--whole-archive platform_web -Wl,--no-whole-archive)

# The assets as shipped: the source tree's assets/, with the fonts cut down to the characters
# that the game can show (the full DejaVu faces are 1.4 MB).
set(WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(WEB_ASSETS ${CMAKE_BINARY_DIR}/web-assets)
set(WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web)
file(GLOB_RECURSE WEB_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/*)
find_program(WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)  # Debian's, where fontTools lives
find_program(GZIP gzip REQUIRED)
find_program(ZOPFLI zopfli)
if(NOT ZOPFLI)
  set(ZOPFLI "")
  message(WARNING "zopfli is missing (Debian: zopfli, which scripts/bootstrap installs): the site's .gz copies are gzip -9's, a few percent larger")
endif()
add_custom_command(
  OUTPUT ${WEB_ASSETS}.stamp
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/assets -DDESTINATION=${WEB_ASSETS}
          -DPYTHON=${WEB_PYTHON} -P ${WEB_DIR}/stage_assets.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${WEB_ASSETS}.stamp
  BYPRODUCTS ${WEB_ASSETS}.rsp
  DEPENDS ${WEB_ASSET_FILES} ${WEB_DIR}/stage_assets.cmake ${WEB_DIR}/minify_json.py ${WEB_DIR}/bold_characters.py
          ${WEB_DIR}/package_order.py
  COMMENT "Staging the web assets")
# Packed into the data file (web/pack_assets.mjs) in the order of the staging's response file,
# which packs best; the glue is told the file's size, for the loading bar.
find_program(NODE node REQUIRED)
set(WEB_DATA_SIZE_JS ${CMAKE_BINARY_DIR}/data_size.js)
add_custom_command(
  OUTPUT ${WEB_SITE}/tidyfold.data ${WEB_DATA_SIZE_JS}
  COMMAND ${NODE} ${WEB_DIR}/pack_assets.mjs ${WEB_ASSETS} ${WEB_ASSETS}.rsp ${WEB_SITE}/tidyfold.data ${WEB_DATA_SIZE_JS}
  DEPENDS ${WEB_ASSETS}.stamp ${WEB_DIR}/pack_assets.mjs
  COMMENT "Packing the web assets")
add_custom_target(web_assets DEPENDS ${WEB_SITE}/tidyfold.data ${WEB_DATA_SIZE_JS})
add_dependencies(tidyfold web_assets)

set(WEB_LIBRARY_JS ${CMAKE_CURRENT_SOURCE_DIR}/platform/backend/web/web_library.js)
set(WEB_ASSETS_JS ${CMAKE_CURRENT_SOURCE_DIR}/platform/backend/web/web_assets.js)
set(WEB_SAVED_FILES_JS ${CMAKE_CURRENT_SOURCE_DIR}/platform/backend/web/web_saved_files.js)
# Closure Compiler over the glue (its ADVANCED mode renames and drops what it proves unused,
# properties too: 0.9 KB less of the glue's gzip than terser alone), the native Linux build from
# web/node_modules (scripts/bootstrap installs it), so no Java. Its version is pinned to one of
# the time of this Emscripten, whose externs clash with newer ones' (and newer ones' output is
# larger), and one that has a native build for every platform (npm ci wants them all locked). The glue's own JS names what the page and the tests read as Module['name'], which
# Closure leaves alone.
set(WEB_CLOSURE_COMPILER ${WEB_DIR}/node_modules/google-closure-compiler-linux/compiler)
# Emscripten's JS optimizer needs Debian's node-acorn, which a Node.js from elsewhere does not
# look for in Debian's module folder.
set(WEB_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
if(EXISTS ${WEB_CLOSURE_COMPILER})
  set(WEB_CLOSURE ON)
  list(APPEND WEB_LINKER_LAUNCHER EM_CLOSURE_COMPILER=${WEB_CLOSURE_COMPILER})
  target_link_options(tidyfold PRIVATE --closure 1)
else()
  set(WEB_CLOSURE OFF)
  message(WARNING "web/node_modules/google-closure-compiler-linux is missing (scripts/bootstrap installs it): the web build's glue is minified by terser alone, 0.9 KB larger")
endif()
set_target_properties(tidyfold PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WEB_SITE} SUFFIX ".js"
  CXX_LINKER_LAUNCHER "${WEB_LINKER_LAUNCHER}")
set_property(TARGET tidyfold APPEND PROPERTY LINK_DEPENDS ${WEB_LIBRARY_JS} ${WEB_ASSETS_JS} ${WEB_SAVED_FILES_JS} ${WEB_DATA_SIZE_JS})
if(WEB_CLOSURE)
  set_property(TARGET tidyfold APPEND PROPERTY LINK_DEPENDS ${WEB_CLOSURE_COMPILER})
endif()
target_link_options(tidyfold PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sMALLOC=emmalloc
  -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_TidyfoldWebStart,_TidyfoldWebStatus,_TidyfoldWebProbe,_TidyfoldWebGetPreference,_TidyfoldWebSetPreference,_TidyfoldWebFilesLoad,_TidyfoldWebFilesFlush,_TidyfoldWebFilesChanged,_TidyfoldWebFilesWritten
  # No Emscripten file system: the program keeps its files in a store of its own
  # (platform/backend/web/web_files.h), which takes the assets from the data file as they are and
  # keeps the data folder in IndexedDB (web_saved_files.js, web_library.js). stdout and stderr
  # still reach the console (the runtime's minimal fd_write).
  -sFILESYSTEM=0
  --js-library ${WEB_LIBRARY_JS}
  # The assets: tidyfold.data, packed above and downloaded by a loader of our own (web_assets.js),
  # whose index lies in the data file (Emscripten's file packager put 5 KB gzip of it in the glue);
  # the data folder's read from IndexedDB begins as the glue runs (web_saved_files.js).
  "SHELL:--pre-js ${WEB_DATA_SIZE_JS}" "SHELL:--pre-js ${WEB_ASSETS_JS}" "SHELL:--pre-js ${WEB_SAVED_FILES_JS}"
  $<$<CONFIG:MinSizeRel>:-Oz>)
# A leaner glue (1.2 KB less of its gzip): it reads only the settings that web/index.html and the
# assets' loader give it (no setStatus: given one, the glue starts main() a timer later than it
# could), decodes text with the browser's TextDecoder alone, and leaves out what
# the program never asks of it: deferred fullscreen and pointer-lock requests, WebGL extensions
# enabled by default or by name, GL error tracking and ES-style version strings, and the fix for
# an old Safari that returned a WebGL 1 context for "webgl2" (the page asks for WebGL 2 only).
target_link_options(tidyfold PRIVATE
  "-sINCOMING_MODULE_JS_API=[arguments,print,printErr,preRun,onAbort]"
  -sTEXTDECODER=2
  -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 -sGL_SUPPORT_SIMPLE_ENABLE_EXTENSIONS=0
  -sGL_EXTENSIONS_IN_PREFIXED_FORMAT=0 -sGL_TRACK_ERRORS=0 -sGL_POOL_TEMP_BUFFERS=0
  -sGL_EMULATE_GLES_VERSION_STRING_FORMAT=0 -sGL_WORKAROUND_SAFARI_GETCONTEXT_BUG=0)

# After linking, binaryen's size passes once more over the whole module (knowing, as emcc's own
# pass does, that nothing lives below address 1024), and terser (from web/node_modules, which
# scripts/bootstrap installs) over the glue.
find_program(WASM_OPT wasm-opt REQUIRED)
find_program(NODE node REQUIRED)
if(EXISTS ${WEB_DIR}/node_modules/terser AND EXISTS ${WEB_DIR}/node_modules/acorn)
  set(WEB_MINIFY_GLUE COMMAND ${NODE} ${WEB_DIR}/minify_glue.mjs)
  if(WEB_CLOSURE)
    list(APPEND WEB_MINIFY_GLUE --after-closure)
  endif()
  list(APPEND WEB_MINIFY_GLUE ${WEB_SITE}/tidyfold.js)
  set_property(TARGET tidyfold APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/minify_glue.mjs)
else()
  message(WARNING "web/node_modules/terser or acorn is missing (scripts/bootstrap installs them): the web build ships its glue as Emscripten leaves it")
endif()
# The link keeps the functions' names (--profiling-funcs) through Emscripten's own binaryen pass,
# which then lays the code out so that it compresses better (2.3 KB less gzip, on every build
# measured); this pass drops them before it starts.
target_link_options(tidyfold PRIVATE --profiling-funcs)
add_custom_command(TARGET tidyfold POST_BUILD
  COMMAND ${WASM_OPT} --enable-exception-handling --enable-sign-ext --enable-mutable-globals --enable-nontrapping-float-to-int --enable-bulk-memory --strip-debug --low-memory-unused --converge -Oz
          ${WEB_SITE}/tidyfold.wasm -o ${WEB_SITE}/tidyfold.wasm
  ${WEB_MINIFY_GLUE}
  VERBATIM)

# The page, its web app manifest and icons (rendered by the game: web/make_icons.mjs), the page
# stamped with the bytes its loading bar counts, the service worker stamped with the files' version, then gzip-compressed copies (zopfli's) of everything for servers
# that send them as they are. The page, the manifest and the service worker go to the site
# minified (web/minify_page.mjs: 1.3 KB less of their gzip), their sources in web/ as they are.
if(EXISTS ${WEB_DIR}/node_modules/html-minifier-terser AND EXISTS ${WEB_DIR}/node_modules/terser)
  set(WEB_MINIFY_PAGE ${NODE} ${WEB_DIR}/minify_page.mjs)
else()
  set(WEB_MINIFY_PAGE ${CMAKE_COMMAND} -E copy)
  message(WARNING "web/node_modules/html-minifier-terser or terser is missing (scripts/bootstrap installs them): the site's page, manifest and service worker are copied unminified")
endif()
set(WEB_PAGE_FILES index.html manifest.webmanifest icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png
                   icons/favicon-32.png)
set(WEB_PAGE_OUTPUTS "")
foreach(file ${WEB_PAGE_FILES})
  if(file MATCHES "\\.png$")
    set(place_file ${CMAKE_COMMAND} -E copy)
  else()
    set(place_file ${WEB_MINIFY_PAGE})
  endif()
  add_custom_command(
    OUTPUT ${WEB_SITE}/${file}
    COMMAND ${place_file} ${WEB_DIR}/${file} ${WEB_SITE}/${file}
    DEPENDS ${WEB_DIR}/${file} ${WEB_DIR}/minify_page.mjs)
  list(APPEND WEB_PAGE_OUTPUTS ${WEB_SITE}/${file})
endforeach()
# The fonts' licence, which the data file does not carry (web/stage_assets.cmake): in the site
# where the fonts are, and in the service worker's copy; the page never fetches it itself.
add_custom_command(
  OUTPUT ${WEB_SITE}/fonts/LICENSE.DejaVu
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/assets/fonts/LICENSE.DejaVu ${WEB_SITE}/fonts/LICENSE.DejaVu
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/fonts/LICENSE.DejaVu)
list(APPEND WEB_PAGE_OUTPUTS ${WEB_SITE}/fonts/LICENSE.DejaVu)
# The service worker is stamped into the build folder (rewritten only when its version or files
# change), then minified into the site (written only when it changed).
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${WEB_SITE} -P ${WEB_DIR}/stamp_page_bytes.cmake
  COMMAND ${CMAKE_COMMAND} -DSITE=${WEB_SITE} -DTEMPLATE=${WEB_DIR}/service_worker.js -DOUTPUT=${CMAKE_BINARY_DIR}/sw.js
          -P ${WEB_DIR}/stamp_service_worker.cmake
  COMMAND ${WEB_MINIFY_PAGE} ${CMAKE_BINARY_DIR}/sw.js ${WEB_SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${WEB_SITE} -DZOPFLI=${ZOPFLI} -DGZIP=${GZIP} -P ${WEB_DIR}/compress_site.cmake
  DEPENDS ${WEB_PAGE_OUTPUTS} ${WEB_DIR}/compress_site.cmake ${WEB_DIR}/service_worker.js ${WEB_DIR}/stamp_service_worker.cmake
          ${WEB_DIR}/stamp_page_bytes.cmake
          ${WEB_DIR}/minify_page.mjs
  COMMENT "Stamping the service worker and compressing the site")
add_dependencies(web_site tidyfold)

# The web build's own strtod and strtof held against Emscripten's C library, which this program
# links as it is (run by tests/web/float_scan.test.mjs under Node.js).
add_executable(float_scan_check ${WEB_DIR}/float_scan_check.cpp ${CMAKE_CURRENT_SOURCE_DIR}/platform/runtime/decimal_text.cpp)
target_include_directories(float_scan_check PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${WEB_HOST_INCLUDE})
set_target_properties(float_scan_check PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
target_link_options(float_scan_check PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1)
