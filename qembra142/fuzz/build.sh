#!/bin/sh
# Builds one libFuzzer binary per reader (and one for the switch parser)
# with clang, address and undefined-behaviour sanitizers, and seeds a corpus
# directory for each from the hand-written test files. Generator 1.4.1 gets
# its own binaries (fuzz141_*) on its own readers and the shared ones.
#   qembra142/fuzz/build.sh [output-dir]      (default: build-fuzz)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$(dirname "$here")")
module=$root/qembra
out=${1:-build-fuzz}
mkdir -p "$out"
CXX=${CXX:-clang++}
flags="-std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -ffp-contract=off -I$root"
# The version's own headers, as its CMake target names them to the shared source.
own142='-DQEMBRA_VERSION_H="qembra142/version.h" -DQEMBRA_IO_H="qembra/qembraio.h" -DQEMBRA_MESH_H="qembra/qembramesh.h"'
own141='-DQEMBRA_VERSION_H="qembra141/version.h" -DQEMBRA_IO_H="qembra141/qembraio.h" -DQEMBRA_MESH_H="qembra141/qembramesh.h"'
sources="$module/io/io_struct.cpp $module/io/io_line.cpp $module/io/io_linemembers.cpp $module/io/io_util.cpp $module/io/io_node.cpp $module/io/io_mesh.cpp
 $module/io/io_side.cpp $module/io/io_surface.cpp $module/io/io_ply.cpp $module/io/io_stl.cpp $module/io/io_medit.cpp $module/io/io_poly.cpp
 $module/io/io_save.cpp $module/io/io_savelines.cpp $module/io/io_behavior.cpp
 $module/mesh/mesh_containers.cpp"
own141dir=$root/qembra141/io
sources141="$own141dir/io_struct.cpp $own141dir/io_node.cpp $own141dir/io_constraints.cpp $own141dir/io_poly.cpp
 $own141dir/io_mesh.cpp $own141dir/io_medit.cpp $own141dir/io_save.cpp $own141dir/io_behavior.cpp $own141dir/io_usage.cpp
 $module/io/io_line.cpp $module/io/io_linemembers.cpp $module/io/io_util.cpp $module/io/io_surface.cpp
 $module/io/io_ply.cpp $module/io/io_stl.cpp $module/io/io_savelines.cpp $module/mesh/mesh_containers.cpp"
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
  $CXX $flags $own142 -DQEMBRA_FUZZ_TARGET="\"$t\"" "$here/fuzz_reader.cpp" $sources -o "$out/fuzz_$t"
done
for t in node addnodes tetmesh poly smesh side off ply stl medit switches; do
  echo "building fuzz141_$t"
  # shellcheck disable=SC2086
  $CXX $flags $own141 -DQEMBRA_VERSION=141 -DQEMBRA_FUZZ_TARGET="\"$t\"" "$here/fuzz_reader.cpp" $sources141 \
    -o "$out/fuzz141_$t"
done
data141=$root/qembra141/io/testdata
for t in off ply stl medit; do mkdir -p "$out/corpus141-$t"; done
cp "$data141/cube.off" "$out/corpus141-off/"; cp "$data141/cube.ply" "$out/corpus141-ply/"
cp "$data141/cube.stl" "$out/corpus141-stl/"; cp "$data141/cube.mesh" "$out/corpus141-medit/"
mkdir -p "$out/corpus141-node" "$out/corpus141-addnodes" "$out/corpus141-tetmesh" "$out/corpus141-poly" \
  "$out/corpus141-smesh" "$out/corpus141-side" "$out/corpus141-switches"
cp "$data141/cube.node" "$out/corpus141-node/"; cp "$data141/cube.node" "$out/corpus141-addnodes/"
{ cat "$data141/cube.node"; echo "@@@"; cat "$data141/cube.ele"; echo "@@@"; cat "$data141/cube.face";
  echo "@@@"; cat "$data141/cube.edge"; echo "@@@"; cat "$data141/cube.vol"; } > "$out/corpus141-tetmesh/cube"
{ cat "$data141/box.poly"; echo "@@@"; echo "@@@"; cat "$data141/box.var"; echo "@@@"; cat "$data141/box.mtr";
  echo "@@@"; cat "$data141/box.pbc"; } > "$out/corpus141-poly/box"
cp "$data141/square.poly" "$out/corpus141-poly/"; cp "$data141/boxs.smesh" "$out/corpus141-smesh/"
{ cat "$data141/box.var"; echo "@@@"; cat "$data141/box.pbc"; echo "@@@"; printf '3 3\n1 2 3\n1 2 3\n1 2 3\n'; } \
  > "$out/corpus141-side/all"
printf '0-pq1.2q10a0.5 box.3.ele' > "$out/corpus141-switches/a"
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
echo "done: $out/fuzz_* and $out/fuzz141_* with $out/corpus-* and $out/corpus141-*"
