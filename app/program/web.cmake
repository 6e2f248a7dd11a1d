# The program in a browser page: build-web/site/ gets nadi.js, nadi.wasm,
# nadi.data (the assets and the fonts) and the page's own files from web/.
set(NADI_ASSET_DIR ${CMAKE_SOURCE_DIR}/assets)
set(NADI_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(NADI_CONTENT_DIR ${CMAKE_BINARY_DIR}/web-content)

# The fonts cut to the characters the game can show, and the readings of
# those characters only (tools/web/cut_content.py).
find_program(NADI_PYFTSUBSET pyftsubset REQUIRED DOC "fonttools' subsetter (Debian: fonttools)")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(NADI_NOTO_CJK /usr/share/fonts/opentype/noto CACHE PATH "Where NotoSansCJK-Regular.ttc and -Bold.ttc are (fonts-noto-cjk)")
set(NADI_UKAI /usr/share/fonts/truetype/arphic/ukai.ttc CACHE FILEPATH "AR PL UKai (fonts-arphic-ukai)")
set(NADI_UNIHAN_READINGS /usr/share/unicode/Unihan_Readings.txt.bz2 CACHE FILEPATH "Unihan_Readings.txt(.bz2) (unicode-data)")
file(GLOB_RECURSE NADI_ASSET_FILES CONFIGURE_DEPENDS ${NADI_ASSET_DIR}/*)
file(GLOB_RECURSE NADI_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/shell/*.cpp
     ${CMAKE_SOURCE_DIR}/kip/*.cpp ${CMAKE_SOURCE_DIR}/lum/*.cpp ${CMAKE_SOURCE_DIR}/dov/*.cpp ${CMAKE_SOURCE_DIR}/vek/*.cpp
     ${CMAKE_SOURCE_DIR}/zar/*.cpp ${CMAKE_SOURCE_DIR}/tarvo/*.cpp ${CMAKE_SOURCE_DIR}/platform/*.cpp)
set(NADI_CONTENT_OUTPUTS
  ${NADI_CONTENT_DIR}/fonts/NotoSansCJKtc-Regular.otf
  ${NADI_CONTENT_DIR}/fonts/NotoSansCJKtc-Bold.otf
  ${NADI_CONTENT_DIR}/fonts/ukai-tw.ttf
  ${NADI_CONTENT_DIR}/mandarin_readings.tsv)
add_custom_command(
  OUTPUT ${NADI_CONTENT_OUTPUTS}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/web/cut_content.py
          --assets ${NADI_ASSET_DIR} --sources ${CMAKE_SOURCE_DIR} --out ${NADI_CONTENT_DIR}
          --pyftsubset ${NADI_PYFTSUBSET} --noto ${NADI_NOTO_CJK} --ukai ${NADI_UKAI}
          --unihan ${NADI_UNIHAN_READINGS}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/cut_content.py ${NADI_ASSET_FILES} ${NADI_TEXT_SOURCES}
  COMMENT "Cutting the fonts and readings to the game's characters"
  VERBATIM)
add_custom_target(nadi_web_content DEPENDS ${NADI_CONTENT_OUTPUTS})

add_executable(nadi
  ${CMAKE_CURRENT_SOURCE_DIR}/web_main.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/WebApp.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CommandLine.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ControlMode.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/LoggingSpeech.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ProfileFolders.cpp)
target_link_libraries(nadi PRIVATE nadi_scenes nadi_sdl nadi_web nadi_espeak nadi_ads nadi_history)
target_compile_definitions(nadi PRIVATE NADI_VERSION="${PROJECT_VERSION}")
add_dependencies(nadi nadi_web_content)
set(NADI_EXPORTS _main,_nadi_back)
if(NADI_WEB_CONTROL)
  set(NADI_EXPORTS ${NADI_EXPORTS},_nadi_control)
endif()
target_link_options(nadi PRIVATE
  -sMODULARIZE=0
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sEXPORTED_RUNTIME_METHODS=[ccall,cwrap,FS]
  -sEXPORTED_FUNCTIONS=[${NADI_EXPORTS}]
  "SHELL:--preload-file ${NADI_ASSET_DIR}@/assets"
  "SHELL:--exclude-file *.md"
  "SHELL:--preload-file ${NADI_CONTENT_DIR}/fonts@/fonts"
  "SHELL:--preload-file ${NADI_CONTENT_DIR}/mandarin_readings.tsv@/assets/mandarin_readings.tsv")
set_target_properties(nadi PROPERTIES
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${NADI_SITE_DIR}
  LINK_DEPENDS "${NADI_CONTENT_OUTPUTS};${NADI_ASSET_FILES}")

# The page's files, with this build's version in them: a new build is a new
# version, and the page's service worker then replaces what it kept.
add_custom_target(nadi_site ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DSITE=${NADI_SITE_DIR} -DVERSION=${PROJECT_VERSION}
          -P ${CMAKE_SOURCE_DIR}/tools/web/copy_site.cmake
  DEPENDS nadi
  COMMENT "Copying the page into ${NADI_SITE_DIR}"
  VERBATIM)
