# Installing Velloria like a desktop program.
#   lib/velloria/        the executable (a first stage that loads libvelloria_player.so beside it), the sound engine and its decoder and output libraries, the user guide
#                        (the player loads the engine from its own folder, the engine its decoders
#                        and outputs from its folder, and the help viewer reads the guide beside the executable)
#   bin/velloria         a link to lib/velloria/velloria; the player resolves it to find its folder
#   share/applications/velloria.desktop, share/icons/hicolor/scalable/apps/velloria.svg,
#   share/metainfo/org.velloria.Velloria.metainfo.xml, share/doc/velloria/copyright
# `cpack -G DEB` packs the same tree into velloria_<version>_<arch>.deb with its library
# dependencies worked out by dpkg-shlibdeps.
set(VELLORIA_PRIVATE_DIR lib/velloria)

install(TARGETS velloria RUNTIME DESTINATION ${VELLORIA_PRIVATE_DIR})
install(TARGETS velloria_player velloria_sound velloria_sound_stream velloria_sound_mpeg velloria_sound_tracker velloria_sound_midi
    velloria_sound_cd velloria_output_pulse velloria_output_alsa LIBRARY DESTINATION ${VELLORIA_PRIVATE_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/velloria.txt DESTINATION ${VELLORIA_PRIVATE_DIR})
install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(REMOVE \"\${bin}/velloria\")
    file(CREATE_LINK ../${VELLORIA_PRIVATE_DIR}/velloria \"\${bin}/velloria\" SYMBOLIC)
    message(STATUS \"Installing: \${bin}/velloria -> ../${VELLORIA_PRIVATE_DIR}/velloria\")
")

install(FILES ${PROJECT_SOURCE_DIR}/resources/install/velloria.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/pictures/100.svg DESTINATION share/icons/hicolor/scalable/apps
    RENAME velloria.svg)
configure_file(${PROJECT_SOURCE_DIR}/resources/install/org.velloria.Velloria.metainfo.xml
    ${CMAKE_BINARY_DIR}/org.velloria.Velloria.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/org.velloria.Velloria.metainfo.xml DESTINATION share/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/COPYING DESTINATION share/doc/velloria RENAME copyright)

# The build tree's player reads the same guide beside itself.
configure_file(${PROJECT_SOURCE_DIR}/resources/velloria.txt ${CMAKE_BINARY_DIR}/bin/velloria.txt COPYONLY)

set(CPACK_PACKAGE_NAME velloria)
set(CPACK_PACKAGE_VENDOR "Velloria")
set(CPACK_PACKAGE_CONTACT "Velloria developers <velloria@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop audio player with a playlist of folders")
set(CPACK_PACKAGE_DESCRIPTION "Velloria plays MP3, Ogg Vorbis, WAV, WMA, FLAC, Opus, AAC and WavPack files, tracker modules, MIDI songs \
and audio CDs from one tree-shaped playlist, driven by keys, mouse gestures, media keys and remote commands.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the MIDI decoder's sound font and the bus
# that remote commands and MPRIS use.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont, dbus-session-bus | dbus")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-pulse | pulseaudio, qt6-wayland")
set(CPACK_GENERATOR DEB)
include(CPack)
