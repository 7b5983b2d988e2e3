# WebAssembly build with Emscripten (Debian's emscripten): every deliverable, the frame's unit
# tests and the pictures are linked into one JavaScript file each, the WebAssembly embedded
# (so that a page opened from file:// needs to fetch nothing), as a factory that runs in a
# browser's Web Worker and under Node alike (web/node_run.js runs it there, with the current
# folder of the machine as its working directory). C++ exceptions are on: the frame reports
# every failure by one.
find_program(SOLVERS_EMCC NAMES emcc REQUIRED)
file(REAL_PATH "${SOLVERS_EMCC}" solvers_emcc_real)
get_filename_component(solvers_emscripten_root "${solvers_emcc_real}" DIRECTORY)
if(NOT EXISTS "${solvers_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
  set(solvers_emscripten_root /usr/share/emscripten)
endif()
include("${solvers_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")

# Emscripten's optimiser parses JavaScript with acorn, which Debian ships apart (node-acorn).
find_path(SOLVERS_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(SOLVERS_NODE_MODULES)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${SOLVERS_NODE_MODULES})
endif()

# What its older C++ library lacks of C++20 comes from web/libcxx_compat.hpp.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -include ${CMAKE_CURRENT_LIST_DIR}/../web/libcxx_compat.hpp")
# 4 GiB is all that 32-bit WebAssembly addresses; memory grows from 16 MiB as it is asked for,
# and malloc answers null (std::bad_alloc, "not enough memory") when it can grow no more.
string(JOIN " " CMAKE_EXE_LINKER_FLAGS_INIT
       -fexceptions -sMODULARIZE=1 -sEXPORT_NAME=createProgram -sINVOKE_RUN=0
       -sENVIRONMENT=web,worker,node -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1
       -sMAXIMUM_MEMORY=4GB -sTOTAL_STACK=8MB -sFORCE_FILESYSTEM=1 -lnodefs.js
       -sEXPORTED_RUNTIME_METHODS=callMain,FS)

# Each program (a test's too) runs under Node through the runner, which Node 20 can only do
# without its experimental fetch (Emscripten 3.1.6 would fetch the embedded WebAssembly).
find_program(SOLVERS_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${SOLVERS_NODE} --no-experimental-fetch ${CMAKE_CURRENT_LIST_DIR}/../web/node_run.js)
