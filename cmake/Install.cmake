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
# The sources of the drawings, sounds and videos and the local servers' files stay behind: the game reads none of them.
install(DIRECTORY content/ DESTINATION ${game_folder}/content
    PATTERN art EXCLUDE
    PATTERN sound EXCLUDE
    PATTERN video EXCLUDE
    PATTERN network EXCLUDE)
install(DIRECTORY ${PROJECT_BINARY_DIR}/generated/resources DESTINATION ${game_folder}/generated)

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
