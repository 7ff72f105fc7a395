# Runs at install time (cmake --install): writes the desktop entry with the
# installed program's full path, so that the entry starts it whatever the
# prefix and whether or not its folder is on PATH, and installs it into
# <prefix>/<datadir>/applications.
#
# Set by the install(CODE) that includes this file:
#   QUILLMOOR_DESKTOP_TEMPLATE  quillmoor.desktop.in
#   QUILLMOOR_DESKTOP_WORK_DIR  a folder of the build tree for the written entry
#   QUILLMOOR_BINDIR, QUILLMOOR_DATADIR  the install folders, relative to the
#                               prefix or absolute

foreach(dir BINDIR DATADIR)
  if(IS_ABSOLUTE "${QUILLMOOR_${dir}}")
    set(${dir} "${QUILLMOOR_${dir}}")
  else()
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${QUILLMOOR_${dir}}")
  endif()
endforeach()
set(program "${BINDIR}/quillmoor")
if(program MATCHES "[\r\n]")
  message(FATAL_ERROR "The desktop entry cannot name a program whose path has a line break: "
    "${program}")
endif()

# TryExec is a plain string: only its backslashes are escaped. Exec is a
# quoted argument: inside the quotes ", `, $ and \ take a backslash, then the
# string escape doubles every backslash, and % is doubled for the field codes.
string(REPLACE "\\" "\\\\" QUILLMOOR_DESKTOP_TRY_EXEC "${program}")
set(exec "${program}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(QUILLMOOR_DESKTOP_EXEC "\"${exec}\"")

configure_file("${QUILLMOOR_DESKTOP_TEMPLATE}" "${QUILLMOOR_DESKTOP_WORK_DIR}/quillmoor.desktop"
  @ONLY)
file(INSTALL DESTINATION "${DATADIR}/applications" TYPE FILE
  FILES "${QUILLMOOR_DESKTOP_WORK_DIR}/quillmoor.desktop")
