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
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "FIVEREELS_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
