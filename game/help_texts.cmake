# Writes help_texts.h: the joined instruction topics and the About window's
# two links as String constants of the image.
#
#   cmake -DINSTRUCTIONS=<instructions.txt> -DLINKS=<links.txt>
#         -DOUTPUT=<help_texts.h> -P help_texts.cmake
#
# Every byte is written as a hexadecimal escape, so no text can end the C++
# literal or change its meaning.

function(escaped_bytes hex out_var)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  set(${out_var} "${escaped}" PARENT_SCOPE)
endfunction()

# One String record {count 1, length byte + text + NUL, length, length}: the
# buffer size equal to the length marks it as a constant the runtime never
# frees.
function(string_record name hex out_var)
  string(LENGTH "${hex}" digits)
  math(EXPR length "${digits} / 2")
  if(length GREATER 255)
    set(prefix "ff")
  else()
    math(EXPR prefix "${length}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${prefix}" 2 -1 prefix)
    string(LENGTH "${prefix}" prefix_digits)
    if(prefix_digits EQUAL 1)
      set(prefix "0${prefix}")
    endif()
  endif()
  escaped_bytes("${prefix}${hex}" escaped)
  set(${out_var} "${${out_var}}inline uint8_t ${name}Bytes[] = \"${escaped}\";
inline constinit String ${name}{1, ${name}Bytes, ${length}, ${length}};
" PARENT_SCOPE)
endfunction()

file(READ "${INSTRUCTIONS}" instructions_hex HEX)
set(records "")
string_record(kInstructionsText "${instructions_hex}" records)

set(link_keys web.caption web.url mail.caption mail.url)
set(link_names kWebCaption kWebURL kMailCaption kMailURL)
file(STRINGS "${LINKS}" link_lines)
foreach(index RANGE 3)
  list(GET link_keys ${index} key)
  list(GET link_names ${index} name)
  set(value "")
  foreach(line IN LISTS link_lines)
    string(FIND "${line}" "${key}=" at)
    if(at EQUAL 0)
      string(LENGTH "${key}=" skip)
      string(SUBSTRING "${line}" ${skip} -1 value)
    endif()
  endforeach()
  if(value STREQUAL "")
    message(FATAL_ERROR "${LINKS} gives no ${key}")
  endif()
  string(HEX "${value}" value_hex)
  string_record(${name} "${value_hex}" records)
endforeach()

set(content "// Generated from the instruction topics and the About window's links by
// game/help_texts.cmake; do not edit.
#pragma once

#include \"game/runtime_entries.h\"

namespace game::help_texts {

${records}
} // namespace game::help_texts
")
file(WRITE "${OUTPUT}" "${content}")
