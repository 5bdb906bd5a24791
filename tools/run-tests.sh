#!/usr/bin/env bash
# Installs what is missing, checks the style of the C++ sources and the shell scripts (tools/check-style.sh:
# first, so that a fault there fails at once), then builds and runs every test suite: the thread tests (the
# chase, the stage, the endings) under ThreadSanitizer, the unit, GUI and end-to-end suites under
# AddressSanitizer with UndefinedBehaviorSanitizer and LeakSanitizer (all but the few tests timed to the
# show's own pace), a brief fuzzing pass, the data core's suites built for Windows and run under Wine, and
# finally the whole suite in a plain build with warnings as errors, with the Debian package built, checked,
# installed, tried and removed again; its summary is the last thing printed. The GUI and end-to-end tests
# start private Xvfb servers of their own, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/check-style.sh

cmake --preset tsan >/dev/null
cmake --build --preset tsan --target heartstage close_window show_unit_tests stage_gui_tests chase_gui_tests
ctest --preset tsan -L tsan

cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -LE timed

# A brief pass of every fuzz target, 15 s each: the text operations, the profile reader, the readers of
# pictures, animations, button shapes and songs, the checker's report and the studio's importers.
tools/run-fuzzers.sh 15

# The data core built for Windows with MinGW-w64 and its suites run under Wine, the settings reader beside
# Windows' own (tools/test-windows.sh; the whole Windows build and its journey take longer than this run).
tools/test-windows.sh --core

cmake --preset ci >/dev/null
cmake --build --preset ci
# The Debian package, which the suite installs, tries and removes again (tests/package).
tools/make-packages.sh
export HEARTSTAGE_REQUIRE_PACKAGE=1
# Everything but the desktops the show is known not to look right on yet (see tests/e2e/CMakeLists.txt).
ctest --preset ci -LE known-gap
