# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the bench scripts. The median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
