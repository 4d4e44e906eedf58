# fr_compile_setup(TARGET): how every multi-file target of ours is compiled. With FIVEREELS_UNITY
# its sources are compiled a few at a time as one file (CMake's unity build): the headers they
# share are parsed, and their inline and template code generated, once per batch instead of once
# per file. Files with options of their own (the -O2 art and synthesiser) are kept apart by CMake.
# The plain build (FIVEREELS_UNITY off: the release and browser presets) still compiles every file
# alone, so a missing include cannot hide behind a neighbour's.
function(fr_compile_setup target)
  if(NOT FIVEREELS_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                                             UNITY_BUILD_BATCH_SIZE ${FIVEREELS_UNITY_BATCH})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC warns of a class with a member of a type local to its file when the class is not in the
    # main file, meant for headers; in a unity build every .cpp is an included file.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# fr_module(NAME [DEPS targets...]): the library of one source folder, built from every .cpp in it
# (in the browser build, but those in FIVEREELS_WEB_LEAVES_OUT: cmake/Web.cmake).
# A folder without sources yet gives an interface library, so dependants link before it is filled.
function(fr_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(FIVEREELS_WEB)
    foreach(left_out IN LISTS FIVEREELS_WEB_LEAVES_OUT)
      list(REMOVE_ITEM srcs ${PROJECT_SOURCE_DIR}/src/${left_out})
    endforeach()
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(FIVEREELS_WEB_PCH)
      target_precompile_headers(${name} PRIVATE ${FIVEREELS_WEB_PCH})
    endif()
    fr_compile_setup(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# fr_tests(NAME [DEPS targets...]): one GoogleTest binary from every .cpp in the folder.
function(fr_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest GTest::gtest_main)
  fr_compile_setup(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "FIVEREELS_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
