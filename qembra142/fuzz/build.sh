#!/bin/sh
# Builds one libFuzzer binary per reader (and one for the switch parser)
# with clang, address and undefined-behaviour sanitizers, and seeds a corpus
# directory for each from the hand-written test files.
#   qembra142/fuzz/build.sh [output-dir]      (default: build-fuzz)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
module=$(dirname "$here")
out=${1:-build-fuzz}
mkdir -p "$out"
CXX=${CXX:-clang++}
flags="-std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -ffp-contract=off -I$(dirname "$module")"
sources="$module/io/io_struct.cpp $module/io/io_line.cpp $module/io/io_util.cpp $module/io/io_node.cpp $module/io/io_mesh.cpp
 $module/io/io_side.cpp $module/io/io_surface.cpp $module/io/io_ply.cpp $module/io/io_stl.cpp $module/io/io_medit.cpp $module/io/io_poly.cpp
 $module/io/io_save.cpp $module/io/io_behavior.cpp"
data=$module/io/testdata
seed() {  # seed <target> <files...>: one corpus file per group of parts
  t=$1; shift
  mkdir -p "$out/corpus-$t"
  i=0
  for f in "$@"; do
    i=$((i + 1))
    cp "$f" "$out/corpus-$t/seed$i"
  done
}
for t in node tetmesh poly smesh voronoi side off ply stl medit switches; do
  echo "building fuzz_$t"
  # shellcheck disable=SC2086
  $CXX $flags -DQEMBRA_FUZZ_TARGET="\"$t\"" "$here/fuzz_reader.cpp" $sources -o "$out/fuzz_$t"
done
seed node "$data/cube5.node"
mkdir -p "$out/corpus-tetmesh"
{ cat "$data/cube5.node"; echo "@@@"; cat "$data/cube5.ele"; echo "@@@"; cat "$data/cube5.face";
  echo "@@@"; cat "$data/cube5.edge"; echo "@@@"; cat "$data/cube5.vol"; echo "@@@";
  cat "$data/cube5.mtr"; } > "$out/corpus-tetmesh/cube5"
seed poly "$data/cube.poly"
seed smesh "$data/cube.smesh"
mkdir -p "$out/corpus-voronoi"
printf '2 3\n0 0 0 0\n1 1 1 1\n\n@@@\n2\n0 0 1\n1 1 -1 0.5 0.25 1\n' > "$out/corpus-voronoi/ray"
mkdir -p "$out/corpus-side"
printf '1\n1 3 0.5\n1\n1 1 2 0.25\n\n@@@\n1\n1 2\n[\n1 0 0 0\n0 1 0 0\n0 0 1 0\n0 0 0 1\n]\n2\n1 2\n3\n\n@@@\n3 1\n1\n2\n3\n' > "$out/corpus-side/all"
seed off "$data/cube.off"
seed ply "$data/cube.ply"
seed stl "$data/cube.stl"
seed medit "$data/cube.mesh"
mkdir -p "$out/corpus-switches"
printf '0-pq1.2q10a0.5 box.3.ele' > "$out/corpus-switches/a"
printf '1pq1.414a.1S010s2s3T1e-9' > "$out/corpus-switches/b"
echo "done: $out/fuzz_* with $out/corpus-*"
