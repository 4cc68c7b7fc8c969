# Writes NAME.gz beside every file of the site folder whose copy is missing or older:
# cmake -DSITE=dir -DGZIP=/bin/gzip -P compress_site.cmake
file(GLOB files LIST_DIRECTORIES false ${SITE}/*)
list(FILTER files EXCLUDE REGEX "\\.gz$")
foreach(file ${files})
  if(NOT EXISTS ${file}.gz OR ${file} IS_NEWER_THAN ${file}.gz)
    execute_process(COMMAND ${GZIP} -9 -n -k -f ${file} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip ${file} failed")
    endif()
  endif()
endforeach()
