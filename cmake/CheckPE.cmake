# cmake -DOBJDUMP=... -DFILE=... -DSUBSYSTEM=gui|console [-DIMPORTS=dll:fn|...] [-DEXPORTS=fn|...]
#       [-DRESOURCES=16|24|...] [-DVERSION_TEXTS=block|key=value|...] -P CheckPE.cmake
# Fails unless FILE is a PE32 program (or DLL) for i386 with the given subsystem, imports,
# exports (by their plain names), top-level resource types (numeric ids, as objdump
# lists them) and texts of its version information: the string table's block name
# (language and code page, "041604E4") and key=value pairs, each value right after its key.
cmake_policy(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${FILE} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${FILE}")
endif()

function(expect pattern what)
  if(NOT dump MATCHES "${pattern}")
    message(FATAL_ERROR "${FILE}: ${what} not found")
  endif()
endfunction()

expect("file format pei-i386" "file format pei-i386")
expect("Magic[\t ]+010b[\t ]+\\(PE32\\)" "the PE32 magic 010b")
if(SUBSYSTEM STREQUAL "gui")
  expect("Subsystem[\t ]+00000002[\t ]+\\(Windows GUI\\)" "the Windows GUI subsystem")
elseif(SUBSYSTEM STREQUAL "console")
  expect("Subsystem[\t ]+00000003[\t ]+\\(Windows CUI\\)" "the console subsystem")
else()
  message(FATAL_ERROR "SUBSYSTEM must be gui or console")
endif()

string(REPLACE "|" ";" imports "${IMPORTS}")
foreach(entry IN LISTS imports)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 dll)
  list(GET parts 1 fn)
  # The function must be listed in that DLL's block, by its plain name.
  string(FIND "${dump}" "DLL Name: ${dll}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${FILE}: no import from ${dll}")
  endif()
  string(SUBSTRING "${dump}" ${at} -1 block)
  string(FIND "${block}" "\n\n" end)
  string(SUBSTRING "${block}" 0 ${end} block)
  # The cut leaves out the blank line after the block, so the last name ends it.
  if(NOT block MATCHES "[\t ]${fn}(\n|$)")
    message(FATAL_ERROR "${FILE}: ${dll} does not import ${fn}:\n${block}")
  endif()
endforeach()

string(REPLACE "|" ";" exports "${EXPORTS}")
foreach(fn IN LISTS exports)
  # "[   0] name" in the name pointer table; a decorated name such as fn@4 does not match.
  expect("\n[\t ]+\\[[ 0-9]+\\] ${fn}\n" "export ${fn}")
endforeach()

string(REPLACE "|" ";" resources "${RESOURCES}")
foreach(type IN LISTS resources)
  math(EXPR hex "${type}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex}" 2 -1 digits)
  string(LENGTH "${digits}" len)
  while(len LESS 6)
    string(PREPEND digits "0")
    math(EXPR len "${len} + 1")
  endwhile()
  # Top-level entries of the resource directory are indented by three blanks.
  expect("\n[0-9a-f]+   Entry: ID: 0x${digits}," "resource type ${type}")
endforeach()
if(VERSION_TEXTS)
  # The version information holds its texts in UTF-16, each ending in a zero, keys and
  # values in turn; read as UTF-16 the file gives them as separate strings.
  file(STRINGS ${FILE} texts ENCODING UTF-16LE)
  # An unmatched square bracket would join the list's elements that follow it.
  string(REGEX REPLACE "[][]" "" texts "${texts}")
  string(REPLACE "|" ";" expected "${VERSION_TEXTS}")
  foreach(entry IN LISTS expected)
    if(entry MATCHES "^([^=]+)=(.*)$")
      set(key "${CMAKE_MATCH_1}")
      set(value "${CMAKE_MATCH_2}")
      set(found FALSE)
      set(after_key FALSE)
      foreach(text IN LISTS texts)
        if(after_key AND text STREQUAL value)
          set(found TRUE)
          break()
        endif()
        string(COMPARE EQUAL "${text}" "${key}" after_key)
      endforeach()
      if(NOT found)
        message(FATAL_ERROR "${FILE}: version text ${key} is not \"${value}\"")
      endif()
    elseif(NOT entry IN_LIST texts)
      message(FATAL_ERROR "${FILE}: version text \"${entry}\" not found")
    endif()
  endforeach()
endif()
message(STATUS "${FILE}: PE32 i386, ${SUBSYSTEM}")
