# Groups sources by folder, for builds that compile each folder as one unit.
function(doughvale_group_by_folder target)
    if(NOT DOUGHVALE_UNITY)
        return()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    foreach(source ${ARGN})
        file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
        get_filename_component(folder ${path} DIRECTORY)
        string(MAKE_C_IDENTIFIER ${folder} group)
        set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group})
    endforeach()
endfunction()

# One layer of the program: every source file under a folder.
function(doughvale_layer name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_library(${name} OBJECT ${sources})
    target_link_libraries(${name} PUBLIC common)
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/engine/Precompiled.h)
    doughvale_group_by_folder(${name} ${sources})
endfunction()

# Makes a source folder visible in the build folder.
function(doughvale_link_folder folder name)
    file(RELATIVE_PATH target ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/${folder})
    file(CREATE_LINK ${target} ${PROJECT_BINARY_DIR}/${name} SYMBOLIC)
endfunction()

add_custom_target(check_layers ALL
    COMMAND tools/check-layers
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Checking that includes point down"
)
