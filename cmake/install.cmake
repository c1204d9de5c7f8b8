include(GNUInstallDirs)
install(TARGETS quenbrill RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${QUENBRILL_STAGED_ASSETS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quenbrill/assets
        PATTERN "*.stamp" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quenbrill.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUENBRILL_STAGED_ASSETS}/images/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME quenbrill.png
        OPTIONAL)
