# Installation (cmake --install build [--prefix P]) and the Debian package (cpack -G DEB in build/): the
# program, its menu entry, icon, AppStream metainfo, manual pages, copyright and changelog.
include(GNUInstallDirs)

set(KALVORA_ID cz.kalvora.Kalvora)
set(KALVORA_SPRAVCE_BALIKU "Kalvora <balik@kalvora.example.org>" CACHE STRING "Maintainer of the Debian package")

# What the program needs at run time that dpkg-shlibdeps cannot see in the libraries it links: Qt's
# platform plugins, Qt's Czech translations, xdg-open for folders, web pages and the lyrics editor, and
# the fonts the windows are laid out for (Tahoma of fonts-wine, see NacistPismaOken; DejaVu for the
# rest). The libraries themselves come from dpkg-shlibdeps.
set(KALVORA_BALIKY_BEHU qt6-qpa-plugins qt6-translations-l10n xdg-utils)
# libpulse is opened at run time (knihovnapulse/), so no linked library names it.
if(NOT KALVORA_ZVUK_QT)
    list(APPEND KALVORA_BALIKY_BEHU libpulse0)
endif()
set(KALVORA_BALIKY_PISEM fonts-wine fonts-dejavu-core)

set(balik ${CMAKE_CURRENT_SOURCE_DIR}/balik)
set(vystup ${CMAKE_CURRENT_BINARY_DIR}/balik)
set(KALVORA_VERZE ${PROJECT_VERSION})
# The build date; SOURCE_DATE_EPOCH fixes it for a reproducible build.
string(TIMESTAMP KALVORA_DATUM_VYDANI "%Y-%m-%d" UTC)
string(TIMESTAMP KALVORA_ROK_SESTAVENI "%Y" UTC)
configure_file(${balik}/${KALVORA_ID}.metainfo.xml.in ${vystup}/${KALVORA_ID}.metainfo.xml @ONLY)
configure_file(${balik}/copyright.in ${vystup}/copyright @ONLY)
configure_file(${balik}/man/kalvora.1.in ${vystup}/en/kalvora.1 @ONLY)
configure_file(${balik}/man/kalvora.cs.1.in ${vystup}/cs/kalvora.1 @ONLY)

# Debian ships manual pages and changelogs compressed, without a time stamp in the gzip header.
find_program(KALVORA_GZIP gzip REQUIRED)
set(komprimovane)
foreach(soubor en/kalvora.1 cs/kalvora.1 changelog)
    if(soubor STREQUAL "changelog")
        set(zdroj ${balik}/changelog)
    else()
        set(zdroj ${vystup}/${soubor})
    endif()
    add_custom_command(OUTPUT ${vystup}/${soubor}.gz
        COMMAND ${KALVORA_GZIP} -9nc ${zdroj} > ${vystup}/${soubor}.gz
        DEPENDS ${zdroj} VERBATIM)
    list(APPEND komprimovane ${vystup}/${soubor}.gz)
endforeach()
add_custom_target(kalvora_balik ALL DEPENDS ${komprimovane})

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(dokumentace ${CMAKE_INSTALL_DATADIR}/doc/kalvora)
install(TARGETS kalvora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kalvora-ffmpeg LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/kalvora)
install(FILES ${balik}/${KALVORA_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${vystup}/${KALVORA_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${balik}/ikony/${KALVORA_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(velikost 16 32 48 64 128 256)
    install(FILES ${balik}/ikony/${velikost}.png RENAME ${KALVORA_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${velikost}x${velikost}/apps)
endforeach()
install(FILES ${vystup}/en/kalvora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${vystup}/cs/kalvora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/cs/man1)
install(FILES ${vystup}/copyright DESTINATION ${dokumentace})
install(FILES ${vystup}/changelog.gz RENAME changelog.Debian.gz DESTINATION ${dokumentace})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${KALVORA_AUTOR})
set(CPACK_PACKAGE_CONTACT ${KALVORA_SPRAVCE_BALIKU})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "MP3 player that shows the lyrics of the songs")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Kalvora is a program for people who sing along, at home and on stage. It
lists the MP3 songs of one folder; a song that is played opens in a
maximized window that plays it and shows its lyrics, big and readable, from
a text file of the same name kept in a second folder, together with the
elapsed time, the length and a progress bar.

A lyrics file can be created from a template and edited, either folder
opened in the file manager, the font of the lyrics chosen, and the player
set to close by itself when the song ends. The program speaks Czech.

Lyrics with time tags follow the song by themselves, and plain lyrics are
timed by tapping a key along with the song, once. On stage the player
pauses, seeks, turns the lyrics' pages from the keyboard or a foot pedal,
and goes full screen in colours of the singer's choice.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KALVORA_SPRAVCE_BALIKU})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE http://${KALVORA_WEB}/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
list(JOIN KALVORA_BALIKY_BEHU ", " zavislosti)
list(JOIN KALVORA_BALIKY_PISEM ", " pisma)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${zavislosti}, ${pisma}")
# Sound goes to a PulseAudio server; PipeWire's serves desktops too.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-pulse | pulseaudio")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
