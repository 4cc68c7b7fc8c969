# Writes NAME.gz beside every file of the site folder whose copy is missing or older:
# cmake -DSITE=dir -DZOPFLI=/usr/bin/zopfli -DGZIP=/bin/gzip -P compress_site.cmake
# zopfli (Debian's zopfli) writes gzip files that any gzip reader takes, about 5 to 12 % smaller
# than gzip -9's; five iterations keep nearly all of that and take about two seconds for the
# whole site. Without ZOPFLI, gzip -9 writes them.
file(GLOB files LIST_DIRECTORIES false ${SITE}/*)
list(FILTER files EXCLUDE REGEX "\\.gz$")
foreach(file ${files})
  if(NOT EXISTS ${file}.gz OR ${file} IS_NEWER_THAN ${file}.gz)
    if(ZOPFLI)
      execute_process(COMMAND ${ZOPFLI} --i5 --gzip ${file} RESULT_VARIABLE failed)
    else()
      execute_process(COMMAND ${GZIP} -9 -n -k -f ${file} RESULT_VARIABLE failed)
    endif()
    if(failed)
      message(FATAL_ERROR "compressing ${file} failed")
    endif()
  endif()
endforeach()
