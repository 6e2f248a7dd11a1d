# SPDX-License-Identifier: GPL-3.0-or-later
# Copies the page's files (web/) beside the program in the site folder, with
# @NADI_VERSION@ in them replaced by this build's version: the game's version
# and a digest of the program, its data and the page, so that any change
# gives a new version and the service worker replaces the files it kept.
#   cmake -DSOURCE=web -DSITE=build-web/site -DVERSION=0.1.0 -P copy_site.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE OR NOT SITE OR NOT VERSION)
  message(FATAL_ERROR "copy_site.cmake needs SOURCE, SITE and VERSION")
endif()
set(digest_input "")
foreach(built nadi.js nadi.wasm nadi.data)
  if(EXISTS "${SITE}/${built}")
    file(SHA256 "${SITE}/${built}" sum)
    string(APPEND digest_input "${built}:${sum};")
  endif()
endforeach()
file(GLOB_RECURSE page_files RELATIVE "${SOURCE}" "${SOURCE}/*")
list(SORT page_files)
foreach(f ${page_files})
  file(SHA256 "${SOURCE}/${f}" sum)
  string(APPEND digest_input "${f}:${sum};")
endforeach()
string(SHA256 digest "${digest_input}")
string(SUBSTRING "${digest}" 0 12 digest)
set(site_version "${VERSION}-${digest}")

foreach(f ${page_files})
  get_filename_component(ext "${f}" LAST_EXT)
  string(TOLOWER "${ext}" ext)
  if(ext MATCHES "^\\.(html|js|json|webmanifest|css|svg|txt)$")
    file(READ "${SOURCE}/${f}" text)
    string(REPLACE "@NADI_VERSION@" "${site_version}" text "${text}")
    # Written only when it changed, so a server's copy stays fresh.
    set(old "")
    if(EXISTS "${SITE}/${f}")
      file(READ "${SITE}/${f}" old)
    endif()
    if(NOT old STREQUAL text)
      file(WRITE "${SITE}/${f}" "${text}")
    endif()
  else()
    get_filename_component(dir "${SITE}/${f}" DIRECTORY)
    file(COPY "${SOURCE}/${f}" DESTINATION "${dir}")
  endif()
endforeach()

if(NOT EXISTS "${SOURCE}/index.html")
  # Until the repository has its page: a bare one that runs the game.
  file(WRITE "${SITE}/index.html" "<!doctype html>
<html lang=\"zh-Hant-TW\"><head><meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, maximum-scale=1, user-scalable=no\">
<title>娜迪</title>
<style>html,body{margin:0;height:100%;overflow:hidden;background:#000;touch-action:none;user-select:none}
#canvas{display:block;width:100vw;height:100vh;touch-action:none}</style></head>
<body><canvas id=\"canvas\" oncontextmenu=\"event.preventDefault()\"></canvas>
<script>var Module = { canvas: document.getElementById('canvas') };</script>
<script src=\"nadi.js?v=${site_version}\"></script></body></html>
")
endif()
file(WRITE "${SITE}/version.txt" "${site_version}\n")
message(STATUS "Site ${SITE}: version ${site_version}")
