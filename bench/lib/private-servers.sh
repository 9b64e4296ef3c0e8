# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the bench scripts: a private sound server (PulseAudio, or PipeWire with its pulse
# server) with a null sink (s16le, mono, 44100 Hz) as the default sink and, when asked, a private
# Xvfb, all in one temporary folder. An EXIT trap stops every server started here and removes the
# folder, also when the script fails or is interrupted.
#
#   source "$(dirname "$0")/lib/private-servers.sh"
#   start_private_pulse      # exports PULSE_SERVER and PULSE_CLIENTCONFIG; PRIVATE_SINK names the sink
#   start_private_pipewire   # the same, for a private PipeWire
#   stop_private_sound       # stops the sound server started last, before the exit
#   start_private_xvfb       # exports DISPLAY
#   stop_on_exit PID         # also stops a process of the script's own at exit
#   stop_now PID             # stops such a process before the exit
#
# The PulseAudio null sink needs norewinds=1, or it rewinds when a stream starts and the monitor
# misses the stream's first milliseconds. PipeWire's graph is forced to 44100 Hz, or it resamples
# every stream. Every server runs in the foreground so that it is ours to kill by pid.

PRIVATE_FOLDER=$(mktemp -d "${TMPDIR:-/tmp}/tavrel-bench-XXXXXX")
PRIVATE_SINK=tavrel_bench
private_pids=()
sound_pids=()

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

# A fresh folder for one sound server, its HOME and XDG_RUNTIME_DIR: prints its path.
sound_folder() {
  local folder="$PRIVATE_FOLDER/$1"
  mkdir -p "$folder"
  echo 'autospawn = no' >"$folder/client.conf"
  echo "$folder"
}

# Starts a program of a sound server in the background, in the environment of FOLDER, with its
# output in FOLDER/PROGRAM.log:   start_sound_program FOLDER PROGRAM [ARGUMENT...]
start_sound_program() {
  local folder="$1"
  shift
  env HOME="$folder" XDG_RUNTIME_DIR="$folder" PULSE_CLIENTCONFIG="$folder/client.conf" \
    PIPEWIRE_RUNTIME_DIR="$folder" PIPEWIRE_REMOTE=pipewire-0 \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$folder/bus" "$@" >"$folder/$1.log" 2>&1 &
  stop_on_exit $!
  sound_pids+=($!)
}

# Says that the sound server NAME did not start, with its logs from FOLDER, and fails.
sound_failed() {
  echo "the private $1 server did not start:" >&2
  tail -n +1 "$2"/*.log >&2
  return 1
}

start_private_pulse() {
  local folder
  folder=$(sound_folder pulse)
  start_sound_program "$folder" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --load="module-null-sink sink_name=$PRIVATE_SINK format=s16le rate=44100 channels=1 norewinds=1" \
    --load="module-native-protocol-unix socket=$folder/native auth-anonymous=1"
  export PULSE_SERVER="unix:$folder/native"
  export PULSE_CLIENTCONFIG="$folder/client.conf"
  wait_until pactl info || sound_failed PulseAudio "$folder"
}

# A session bus, pipewire, wireplumber and pipewire-pulse, each started once the one it needs is
# up.
start_private_pipewire() {
  local folder
  folder=$(sound_folder pipewire)
  start_sound_program "$folder" dbus-daemon --session --address="unix:path=$folder/bus" \
    --nofork --nopidfile
  wait_until test -S "$folder/bus" || sound_failed PipeWire "$folder"
  start_sound_program "$folder" pipewire
  wait_until test -S "$folder/pipewire-0" || sound_failed PipeWire "$folder"
  start_sound_program "$folder" wireplumber
  start_sound_program "$folder" pipewire-pulse
  export PULSE_SERVER="unix:$folder/pulse/native"
  export PULSE_CLIENTCONFIG="$folder/client.conf"
  wait_until pactl info || sound_failed PipeWire "$folder"
  pw-metadata --remote="$folder/pipewire-0" -n settings 0 clock.force-rate 44100 >/dev/null
  pactl load-module module-null-sink sink_name="$PRIVATE_SINK" format=s16le rate=44100 \
    channels=1 >/dev/null
  wait_until eval 'pactl list short sources | grep -q "$PRIVATE_SINK.monitor"' ||
    sound_failed PipeWire "$folder"
  # Refused until wireplumber has made the metadata that holds the default.
  wait_until eval 'pactl set-default-sink "$PRIVATE_SINK" &&
    [[ $(pactl get-default-sink) == "$PRIVATE_SINK" ]]' || sound_failed PipeWire "$folder"
}

# Stops the sound server started last, the programs of a PipeWire in reverse order.
stop_private_sound() {
  local i
  for ((i = ${#sound_pids[@]} - 1; i >= 0; i--)); do
    stop_now "${sound_pids[i]}"
  done
  sound_pids=()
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
