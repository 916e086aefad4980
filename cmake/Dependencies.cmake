# Third-party libraries, all from Debian packages.
if(EMSCRIPTEN)
  # SDL_image decodes PNG with its built-in stb_image in the browser build, yet its package
  # file still asks for the system's PNG library: a stand-in answers it.
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)   # no version: Debian's version file is broken
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
# A static-only build (the browser's) names only <lib>-static.
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
find_package(box2d CONFIG REQUIRED)
find_package(cJSON CONFIG REQUIRED)
find_package(jsoncpp CONFIG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(JPEG REQUIRED)
if(EMSCRIPTEN)
  # The browser build runs in one thread: -pthread would ask for shared memory, which a
  # plain static server cannot give. The libraries come from build/web-deps (web preset).
  add_library(Threads::Threads INTERFACE IMPORTED)
  set(LUM_HAVE_JNI OFF)
  return()
endif()
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO IMPORTED_TARGET cairo)
# Whole-buffer inflate and CRC-32 for the packed sheets, several times faster than zlib.
pkg_check_modules(LIBDEFLATE IMPORTED_TARGET libdeflate)
# PNG pictures decoded straight into RGBA, without SDL_image's surface beside them.
pkg_check_modules(LIBPNG IMPORTED_TARGET libpng)

if(LUM_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
  include(GoogleTest)
endif()
if(LUM_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()

# Optional: the JNI host bridge.
include(${CMAKE_CURRENT_LIST_DIR}/Jni.cmake)
