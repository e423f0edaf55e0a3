-- A closed box of 26 triangles whose top folds a sliver 0.01 outside its
-- wall back over itself, written as an STL file and meshed from the file
-- by 1.4.2 and 1.4.3 with a quality bound: the generator refuses the
-- overlapping facets, the wrapper reports the failed run, ggQembraF gives
-- nothing, and the script goes on (no abort ends the interpreter). Run by
-- bin/ldf in a scratch directory.
local T = dofile("mgridio_check.lua")
local check = T.check

local triangles = {
  {0, 0, 1, 4, 0, 1, 5, 10, 1},
  {0, 0, 1, 5, 10, 1, 0, 10, 1},
  {6, 0, 1, 10, 0, 1, 5, 10, 1},
  {10, 0, 1, 10, 10, 1, 5, 10, 1},
  {4, 0, 1, 5, -0.01, 1, 5, 10, 1},
  {5, -0.01, 1, 6, 0, 1, 5, 10, 1},
  {4, 0, 1, 6, 0, 1, 5, -0.01, 1},
  {0, 0, 0, 5, 10, 0, 4, 0, 0},
  {0, 0, 0, 0, 10, 0, 5, 10, 0},
  {6, 0, 0, 5, 10, 0, 10, 0, 0},
  {10, 0, 0, 5, 10, 0, 10, 10, 0},
  {4, 0, 0, 5, 10, 0, 6, 0, 0},
  {0, 0, 0, 4, 0, 0, 4, 0, 1},
  {0, 0, 0, 4, 0, 1, 0, 0, 1},
  {4, 0, 0, 6, 0, 0, 6, 0, 1},
  {4, 0, 0, 6, 0, 1, 4, 0, 1},
  {6, 0, 0, 10, 0, 0, 10, 0, 1},
  {6, 0, 0, 10, 0, 1, 6, 0, 1},
  {10, 0, 0, 10, 10, 0, 10, 10, 1},
  {10, 0, 0, 10, 10, 1, 10, 0, 1},
  {10, 10, 0, 5, 10, 0, 5, 10, 1},
  {10, 10, 0, 5, 10, 1, 10, 10, 1},
  {5, 10, 0, 0, 10, 0, 0, 10, 1},
  {5, 10, 0, 0, 10, 1, 5, 10, 1},
  {0, 10, 0, 0, 0, 0, 0, 0, 1},
  {0, 10, 0, 0, 0, 1, 0, 10, 1},
}
local f = assert(io.open("folded.stl", "wb"))
f:write("solid fold\n")
for _, t in ipairs(triangles) do
  f:write("  facet normal 0 0 0\n    outer loop\n")
  for k = 0, 2 do
    f:write(string.format("      vertex %.17g %.17g %.17g\n", t[3 * k + 1], t[3 * k + 2], t[3 * k + 3]))
  end
  f:write("    endloop\n  endfacet\n")
end
f:write("endsolid fold\n")
f:close()

for _, v in ipairs({{"1.4.2", ggQembraVersion142}, {"1.4.3", ggQembraVersion143}}) do
  v[2]()
  for _, switches in ipairs({"pq1.414", "p"}) do
    local ok, out = pcall(ggQembraF, "folded.stl", switches)
    check(ok, v[1] .. " " .. switches .. ": the failed run is reported, not raised: " .. tostring(out))
    check(out == nil, v[1] .. " " .. switches .. ": no mesh of refused input")
  end
end
ggQembraVersion142()
print("mgridio crossing script: all checks passed")
