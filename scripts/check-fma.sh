#!/usr/bin/env bash
# Proves that the exact predicates hold no fused multiply-add when the tree is
# built for a CPU that has FMA with contraction allowed everywhere: their
# exact signs depend on plain IEEE rounding of every product and sum.
# As a control, the same source compiled without the file's own guard must
# contain FMA instructions, so the check can see a regression.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-fma
flags="-march=x86-64-v3 -ffp-contract=fast"
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_FLAGS="$flags" >/dev/null
fma='v?f(n)?m(add|sub)[0-9]+[sp][sd]'
# The predicates of every generator version built from the one source:
# version, its library and the object of predicates.cpp in it.
objects=(
  "142 qembra142 qembra142/CMakeFiles/qembra142.dir/__/qembra/predicates/predicates.cpp.o"
  "143 qembra143 qembra143/CMakeFiles/qembra143.dir/__/qembra/predicates/predicates.cpp.o"
)
status=0
for entry in "${objects[@]}"; do
  read -r version lib obj <<<"$entry"
  cmake --build "$build" --target "$obj"
  count=$(objdump -d "$build/$obj" | grep -cE "$fma" || true)
  g++ -std=c++17 -O2 $flags -DQEMBRA_VERSION="$version" \
      -DQEMBRA_VERSION_H="\"$lib/version.h\"" -I"$build/include/$lib" \
      -c qembra/predicates/predicates.cpp -o "$build/predicates-control-$version.o"
  control=$(objdump -d "$build/predicates-control-$version.o" | grep -cE "$fma" || true)
  echo "FMA instructions in the predicates of $lib: $count (unguarded control build: $control)"
  if [ "$control" -eq 0 ]; then
    echo "check-fma: the control build of $lib has no FMA; the check cannot see a regression" >&2
    status=1
  fi
  if [ "$count" -ne 0 ]; then
    echo "check-fma: the object code of $lib's predicates holds fused multiply-adds" >&2
    status=1
  fi
done
exit $status
