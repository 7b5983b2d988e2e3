# The problems' deliberately wrong programs (<problem>/submissions/*.cpp), each listed in its
# problem's manifest with the verdict judging must give it: one executable per file,
# <build>/submissions/<problem>/<name>, on the standard library alone. They stand on POSIX
# (the judge runs them under resource limits) and are neither installed nor built for
# Windows, WebAssembly, the sanitizers or the fuzzers, where nothing judges them.
if(WIN32 OR EMSCRIPTEN OR SOLVERS_SANITIZE OR SOLVERS_FUZZ)
  return()
endif()
foreach(problem IN LISTS SOLVER_PROBLEMS)
  file(GLOB submissions CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${problem}/submissions/*.cpp)
  foreach(source IN LISTS submissions)
    get_filename_component(stem ${source} NAME_WE)
    set(target submission_${problem}_${stem})
    add_executable(${target} ${source})
    set_target_properties(${target} PROPERTIES
                          OUTPUT_NAME ${stem}
                          RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/submissions/${problem})
  endforeach()
endforeach()
