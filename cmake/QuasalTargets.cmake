# Options shared by the project's own targets (not by third-party code).
function(quasal_target_options target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Werror
    # Sources are UTF-8; the program's texts are Windows code page 1252.
    -finput-charset=UTF-8 -fexec-charset=CP1252)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(WIN32)
    target_compile_definitions(${target} PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX STRICT)
  endif()
endfunction()

# A GoogleTest program, run by CTest: natively on the host, under Wine for 64-bit Windows;
# for 32-bit Windows it is only built and its headers checked. LABEL marks its tests for
# ctest -L.
function(quasal_add_gtest target)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  quasal_target_options(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  set(labels)
  if(ARG_LABEL)
    set(labels LABELS ${ARG_LABEL})
  endif()
  if(QUASAL_RUNS_WINDOWS)
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      NO_PRETTY_VALUES
      DISCOVERY_TIMEOUT 120
      PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK wine_display ${labels})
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
# carry, and texts of its version information ("041604E4", "key=value").
function(quasal_add_pe_check target)
  cmake_parse_arguments(ARG "" "SUBSYSTEM" "IMPORTS;EXPORTS;RESOURCES;VERSION_TEXTS" ${ARGN})
  string(REPLACE ";" "|" imports "${ARG_IMPORTS}")
  string(REPLACE ";" "|" exports "${ARG_EXPORTS}")
  string(REPLACE ";" "|" resources "${ARG_RESOURCES}")
  string(REPLACE ";" "|" version_texts "${ARG_VERSION_TEXTS}")
  add_test(NAME pe_${target}
    COMMAND ${CMAKE_COMMAND}
      -DOBJDUMP=${CMAKE_OBJDUMP}
      -DFILE=$<TARGET_FILE:${target}>
      -DSUBSYSTEM=${ARG_SUBSYSTEM}
      "-DIMPORTS=${imports}"
      "-DEXPORTS=${exports}"
      "-DRESOURCES=${resources}"
      "-DVERSION_TEXTS=${version_texts}"
      -P ${PROJECT_SOURCE_DIR}/cmake/CheckPE.cmake)
endfunction()
