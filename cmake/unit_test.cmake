# solvers_unit_test(<group> <component> [NO_FRAME] [TIMEOUT <seconds>]): the unit test beside a
# component, <component>_test.cpp in the calling folder, built as <group>_<component>_test into
# the calling folder's build folder and registered as the CTest test <group>.<component>. It
# links the frame, or with NO_FRAME only sees the project's include root (a test with an
# operator new of its own, which the frame's would clash with). A loop or a sort that does
# not end fails at the time-out (default 20 s) instead of hanging. Built for Windows, it runs
# through the emulator, Wine, in the prefix whose server the fixture `wine` keeps running.
function(solvers_unit_test group component)
  cmake_parse_arguments(PARSE_ARGV 2 arg "NO_FRAME" "TIMEOUT" "")
  set(target ${group}_${component}_test)
  set(test ${group}.${component})
  add_executable(${target} ${component}_test.cpp)
  if(arg_NO_FRAME)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  else()
    target_link_libraries(${target} PRIVATE frame)
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  add_test(NAME ${test} COMMAND ${target})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 20)
  endif()
  set_tests_properties(${test} PROPERTIES TIMEOUT ${arg_TIMEOUT})
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine
                                            ENVIRONMENT "${WINE_TEST_ENVIRONMENT}")
  endif()
endfunction()
