# Writes the portable folder's two desktop entries when cmake --install runs, naming the programs and icons
# in the folder the install goes to (CMAKE_INSTALL_PREFIX, under DESTDIR if that is set). The menu needs
# absolute paths; add-to-menu.sh in the folder writes the same lines again wherever the folder has moved.

# A relative --prefix is taken from where cmake --install runs, as the install itself takes it.
get_filename_component(folder "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
# A desktop entry's value is one line: a newline (or any other control character) in the folder's path cannot
# be written in it.
set(control_characters "")
foreach(code RANGE 1 31)
  string(ASCII ${code} character)
  string(APPEND control_characters "${character}")
endforeach()
if(folder MATCHES "[${control_characters}]")
  message(FATAL_ERROR "The folder ${folder} has a newline or another control character in its path, which a "
                      "desktop entry cannot hold; install heartstage into a folder without one.")
endif()

# Exec holds the program as one argument in double quotes, in which ", `, $ and \ take a backslash; the value
# is also a string, whose own escaping then doubles every backslash; % is the launcher's and becomes %%.
# GLib's launchers (GNOME's menu, gio) look for the program before they turn %% back into %, and so find none
# in a folder with a % in its name: there the entry runs it through sh, which they do find.
function(desktop_exec_value path result)
  string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" quoted "${path}")
  string(REPLACE "\\" "\\\\" quoted "\"${quoted}\"")
  if(quoted MATCHES "%")
    string(REPLACE "%" "%%" quoted "${quoted}")
    # sh -c 'exec "$0"' PROGRAM, written as the value must be.
    string(PREPEND quoted [[sh -c "exec \\"\\$0\\"" ]])
  endif()
  set(${result} "${quoted}" PARENT_SCOPE)
endfunction()

foreach(id_program io.github.heartstage.Heartstage:heartstage io.github.heartstage.Studio:heartstage-studio)
  string(REPLACE ":" ";" id_program "${id_program}")
  list(GET id_program 0 id)
  list(GET id_program 1 program)
  desktop_exec_value("${folder}/${program}" exec)
  # Icon is a plain string: only its backslashes are doubled.
  string(REPLACE "\\" "\\\\" icon "${folder}/${id}.png")
  set(entry "$ENV{DESTDIR}${folder}/${id}.desktop")
  message(STATUS "Installing: ${entry}")
  configure_file("${CMAKE_CURRENT_LIST_DIR}/${id}.desktop.in" "${entry}" @ONLY)
endforeach()
