find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS tests/*.cpp)
list(FILTER test_sources EXCLUDE REGEX "/tests/fuzz/")

add_executable(doughvale_tests ${test_sources})
target_include_directories(doughvale_tests PRIVATE tests)
target_link_libraries(doughvale_tests PRIVATE whole_game local_servers GTest::gmock GTest::gtest_main)
target_precompile_headers(doughvale_tests PRIVATE src/engine/Precompiled.h <gmock/gmock.h> <gtest/gtest.h>)
doughvale_link_folder(tests/content test-content)

# ctest gives each test a process of its own.
gtest_discover_tests(doughvale_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)

if(EXISTS ${PROJECT_SOURCE_DIR}/tests/fuzz/CMakeLists.txt)
    add_subdirectory(tests/fuzz)
endif()
