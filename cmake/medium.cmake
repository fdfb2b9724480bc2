# The installation medium: the two installers beside an "include" folder that holds the program
# and every data file of the installers' file list. The list itself decides what is staged.
set(QF_MEDIUM_DIR ${CMAKE_BINARY_DIR}/medium)
if(TARGET setup AND TARGET secondary)
    add_executable(stage_medium app/stage_medium.cpp)
    target_link_libraries(stage_medium PRIVATE qf_installer)
    target_compile_options(stage_medium PRIVATE -Wall -Wextra)
    set_target_properties(stage_medium PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                          ${CMAKE_BINARY_DIR}/tools)
    # The medium holds the programs as a user installs them, without their debugging symbols;
    # the build keeps its own copies whole for debugging.
    set(stripped_dir ${CMAKE_BINARY_DIR}/stripped)
    set(stripped)
    foreach(program qf300 setup secondary)
        add_custom_command(OUTPUT ${stripped_dir}/${program}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${stripped_dir}
            COMMAND ${CMAKE_STRIP} --strip-all -o ${stripped_dir}/${program}
                    $<TARGET_FILE:${program}>
            DEPENDS ${program}
            COMMENT "Stripping ${program} for the medium")
        list(APPEND stripped ${stripped_dir}/${program})
    endforeach()
    add_custom_target(medium ALL
        COMMAND stage_medium ${CMAKE_SOURCE_DIR}/data ${QF_MEDIUM_DIR} ${stripped}
                ${QF_MEDIUM_DIR}-missing.txt
        DEPENDS ${stripped}
        COMMENT "Staging the installation medium in ${QF_MEDIUM_DIR}")
    add_dependencies(medium stage_medium qf300 setup secondary)
    foreach(test_target installer_tests secondary_tests)
        if(TARGET ${test_target})
            add_dependencies(${test_target} medium)
        endif()
    endforeach()
endif()
