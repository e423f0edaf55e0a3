-- Voronoi snippets from scripts: a 2 x 2 square of 8 triangles and one
-- tetrahedron built from arrays, both assemblies, the members, the dump read
-- back, the helpers, and refusals under pcall. Run by bin/ldf and by the
-- program (-g).
local function check(cond, what)
  if not cond then error("FAILED: " .. what, 2) end
end
local function refused(f, text)
  local ok, err = pcall(f)
  check(not ok and (text == nil or string.find(tostring(err), text, 1, true)),
        "refusal '" .. tostring(text) .. "': " .. tostring(err))
end
local function vec(t)
  local a = mbase.da1Create(#t)
  for i, x in ipairs(t) do mbase.da1Set(a, i, x) end
  return a
end
local function grid(xy, cells, bfaces)
  local d = #xy[1]
  local coord = mbase.da2Create(#xy, d)
  for n, p in ipairs(xy) do for j = 1, d do mbase.da2Set(coord, n, j, p[j]) end end
  local c = mbase.ia2Create(#cells, d + 1)
  local r = mbase.ia1Create(#cells)
  for k, t in ipairs(cells) do
    for v = 1, d + 1 do mbase.ia2Set(c, k, v, t[v]) end
    mbase.ia1Set(r, k, 1)
  end
  local b = mbase.ia2Create(#bfaces, d)
  local br = mbase.ia1Create(#bfaces)
  for k, t in ipairs(bfaces) do
    for v = 1, d do mbase.ia2Set(b, k, v, t[v]) end
    mbase.ia1Set(br, k, 1)
  end
  return gCreate(coord, c, r, b, br)
end

-- The square: nodes 1..9 row by row, each unit square cut along its diagonal.
local xy, cells, bf = {}, {}, {}
for j = 0, 2 do for i = 0, 2 do xy[#xy + 1] = {i, j} end end
local function id(i, j) return j * 3 + i + 1 end
for j = 0, 1 do for i = 0, 1 do
  cells[#cells + 1] = {id(i, j), id(i + 1, j), id(i + 1, j + 1)}
  cells[#cells + 1] = {id(i, j), id(i + 1, j + 1), id(i, j + 1)}
end end
for i = 0, 1 do
  bf[#bf + 1] = {id(i, 0), id(i + 1, 0)}; bf[#bf + 1] = {id(i, 2), id(i + 1, 2)}
  bf[#bf + 1] = {id(0, i), id(0, i + 1)}; bf[#bf + 1] = {id(2, i), id(2, i + 1)}
end
local g = grid(xy, cells, bf)

check(Edgewise == 0 and Cellwise == 1, "constants")
local names = {"vsCreate", "vsCreateCellwise", "vsCreateEdgewise", "vsDump", "new_VoronoiSnippets",
  "delete_VoronoiSnippets", "VoronoiSnippets_dump", "VoronoiSnippets_debugface", "new_PtrVoronoiSnippets",
  "delete_PtrVoronoiSnippets", "PtrVoronoiSnippets___deref__", "PtrVoronoiSnippets_dump",
  "PtrVoronoiSnippets_debugface", "tetcircumcenter3d", "tricircumcenter3d", "tricircumcenter2d", "edgecenter3d",
  "edgecenter2d", "dist3d", "dist2d", "copy3d", "copy2d", "add3d", "add2d"}
for _, m in ipairs({"NCellFaces", "NBoundaryFaces", "asmtype", "grid", "VCoord", "VFaces", "dim", "eps", "test"}) do
  for _, c in ipairs({"VoronoiSnippets_", "PtrVoronoiSnippets_"}) do
    names[#names + 1] = c .. m .. "_get"
    names[#names + 1] = c .. m .. "_set"
  end
end
for _, n in ipairs(names) do check((_G[n] or mgrid[n]) ~= nil, "command " .. n) end
etRegisterElemTypeBuildIn()
local cw = vsCreateCellwise(g)
check(PtrVoronoiSnippets_NCellFaces_get(cw) == 24 and PtrVoronoiSnippets_NBoundaryFaces_get(cw) == 16, "cellwise counts")
check(PtrVoronoiSnippets_dim_get(cw) == 2 and PtrVoronoiSnippets_asmtype_get(cw) == Cellwise, "cellwise dim, type")
local ew = vsCreate(g, Edgewise)
check(PtrVoronoiSnippets_NCellFaces_get(ew) == 16 and PtrVoronoiSnippets_NBoundaryFaces_get(ew) == 16, "edgewise counts")
check(mbase.da2NRow(PtrVoronoiSnippets_VCoord_get(ew)) == 8 + 8 + 8, "edgewise points")
local obj = new_VoronoiSnippets(g, Cellwise)
check(VoronoiSnippets_NCellFaces_get(obj) == 24, "constructor")
check(VoronoiSnippets_eps_get(obj) == 1e-16 and VoronoiSnippets_test_get(obj) == 0, "eps, test")
check(VoronoiSnippets_debugface(obj) == 0, "debug face")
VoronoiSnippets_debugface(obj, 7)
check(VoronoiSnippets_debugface(obj) == 7, "debug face set")
VoronoiSnippets_test_set(obj, 1)
check(VoronoiSnippets_test_get(obj) == 1, "test set")
check(gNElements(VoronoiSnippets_grid_get(obj), gCell) == 8, "grid member")
delete_VoronoiSnippets(obj)
check(VoronoiSnippets_eps_get(PtrVoronoiSnippets___deref__(ew)) == 1e-16, "deref")

-- The dump read back: every FACES entry a COORD row, every value as stored.
vsDump(ew, "ew.dump")
local f = assert(io.open("ew.dump"))
check(f:read("*l") == "DIM 2", "DIM line")
check(f:read("*l") == "NCELLFACES 16" and f:read("*l") == "NBOUNDARYFACES 16", "count lines")
local ncoord = tonumber(string.match(f:read("*l"), "^COORD (%d+)$"))
local vc = PtrVoronoiSnippets_VCoord_get(ew)
for i = 1, ncoord do
  local x, y = string.match(f:read("*l"), "^(%S+) (%S+) $")
  check(tonumber(x) == mbase.da2Get(vc, i, 1) and tonumber(y) == mbase.da2Get(vc, i, 2), "COORD row " .. i)
end
local nfaces = tonumber(string.match(f:read("*l"), "^FACES (%d+)$"))
check(nfaces == 32, "FACES count")
for i = 1, nfaces do
  local a, b = string.match(f:read("*l"), "^(%d+) (%d+) $")
  check(tonumber(a) >= 1 and tonumber(a) <= ncoord and tonumber(b) >= 1 and tonumber(b) <= ncoord, "FACES row " .. i)
end
check(f:read("*l") == "END", "END")
f:close()
PtrVoronoiSnippets_dump(cw, "cw.dump")
check(io.open("cw.dump") ~= nil, "dump through the pointer")
refused(function() vsDump(ew, "no/such/dir/ew.dump") end, "no/such/dir/ew.dump")
check(io.open("no/such/dir/ew.dump") == nil, "nothing written")

-- One tetrahedron; the same with a boundary face missing is refused.
local tx = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}
local tet = grid(tx, {{1, 2, 3, 4}}, {{2, 3, 4}, {1, 3, 4}, {1, 2, 4}, {1, 2, 3}})
local t = vsCreateEdgewise(tet)
check(PtrVoronoiSnippets_NCellFaces_get(t) == 12 and PtrVoronoiSnippets_NBoundaryFaces_get(t) == 24, "tetrahedron")
check(PtrVoronoiSnippets_NCellFaces_get(vsCreateCellwise(tet)) == 12, "tetrahedron cellwise")
local open = grid(tx, {{1, 2, 3, 4}}, {{2, 3, 4}, {1, 3, 4}, {1, 2, 4}})
refused(function() vsCreateEdgewise(open) end, "lne>=2")
refused(function() vsCreate(g, 5) end, "neither Edgewise (0) nor Cellwise (1)")

-- Helpers.
local c = tetcircumcenter3d(vec({0, 0, 0}), vec({2, 0, 0}), vec({0, 2, 0}), vec({0, 0, 2}))
check(mbase.da1Get(c, 1) == 1 and mbase.da1Get(c, 2) == 1 and mbase.da1Get(c, 3) == 1, "tetcircumcenter3d")
c = tricircumcenter2d(vec({0, 0}), vec({2, 0}), vec({0, 2}))
check(mbase.da1Get(c, 1) == 1 and mbase.da1Get(c, 2) == 1, "tricircumcenter2d")
check(dist3d(vec({0, 0, 0}), vec({1, 2, 2})) == 3, "dist3d")
local b = vec({10, 20})
add2d(vec({1, 2}), b)
check(mbase.da1Get(b, 1) == 11 and mbase.da1Get(b, 2) == 22, "add2d adds")
refused(function() return dist3d(vec({0, 0, 0}), vec({1, 2})) end, "argument 2 incorrect/missing")
check(gNElements(g, gCell) == 8, "g still answers")
print("mgrid voronoi script: all checks passed")
