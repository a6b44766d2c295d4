# The application icon: drawn once as SVG, rendered at build time to the PNG sizes the hicolor icon theme
# uses. The installed theme gets every size; the window icon is built into the app at :/icons/<size>.png
# so that it shows even where the theme is not installed.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(QUELMARK_ICON_SVG ${PROJECT_SOURCE_DIR}/data/icons/${QUELMARK_APP_ID}.svg)
set(QUELMARK_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(QUELMARK_ICON_THEME_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)

set(icon_pngs)
set(icon_resource_aliases)
foreach(size ${QUELMARK_ICON_SIZES})
  set(png ${QUELMARK_ICON_THEME_DIR}/${size}x${size}/apps/${QUELMARK_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUELMARK_ICON_THEME_DIR}/${size}x${size}/apps
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --keep-aspect-ratio -o ${png} ${QUELMARK_ICON_SVG}
    DEPENDS ${QUELMARK_ICON_SVG}
    COMMENT "Rendering the ${size}x${size} application icon"
    VERBATIM)
  list(APPEND icon_pngs ${png})
  set_source_files_properties(${png} PROPERTIES QT_RESOURCE_ALIAS ${size}.png)
endforeach()

qt_add_library(quelmark_app_icon STATIC)
set_target_properties(quelmark_app_icon PROPERTIES LINKER_LANGUAGE CXX)
qt_add_resources(quelmark_app_icon "quelmark_app_icon" PREFIX "/icons" FILES ${icon_pngs})
target_link_libraries(quelmark_app_icon PUBLIC Qt6::Gui)
