# One comparison of a table as tabledump prints it through our engine with the same table as
# pxdump prints it through pxlib (or, with ERROR, tabledump's refusal):
#
#   cmake -DTABLEDUMP=<command, "|"-separated, emulator first> -DPXDUMP=<pxdump>
#         -DFOLDER=<folder as the host sees it> -DSEEN=<the same as tabledump sees it>
#         -DTABLE=<file> [-DINDEX=<name> -DCOLUMN=<column> -DCI=ON -DKEYS=<k1|k2...>]
#         (a key <empty> is the empty text)
#         [-DERROR=<regular expression of tabledump's error>] -DOUT=<folder> -P CompareDump.cmake
#
# A missing fixture folder ends the test as skipped ("SKIPPED:"), or as failed in a CI run
# (environment CI=true), which must have every fixture.
if(NOT EXISTS "${FOLDER}")
  if("$ENV{CI}" STREQUAL "true")
    message(FATAL_ERROR "${FOLDER} is not there")
  endif()
  message("SKIPPED: ${FOLDER} is not there")
  return()
endif()
file(MAKE_DIRECTORY "${OUT}")
string(REPLACE "|" ";" tabledump "${TABLEDUMP}")
string(REPLACE "|" ";" keys "${KEYS}")

# Runs a command whose arguments may be empty texts (which a list would drop); its output goes
# to the file `output`, its error text and exit status to `<prefix>_error`, `<prefix>_result`.
function(run output prefix)
  set(code "execute_process(COMMAND")
  foreach(argument IN LISTS ARGN)
    if(argument STREQUAL "<empty>")
      set(argument "")
    endif()
    string(APPEND code " [==[${argument}]==]")
  endforeach()
  string(APPEND code " OUTPUT_FILE [==[${output}]==] ERROR_VARIABLE error RESULT_VARIABLE result)")
  cmake_language(EVAL CODE "${code}")
  set(${prefix}_error "${error}" PARENT_SCOPE)
  set(${prefix}_result "${result}" PARENT_SCOPE)
endfunction()

set(ours ${OUT}/tabledump.txt)
set(theirs ${OUT}/pxdump.txt)
if(INDEX)
  run(${ours} our ${tabledump} ${SEEN} ${TABLE} --index ${INDEX} ${keys})
  set(ci_option)
  if(CI)
    set(ci_option --ci)
  endif()
  run(${theirs} their ${PXDUMP} ${FOLDER} ${TABLE} --find ${COLUMN} ${ci_option} ${keys})
else()
  run(${ours} our ${tabledump} ${SEEN} ${TABLE})
  run(${theirs} their ${PXDUMP} ${FOLDER} ${TABLE})
endif()

if(ERROR)
  if(NOT our_result EQUAL 1 OR NOT our_error MATCHES "${ERROR}")
    message(FATAL_ERROR "tabledump should fail with \"${ERROR}\"; it answered ${our_result}: ${our_error}")
  endif()
  message("tabledump refused ${TABLE}: ${our_error}")
  return()
endif()
if(NOT our_result EQUAL 0)
  message(FATAL_ERROR "tabledump failed (${our_result}): ${our_error}")
endif()
if(NOT their_result EQUAL 0)
  message(FATAL_ERROR "pxdump failed (${their_result}): ${their_error}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ours} ${theirs} RESULT_VARIABLE differ)
if(differ)
  execute_process(COMMAND diff ${ours} ${theirs} OUTPUT_VARIABLE difference)
  string(SUBSTRING "${difference}" 0 3000 difference)
  message(FATAL_ERROR "tabledump and pxdump differ (< tabledump, > pxdump):\n${difference}")
endif()
file(READ ${ours} text)
string(REGEX REPLACE "[^\n]" "" newlines "${text}")
string(LENGTH "${newlines}" count)
message("the same ${count} lines")
