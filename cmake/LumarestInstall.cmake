# What `cmake --install` puts under the prefix, and the Debian package that CPack makes of it
# (`make package`).
include(GNUInstallDirs)

foreach(program IN ITEMS lumarest lmo kivo)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
# kivo's windows and desktop, which it finds relative to its own folder.
if(TARGET kivo_plugin)
  install(TARGETS kivo_plugin LIBRARY DESTINATION ${LUMAREST_KIVO_PLUGIN_DIR}
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()

if(TARGET lumarest)
  set(desktop_files ${PROJECT_SOURCE_DIR}/src/app/desktop)
  install(FILES ${desktop_files}/lumarest.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # Double-clicked .lmo files open in Lumarest.
  install(FILES ${desktop_files}/lumarest.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  install(FILES ${PROJECT_SOURCE_DIR}/src/app/resources/lumarest.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

# The bundled catalogue; an installed copy reads it until the user keeps a data.lmo of their own.
install(FILES ${LUMAREST_BIN_DIR}/data.lmo DESTINATION ${CMAKE_INSTALL_DATADIR}/lumarest OPTIONAL)

# Files that Debian keeps compressed: gzip -n leaves the time stamp out, so builds repeat byte for byte.
set(compressed_files)
function(lumarest_compressed source output)
  add_custom_command(OUTPUT ${output}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
    COMMAND gzip -9nf ${output}
    DEPENDS ${source}
    VERBATIM)
  set(compressed_files ${compressed_files} ${output}.gz PARENT_SCOPE)
endfunction()

# Manual pages, which carry the version in their headers.
set(man_pages)
foreach(program IN ITEMS lumarest lmo kivo)
  if(TARGET ${program})
    configure_file(${PROJECT_SOURCE_DIR}/docs/man/${program}.1 ${CMAKE_BINARY_DIR}/man/source/${program}.1 @ONLY)
    lumarest_compressed(${CMAKE_BINARY_DIR}/man/source/${program}.1 ${CMAKE_BINARY_DIR}/man/${program}.1)
    list(APPEND man_pages ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
  endif()
endforeach()
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The package's copyright in Debian's machine-readable form, its changelog, and what lintian says
# of it that does not hold here.
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
lumarest_compressed(${packaging}/changelog ${CMAKE_BINARY_DIR}/doc/changelog)
install(FILES ${packaging}/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumarest)
install(FILES ${packaging}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME lumarest)
add_custom_target(compressed_files ALL DEPENDS ${compressed_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumarest)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Lumarest maintainers <maintainers@lumarest.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "offline catalogue of software download links")
# Debian wraps the lines of a description under 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Lumarest keeps a catalogue of software download links and lets you search\n\
it offline. A viewer mode searches, browses and follows links; an editor\n\
mode also edits records, imports groups of links, runs bulk repairs and\n\
saves data files. It embeds Kivo, a small C-like scripting language (the\n\
kivo command runs Kivo scripts from a terminal), and comes with lmo, a tool\n\
that converts data files to and from JSON, searches them and finds their\n\
dead links.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://lumarest.example.org/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries' packages come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xdg-open opens links and documents; outside a desktop it learns a file's type from mimetype, which
# reads the MIME database (file(1) would call a catalogue application/octet-stream). The GStreamer
# plugins play what scripts' media players open; Liberation Mono stands in for the script editor's
# COURIER NEW with the same metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "xdg-utils, libfile-mimeinfo-perl, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, \
fonts-liberation2 | fonts-liberation")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
