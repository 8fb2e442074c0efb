# Options shared by the project's own targets (not by third-party code).
function(quasal_target_options target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Werror
    # Sources are UTF-8; the program's texts are Windows code page 1252.
    -finput-charset=UTF-8)
  # clang writes texts in UTF-8 only. It builds just the fuzz targets, over portable code
  # whose texts are plain ASCII, the same in both.
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -fexec-charset=CP1252)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(WIN32)
    target_compile_definitions(${target} PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX STRICT)
  endif()
endfunction()

# A Wine session (a prefix, a virtual display and a Wine server) in the build folder's folder
# `name`, for the Windows tests that name it: CTest starts it before the first of them and
# ends it after the last. The tests run one at a time whatever their session.
function(quasal_wine_session name)
  add_test(NAME ${name}_session_start
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-session.sh start ${CMAKE_BINARY_DIR}/${name})
  set_tests_properties(${name}_session_start PROPERTIES FIXTURES_SETUP ${name})
  add_test(NAME ${name}_session_stop
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-session.sh stop ${CMAKE_BINARY_DIR}/${name})
  set_tests_properties(${name}_session_stop PROPERTIES FIXTURES_CLEANUP ${name})
endfunction()

# A GoogleTest program, run by CTest: natively on the host, under Wine for 64-bit Windows
# (in the Wine session that WINE_SESSION names, by default QUASAL_WINE_SESSION); for 32-bit
# Windows it is only built and its headers checked. LABEL marks its tests for ctest -L.
function(quasal_add_gtest target)
  cmake_parse_arguments(ARG "" "LABEL;WINE_SESSION" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  quasal_target_options(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  set(labels)
  if(ARG_LABEL)
    set(labels LABELS ${ARG_LABEL})
  endif()
  if(QUASAL_RUNS_WINDOWS)
    set(session ${QUASAL_WINE_SESSION})
    if(ARG_WINE_SESSION)
      set(session ${ARG_WINE_SESSION})
      set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR
        "${PROJECT_SOURCE_DIR}/scripts/wine-run.sh;${CMAKE_BINARY_DIR}/${session}")
    endif()
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      NO_PRETTY_VALUES
      DISCOVERY_TIMEOUT 120
      PROPERTIES FIXTURES_REQUIRED ${session} RESOURCE_LOCK wine_display ${labels})
  elseif(WIN32)
    quasal_add_pe_check(${target} SUBSYSTEM console)
  else()
    if(labels)
      gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ${labels})
    else()
      gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
    endif()
  endif()
endfunction()

# Checks a built 32-bit Windows program's headers with objdump: PE32 for i386 and the
# expected subsystem, plus any imports ("dll:function"), exports and resource types it must
# carry, DLLs it must not import (NOT_IMPORTED), and texts of its version information
# ("041604E4", "key=value"); NO_DEBUG_SECTIONS and MAX_BYTES for a program that ships. The
# test is pe_<target> and checks the target's file, unless NAME and FILE say otherwise.
function(quasal_add_pe_check target)
  cmake_parse_arguments(ARG "NO_DEBUG_SECTIONS" "SUBSYSTEM;MAX_BYTES;NAME;FILE"
    "IMPORTS;NOT_IMPORTED;EXPORTS;RESOURCES;VERSION_TEXTS" ${ARGN})
  if(NOT ARG_NAME)
    set(ARG_NAME pe_${target})
  endif()
  if(NOT ARG_FILE)
    set(ARG_FILE $<TARGET_FILE:${target}>)
  endif()
  string(REPLACE ";" "|" imports "${ARG_IMPORTS}")
  string(REPLACE ";" "|" not_imported "${ARG_NOT_IMPORTED}")
  string(REPLACE ";" "|" exports "${ARG_EXPORTS}")
  string(REPLACE ";" "|" resources "${ARG_RESOURCES}")
  string(REPLACE ";" "|" version_texts "${ARG_VERSION_TEXTS}")
  add_test(NAME ${ARG_NAME}
    COMMAND ${CMAKE_COMMAND}
      -DOBJDUMP=${CMAKE_OBJDUMP}
      -DFILE=${ARG_FILE}
      -DSUBSYSTEM=${ARG_SUBSYSTEM}
      "-DIMPORTS=${imports}"
      "-DNOT_IMPORTED=${not_imported}"
      "-DEXPORTS=${exports}"
      "-DRESOURCES=${resources}"
      "-DVERSION_TEXTS=${version_texts}"
      -DNO_DEBUG_SECTIONS=${ARG_NO_DEBUG_SECTIONS}
      "-DMAX_BYTES=${ARG_MAX_BYTES}"
      -P ${PROJECT_SOURCE_DIR}/cmake/CheckPE.cmake)
endfunction()

# Makes a program one that ships: its debug information goes to <file>.debug beside it,
# where a debugger finds it through the program's debug link, and the file keeps only what
# runs. (The build type already optimises it.)
function(quasal_ship_program target)
  set(file $<TARGET_FILE:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${file} ${file}.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${file}.debug ${file}
    VERBATIM)
endfunction()
