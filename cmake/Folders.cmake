# Every folder lists its own sources in a CMakeLists.txt, with one of the functions below.

# Adds each folder under the given roots that has a CMakeLists.txt, parents first.
function(tavvy_add_folders)
    foreach(root IN LISTS ARGN)
        file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${root}/CMakeLists.txt")
        list(TRANSFORM lists REPLACE "/CMakeLists.txt$" "")
        list(SORT lists)
        foreach(folder IN LISTS lists)
            if(TAVVY_TESTS OR NOT root STREQUAL "tests" OR folder MATCHES "/tests/support$")
                add_subdirectory("${folder}")
            endif()
        endforeach()
    endforeach()
endfunction()

# Sources of the game's library.
function(tavvy_sources)
    target_sources(tavvy PRIVATE ${ARGN})
endfunction()

# Sources of tavvy-bench.
function(tavvy_bench)
    if(NOT TARGET tavvy-bench)
        add_executable(tavvy-bench)
        target_include_directories(tavvy-bench PRIVATE "${PROJECT_SOURCE_DIR}/bench")
        target_link_libraries(tavvy-bench PRIVATE tavvy-harness)
    endif()
    target_sources(tavvy-bench PRIVATE ${ARGN})
endfunction()

# One test program for the calling folder: tests/engine/core makes test-engine-core.
# CTest gives each test a process of its own. FIXTURE_DIR is the folder's "fixtures/".
# tavvy_tests([TIMEOUT SECONDS] SOURCE...): a folder of long tests may give each more time than the usual 600 s.
function(tavvy_tests)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "TIMEOUT" "")
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "-" program "test-${folder}")
    if(NOT TARGET ${program})
        add_executable(${program})
        file(RELATIVE_PATH fixtures "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
        target_compile_definitions(${program} PRIVATE "FIXTURE_DIR=tavvy::test::projectPath(\"${fixtures}/\")")
        target_link_libraries(${program} PRIVATE tavvy-harness GTest::gmock_main)
        set(properties "")
        if(arg_TIMEOUT)
            set(properties PROPERTIES TIMEOUT ${arg_TIMEOUT})
        endif()
        gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES ${properties})
    endif()
    target_sources(${program} PRIVATE ${arg_UNPARSED_ARGUMENTS})
endfunction()
