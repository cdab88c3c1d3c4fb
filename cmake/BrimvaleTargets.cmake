# Every library and test folder collects its own sources, so adding a file
# needs no edit here; CONFIGURE_DEPENDS makes a new file trigger a re-glob.

function(brimvale_library target dir)
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# One GoogleTest executable per test folder; every test carries the folder
# as its ctest label so one subsystem's tests run alone (ctest -L core).
function(brimvale_gtest_folder name label)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    find_package(GTest REQUIRED)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE
        BRIMVALE_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
    gtest_discover_tests(${name}
        PROPERTIES LABELS ${label}
        DISCOVERY_TIMEOUT 60)
endfunction()

# QtTest executables for widget code: one per test_*.cpp, run offscreen.
function(brimvale_qtest_folder label)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
    find_package(Qt6 REQUIRED COMPONENTS Test)
    foreach(source ${sources})
        get_filename_component(name ${source} NAME_WE)
        set(target ${label}_${name})
        string(REPLACE "-" "_" target ${target})
        add_executable(${target} ${source})
        target_link_libraries(${target} PRIVATE ${ARGN} Qt6::Test)
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES
            LABELS ${label}
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endforeach()
endfunction()
