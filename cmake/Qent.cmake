# Project-wide helpers: one library per source folder (the game folders share one), the warnings
# and floating-point rules of our own code.

add_library(qent_options INTERFACE)
# Contraction and fast-math would change the generated levels between compilers and build types.
target_compile_options(qent_options INTERFACE -Wall -Wextra -ffp-contract=off -fno-fast-math)
if(QENT_WERROR)
  target_compile_options(qent_options INTERFACE -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    # GCC 12 at -O2 and above reports these two inside the standard library's string code
    # (inlined into ours); they stay visible as warnings but do not stop the build.
    target_compile_options(qent_options INTERFACE
      $<$<NOT:$<CONFIG:Debug>>:-Wno-error=restrict$<SEMICOLON>-Wno-error=stringop-overread>)
  endif()
endif()
if(QENT_SANITIZE)
  # The sanitizers' instrumentation makes this warning fire inside the standard library.
  target_compile_options(qent_options INTERFACE -Wno-maybe-uninitialized)
endif()
target_include_directories(qent_options INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(qent_options INTERFACE QENT_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets"
                                                  QENT_VERSION="${PROJECT_VERSION}")

# qent_library(NAME <target> [RECURSE] [DEPS <targets...>])
# Builds every .cpp of the calling folder (and its subfolders with RECURSE). Folders that name the
# same target add their sources to it (gameplay, ar and net all build qent_game).
function(qent_library)
  cmake_parse_arguments(Q "RECURSE" "NAME" "DEPS" ${ARGN})
  if(Q_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  # Targets are resolved once every folder is read, so a folder may name libraries added after it.
  set(deps ${Q_DEPS})
  if(TARGET ${Q_NAME})
    get_target_property(linked ${Q_NAME} LINK_LIBRARIES)
    list(REMOVE_ITEM deps ${linked})
    target_sources(${Q_NAME} PRIVATE ${srcs})
    if(deps)
      target_link_libraries(${Q_NAME} PUBLIC ${deps})
    endif()
  elseif(srcs)
    add_library(${Q_NAME} STATIC ${srcs})
    target_link_libraries(${Q_NAME} PUBLIC qent_options ${deps})
  else()
    add_library(${Q_NAME} INTERFACE)
    target_link_libraries(${Q_NAME} INTERFACE qent_options ${deps})
  endif()
endfunction()

# qent_test(NAME <name> DIR <tests subfolder> LIBS <targets...> [ELSEWHERE <gtest filter>])
# One GoogleTest program per mirrored folder; every test becomes a CTest entry, except the cases
# matching ELSEWHERE, which need a display or a running program and are registered where they get one.
function(qent_test)
  cmake_parse_arguments(Q "" "NAME;DIR;ELSEWHERE" "LIBS" ${ARGN})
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
  # gmock and gtest_main bring gtest itself.
  target_link_libraries(${Q_NAME} PRIVATE ${Q_LIBS} qent_options GTest::gmock GTest::gtest_main)
  target_include_directories(${Q_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${Q_NAME} PRIVATE QENT_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
                                               QENT_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(filter)
  if(Q_ELSEWHERE)
    set(filter TEST_FILTER "-${Q_ELSEWHERE}")
  endif()
  gtest_discover_tests(${Q_NAME} DISCOVERY_TIMEOUT 60 ${filter} PROPERTIES TIMEOUT 300)
endfunction()
