# Project-wide helpers: one library per source folder, warnings as errors on our own code.

add_library(qent_options INTERFACE)
target_compile_options(qent_options INTERFACE -Wall -Wextra -Werror -ffp-contract=off -fno-fast-math)
if(QENT_SANITIZE)
  # The sanitizers' instrumentation makes this warning fire inside the standard library.
  target_compile_options(qent_options INTERFACE -Wno-maybe-uninitialized)
endif()
target_include_directories(qent_options INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(qent_options INTERFACE QENT_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets"
                                                  QENT_VERSION="${PROJECT_VERSION}")

# qent_library(NAME <target> [RECURSE] [DEPS <targets...>])
# Builds every .cpp of the calling folder (and its subfolders with RECURSE).
function(qent_library)
  cmake_parse_arguments(Q "RECURSE" "NAME" "DEPS" ${ARGN})
  if(Q_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  # Targets are resolved once every folder is read, so a folder may name libraries added after it.
  set(deps ${Q_DEPS})
  if(srcs)
    add_library(${Q_NAME} STATIC ${srcs})
    target_link_libraries(${Q_NAME} PUBLIC qent_options ${deps})
  else()
    add_library(${Q_NAME} INTERFACE)
    target_link_libraries(${Q_NAME} INTERFACE qent_options ${deps})
  endif()
endfunction()

# qent_test(NAME <name> DIR <tests subfolder> LIBS <targets...>)
# One GoogleTest program per mirrored folder; every test becomes a CTest entry.
function(qent_test)
  cmake_parse_arguments(Q "" "NAME;DIR" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${Q_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  foreach(l IN LISTS Q_LIBS)
    if(NOT TARGET ${l})
      return()
    endif()
  endforeach()
  add_executable(${Q_NAME} ${srcs})
  target_link_libraries(${Q_NAME} PRIVATE ${Q_LIBS} qent_options GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${Q_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${Q_NAME} PRIVATE QENT_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
                                               QENT_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${Q_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
