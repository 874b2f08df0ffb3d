# "cmake --install" lays the game out as one folder that finds its content beside the program,
# a command on the path that points into it, and the desktop's entry and icon. Saves go to the
# player's data folder ($XDG_DATA_HOME/doughvale, else ~/.local/share/doughvale), never here.
set(game_folder lib/doughvale)

install(TARGETS doughvale RUNTIME DESTINATION ${game_folder})
# Players need no symbols: the program installs stripped, at a third of its size.
if(CMAKE_STRIP)
    install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-all
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${game_folder}/doughvale\" COMMAND_ERROR_IS_FATAL ANY)")
endif()
# Scenes, settings, drawing programs, sounds and pictures go into one pack in each root: loose, the disk gives each of
# its hundreds of small files a whole block. The text is deflated; sounds and pictures are kept as they are, to be read
# as they play or decoded on their own threads.
set(deflated_extensions .xml .json .frag .glsl)
set(kept_extensions .ogg .png)
# The files of a root that its pack holds, as a pattern of their whole paths.
function(get_packed_pattern root pattern)
    string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" root "${root}")
    set(extensions ${deflated_extensions} ${kept_extensions})
    list(TRANSFORM extensions REPLACE "\\." "\\\\.")
    list(JOIN extensions "|" extensions)
    set(${pattern} "^${root}/(resources|scenes|shaders)/.*(${extensions})$" PARENT_SCOPE)
endfunction()
function(install_pack root folder)
    install(CODE "execute_process(COMMAND \"$<TARGET_FILE:content_pack>\" \"${root}\"
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${game_folder}/${folder}/content.pack\"
        --deflate ${deflated_extensions} --keep ${kept_extensions} COMMAND_ERROR_IS_FATAL ANY)")
endfunction()

# The sources of the drawings, sounds and videos and the local servers' files stay behind: the game reads none of them.
get_packed_pattern(${PROJECT_SOURCE_DIR}/content packed)
install(DIRECTORY content/ DESTINATION ${game_folder}/content
    PATTERN art EXCLUDE
    PATTERN sound EXCLUDE
    PATTERN video EXCLUDE
    PATTERN network EXCLUDE
    REGEX "${packed}" EXCLUDE)
install_pack(${PROJECT_SOURCE_DIR}/content content)
get_packed_pattern(${PROJECT_BINARY_DIR}/generated packed)
install(DIRECTORY ${PROJECT_BINARY_DIR}/generated/resources DESTINATION ${game_folder}/generated REGEX "${packed}" EXCLUDE)
install_pack(${PROJECT_BINARY_DIR}/generated generated)
# Without the packed files, some folders are left empty.
install(CODE "set(game_folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${game_folder}\")")
install(CODE [[
    file(GLOB_RECURSE folders LIST_DIRECTORIES true "${game_folder}/*")
    list(SORT folders ORDER DESCENDING)
    foreach(folder IN LISTS folders)
        file(GLOB inside "${folder}/*")
        if(IS_DIRECTORY "${folder}" AND NOT inside)
            file(REMOVE_RECURSE "${folder}")
        endif()
    endforeach()
]])

# The program finds its folder through its own resolved path, so a link on the path is enough.
install(CODE [[
    set(command "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/doughvale")
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
    file(CREATE_LINK ../lib/doughvale/doughvale "${command}" SYMBOLIC)
    message(STATUS "Installing: ${command}")
]])

set(icon_picture ${PROJECT_BINARY_DIR}/generated/icon/doughvale.png)
add_custom_command(OUTPUT ${icon_picture}
    COMMAND atlas picture ${PROJECT_SOURCE_DIR}/packaging/doughvale.svg ${icon_picture}
    DEPENDS atlas ${PROJECT_SOURCE_DIR}/packaging/doughvale.svg
    VERBATIM)
add_custom_target(icon ALL DEPENDS ${icon_picture})

install(FILES packaging/doughvale.desktop DESTINATION share/applications)
install(FILES packaging/doughvale.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${icon_picture} DESTINATION share/icons/hicolor/256x256/apps)
