# add_quillmoor_image(<name> MANIFEST <file.toml> SOURCES <sources...>
#                     [RUNTIME <executable target>] [DAT_DIR <folder>]
#                     [PLUGINS <name>=<library target>...]
#                     [DEPENDS <targets or files>...])
#
# Compiles <sources> as freestanding image code, links them with the manifest
# by imagebuild and appends the image to the runtime executable as
# ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/<name> (and/or writes the four .dat files
# into DAT_DIR). The sources may include "image_indices.h", the class indices
# and item numbers generated from the manifest. PLUGINS gives the plug-ins
# the manifest lists by name the shared libraries the build makes for them.
# DEPENDS names what the manifest's pictures and sounds are made by: targets
# are built first, files relink the image when they change.
#
# Image code is compiled to GCC's assembly and passes through the image
# assembler (tools/imagebuild/assembler/as, found by GCC through -B), which
# adds the exception tables the runtime's unwinder reads and reserves every
# frame's exception slot. `imagebuild flags` prints the same flags for
# builds outside CMake.
set(QUILLMOOR_IMAGE_ASSEMBLER_DIR ${PROJECT_SOURCE_DIR}/tools/imagebuild/assembler)
set(QUILLMOOR_IMAGE_INCLUDE_DIR ${PROJECT_SOURCE_DIR}/runtime/image_api)
#
# Image code is never built with sanitizers (-fno-sanitize=all undoes the
# flags of a QUILLMOOR_SANITIZE build): imagebuild links it on its own, with
# no sanitizer runtime to resolve the calls instrumentation would add.
set(QUILLMOOR_IMAGE_CODE_FLAGS
  -m32 -fno-pic -fno-pie -ffreestanding -fno-exceptions -fno-rtti
  -fno-asynchronous-unwind-tables -fno-unwind-tables -fno-omit-frame-pointer
  -fno-optimize-sibling-calls -fno-stack-protector -fcf-protection=none
  -fno-threadsafe-statics -fno-use-cxa-atexit -fno-stack-clash-protection
  -fno-shrink-wrap -fno-reorder-blocks-and-partition -fno-sanitize=all
  -B${QUILLMOOR_IMAGE_ASSEMBLER_DIR}/)
set(QUILLMOOR_IMAGE_ASSEMBLER_FILES
  ${QUILLMOOR_IMAGE_ASSEMBLER_DIR}/as ${QUILLMOOR_IMAGE_ASSEMBLER_DIR}/image_tables.py)

# quillmoor_image_code(<object library>): compiles the target's sources as
# image code, with the entry declarations of quillmoor_entries.h on the
# include path.
function(quillmoor_image_code target)
  target_compile_options(${target} PRIVATE ${QUILLMOOR_IMAGE_CODE_FLAGS})
  target_include_directories(${target} PRIVATE ${QUILLMOOR_IMAGE_INCLUDE_DIR})
  # The assembler pass runs inside each compile: a change to it rebuilds the
  # objects, and ccache (when it is the launcher) hashes it too.
  get_target_property(sources ${target} SOURCES)
  set_property(SOURCE ${sources} TARGET_DIRECTORY ${target} APPEND PROPERTY
    OBJECT_DEPENDS ${QUILLMOOR_IMAGE_ASSEMBLER_FILES})
  foreach(lang C CXX ASM)
    if(CMAKE_${lang}_COMPILER_LAUNCHER)
      string(JOIN : extra ${QUILLMOOR_IMAGE_ASSEMBLER_FILES})
      set_property(TARGET ${target} PROPERTY ${lang}_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_EXTRAFILES=${extra} ${CMAKE_${lang}_COMPILER_LAUNCHER})
    endif()
  endforeach()
endfunction()

function(add_quillmoor_image name)
  cmake_parse_arguments(IMG "" "MANIFEST;RUNTIME;DAT_DIR" "SOURCES;PLUGINS;DEPENDS" ${ARGN})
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
  quillmoor_image_code(${name}_code)
  target_include_directories(${name}_code PRIVATE ${gen} ${PROJECT_SOURCE_DIR})

  set(objects "--object$<SEMICOLON>$<JOIN:$<TARGET_OBJECTS:${name}_code>,$<SEMICOLON>--object$<SEMICOLON>>")
  set(outputs)
  set(write_args)
  if(IMG_RUNTIME)
    set(program ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name})
    list(APPEND outputs ${program} ${program}.map)
    list(APPEND write_args --runtime $<TARGET_FILE:${IMG_RUNTIME}> --output ${program}
      --map ${program}.map)
  endif()
  if(IMG_DAT_DIR)
    list(APPEND outputs ${IMG_DAT_DIR}/code1.dat)
    list(APPEND write_args --dat-dir ${IMG_DAT_DIR})
  endif()
  set(plugin_args)
  set(plugin_targets)
  foreach(plugin IN LISTS IMG_PLUGINS)
    string(REPLACE "=" ";" parts ${plugin})
    list(GET parts 0 plugin_name)
    list(GET parts 1 plugin_target)
    list(APPEND plugin_args --plugin-library ${plugin_name}=$<TARGET_FILE:${plugin_target}>)
    list(APPEND plugin_targets ${plugin_target})
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${IMG_DAT_DIR} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    COMMAND imagebuild link --manifest ${manifest} ${objects} ${plugin_args} ${write_args}
    DEPENDS imagebuild ${manifest} ${name}_code $<TARGET_OBJECTS:${name}_code> ${IMG_RUNTIME}
      ${plugin_targets} ${IMG_DEPENDS}
    COMMAND_EXPAND_LISTS
    COMMENT "Linking application image ${name}")
  add_custom_target(${name} ALL DEPENDS ${outputs})
endfunction()
