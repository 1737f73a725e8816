# The browser build's program: rollchain.js + .wasm, and rollchain.data, the file system it
# starts with, laid out as the desktop install is (share/rollchain/assets, share/locale) plus
# the interface's font. scripts/web/build.sh puts them beside the page in build/web/.
set(WEB_FONT_FILE "" CACHE FILEPATH "the CJK font the screens use")
if(NOT WEB_FONT_FILE)
  message(FATAL_ERROR "WEB_FONT_FILE is not set (scripts/web/build.sh finds it through fontconfig)")
endif()
set(web_link_options
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=4194304
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=[FS,ENV,addRunDependency,removeRunDependency,UTF8ToString]
  -sEXPORTED_FUNCTIONS=[_main]
  "SHELL:--js-library ${CMAKE_CURRENT_LIST_DIR}/sdl_helpers.js"
  -fwasm-exceptions
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/share/rollchain/assets"
  "SHELL:--preload-file ${ROLLCHAIN_LOCALE_DIR}@/share/locale"
  "SHELL:--preload-file ${WEB_FONT_FILE}@/fonts/wenquanyi-micro-hei.ttc")
target_link_options(rollchain PRIVATE ${web_link_options})
set_target_properties(rollchain PROPERTIES SUFFIX ".js")
set_property(TARGET rollchain APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/assets)
