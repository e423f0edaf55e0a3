#!/bin/bash
# Runs generators 1.4.2 and 1.4.3 over a folder of OFF surfaces with "pQ",
# "pq1.414Q" and "pq1.414a<V/1000>Q", each run in its own process under a
# time limit, audits every mesh made and prints one table row per run:
#   file version switches outcome seconds points tets ratio-over vol-over counted
# "counted" is what the run's -V lines count above the bounds (a second
# run with V for Q), so a breach the audit finds and -V does not is seen.
#
# Usage: scripts/qembra-sampleset.sh DRIVER142 DRIVER143 AUDIT DIR [LIMIT] [JOBS]
#   DRIVERnnn SWITCHES FILE OUT.bin  meshes FILE and writes OUT.bin, printing
#                                    "QRUN status=... points=N tets=M ... cpu=S";
#   AUDIT FILE OUT.bin RATIO VOLBOUND prints one JSON line with "volume",
#                                    "rover" and "vover" (0: no bound);
#   DIR holds the .off files (the public sample data's data/meshes, for one).
# Runs outside CTest; pin it off the measurement cores with taskset.
set -u
d142=$1 d143=$2 audit=$3 dir=$4 limit=${5:-60} jobs=${6:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

onerun() {  # version file switches
  local v=$1 f=$2 sw=$3 drv out line outcome secs points tets ratio vol counted
  [ "$v" = 142 ] && drv=$d142 || drv=$d143
  out="$work/$(basename "$f").$v.$sw.bin"
  line=$(timeout "$limit" "$drv" "$sw" "$f" "$out" 2>&1 | grep '^QRUN' | tail -1)
  if [ -z "$line" ]; then
    echo "$(basename "$f") $v $sw TIMEOUT - - - - - -"
    return
  fi
  outcome=$(sed -n 's/.*status=\([a-z0-9]*\).*/\1/p' <<<"$line")
  secs=$(sed -n 's/.*cpu=\([0-9.]*\).*/\1/p' <<<"$line")
  points=$(sed -n 's/.*points=\([0-9]*\).*/\1/p' <<<"$line")
  tets=$(sed -n 's/.*tets=\([0-9]*\).*/\1/p' <<<"$line")
  ratio=- vol=- counted=-
  if [ "$outcome" = ok ] && [ "${tets:-0}" -gt 0 ]; then
    local rb=0 vb=0
    case $sw in pq1.414*) rb=1.414 ;; esac
    case $sw in *a*) vb=$(sed -n 's/.*a\([0-9.e+-]*\)Q/\1/p' <<<"$sw") ;; esac
    local json
    json=$("$audit" "$f" "$out" "$rb" "$vb" 2>/dev/null | tail -1)
    ratio=$(sed -n 's/.*"rover":\([0-9]*\).*/\1/p' <<<"$json")
    vol=$(sed -n 's/.*"vover":\([0-9]*\).*/\1/p' <<<"$json")
    if [ "$rb" != 0 ]; then
      counted=$(timeout "$limit" "$drv" "${sw%Q}V" "$f" "$out.v" 2>&1 |
                sed -n 's/^ *\([0-9]*\) tetrahedra remain above the \([a-z-]*\) bound.*/\2:\1/p' |
                awk -F: '{s[$1]+=$2} END {printf "r%d/v%d", s["radius-edge"], s["volume"]}')
    fi
  fi
  rm -f "$out" "$out.v"
  echo "$(basename "$f") $v $sw $outcome $secs $points $tets ${ratio:--} ${vol:--} $counted"
}
export -f onerun
export d142 d143 audit limit work

for f in "$dir"/*.off; do
  # A thousandth of the volume the surface encloses (polygons as fans), or
  # of its box where it encloses none (open surfaces, points alone).
  vol=$(python3 - "$f" <<'PY'
import collections, sys
lines = [l.split('#')[0].split() for l in open(sys.argv[1], errors='replace')]
lines = [l for l in lines if l]
if lines[0][0].endswith('OFF'):
    lines[0] = lines[0][1:]
    if not lines[0]: lines = lines[1:]
n, m = int(lines[0][0]), int(lines[0][1])
p = [tuple(map(float, l[:3])) for l in lines[1:1 + n]]
faces = [[int(x) for x in l[1:1 + int(l[0])]] for l in lines[1 + n:1 + n + m]]
# A file may give its faces turned either way (the shuffled ones do), and
# their signed volumes then cancel: turn each face to agree with the
# neighbours it meets across an edge that two faces share.
edges = collections.defaultdict(list)
for i, c in enumerate(faces):
    for j in range(len(c)):
        edges[frozenset((c[j], c[(j + 1) % len(c)]))].append(i)
seen = [False] * len(faces)
for first in range(len(faces)):
    if seen[first]: continue
    seen[first] = True
    todo = collections.deque([first])
    while todo:
        i = todo.popleft(); c = faces[i]
        for j in range(len(c)):
            a, b = c[j], c[(j + 1) % len(c)]
            e = edges[frozenset((a, b))]
            k = e[0] if len(e) == 2 and e[1] == i else e[1] if len(e) == 2 else i
            if k == i or seen[k]: continue
            seen[k] = True
            f = faces[k]
            if any(f[t] == a and f[(t + 1) % len(f)] == b for t in range(len(f))):
                f.reverse()
            todo.append(k)
s = 0.0
for c in faces:
    for j in range(1, len(c) - 1):
        a, b, d = p[c[0]], p[c[j]], p[c[j + 1]]
        s += (a[0] * (b[1] * d[2] - b[2] * d[1]) - a[1] * (b[0] * d[2] - b[2] * d[0])
              + a[2] * (b[0] * d[1] - b[1] * d[0]))
box = 1.0
for k in range(3):
    box *= max(q[k] for q in p) - min(q[k] for q in p)
print(abs(s) / 6 if s != 0.0 else box)
PY
)
  a=$(awk -v v="$vol" 'BEGIN{printf "%.6g", v/1000}')
  for v in 142 143; do
    for sw in pQ pq1.414Q "pq1.414a${a}Q"; do echo "$v $f $sw"; done
  done
done | xargs -P "$jobs" -L 1 bash -c 'onerun "$@"' _
