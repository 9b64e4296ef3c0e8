# SPDX-License-Identifier: MIT
"""A desktop session of the test's own, as a screen reader meets the program.

PrivateSession starts, in one temporary folder: an X server (Xvfb, no window manager), a D-Bus
session bus, the accessibility bus on it (at-spi-bus-launcher, which brings the AT-SPI registry),
and a PulseAudio server with a null sink (s16le, mono, 44100 Hz) for the program to play on. While
the session lives, this process's environment points at all of them, so that pyatspi, imported
afterwards, reads the private bus. Every server runs in a process group of its own and is killed
with its children when the session ends, also when a test fails, and when the test process dies.
"""

import contextlib
import ctypes
import os
import signal
import subprocess
import tempfile
import time

_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    ctypes.CDLL(None).prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def wait_until(condition, timeout=10.0, what="the condition"):
    """Polls condition() every 20 ms until it holds; raises TimeoutError after timeout seconds."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out waiting for {what}")
        time.sleep(0.02)


def _succeeds(*command):
    return subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


class PrivateSession(contextlib.ExitStack):
    SINK = "tavrel_a11y"

    def __enter__(self):
        super().__enter__()
        try:
            self.folder = self.enter_context(tempfile.TemporaryDirectory(prefix="tavrel-a11y-"))
            self._saved_environment = dict(os.environ)
            self.callback(self._restore_environment)
            os.environ["XDG_RUNTIME_DIR"] = self.folder
            self._start_xvfb()
            self._start_session_bus()
            self._start_accessibility_bus()
            self._start_pulse()
        except BaseException:
            self.close()
            raise
        return self

    def start(self, name, command, **kwargs):
        """Starts a process of the session, stopped with its process group when the session ends.
        Its output goes to a log in the folder, read by log(name)."""
        log = open(os.path.join(self.folder, name + ".log"), "wb")
        self.callback(log.close)
        process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True, preexec_fn=_die_with_parent, **kwargs)
        self.callback(self.stop, process)
        return process

    def log(self, name):
        with open(os.path.join(self.folder, name + ".log"), errors="replace") as log:
            return log.read()

    @staticmethod
    def stop(process):
        """Stops a process of the session and its children now; a stopped one is left alone."""
        with contextlib.suppress(ProcessLookupError):
            os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            with contextlib.suppress(ProcessLookupError):
                os.killpg(process.pid, signal.SIGKILL)
            process.wait()

    def _restore_environment(self):
        os.environ.clear()
        os.environ.update(self._saved_environment)

    def _start_xvfb(self):
        # Xvfb picks a free display itself and writes its number once it accepts clients. Without
        # -noreset it resets when its last client leaves.
        read_end, write_end = os.pipe()
        self.start("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                            "-nolisten", "tcp", "-noreset"], pass_fds=[write_end])
        os.close(write_end)
        with os.fdopen(read_end) as number:
            display = number.readline().strip()
        if not display:
            raise RuntimeError("Xvfb did not start:\n" + self.log("xvfb"))
        os.environ["DISPLAY"] = ":" + display

    def _start_session_bus(self):
        read_end, write_end = os.pipe()
        self.start("session-bus", ["dbus-daemon", "--session", "--nofork",
                                   f"--print-address={write_end}"], pass_fds=[write_end])
        os.close(write_end)
        with os.fdopen(read_end) as address:
            os.environ["DBUS_SESSION_BUS_ADDRESS"] = address.readline().strip()
        if not os.environ["DBUS_SESSION_BUS_ADDRESS"]:
            raise RuntimeError("the session bus did not start:\n" + self.log("session-bus"))

    def _start_accessibility_bus(self):
        self.start("at-spi-bus", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        wait_until(lambda: _succeeds("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                     "/org/a11y/bus", "org.a11y.Bus.GetAddress"),
                   what="the accessibility bus")

    def _start_pulse(self):
        folder = os.path.join(self.folder, "pulse")
        os.mkdir(folder)
        client_conf = os.path.join(folder, "client.conf")
        with open(client_conf, "w") as conf:
            conf.write("autospawn = no\n")
        socket = os.path.join(folder, "native")
        self.start("pulse", [
            "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
            f"--load=module-null-sink sink_name={self.SINK} format=s16le rate=44100 channels=1 "
            "norewinds=1",
            f"--load=module-native-protocol-unix socket={socket} auth-anonymous=1",
        ], env={**os.environ, "HOME": folder, "XDG_RUNTIME_DIR": folder,
                "PULSE_CLIENTCONFIG": client_conf})
        os.environ["PULSE_SERVER"] = "unix:" + socket
        os.environ["PULSE_CLIENTCONFIG"] = client_conf
        try:
            wait_until(lambda: _succeeds("pactl", "info"), what="the private PulseAudio server")
        except TimeoutError:
            raise RuntimeError("PulseAudio did not start:\n" + self.log("pulse")) from None
