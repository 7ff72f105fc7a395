# add_quillmoor_image(<name> MANIFEST <file.toml> SOURCES <sources...>
#                     [RUNTIME <executable target>] [DAT_DIR <folder>])
#
# Compiles <sources> as freestanding image code, links them with the manifest
# by imagebuild and appends the image to the runtime executable as
# ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/<name> (and/or writes the four .dat files
# into DAT_DIR). The sources may include "image_indices.h", the class indices
# and item numbers generated from the manifest.
#
# Image code is never built with sanitizers (-fno-sanitize=all undoes the
# flags of a QUILLMOOR_SANITIZE build): imagebuild links it on its own, with
# no sanitizer runtime to resolve the calls instrumentation would add.
set(QUILLMOOR_IMAGE_CODE_FLAGS
  -m32 -fno-pic -fno-pie -ffreestanding -fno-exceptions -fno-rtti
  -fno-asynchronous-unwind-tables -fno-unwind-tables -fno-omit-frame-pointer
  -fno-optimize-sibling-calls -fno-stack-protector -fcf-protection=none
  -fno-threadsafe-statics -fno-use-cxa-atexit -fno-stack-clash-protection
  -fno-sanitize=all)

function(add_quillmoor_image name)
  cmake_parse_arguments(IMG "" "MANIFEST;RUNTIME;DAT_DIR" "SOURCES" ${ARGN})
  if(NOT IMG_RUNTIME AND NOT IMG_DAT_DIR)
    set(IMG_RUNTIME quillmoor-runtime)
  endif()
  get_filename_component(manifest ${IMG_MANIFEST} ABSOLUTE)
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/${name}_generated)
  add_custom_command(
    OUTPUT ${gen}/image_indices.h
    COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}
    COMMAND imagebuild header --manifest ${manifest} --output ${gen}/image_indices.h
    DEPENDS imagebuild ${manifest}
    COMMENT "Generating image indices for ${name}")
  add_library(${name}_code OBJECT ${IMG_SOURCES} ${gen}/image_indices.h)
  target_compile_options(${name}_code PRIVATE ${QUILLMOOR_IMAGE_CODE_FLAGS})
  target_include_directories(${name}_code PRIVATE ${gen} ${PROJECT_SOURCE_DIR})

  set(objects "--object$<SEMICOLON>$<JOIN:$<TARGET_OBJECTS:${name}_code>,$<SEMICOLON>--object$<SEMICOLON>>")
  set(outputs)
  set(write_args)
  if(IMG_RUNTIME)
    set(program ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name})
    list(APPEND outputs ${program})
    list(APPEND write_args --runtime $<TARGET_FILE:${IMG_RUNTIME}> --output ${program})
  endif()
  if(IMG_DAT_DIR)
    list(APPEND outputs ${IMG_DAT_DIR}/code1.dat)
    list(APPEND write_args --dat-dir ${IMG_DAT_DIR})
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${IMG_DAT_DIR} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    COMMAND imagebuild link --manifest ${manifest} ${objects} ${write_args}
    DEPENDS imagebuild ${manifest} ${name}_code $<TARGET_OBJECTS:${name}_code> ${IMG_RUNTIME}
    COMMAND_EXPAND_LISTS
    COMMENT "Linking application image ${name}")
  add_custom_target(${name} ALL DEPENDS ${outputs})
endfunction()
