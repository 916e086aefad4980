# Third-party libraries, all from Debian packages.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)   # no version: Debian's version file is broken
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(cJSON CONFIG REQUIRED)
find_package(jsoncpp CONFIG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(JPEG REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO IMPORTED_TARGET cairo)

if(LUM_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
  include(GoogleTest)
endif()
if(LUM_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()

# Optional: the JNI host bridge.
include(${CMAKE_CURRENT_LIST_DIR}/Jni.cmake)
