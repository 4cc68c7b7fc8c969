# Each case damages a copy of the assets, a data folder or the command line, runs the executable
# (or the save example) and checks how it ends: its exit status and the message that says where.
#   cmake -DTIDYFOLD=path/to/tidyfold -DEXAMPLE=path/to/example_save_game -DWORK_DIR=dir -P check_hostile.cmake
# The test list includes every .cmake file here; as a script only, this one does nothing there.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  return()
endif()
cmake_minimum_required(VERSION 3.25)
get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(assets ${WORK_DIR}/assets)
set(data ${WORK_DIR}/data)
set(failures "")

# Runs the command (a list) and checks its status and that its output matches `pattern`.
function(expect name status pattern)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result TIMEOUT 60)
  set(all "${out}${err}")
  if(NOT result STREQUAL "${status}" OR NOT all MATCHES "${pattern}")
    string(SUBSTRING "${all}" 0 2000 shown)
    set(failures "${failures}\n${name}: exit ${result} (expected ${status}), output:\n${shown}\nexpected to match: ${pattern}\n" PARENT_SCOPE)
  endif()
  string(LENGTH "${all}" length)
  if(length GREATER 16000)  # --validate names every file that leads to a damaged one: sixty levels
    set(failures "${failures}\n${name}: ${length} characters of output (a value quoted whole?)\n" PARENT_SCOPE)
  endif()
endfunction()

function(fresh_assets)
  file(REMOVE_RECURSE ${assets})
  file(COPY ${source_dir}/assets/ DESTINATION ${assets})
endfunction()

# Replaces the first match of `regex` in an asset file.
function(damage file regex replacement)
  file(READ ${assets}/${file} text)
  string(REGEX MATCH "${regex}" found "${text}")
  if(NOT found)
    message(FATAL_ERROR "check_hostile: '${regex}' is not in ${file}")
  endif()
  string(FIND "${text}" "${found}" at)
  string(LENGTH "${found}" length)
  string(SUBSTRING "${text}" 0 ${at} head)
  math(EXPR rest "${at} + ${length}")
  string(SUBSTRING "${text}" ${rest} -1 tail)
  file(WRITE ${assets}/${file} "${head}${replacement}${tail}")
endfunction()

# ---- damaged assets: --validate fails and names file, object and field; so does the game ----
string(REPEAT "[" 1000000 open)
string(REPEAT "]" 1000000 close)
function(damaged_asset name file regex replacement message)
  fresh_assets()
  damage(${file} "${regex}" "${replacement}")
  expect("${name} (--validate)" 1 "${message}.*validated [0-9]+ files: [1-9][0-9]* with errors" ${TIDYFOLD} --validate --assets ${assets})
  expect("${name} (the game)" 1 "the game cannot start: .*${message}" ${TIDYFOLD} --headless --frames 2 --assets ${assets} --data-dir ${data})
  set(failures "${failures}" PARENT_SCOPE)
endfunction()
damaged_asset("number overflow in the scene" "scenes/main.json" "\"position\": \\[0, 11, -3\\]" "\"position\": [1e400, 11, -3]" "scenes/main.json: object 'Main Camera' \\(id 1\\), field 'position\\[0\\]': syntax error: number out of range: 1e400")
damaged_asset("number overflow in a template" "templates/level_1.json" "\"position\": \\[[^]]*\\]" "\"position\": [1e400, 0, 0]" "templates/level_1.json: object '[^']+' \\(id [0-9]+\\), field 'position\\[0\\]': syntax error: number out of range")
damaged_asset("deep nesting in a template" "templates/level_1.json" "\"position\": \\[[^]]*\\]" "\"position\": ${open}${close}" "templates/level_1.json: object '[^']+' \\(id [0-9]+\\), field 'position\\[0\\]\\[0\\].*': syntax error: nested deeper than 64 levels")
damaged_asset("a scene that is a list" "scenes/main.json" "^.*$" "[1,2,3]" "scenes/main.json: expected an object with a list \"objects\"")
damaged_asset("an object its own parent" "scenes/main.json" "\"id\": 41, \"name\": \"Placement\", \"parent\": 40" "\"id\": 41, \"name\": \"Placement\", \"parent\": 41" "object 'Placement' \\(id 41\\), field 'parent': an object cannot be its own parent")
damaged_asset("an event that is not one" "scenes/main.json" "\"eventID\": \"PointerDown\"" "\"eventID\": 999" "field 'triggers\\[0\\].eventID': no value 999 in EventTriggerType")
damaged_asset("a position far off" "scenes/main.json" "\"position\": \\[0, 11, -3\\]" "\"position\": [1e300, 11, -3]" "object 'Main Camera' \\(id 1\\), field 'position': value 1e\\+300 out of range")
damaged_asset("a layer beyond int" "scenes/main.json" "\"position\": \\[0, 11, -3\\]" "\"position\": [0, 11, -3], \"layer\": 1e300" "object 'Main Camera' \\(id 1\\), field 'layer': value 1e\\+300 out of range")
damaged_asset("an alignment that is not one" "scenes/main.json" "\"alignment\": \"MiddleCenter\"" "\"alignment\": 999" "field 'alignment': no value 999 in TextAnchor")
damaged_asset("an asset outside the assets" "scenes/main.json" "\"materials/floor.json\"" "\"${source_dir}/assets/materials/floor.json\"" "asset paths stay inside the assets folder")

# ---- generated content: a few bytes of description that would ask for gigabytes ----
damaged_asset("a shape of 20000 segments" "meshes/ball.json" "\"segments\": 4" "\"segments\": 20000"
              "meshes/ball.json: object 'ball', field 'segments': must be from 1 to 64, found 20000")
damaged_asset("a fold clip of 1e9 grip keys" "animations/pants/LegsUp.json" "\"gripKeys\":12" "\"gripKeys\":1000000000"
              "animations/pants/LegsUp.json: object 'LegsUp', field 'gripKeys': must be from 1 to 240, found 1000000000")
damaged_asset("a fold clip's fold of 1e9 steps" "animations/pants/LegsUp.json" "\"rest\":0.047,\"steps\":6"
              "\"rest\":0.047,\"steps\":1000000000"
              "animations/pants/LegsUp.json: object 'LegsUp', field 'folds\\[1\\].steps': must be from 1 to 24, found 1000000000")
# 2400 distinct vertex columns across the cloth (x from -0.43 to 0.43, 34 KB): before the bounds
# it passed --validate and took gigabytes in the game.
set(grid "")
foreach(i RANGE 1 2400)
  math(EXPR x "${i} * 8600 / 2401 - 4300")
  set(sign "")
  if(x LESS 0)
    set(sign "-")
    math(EXPR x "-${x}")
  endif()
  math(EXPR x "${x} + 10000")
  string(SUBSTRING "${x}" 1 4 digits)
  string(APPEND grid "${sign}0.${digits},")
endforeach()
damaged_asset("a cloth of a 2400-value grid" "meshes/cloth/pants_legs_cloth.json" "\"xGrid\":\\[" "\"xGrid\":[${grid}"
              "meshes/cloth/pants_legs_cloth.json: object 'pants_legs_cloth', field 'xGrid': holds 2[0-9]+ values, at most 256 allowed")
damaged_asset("no level templates" "scenes/main.json" "\"levels\": \\[[^]]*\\]" "\"levels\": []"
              "scenes/main.json: object 'GameManager' \\(id [0-9]+\\) component GameManager, field 'levels': at least one level template is needed")
damaged_asset("no levels list" "scenes/main.json" ", \"levels\": \\[[^]]*\\]" ""
              "object 'GameManager' \\(id [0-9]+\\) component GameManager, field 'levels': at least one level template is needed")
damaged_asset("a null level template" "scenes/main.json" "\"levels\": \\[" "\"levels\": [null, "
              "object 'GameManager' \\(id [0-9]+\\) component GameManager, field 'levels\\[0\\]': names no level template")

expect("a missing assets folder" 1 "does not exist" ${TIDYFOLD} --validate --assets ${WORK_DIR}/none)
expect("a file as the assets folder" 1 "is not a folder" ${TIDYFOLD} --validate --assets ${CMAKE_CURRENT_LIST_FILE})

# ---- command lines ----
expect("a size beyond int" 2 "--size: expected WxH" ${TIDYFOLD} --headless --frames 2 --size 4294967836x1170 --data-dir ${data})
expect("a size with more after it" 2 "--size: expected WxH" ${TIDYFOLD} --headless --frames 2 --size 540x1170abc --data-dir ${data})
expect("a screenshot size too large" 2 "--size: expected WxH with each side from 1 to 16384, found '99999x99999'"
       ${TIDYFOLD} --screenshot ${WORK_DIR}/shot.png --size 99999x99999 --data-dir ${data})
expect("a count out of range" 105 "--frames: Value 0 not in range 1 to 2147483647\n" ${TIDYFOLD} --frames 0)
expect("a level of 0" 105 "--level: Value 0 not in range 1 to 2147483647\n" ${TIDYFOLD} --level 0)
expect("a bot-frames count at int's end" 105 "--bot-frames: Value 2147483647 not in range 0 to 1000000\n"
       ${TIDYFOLD} --screenshot ${WORK_DIR}/shot.png --bot-frames 2147483647)
# A pose that finds nothing to pose fails and leaves no picture (a build without a renderer refuses
# the screenshot itself).
file(REMOVE ${WORK_DIR}/shot.png)
expect("a pose naming no item" 1 "--pose: no fold part 'Body' on an item 'Nobody'|this build has no renderer"
       ${TIDYFOLD} --screenshot ${WORK_DIR}/shot.png --pose "Nobody/Body:BodyUp:0.5" --data-dir ${data})
expect("a pose naming no move" 1 "--pose: the fold part 'Shirt/Body' has no move 'Nowhere'|this build has no renderer"
       ${TIDYFOLD} --screenshot ${WORK_DIR}/shot.png --level 6 --pose "Shirt/Body:Nowhere:0.5" --data-dir ${data})
if(EXISTS ${WORK_DIR}/shot.png)
  set(failures "${failures}\na pose that found nothing left its picture\n")
endif()
file(REMOVE_RECURSE ${data})
file(MAKE_DIRECTORY ${data}/log.txt)
expect("a log file that cannot be opened" 0 "cannot open the log file .*log.txt" ${TIDYFOLD} --headless --frames 2 --data-dir ${data})

# ---- data folders ----
file(REMOVE_RECURSE ${data})
file(MAKE_DIRECTORY ${data})
file(WRITE ${data}/prefs.json "{\"Level\":2147483647}")
expect("the largest stored level" 0 "level 2147483648: template [0-9]+ \\(Level [0-9]+\\), .*won"
       ${TIDYFOLD} --headless --autoplay 1 --data-dir ${data})
file(REMOVE_RECURSE ${data})
file(MAKE_DIRECTORY ${data})
execute_process(COMMAND mkfifo ${data}/prefs.json RESULT_VARIABLE fifo)
if(fifo EQUAL 0)
  expect("a FIFO as prefs.json" 0 "prefs.json is not a regular file.*kept in memory" ${TIDYFOLD} --headless --frames 2 --data-dir ${data})
endif()

# ---- the save example on damaged data.json files ----
string(REPEAT "[" 100000 nested)
set(damaged "{\"levelsWon\":1e400}" "[1,2,3]" "{\"levelsWon\":\"x\"}" "{\"bestTimes\":[1," "" "{\"x\":${nested}")
set(i 0)
foreach(text IN LISTS damaged)
  file(REMOVE_RECURSE ${data})
  file(MAKE_DIRECTORY ${data})
  file(WRITE ${data}/data.json "${text}")
  expect("the save example on damaged data.json ${i}" 0 "could not load .*data.json.*kept it as .*data.json.damaged" ${EXAMPLE} ${data})
  if(NOT EXISTS ${data}/data.json.damaged)
    set(failures "${failures}\nthe save example on damaged data.json ${i}: the damaged file is not kept\n")
  endif()
  math(EXPR i "${i} + 1")
endforeach()

# A disk that takes no more bytes (a file size limit of 0; SIGXFSZ ignored so the write fails
# with EFBIG instead of ending the program): the example says it could not save and keeps the
# last save whole.
file(REMOVE_RECURSE ${data})
file(MAKE_DIRECTORY ${data})
file(WRITE ${data}/data.json "{\"levelsWon\":4}")
expect("the save example on a full disk" 1 "could not save data.json .*the last save is kept as it was"
  sh -c "ulimit -f 0\ntrap '' XFSZ\nexec \"$0\" \"$1\"" ${EXAMPLE} ${data})  # lines, not ';': a list
file(READ ${data}/data.json kept)
if(NOT kept STREQUAL "{\"levelsWon\":4}")
  set(failures "${failures}\nthe save example on a full disk: data.json is now '${kept}'\n")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "hostile files and command lines: every case ends as expected")
