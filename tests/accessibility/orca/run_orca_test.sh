#!/usr/bin/env bash
# Plays the game as a blind player meets it: Orca at its default settings, speaking Chinese
# through speech-dispatcher into a transcript, on a session bus, display and home of the test's
# own; then runs the driver, which presses real keys and reads the transcript.
#   run_orca_test.sh GAME CLIP_FOLDER_PARENT DRIVER [ARGS...]
# Run under dbus-run-session (the ctest command does so). Orca runs once per user at a time: runs
# of this test anywhere on the machine take turns under one lock, and an Orca of someone else's
# (the user's own screen reader, say) makes the test skip, with exit code 77, rather than fight it.
set -euo pipefail
game=$1 workdir=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
skip=77

# One test's Orca at a time on this machine, whichever build tree or user runs it. The file is
# opened for reading, never created over someone else's: /tmp is sticky.
lock=/tmp/tavimo-orca-test.lock
[ -e "$lock" ] || (umask 0111 && : >>"$lock")
exec 9<"$lock"
if ! flock -n 9; then
  echo "Waiting for another run of this test to finish with its Orca"
  flock 9
fi

# Any Orca of this user now is not one of this test's: it is left alone, and named.
other_orca() {
  local pid
  pid=$(pgrep -u "$(id -u)" -x orca | head -n 1)
  [ -n "$pid" ] || return 1
  echo "an Orca is $1 as $(id -un) (pid $pid: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | sed 's/ *$//'));" \
    "close it (Orca's Insert+Q, or kill $pid) to run this test"
}
if found=$(other_orca "already running"); then
  echo "Skipped: $found"
  exit "$skip"
fi
scratch=$(mktemp -d)
keep=${TAVIMO_ORCA_TEST_KEEP:-} # a folder to keep the transcript and the logs in

pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ -n "$keep" ]; then mkdir -p "$keep" && cp -r "$scratch/transcript" "$scratch/logs" "$keep/" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# A home of its own: Orca's and speech-dispatcher's settings start at their defaults.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_DATA_HOME=$scratch/home/.local/share
export XDG_CACHE_HOME=$scratch/home/.cache XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$scratch/logs"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The speech module wants a sound device: one that swallows everything.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"

# Chinese for Orca's own words, without touching the system's locales.
mkdir -p "$scratch/locale"
localedef -i zh_CN -f UTF-8 "$scratch/locale/zh_CN.UTF-8" 2>/dev/null || [ -e "$scratch/locale/zh_CN.UTF-8/LC_CTYPE" ]
export LOCPATH=$scratch/locale LANG=zh_CN.UTF-8 LANGUAGE=zh_CN
unset LC_ALL

# speech-dispatcher: the system's configuration, with the transcript as its only voice.
transcript=$scratch/transcript
: >"$transcript"
speechd=$XDG_CONFIG_HOME/speech-dispatcher
mkdir -p "$speechd/modules"
cp -r /etc/speech-dispatcher/clients "$speechd/"
{
  grep -v -E '^[[:space:]]*(#|$|LogDir|AddModule|DefaultModule|AudioOutputMethod)' /etc/speech-dispatcher/speechd.conf
  printf 'LogDir "%s"\nAddModule "transcript" "sd_generic" "transcript.conf"\nDefaultModule transcript\nAudioOutputMethod "alsa"\n' "$scratch/logs"
} >"$speechd/speechd.conf"
# The rate as speech-dispatcher's espeak-ng module maps it: 170 words a minute at the default.
cat >"$speechd/modules/transcript.conf" <<CONF
Debug 0
GenericExecuteSynth "printf %s \'\$DATA\' | $here/speak_to_transcript.sh $transcript \$RATE \$LANGUAGE"
GenericRateAdd 170
GenericRateMultiply 279
GenericRateForceInteger 1
GenericLanguage "zh" "zh" "utf-8"
GenericLanguage "zh-cn" "zh" "utf-8"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "en-us" "en" "utf-8"
AddVoice "zh" "MALE1" "cmn"
AddVoice "en" "MALE1" "en"
CONF

# A display of its own (Xvfb picks a free number), and a window manager to give focus.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$scratch/display" >"$scratch/logs/xvfb.log" 2>&1 &
pids+=("$!")
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"
openbox --sm-disable >"$scratch/logs/openbox.log" 2>&1 &
pids+=("$!")

speech-dispatcher -s -t 0 -C "$speechd" >"$scratch/logs/speechd.out" 2>&1 &
pids+=("$!")
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break; sleep 0.1; done

# Orca first, as a blind player starts it; ready once it has said that it runs.
orca --debug-file="$scratch/logs/orca-debug.out" >"$scratch/logs/orca.out" 2>&1 &
pids+=("$!")
for _ in $(seq 200); do grep -q $'\tsay\t' "$transcript" && break; sleep 0.1; done
if ! grep -q $'\tsay\t' "$transcript"; then
  # Started meanwhile by someone else: the same as finding it there.
  if ! kill -0 "${pids[-1]}" 2>/dev/null && found=$(other_orca "started meanwhile"); then
    echo "Skipped: $found"
    exit "$skip"
  fi
  echo "Orca said nothing at its start"
  cat "$scratch/logs/orca.out"
  exit 1
fi

# The game, on X11, with records and settings in the test's home.
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
(cd "$workdir" && exec "$game" --seed 7) >"$scratch/logs/game.out" 2>&1 &
pids+=("$!")
TAVIMO_TRANSCRIPT=$transcript TAVIMO_ORCA_LOG=$scratch/logs/orca-debug.out "$@"
