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

# Code that no frame of play waits on: start-up, screens' flow, saves, downloads, services and the device's classes.
# The release build makes it as small as it can, and the rest small where that costs no speed.
set(DOUGHVALE_SMALLEST_FOLDERS
    src/device
    src/framework/ads src/framework/crosspromo src/framework/data src/framework/downloads src/framework/flow
    src/framework/foundation src/framework/gates src/framework/telemetry)

function(doughvale_objects name)
    add_library(${name} OBJECT ${ARGN})
    target_link_libraries(${name} PUBLIC common)
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/engine/Precompiled.h)
    doughvale_group_by_folder(${name} ${ARGN})
endfunction()

# One layer of the program: every source file under a folder. In the release build, the files of the smallest folders
# go into a library of their own, NAME_smallest.
function(doughvale_layer name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    set(smallest)
    if(CMAKE_BUILD_TYPE STREQUAL "Release")
        foreach(source ${sources})
            file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
            foreach(small ${DOUGHVALE_SMALLEST_FOLDERS})
                if(path MATCHES "^${small}/")
                    list(APPEND smallest ${source})
                endif()
            endforeach()
        endforeach()
        list(REMOVE_ITEM sources ${smallest})
    endif()
    if(sources)
        doughvale_objects(${name} ${sources})
    endif()
    if(smallest)
        doughvale_objects(${name}_smallest ${smallest})
        target_compile_options(${name}_smallest PRIVATE -Oz)
    endif()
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
