# Ninja's automoc can miss a Q_OBJECT header that a glob adds to an existing target. A configure
# run is what follows such a change, so each one starts automoc afresh.
file(GLOB qf_stale_autogen ${CMAKE_BINARY_DIR}/*_autogen ${CMAKE_BINARY_DIR}/tests/*_autogen
     ${CMAKE_BINARY_DIR}/bench/*_autogen)
if(qf_stale_autogen)
    file(REMOVE_RECURSE ${qf_stale_autogen})
endif()

# A folder is a static library of every .cpp and .h directly inside it.
function(qf_library name dir)
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp"
         "${CMAKE_SOURCE_DIR}/${dir}/*.h")
    if(NOT sources)
        # An empty folder still gives a target, so that the chain of links stays whole.
        set(stub ${CMAKE_BINARY_DIR}/empty/${name}.cpp)
        file(WRITE ${stub} "// no sources yet\n")
        set(sources ${stub})
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# The shipped program-folder files, copied beside the binary so the build tree is a working
# program folder.
function(qf_copy_data target)
    add_custom_target(qf_data ALL
        COMMAND ${CMAKE_COMMAND} -E make_directory ${QF_PROGRAM_DIR}
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data ${QF_PROGRAM_DIR}
        COMMENT "Copying the program folder's data files")
    add_dependencies(${target} qf_data)
endfunction()

# One test executable per test folder: every *_test.cpp in it, each test case its own CTest entry.
function(qf_tests name dir)
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources} ${CMAKE_CURRENT_SOURCE_DIR}/support/test_main.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN} qf_test_support GTest::gtest GTest::gmock
                          Qt6::Test)
    target_compile_options(${name} PRIVATE -Wall -Wextra)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QF_PROGRAM_DIR})
    add_dependencies(${name} qf_data)
    # A busy machine (load 30) stretches the longest window walk from ten seconds to a minute and a half;
    # the bound is there for a test that hangs.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}."
        PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 300)
    # The whole executable once more in one process, in a random order: the tests must not
    # depend on running alone or after one another. Its high cost starts it early.
    add_test(NAME ${name}.shuffled COMMAND bash ${CMAKE_SOURCE_DIR}/cmake/run-shuffled.sh
             $<TARGET_FILE:${name}>)
    set_tests_properties(${name}.shuffled PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
                         TIMEOUT 900 COST 10000)
    target_compile_definitions(${name} PRIVATE QF_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()
