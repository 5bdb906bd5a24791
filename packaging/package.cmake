# The Debian package, built by tools/make-packages.sh with CPack's DEB generator (configured with
# -DHEARTSTAGE_INSTALL_LAYOUT=system -DCMAKE_INSTALL_PREFIX=/usr).
#
# The programs find the show Default beside their real file, so they live in a folder of their own,
# /usr/lib/heartstage, with the sample show beside them, and /usr/bin holds links to them. The sample show is
# data for every architecture, so it is kept under /usr/share/heartstage and linked into that folder.

set(program_dir lib/heartstage)
set(data_dir share/heartstage)
set(doc_dir share/doc/heartstage)
set(app_ids io.github.heartstage.Heartstage io.github.heartstage.Studio)
set(generated ${CMAKE_CURRENT_BINARY_DIR}/package)

install(TARGETS heartstage heartstage-check heartstage-studio RUNTIME DESTINATION ${program_dir})
# Stripped (CPACK_STRIP_FILES) and without the compiler's name in a .comment section, as Debian's own
# packages are.
find_program(OBJCOPY NAMES ${CMAKE_OBJCOPY} objcopy REQUIRED)
install(CODE "
  foreach(program heartstage heartstage-check heartstage-studio)
    execute_process(COMMAND \"${OBJCOPY}\" --remove-section=.comment
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program_dir}/\${program}\" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/Default DESTINATION ${data_dir})
# Links relative to where they stand, so that the tree works wherever it is unpacked (lintian asks for it
# too). CPack installs into a staging folder named by DESTDIR.
install(CODE [[
  set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  file(MAKE_DIRECTORY "${root}/bin")
  file(CREATE_LINK ../../share/heartstage/Default "${root}/lib/heartstage/Default" SYMBOLIC)
  foreach(program heartstage heartstage-check heartstage-studio)
    file(CREATE_LINK ../lib/heartstage/${program} "${root}/bin/${program}" SYMBOLIC)
  endforeach()
]])

# Desktop entries named by the applications' ids, running the programs from the PATH. Installed, the show's
# entry could only play the sample show, never the person's own (that one the studio plays, F5), so the menu
# shows the studio alone; the show's entry stays, hidden, so that launchers still know its name and icon.
set(exec_io.github.heartstage.Heartstage heartstage)
set(exec_io.github.heartstage.Studio heartstage-studio)
set(more_io.github.heartstage.Heartstage "NoDisplay=true\n")
foreach(id ${app_ids})
  set(exec ${exec_${id}})
  set(icon ${id})
  set(template ${CMAKE_CURRENT_SOURCE_DIR}/desktop/${id}.desktop.in)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
  file(READ ${template} entry)
  string(CONFIGURE "${entry}${more_${id}}" entry @ONLY)
  file(WRITE ${generated}/${id}.desktop "${entry}")
  install(FILES ${generated}/${id}.desktop DESTINATION share/applications)
endforeach()
install(DIRECTORY icons/hicolor DESTINATION share/icons)
configure_file(metainfo/io.github.heartstage.Studio.metainfo.xml.in
               ${generated}/io.github.heartstage.Studio.metainfo.xml @ONLY)
install(FILES ${generated}/io.github.heartstage.Studio.metainfo.xml DESTINATION share/metainfo)

# Man pages and the changelog, compressed as Debian's policy asks: gzip -9, without a name or a time stamp, so
# that the same sources give the same package.
find_program(GZIP gzip REQUIRED)
set(compressed)
foreach(page heartstage heartstage-check heartstage-studio)
  configure_file(man/${page}.1 ${generated}/${page}.1 @ONLY)
  list(APPEND compressed ${generated}/${page}.1)
endforeach()
configure_file(debian/changelog.in ${generated}/changelog @ONLY)
list(APPEND compressed ${generated}/changelog)
set(compressed_outputs)
foreach(file ${compressed})
  add_custom_command(OUTPUT ${file}.gz COMMAND ${GZIP} -9nc ${file} > ${file}.gz DEPENDS ${file} VERBATIM)
  list(APPEND compressed_outputs ${file}.gz)
endforeach()
add_custom_target(package_documents ALL DEPENDS ${compressed_outputs})
foreach(page heartstage heartstage-check heartstage-studio)
  install(FILES ${generated}/${page}.1.gz DESTINATION share/man/man1)
endforeach()
install(FILES ${generated}/changelog.gz debian/copyright DESTINATION ${doc_dir})
install(FILES ${PROJECT_SOURCE_DIR}/docs/PREPARING-A-SHOW.md DESTINATION ${doc_dir})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images DESTINATION ${doc_dir} FILES_MATCHING PATTERN "*.png")

# Files 0644, programs and folders 0755, whatever the umask of whoever builds it.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME heartstage)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "heartstage developers")
set(CPACK_PACKAGE_CONTACT "heartstage developers <heartstage@users.noreply.github.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen declaration of love, with a studio to prepare it")
# The extended description as apt shows it: lines of at most 80 characters, paragraphs apart.
set(CPACK_PACKAGE_DESCRIPTION
    "heartstage stages a declaration of love to one named person over the whole
screen: a stretched, animated background picture and a looping song, a
subtitle rolling up like film credits, then a heart of thirty picture buttons
painted one at a time, the person's name in its centre and a light running
round it. Each button of the heart shows its own message when clicked.

heartstage-studio prepares a show without a text editor: the name, the colour,
the subtitle and the messages, the pictures and the song, imported from common
formats, checked as they are typed, with the stage in miniature and the show
played on the spot. heartstage-check says in plain words what the show will
make of each file of a show folder.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/heartstage/heartstage")
# The libraries the programs link come from dpkg-shlibdeps. What they load at run time does not show there:
# Qt's X11 platform plugin (the show always runs on X11, through XWayland in a Wayland session) and a
# Song-style Chinese font for the name and the texts. Qt's own translations make the dialogs' buttons speak
# the reader's language.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-arphic-uming")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
