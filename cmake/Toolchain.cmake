# Compiler flags shared by every target of the project.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_library(lum_warnings INTERFACE)
target_compile_options(lum_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(LUM_WARNINGS_AS_ERRORS)
  target_compile_options(lum_warnings INTERFACE -Werror)
endif()

# Floating point gives the same bits on every CPU: no fused multiply-adds, which compilers
# form by default where the CPU has them (arm64) and not elsewhere (x86-64), so a seed and
# its shots play out alike on a phone and on a desktop.
add_compile_options(-ffp-contract=off)

if(LUM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(LUM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LUM_FUZZ needs clang (the fuzz preset sets it)")
  endif()
  # Coverage for libFuzzer in every library; only the fuzz programs link its driver.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Every project library and executable gets the warning set through this helper.
function(lum_target_defaults target)
  target_link_libraries(${target} PRIVATE lum_warnings)
endfunction()
