# shellcheck shell=bash
# Edits of a show folder shared by the tests and the benchmarks. Sourced.

# Speeds up the show in folder $1 (a Default folder): the subtitle and the painting run at 1 ms and 10 ms a
# step, so that the chase begins within seconds; every other setting stays as the show has it.
speed_up_show() {
  sed -i -e 's/^Subtitle=[0-9]*/Subtitle=1/' -e 's/^Painting=[0-9]*/Painting=10/' "$1/Config.ini"
}
