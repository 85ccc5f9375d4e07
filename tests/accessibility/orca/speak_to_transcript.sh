#!/bin/sh
# The speech "synthesiser" of the screen-reader test: speech-dispatcher's generic module runs it
# with the text on standard input. It writes the text to the transcript, then stays busy as long
# as espeak-ng would take to say it at that rate, so that speech queues and is cut off as it
# would aloud; a text said to the end gets a second line. The rate goes beside the text, so that
# a listener can tell how far into it speech has got.
#   speak_to_transcript.sh TRANSCRIPT RATE LANGUAGE
transcript=$1 rate=$2 language=$3
text=$(tr '\n\t' '  ' | sed 's/ *$//')
now() { date +%s.%N | cut -c1-14; }
started=$(now)
printf '%s\tsay\t%s\t%s\t%s\n' "$started" "$language" "$text" "$rate" >>"$transcript"
# espeak-ng writes 16-bit mono at 22050 Hz after a 44-byte header.
bytes=$(printf '%s' "$text" | espeak-ng -v cmn -s "$rate" --stdin --stdout 2>/dev/null | wc -c)
seconds=$(awk -v b="$bytes" -v t0="$started" -v t1="$(now)" 'BEGIN { s = (b - 44) / 44100 - (t1 - t0); if (s < 0) s = 0; printf "%.3f", s }')
sleep "$seconds"
printf '%s\tdone\n' "$(now)" >>"$transcript"
