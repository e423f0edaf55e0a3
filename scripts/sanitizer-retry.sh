#!/usr/bin/env bash
# Runs one test binary of the sanitizer build. The leak checker stops the
# process at exit and scans it from a tracer thread; in processes that loaded
# the software GL driver that tracer now and then crashes by itself ("Tracer
# caught signal 11", then "LeakSanitizer has encountered a fatal error").
# Such a run says nothing about leaks or about the test. The tests that
# failed in it (a test whose forked child met the crash) are run again, by
# name and alone, up to twice; when no test is named (the binary's own exit
# met it) the whole binary is. Any other failure fails at once.
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# The names of the tests a GoogleTest log reports as failed, ':'-separated.
failed_tests() {
  sed -n 's/^\[  FAILED  \] \([^ ,]*\.[^ ,]*\).*/\1/p' "$1" | sort -u | paste -sd: -
}

binary=$1
shift
args=("$@")
for attempt in 1 2 3; do
  "$binary" "${args[@]}" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  if [ "$status" -eq 0 ] || ! grep -q "Tracer caught signal" "$log"; then
    exit "$status"
  fi
  [ "$attempt" -eq 3 ] && break
  names=$(failed_tests "$log")
  if [ -n "$names" ]; then
    echo "sanitizer-retry: the leak checker's tracer crashed; running again: $names"
    # A test named by filter runs whatever shard it fell in.
    unset GTEST_TOTAL_SHARDS GTEST_SHARD_INDEX
    args=("${args[@]}" "--gtest_filter=$names")
  else
    echo "sanitizer-retry: the leak checker's tracer crashed; running the test again"
  fi
done
exit "$status"
