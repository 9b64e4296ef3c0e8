# shellcheck shell=bash
# Sourced by the bench scripts: a private PulseAudio server with a null sink (s16le, mono,
# 44100 Hz) and, when asked, a private Xvfb, both in one temporary folder. An EXIT trap stops
# every server started here and removes the folder, also when the script fails or is interrupted.
#
#   source "$(dirname "$0")/lib/private-servers.sh"
#   start_private_pulse      # exports PULSE_SERVER and PULSE_CLIENTCONFIG; PRIVATE_SINK names the sink
#   start_private_xvfb       # exports DISPLAY
#   stop_on_exit PID         # also stops a process of the script's own at exit
#   stop_now PID             # stops such a process before the exit
#
# The null sink needs norewinds=1, or it rewinds when a stream starts and the monitor misses the
# stream's first milliseconds. PulseAudio runs in the foreground so that it is ours to kill by pid.

PRIVATE_FOLDER=$(mktemp -d "${TMPDIR:-/tmp}/tavrel-bench-XXXXXX")
PRIVATE_SINK=tavrel_bench
private_pids=()

stop_on_exit() {
  private_pids+=("$1")
}

# Stops a process given to stop_on_exit now, and forgets it.
stop_now() {
  local pid kept=()
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  for pid in "${private_pids[@]}"; do
    [[ $pid == "$1" ]] || kept+=("$pid")
  done
  private_pids=("${kept[@]}")
}

stop_private_servers() {
  local pid
  for pid in "${private_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${private_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$PRIVATE_FOLDER"
}
trap stop_private_servers EXIT
trap 'exit 130' INT TERM

# Polls the command given as arguments every 20 ms until it succeeds, for at most 10 s.
wait_until() {
  local tries
  for ((tries = 0; tries < 500; tries++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.02
  done
  return 1
}

start_private_pulse() {
  local folder="$PRIVATE_FOLDER/pulse"
  mkdir -p "$folder"
  echo 'autospawn = no' >"$folder/client.conf"
  HOME="$folder" XDG_RUNTIME_DIR="$folder" PULSE_CLIENTCONFIG="$folder/client.conf" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --load="module-null-sink sink_name=$PRIVATE_SINK format=s16le rate=44100 channels=1 norewinds=1" \
    --load="module-native-protocol-unix socket=$folder/native auth-anonymous=1" \
    >"$folder/server.log" 2>&1 &
  stop_on_exit $!
  export PULSE_SERVER="unix:$folder/native"
  export PULSE_CLIENTCONFIG="$folder/client.conf"
  if ! wait_until pactl info; then
    echo "the private PulseAudio server did not start:" >&2
    cat "$folder/server.log" >&2
    return 1
  fi
}

# Xvfb picks a free display number itself and writes it to the file once it accepts clients.
# Without -noreset it resets whenever its last client leaves, and a program started in that
# moment cannot connect.
start_private_xvfb() {
  local numberFile="$PRIVATE_FOLDER/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$numberFile" \
    >"$PRIVATE_FOLDER/xvfb.log" 2>&1 &
  stop_on_exit $!
  if ! wait_until grep -q '[0-9]' "$numberFile"; then
    echo "Xvfb did not start:" >&2
    cat "$PRIVATE_FOLDER/xvfb.log" >&2
    return 1
  fi
  DISPLAY=":$(tr -d '[:space:]' <"$numberFile")"
  export DISPLAY
}
