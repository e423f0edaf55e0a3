#!/usr/bin/env bash
# Installs the Debian packages Vixmoor builds and tests with.
# Idempotent and non-interactive; installs only what is missing.
#   required: without them the build or the tests cannot run
#   optional: tools for work beside the tests (benchmarks, debugging)
# Without root and without sudo it prints the apt-get line to run and exits 2.
set -euo pipefail

required=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev  # the sanitizer build's compiler and its run-time libraries
  libgtest-dev libgmock-dev libgmp-dev
  libcgal-dev  # the planar mesher of the grid generator
  liblua5.1-0-dev
  libfltk1.3-dev libpng-dev zlib1g-dev libedit-dev libncurses-dev libtirpc-dev
  libgl1-mesa-dev libglu1-mesa-dev libx11-dev
  swig xvfb xauth binutils
  ghostscript  # ps2pdf of the PDF recordings; tests check the PostScript dumps
  gnuplot-nox  # the plot windows of scripts (a pipe to gnuplot)
  xdotool imagemagick  # scripts/run.sh: waits for the window, takes the screenshot
  python3-meshio  # the peer reader and writer of the Medit file tests
)
optional=(ccache mold libbenchmark-dev python3-scipy python3-numpy linux-perf  # mold: the fast linker CMake picks when present; linux-perf: profiles of the benchmarks
  openscad openscad-testing-data)  # the large surface scripts/bench-intersect.sh exports

missing() {
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      echo "$p"
    fi
  done
}

mapfile -t need < <(missing "${required[@]}")
mapfile -t want < <(missing "${optional[@]}")
[ ${#need[@]} -eq 0 ] && [ ${#want[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
  else
    if [ ${#need[@]} -eq 0 ]; then
      echo "optional packages missing (the build works without them): ${want[*]}" >&2
      exit 0
    fi
    echo "missing packages; as root run:" >&2
    echo "  apt-get install -y --no-install-recommends ${need[*]} ${want[*]}" >&2
    exit 2
  fi
fi

export DEBIAN_FRONTEND=noninteractive
apt=("${as_root[@]}" apt-get -o Acquire::Retries=3 -qq)
echo "installing: ${need[*]} ${want[*]}"
"${apt[@]}" update
"${apt[@]}" install -y --no-install-recommends "${need[@]}"
if [ ${#want[@]} -gt 0 ] && ! "${apt[@]}" install -y --no-install-recommends "${want[@]}"; then
  echo "optional packages not installed: ${want[*]}" >&2
fi
