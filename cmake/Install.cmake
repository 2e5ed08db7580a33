# What `cmake --install` puts where a Linux desktop expects a game: the programs in bin, the content pack in
# share/vallowyn, and a menu entry with the game's icon in the usual sizes.

include(GNUInstallDirs)

install(TARGETS vallowyn vallowyn-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The programs find it there, beside their own folder (ContentPack::FolderBeside).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vallowyn/content)

# The menu entry names the program where it is installed, so it is written when the prefix is known.
install(CODE "
    set(programs \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    configure_file(${PROJECT_SOURCE_DIR}/tools/install/vallowyn.desktop.in ${PROJECT_BINARY_DIR}/vallowyn.desktop @ONLY)
")
install(FILES ${PROJECT_BINARY_DIR}/vallowyn.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(icon ${PROJECT_SOURCE_DIR}/content/art/UI/Shell/Icon.svg)
set(iconSizes 16 24 32 48 64 128 256 512)
set(iconFolder ${PROJECT_BINARY_DIR}/icons)
set(iconFiles)
foreach(size IN LISTS iconSizes)
    list(APPEND iconFiles ${iconFolder}/${size}.png)
    install(FILES ${iconFolder}/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME vallowyn.png)
endforeach()
install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME vallowyn.svg)

add_executable(vallowyn-icons ${PROJECT_SOURCE_DIR}/tools/install/Icons.cpp)
target_link_libraries(vallowyn-icons PRIVATE PkgConfig::Sdl)
add_custom_command(OUTPUT ${iconFiles}
    COMMAND vallowyn-icons ${icon} ${iconFolder} ${iconSizes}
    DEPENDS vallowyn-icons ${icon}
    COMMENT "Drawing the game's icon for the desktop" VERBATIM)
add_custom_target(icons ALL DEPENDS ${iconFiles})
