# Shared build settings and the helpers every folder uses.

add_library(tapes_options INTERFACE)
target_compile_options(tapes_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
# Debug builds link every library statically into each test; compressed debug sections keep a build tree a few GB smaller.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT TAPES_FUZZ)
  target_compile_options(tapes_options INTERFACE -gz)
  target_link_options(tapes_options INTERFACE -gz)
endif()
if(TAPES_WERROR)
  target_compile_options(tapes_options INTERFACE -Werror)
endif()
if(TAPES_SANITIZE)
  target_compile_options(tapes_options INTERFACE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tapes_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
if(TAPES_FUZZ)
  # Coverage for libFuzzer in every library; the harnesses add the fuzzer's main at link time.
  target_compile_options(tapes_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow
                         -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tapes_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
target_include_directories(tapes_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(tapes_options INTERFACE TAPES_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")

# tapes_library(<target> [DEPS ...]): a static library from every .cpp below the current folder.
function(tapes_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC tapes_options ${ARG_DEPS})
endfunction()

# tapes_test(<name> DEPS ...): one test executable from every .cpp in the current folder.
function(tapes_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE tapes_options ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE TAPES_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# tapes_bench(<name> DEPS ...): a benchmark executable bench_<name>.
function(tapes_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(bench_${name} ${srcs})
  target_link_libraries(bench_${name} PRIVATE tapes_options ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
