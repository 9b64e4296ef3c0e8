#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs a command and prints what it cost, as the kernel counted it for the process and its threads:

  child-usage.py OUTPUT COMMAND [ARGUMENT...]

writes "WALL-SECONDS CPU-SECONDS WAKE-UPS" to OUTPUT: CPU is user + system time, to the microsecond
(/usr/bin/time prints it in steps of 10 ms, as coarse as a whole short play's difference), wake-ups
are the voluntary context switches. No peak memory: the kernel's would include this interpreter's,
which the child is until its exec. The command's standard output and error pass through; the exit
status is the command's own.
"""
import os
import subprocess
import sys
import time


def main(output, command):
    started = time.monotonic()
    child = subprocess.Popen(command)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - started
    with open(output, "w", encoding="ascii") as figures:
        figures.write(f"{wall:.6f} {usage.ru_utime + usage.ru_stime:.6f} {usage.ru_nvcsw}\n")
    return os.waitstatus_to_exitcode(status)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip())
    sys.exit(main(sys.argv[1], sys.argv[2:]))
