# The browser build's toolchain: emscripten's own CMake toolchain file, found beside the emcc on
# PATH (Debian installs emcc as a link into /usr/share/emscripten).
find_program(FIVEREELS_EMCC emcc)
if(NOT FIVEREELS_EMCC)
  message(FATAL_ERROR "emcc not found: install emscripten (scripts/web does)")
endif()
get_filename_component(_fr_emcc_real "${FIVEREELS_EMCC}" REALPATH)
get_filename_component(_fr_emscripten_root "${_fr_emcc_real}" DIRECTORY)
include("${_fr_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
