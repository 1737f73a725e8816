# The browser build's libraries: those scripts/web/build-deps.sh compiled into WEB_PREFIX, and
# the header-only ones Debian installs (linked into a folder of their own, so the system's C
# headers stay out of the compiler's way). Each target keeps the name the desktop build finds.
set(WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "the browser build's libraries")
set(WEB_HEADERS "${PROJECT_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY ${WEB_HEADERS})
foreach(dir glm nlohmann toml++ fmt CLI)
  if(NOT EXISTS ${WEB_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${WEB_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()

# Exceptions travel as WebAssembly exceptions: the JavaScript kind costs a call per frame of
# every function that may throw.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The coroutine names come from <experimental/coroutine> (include/coroutine), EM_ASM's arguments
# are $0, $1...; and clang's -Wshadow also counts a local named as a member, which the desktop
# build's -Wshadow=local (gcc) lets be.
target_compile_options(rollchain_warnings INTERFACE -Wno-deprecated-experimental-coroutine
  -Wno-dollar-in-identifier-extension -Wno-shadow)

function(web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(paths)
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND paths ${WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${paths}"
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}" INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

web_library(SDL2::SDL2 LIBS SDL2 INCLUDES ${WEB_PREFIX}/include/SDL2)
web_library(PkgConfig::SDL2_EXTRA LIBS SDL2_ttf SDL2_mixer SDL2_image freetype png16 z
  INCLUDES ${WEB_PREFIX}/include/SDL2)
web_library(PkgConfig::EPOXY INCLUDES ${PROJECT_SOURCE_DIR}/cmake/web/include)
web_library(PkgConfig::BULLET LIBS BulletSoftBody BulletDynamics BulletCollision LinearMath
  INCLUDES ${WEB_PREFIX}/include/bullet)
web_library(PkgConfig::FONTCONFIG)
web_library(CURL::libcurl)
web_library(Threads::Threads)
web_library(glm::glm INCLUDES ${WEB_HEADERS})
web_library(nlohmann_json::nlohmann_json INCLUDES ${WEB_HEADERS})
web_library(PkgConfig::TOMLPP INCLUDES ${WEB_HEADERS})
web_library(fmt::fmt INCLUDES ${WEB_HEADERS} DEFINES FMT_HEADER_ONLY)
web_library(CLI11::CLI11 INCLUDES ${WEB_HEADERS})
