# QUILLMOOR_SANITIZE=ON builds the runtime, the platform, the tools and the
# tests with AddressSanitizer and UndefinedBehaviorSanitizer. Image code is
# never instrumented (see ImageBuild.cmake).
#
# Every executable links default_options.cpp, so a plain `ctest` in the
# build folder, and imagebuild running during the build, use the right
# options and the leak suppressions without any environment set by hand.
option(QUILLMOOR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(QUILLMOOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)

  add_library(sanitizer_options STATIC ${CMAKE_CURRENT_LIST_DIR}/default_options.cpp)
  target_compile_definitions(sanitizer_options PRIVATE
    QUILLMOOR_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
  # Executables only: shared libraries (plug-ins) are position-independent
  # and run inside an executable that already has the options. The
  # sanitizer runtime only looks the hooks up, so nothing would pull them
  # out of the archive without the -u.
  set(is_executable "$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>")
  link_libraries("$<${is_executable}:sanitizer_options>")
  add_link_options("$<${is_executable}:LINKER:-u,__asan_default_options>"
                   "$<${is_executable}:LINKER:-u,__lsan_default_options>"
                   "$<${is_executable}:LINKER:-u,__ubsan_default_options>")
endif()
