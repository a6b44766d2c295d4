# The application's identity in one place: the version comes from project(), the reverse-DNS id, the
# release date, the home page and the licence are set here. Both programs read them from a generated
# header; the desktop entry, metainfo, icon and manual pages are named and filled from the same variables.
set(QUELMARK_APP_ID "app.quelmark.Quelmark")
set(QUELMARK_RELEASE_DATE "2026-12-13")
set(QUELMARK_HOMEPAGE_URL "https://quelmark.app" CACHE STRING
    "Project home page named in the metainfo and the About page; screenshots are looked up under <url>/screenshots/")
# The licence of Quelmark itself (SPDX), as the metainfo and the About page name it; its text is LICENSE.
set(QUELMARK_LICENSE "GPL-3.0-or-later")

configure_file(${CMAKE_CURRENT_LIST_DIR}/QuelmarkBuildInfo.h.in
               ${CMAKE_BINARY_DIR}/generated/QuelmarkBuildInfo.h @ONLY)
add_library(quelmark_build_info INTERFACE)
target_include_directories(quelmark_build_info INTERFACE ${CMAKE_BINARY_DIR}/generated)
