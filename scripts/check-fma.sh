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
obj=qembra142/CMakeFiles/qembra142.dir/predicates/predicates.cpp.o
cmake --build "$build" --target "$obj"
fma='v?f(n)?m(add|sub)[0-9]+[sp][sd]'
count=$(objdump -d "$build/$obj" | grep -cE "$fma" || true)
g++ -std=c++17 -O2 $flags -I"$build/include/qembra142" -c qembra142/predicates/predicates.cpp \
    -o "$build/predicates-control.o"
control=$(objdump -d "$build/predicates-control.o" | grep -cE "$fma" || true)
echo "FMA instructions in the predicates: $count (unguarded control build: $control)"
if [ "$control" -eq 0 ]; then
  echo "check-fma: the control build has no FMA; the check cannot see a regression" >&2
  exit 1
fi
if [ "$count" -ne 0 ]; then
  echo "check-fma: the predicates' object code holds fused multiply-adds" >&2
  exit 1
fi
