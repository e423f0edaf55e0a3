#!/usr/bin/env bash
# Runs planar inputs under switches with two builds side by side and prints one line a run: a mark
# (W: the second build is worse, with what; +: better; =: the same; ~: otherwise different), the
# input and switches, and for each build: cells, cells below the asked angle, the smallest angle,
# the smallest angle the input does not fix (from the warning, - when none is named), B when a round
# ended on its point budget, the wall time and the exit status. Worse is: an exit status where the
# first ended, a budget ending, more cells below the angle, a smaller angle (free or not), over 1.5x
# the cells, or over twice the time (and over half a second).
# Usage: planar-side.sh OLD/bin/vixmoor NEW/bin/vixmoor LIST [JOBS]
#   LIST: lines "input.in switches" (input: np / x y ... / ns / a b marker ... / nh / x y ... / nr /
#   x y number area ...; # starts a comment). Each run has 60 s (LIMIT=seconds to change it).
set -u
[ $# -ge 3 ] || { echo "usage: planar-side.sh OLD NEW LIST [JOBS]" >&2; exit 2; }
export OLD=$(readlink -f "$1") NEW=$(readlink -f "$2") LIMIT=${LIMIT:-60}
list=$3 jobs=${4:-3}
export DRIVER=$(mktemp --suffix=.lua); trap 'rm -f "$DRIVER"' EXIT
cat > "$DRIVER" <<'LUA'
require("mgridio")
local f = assert(io.open(assert(os.getenv("IN"))))
local sw = assert(os.getenv("SW"))
local function words() local t = {} for w in f:read("*l"):gmatch("%S+") do t[#t + 1] = tonumber(w) end return t end
local np = words()[1]
local P = mbase.da2Create(np, 2)
for i = 1, np do local w = words() mbase.da2Set(P, i, 1, w[1]) mbase.da2Set(P, i, 2, w[2]) end
local rec = {points = P}
local ns = words()[1]
if ns > 0 then
  local S, M = mbase.ia2Create(ns, 2), mbase.ia1Create(ns)
  for k = 1, ns do local w = words() mbase.ia2Set(S, k, 1, w[1]) mbase.ia2Set(S, k, 2, w[2]) mbase.ia1Set(M, k, w[3]) end
  rec.facets, rec.facetregions = S, M
end
local places = {}
for h = 1, words()[1] do local w = words() places[#places + 1] = {w[1], w[2], 0, 0} end
for r = 1, words()[1] do places[#places + 1] = words() end
f:close()
if #places > 0 then
  local RP, RN, RV = mbase.da2Create(#places, 2), mbase.ia1Create(#places), mbase.da1Create(#places)
  for i, w in ipairs(places) do
    mbase.da2Set(RP, i, 1, w[1]) mbase.da2Set(RP, i, 2, w[2]) mbase.ia1Set(RN, i, w[3]) mbase.da1Set(RV, i, w[4])
  end
  rec.regionpoints, rec.regionnumbers, rec.regionvolumes = RP, RN, RV
end
local ok, r = pcall(ggTriangle, GridGenIO(rec), sw)
if not ok or not r then print("RESULT X X X") return end
local angle = tonumber(sw:match("q([%d.]+)")) or (sw:find("q") and 20) or 0
local below, smallest = 0, 180
for c = 1, mbase.ia2NRow(r.cells) do
  local q = {}
  for k = 1, 3 do local n = mbase.ia2Get(r.cells, c, k) q[k] = {mbase.da2Get(r.points, n, 1), mbase.da2Get(r.points, n, 2)} end
  local m = 180
  for k = 1, 3 do
    local a, b, d = q[k], q[k % 3 + 1], q[(k + 1) % 3 + 1]
    local ux, uy, vx, vy = b[1] - a[1], b[2] - a[2], d[1] - a[1], d[2] - a[2]
    m = math.min(m, math.deg(math.atan2(math.abs(ux * vy - uy * vx), ux * vx + uy * vy)))
  end
  if m < angle then below = below + 1 end
  smallest = math.min(smallest, m)
end
print(string.format("RESULT %d %d %.4g", mbase.ia2NRow(r.cells), below, smallest))
LUA

# one BUILD INPUT SWITCHES: "cells below smallest free budget seconds status"
one() {
  local t0 t1 out rc res free bud
  t0=$(date +%s.%N)
  out=$(IN="$2" SW="$3" timeout "$LIMIT" "$1" "$DRIVER" 2>&1); rc=$?
  t1=$(date +%s.%N)
  res=$(echo "$out" | sed -n 's/^RESULT //p' | head -1)
  free=$(echo "$out" | sed -n 's/.*(\([0-9.e+-]*\) where the input does not fix.*/\1/p' | head -1)
  bud=$(echo "$out" | grep -q "point budget" && echo B || echo -)
  echo "${res:-X X X} ${free:--} $bud $(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }') $rc"
}

judge() {
  awk -v name="$1" -v o="$2" -v n="$3" 'BEGIN {
    split(o, a, " "); split(n, b, " ")
    big = 1e300; for (i = 1; i <= 4; i++) { if (a[i] == "X" || a[i] == "-") a[i] = (i == 3 ? -1 : big); if (b[i] == "X" || b[i] == "-") b[i] = (i == 3 ? -1 : big) }
    w = ""
    if (b[7] != 0 && a[7] == 0) w = w ",status"
    if (b[5] == "B" && a[5] != "B") w = w ",budget"
    if (b[2] + 0 > a[2] + 0) w = w ",below"
    if (b[3] + 0 < a[3] - 0.001) w = w ",smallest"
    if (b[4] + 0 < a[4] - 0.01) w = w ",free"
    if (b[1] + 0 > 1.5 * a[1]) w = w ",cells"
    if (b[6] > 2 * a[6] && b[6] > 0.5) w = w ",time"
    better = (a[5] == "B" && b[5] != "B") || b[2] + 0 < a[2] + 0 || b[1] + 0 < a[1] / 1.5
    same = 1; for (i = 1; i <= 5; i++) same = same && a[i] == b[i]
    mark = w != "" ? "W " substr(w, 2) : (better ? "+" : (same ? "=" : "~"))
    printf "%-16s %-44s | %s | %s\n", mark, name, o, n
  }'
}

run() {
  judge "$(basename "$1") $2" "$(one "$OLD" "$1" "$2")" "$(one "$NEW" "$1" "$2")"
}
export -f one judge run
grep -v '^#' "$list" | grep . | xargs -P "$jobs" -L 1 bash -c 'run "$0" "$1"'
