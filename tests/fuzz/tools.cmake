# Fuzz targets for heartstage-check and the studio's importers. They run the very code of the checker and of
# studio/convert over the platform's readers (platform_readers), so they link Qt, mpg123, libimagequant,
# giflib, libsndfile and LAME as the programs do; only our code carries the hooks.
pkg_check_modules(IMAGEQUANT REQUIRED IMPORTED_TARGET imagequant)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
find_path(GIFLIB_INCLUDE_DIR gif_lib.h REQUIRED)
find_library(GIFLIB_LIBRARY gif REQUIRED)
find_path(LAME_INCLUDE_DIR lame/lame.h REQUIRED)
find_library(LAME_LIBRARY mp3lame REQUIRED)

# The rest of show/: the folder's reading, settings and the stage's rules that the checker reports by.
heartstage_fuzz_library(show_rules
  SOURCES show/assets.cpp show/command_line.cpp show/heart_layout.cpp show/lifecycle.cpp show/stage_rules.cpp
          show/state.cpp
  LIBRARIES show_text)

heartstage_fuzz_library(checker_text_files SOURCES checker/text_files.cpp LIBRARIES show_text)

# The checker without its command line and without its compiled-in translations: the report in English.
file(GLOB checker_sources RELATIVE ${source_root} CONFIGURE_DEPENDS ${source_root}/checker/*.cpp)
list(FILTER checker_sources EXCLUDE REGEX "^checker/(main|text_files)\\.cpp$")
heartstage_fuzz_library(checker_report SOURCES ${checker_sources}
                        LIBRARIES checker_text_files platform_readers show_rules Qt6::Core)

file(GLOB importer_sources RELATIVE ${source_root} CONFIGURE_DEPENDS ${source_root}/studio/convert/*.cpp)
heartstage_fuzz_library(studio_importers SOURCES ${importer_sources}
                        LIBRARIES platform_readers Qt6::Gui PkgConfig::IMAGEQUANT PkgConfig::SNDFILE
                                  ${GIFLIB_LIBRARY} ${LAME_LIBRARY})
target_include_directories(studio_importers PRIVATE ${GIFLIB_INCLUDE_DIR} ${LAME_INCLUDE_DIR})

heartstage_fuzz_target(text_encoding_fuzzer LIBRARIES checker_text_files)
heartstage_fuzz_target(show_report_fuzzer LIBRARIES checker_report)
heartstage_fuzz_target(picture_import_fuzzer LIBRARIES studio_importers)
heartstage_fuzz_target(song_import_fuzzer LIBRARIES studio_importers)
