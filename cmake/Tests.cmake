find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS tests/*.cpp)
list(FILTER test_sources EXCLUDE REGEX "/tests/fuzz/")

add_executable(doughvale_tests ${test_sources})
# The atlas packer's own picture writer is checked against the game's reader.
pkg_check_modules(DEFLATE REQUIRED IMPORTED_TARGET libdeflate)
target_sources(doughvale_tests PRIVATE tools/atlas/Picture.cpp)
target_include_directories(doughvale_tests PRIVATE tests tools)
target_link_libraries(doughvale_tests PRIVATE whole_game local_servers GTest::gmock GTest::gtest_main PkgConfig::DEFLATE)
target_precompile_headers(doughvale_tests PRIVATE src/engine/Precompiled.h <gmock/gmock.h> <gtest/gtest.h>)
doughvale_link_folder(tests/content test-content)
# The tests draw the game's pictures and their own, packed from the drawings as they build.
add_dependencies(doughvale_tests art test_art)

# The restless-child plays are registered for the seeds in DOUGHVALE_SEEDS, so the list of tests depends on it. ctest
# finds the tests once per build of the test program; this makes it look again whenever the seeds differ from those of
# the last look, or a run would ask for tests that the program no longer has, and they would pass without playing.
set(seeds_check ${CMAKE_CURRENT_BINARY_DIR}/doughvale_tests_seeds.cmake)
file(WRITE ${seeds_check} "\
set(seeds_stamp \"${CMAKE_CURRENT_BINARY_DIR}/doughvale_tests_seeds.txt\")
set(seeds_now \"seeds=\$ENV{DOUGHVALE_SEEDS}\")
set(seeds_before \"\")
if(EXISTS \"\${seeds_stamp}\")
    file(READ \"\${seeds_stamp}\" seeds_before)
endif()
if(NOT seeds_now STREQUAL seeds_before)
    file(GLOB found_tests \"${CMAKE_CURRENT_BINARY_DIR}/doughvale_tests*_tests.cmake\")
    if(found_tests)
        file(REMOVE \${found_tests})
    endif()
    file(WRITE \"\${seeds_stamp}\" \"\${seeds_now}\")
endif()
")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${seeds_check})

# ctest gives each test a process of its own.
gtest_discover_tests(doughvale_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)

if(EXISTS ${PROJECT_SOURCE_DIR}/tests/fuzz/CMakeLists.txt)
    add_subdirectory(tests/fuzz)
endif()
