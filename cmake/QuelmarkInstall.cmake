# Install rules: the two programs, and what a desktop and a distribution look for beside them.
# Everything the programs load at run time (QML modules, translations, artwork, the window icon) is
# compiled into them, so an installed copy needs nothing from the build or source folders.
include(GNUInstallDirs)

set(QUELMARK_MAINTAINER "The Quelmark developers <developers@quelmark.app>" CACHE STRING
    "Maintainer named in the Debian package and its changelog")

set(data_dir ${PROJECT_SOURCE_DIR}/data)
set(generated_data_dir ${CMAKE_BINARY_DIR}/data)

# The screenshots shown by software centres: rendered by scripts/update-screenshots into data/screenshots
# and published under the home page. Each item is "<file name>|<caption>".
set(QUELMARK_SCREENSHOTS
  "result-review-light.png|Every mistake marked with a one-line reason, to accept or reject one by one"
  "main-text-light.png|Write or paste a text of up to 1000 characters and check it"
  "result-offline-dark.png|Without a key, spelling is checked on this computer with its own dictionaries"
  "wide-window-dark.png|The latest checks stay one click away, here in a wide window in the dark appearance"
  "onboarding1-light.png|A short introduction on the first start")
set(QUELMARK_METAINFO_SCREENSHOTS "")
set(screenshot_type "default")
foreach(item ${QUELMARK_SCREENSHOTS})
  string(REPLACE "|" ";" fields "${item}")
  list(GET fields 0 file)
  list(GET fields 1 caption)
  string(APPEND QUELMARK_METAINFO_SCREENSHOTS
    "    <screenshot type=\"${screenshot_type}\">\n"
    "      <caption>${caption}</caption>\n"
    "      <image>${QUELMARK_HOMEPAGE_URL}/screenshots/${file}</image>\n"
    "    </screenshot>\n")
  set(screenshot_type "extra")
endforeach()
string(STRIP "${QUELMARK_METAINFO_SCREENSHOTS}" QUELMARK_METAINFO_SCREENSHOTS)
set(QUELMARK_METAINFO_SCREENSHOTS "    ${QUELMARK_METAINFO_SCREENSHOTS}")

execute_process(COMMAND date -u -R -d "${QUELMARK_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE QUELMARK_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

configure_file(${data_dir}/quelmark.desktop.in ${generated_data_dir}/${QUELMARK_APP_ID}.desktop @ONLY)
configure_file(${data_dir}/quelmark.metainfo.xml.in ${generated_data_dir}/${QUELMARK_APP_ID}.metainfo.xml @ONLY)
configure_file(${data_dir}/debian/changelog.in ${generated_data_dir}/changelog @ONLY)

# Manual pages and the changelog are installed compressed, as Debian asks.
set(compressed_files)
foreach(page quelmark.1 quelmark-cli.1)
  configure_file(${data_dir}/man/${page}.in ${generated_data_dir}/man/${page} @ONLY)
  list(APPEND compressed_files ${generated_data_dir}/man/${page})
endforeach()
list(APPEND compressed_files ${generated_data_dir}/changelog)
set(compressed_outputs)
foreach(file ${compressed_files})
  add_custom_command(OUTPUT ${file}.gz
    COMMAND gzip -9 -n -c ${file} > ${file}.gz
    DEPENDS ${file}
    VERBATIM)
  list(APPEND compressed_outputs ${file}.gz)
endforeach()
add_custom_target(quelmark_install_data ALL DEPENDS ${compressed_outputs})

install(TARGETS quelmark quelmark-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${generated_data_dir}/${QUELMARK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated_data_dir}/${QUELMARK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The session bus starts the app for the desktop entry (DBusActivatable) by this file, named after the
# bus name. D-Bus wants the program's absolute path, known only when installing (the prefix given to
# `cmake --install`, or the package's /usr), so the file is made then.
install(CODE "
  set(QUELMARK_APP_ID ${QUELMARK_APP_ID})
  set(QUELMARK_INSTALLED_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quelmark\")
  configure_file(${data_dir}/quelmark.service.in ${generated_data_dir}/dbus/${QUELMARK_APP_ID}.service @ONLY)
  file(INSTALL ${generated_data_dir}/dbus/${QUELMARK_APP_ID}.service
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/dbus-1/services\")")

install(FILES ${QUELMARK_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${QUELMARK_ICON_SIZES})
  install(FILES ${QUELMARK_ICON_THEME_DIR}/${size}x${size}/apps/${QUELMARK_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

install(FILES ${generated_data_dir}/man/quelmark.1.gz ${generated_data_dir}/man/quelmark-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The package is named quelmark; its documentation folder follows the package name.
install(FILES ${data_dir}/debian/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quelmark)
install(FILES ${generated_data_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quelmark)
