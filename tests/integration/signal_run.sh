#!/bin/sh
# signal_run.sh SIGNAL PATTERN FILE DELAY COMMAND...: runs COMMAND in the background, waits
# until FILE (the game's log or command trace) holds PATTERN (at most a minute), DELAY seconds
# more, then sends SIGNAL and waits for the command to end. Prints "exit N" (N is 128 + the signal when it killed the command).
signal=$1
pattern=$2
file=$3
delay=$4
shift 4
"$@" &
pid=$!
tries=0
until grep -q -- "$pattern" "$file" 2>/dev/null; do
  tries=$((tries + 1))
  if [ "$tries" -gt 600 ] || ! kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null
    echo "'$pattern' never reached $file"
    exit 1
  fi
  sleep 0.1
done
sleep "$delay"
kill -s "$signal" "$pid"
# A game that does not end within twenty seconds of the signal is killed and reported.
tries=0
while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 200 ]; do
  tries=$((tries + 1))
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  wait "$pid"
  echo "still running after the signal"
  exit 1
fi
wait "$pid"
echo "exit $?"
