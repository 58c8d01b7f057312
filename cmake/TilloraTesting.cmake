# tillora_add_test(NAME SOURCES ... [LIBS ...])
# One test program per call, registered as one ctest test: on Windows builds ctest runs it
# under Wine through the cross-compiling emulator, one Wine start per program.
function(tillora_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(NOT T_LIBS)
    target_link_libraries(${name} PRIVATE tillora_core)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  if(NOT "${T_SOURCES}" MATCHES "main\\.cpp")
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  # A Windows program that crashes under Wine can still end with status 0, so a test
  # passes only when googletest printed its closing summary without failures. With a pass
  # pattern ctest ignores the exit status, so crashes and sanitizer reports after the
  # summary are caught by the fail patterns.
  set_tests_properties(${name} PROPERTIES
    PASS_REGULAR_EXPRESSION "\\[  PASSED  \\]"
    FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\];Unhandled exception;ERROR: AddressSanitizer;ERROR: LeakSanitizer;runtime error:")
  if(WIN32)
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "TILLORA_WINE_ROOT=${CMAKE_BINARY_DIR}/wine"
      TIMEOUT 900)
  else()
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  endif()
endfunction()
