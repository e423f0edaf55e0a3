#!/usr/bin/env bash
# Runs one test binary of the sanitizer build. The leak checker stops the
# process at exit and scans it from a tracer thread; in processes that loaded
# the software GL driver that tracer now and then crashes by itself ("Tracer
# caught signal 11", then "LeakSanitizer has encountered a fatal error").
# Such a run says nothing about leaks or about the test, so it is run once
# more; any other failure, or the same crash twice, fails the test.
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
for attempt in 1 2; do
  "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  if [ "$status" -eq 0 ] || ! grep -q "Tracer caught signal" "$log"; then
    exit "$status"
  fi
  if [ "$attempt" -eq 1 ]; then
    echo "sanitizer-retry: the leak checker's tracer crashed; running the test again"
  fi
done
exit "$status"
