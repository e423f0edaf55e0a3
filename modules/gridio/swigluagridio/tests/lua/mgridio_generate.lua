-- Generation through the module's front ends, checked by properties: a
-- line through gridgen1d and gGenerate, a rectangle and the unit
-- tetrahedron through the simple generators (each generator version), a
-- constraint object with an attached Lua function, and a generated grid
-- through every file format and back. Run by bin/ldf in a scratch directory.
local T = dofile("mgridio_check.lua")
local check = T.check

-- The line: points 1, 0, 0.5; the two ends are interface points.
local points = mbase.da2Create(3, 1)
for i, x in ipairs({1, 0, 0.5}) do mbase.da2Set(points, i, 1, x) end
local ends, endregions = mbase.ia2Create(2, 1), mbase.ia1Create(2)
mbase.ia2Set(ends, 1, 1, 2) mbase.ia2Set(ends, 2, 1, 1)
mbase.ia1Set(endregions, 1, 1) mbase.ia1Set(endregions, 2, 2)
local line = GridGenIO({points = points, facets = ends, facetregions = endregions})
check(ggDim(line) == 1, "the line is 1-D")

local function line_lengths(coord, cells, n)
  local sum, longest = 0, 0
  for c = 1, n do
    local l = math.abs(mbase.da2Get(coord, mbase.ia2Get(cells, c, 1), 1) - mbase.da2Get(coord, mbase.ia2Get(cells, c, 2), 1))
    sum = sum + l
    if l > longest then longest = l end
  end
  return sum, longest
end

for _, form in ipairs({{"gridgen1d", function() return gridgen1d(line, 0.25) end},
                       {"gg1D", function() return gg1D(line, "a0.25") end}}) do
  local out = form[2]()
  check(out ~= nil, form[1] .. ": a record")
  check(mbase.da2NRow(out.points) == 7, form[1] .. ": seven points")
  local sum, longest = line_lengths(out.points, out.cells, mbase.ia2NRow(out.cells))
  check(math.abs(sum - 1) < 1e-12, form[1] .. ": lengths sum to 1, not " .. sum)
  check(longest <= 0.25, form[1] .. ": no cell longer than the bound")
end
local g1 = gGenerate(line, "a0.25")
check(g1 ~= nil and gNElements(g1, gNode) == 7, "gGenerate on the line: seven nodes")
local sum1 = line_lengths(gCoord(g1), gCellNodes(g1), gNElements(g1, gCell))
check(math.abs(sum1 - 1) < 1e-12, "gGenerate on the line: lengths sum to 1")
-- A record of n equal steps, and of the running sum of given steps.
local steps = mbase.da1Create(3)
for i, h in ipairs({0.5, 0.25, 0.25}) do mbase.da1Set(steps, i, h) end
check(mbase.da2Get(ggCreate1D(1, steps).points, 4, 1) == 2, "ggCreate1D: running sum of the steps")
check(mbase.da2NRow(ggCreate1D(0, 4, 0.5).points) == 5, "ggCreate1D: n steps give n + 1 points")

-- The rectangle [0, 2] x [0, 1].
local rect = gGenerateRect(2, 1, 0, 0, 50)
check(rect ~= nil, "gGenerateRect: a grid")
local rec = ggCreateG(rect)
local area, largest = T.record_measures(rec, 2)
check(math.abs(area - 2) < 1e-12, "gGenerateRect: areas sum to 2, not " .. area)
check(largest <= 0.04, "gGenerateRect: largest triangle " .. largest)
local back = gCreateGG(rec)
check(back ~= nil and gNElements(back, gCell) == gNElements(rect, gCell), "gCreateGG gives the cells back")

-- The square [0, 1]^2 refined by a size function of the script: every
-- triangle's longest edge is within the size at its centroid.
function h(x, y) return 0.05 + 0.2 * x * y end
local sq_points, sq_edges = mbase.da2Create(4, 2), mbase.ia2Create(4, 2)
for i, p in ipairs({{0, 0}, {1, 0}, {1, 1}, {0, 1}}) do
  mbase.da2Set(sq_points, i, 1, p[1]) mbase.da2Set(sq_points, i, 2, p[2])
  mbase.ia2Set(sq_edges, i, 1, i) mbase.ia2Set(sq_edges, i, 2, i % 4 + 1)
end
local sized = ggGenerate(GridGenIO({points = sq_points, facets = sq_edges}), "pqu", ggLuaEdgeRefCreate("h"))
check(sized ~= nil, "ggGenerate with a size function: a record")
local sq_area = T.record_measures(sized, 2)
check(math.abs(sq_area - 1) < 1e-12, "ggGenerate with a size function: areas sum to 1, not " .. sq_area)
for c = 1, mbase.ia2NRow(sized.cells) do
  local p = {}
  for k = 1, 3 do
    local n = mbase.ia2Get(sized.cells, c, k)
    p[k] = {mbase.da2Get(sized.points, n, 1), mbase.da2Get(sized.points, n, 2)}
  end
  local longest = 0
  for k = 1, 3 do
    local q = p[k % 3 + 1]
    longest = math.max(longest, math.sqrt((p[k][1] - q[1]) ^ 2 + (p[k][2] - q[2]) ^ 2))
  end
  local size = h((p[1][1] + p[2][1] + p[3][1]) / 3, (p[1][2] + p[2][2] + p[3][2]) / 3)
  check(longest <= size, "ggGenerate with a size function: triangle " .. c .. " has an edge of " .. longest
        .. " where the size is " .. size)
end

-- A size function that, while the mesher runs, lets go of the record being
-- meshed or of its arrays: the mesher reads what it was lent to the end
-- (planar meshing, spatial refinement with the version that asks it).
local let_go_planar = {function(r) r.points = mbase.da2Create(1, 2) end, function(r) delete_GridGenIO(r) end,
                       function(r) mbase.delete_DArray2(r.points) mbase.delete_IArray2(r.facets) end}
for k, let_go in ipairs(let_go_planar) do
  local r = GridGenIO({points = mbase.da2Create(4, 2), facets = mbase.ia2Create(4, 2), facetregions = mbase.ia1Create(4)})
  for i, q in ipairs({{0, 0}, {1, 0}, {1, 1}, {0, 1}}) do
    mbase.da2Set(r.points, i, 1, q[1]) mbase.da2Set(r.points, i, 2, q[2])
    mbase.ia2Set(r.facets, i, 1, i) mbase.ia2Set(r.facets, i, 2, i % 4 + 1) mbase.ia1Set(r.facetregions, i, i)
  end
  local calls = 0
  function releasing_size(x, y)
    calls = calls + 1
    if calls == 3 then let_go(r) collectgarbage("collect") end
    return 0.1
  end
  local m = ggGenerate(r, "pquQ", ggLuaEdgeRefCreate("releasing_size"))
  check(m ~= nil and T.record_measures(m, 2) > 1 - 1e-12, "a size function letting go of the record, case " .. k)
end

-- A size function that meshes another domain before it answers, with a
-- function of its own: the outer run goes on asking its own function and
-- gives what it gives without the inner run (planar meshing, and spatial
-- refinement below).
local inner = 0
function fine(x, y, z) return 0.1 end
function coarse(x, y, z) return 0.5 end
local function nested_runs(make, flags)
  inner = 0
  function meshing(x, y, z)
    inner = inner + 1
    if inner == 1 then ggGenerate(make(), flags, ggLuaEdgeRefCreate("coarse")) end
    return 0.1
  end
  local plain = ggGenerate(make(), flags, ggLuaEdgeRefCreate("fine"))
  local nested = ggGenerate(make(), flags, ggLuaEdgeRefCreate("meshing"))
  return mbase.ia2NRow(plain.cells), mbase.ia2NRow(nested.cells)
end
local plain, nested = nested_runs(function() return GridGenIO({points = sq_points, facets = sq_edges}) end, "pquQ")
check(inner > 1 and nested == plain, "a planar size function that meshes: " .. nested .. " triangles, " .. plain .. " alone")
ggQembraVersion143()
local function tet() return ggCreateG(gGenerateTetrahedron(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 20)) end
plain, nested = nested_runs(tet, "rquQ")
check(inner > 1 and nested == plain, "a spatial size function that meshes: " .. nested .. " tetrahedra, " .. plain .. " alone")
for k, let_go in ipairs({function(r) r.points = mbase.da2Create(1, 3) r.cells = mbase.ia2Create(0, 4) end,
                         function(r) delete_GridGenIO(r) end}) do
  local r = ggCreateG(gGenerateTetrahedron(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 20))
  local calls = 0
  function releasing_size(x, y, z)
    calls = calls + 1
    if calls == 3 then let_go(r) collectgarbage("collect") end
    return 0.2
  end
  local m = ggGenerate(r, "rquQ", ggLuaEdgeRefCreate("releasing_size"))
  check(m ~= nil and mbase.ia2NRow(m.cells) > 0 and calls > 3, "a spatial size function letting go of the record, case " .. k)
end
ggQembraVersion142()

-- A volume bound by side through the attached Lua function: its corners
-- are the object's views while Apply runs.
local v = ggVolumeCreate(rec, 1)
v.constraint = function(self) if self:ge_3d(1, 1) then return 0.01 end return 0.02 end
check(ggVolumeApply(v) ~= nil, "ggVolumeApply gives the record")
local seen = {}
for c = 1, mbase.ia2NRow(rec.cells) do seen[mbase.da1Get(rec.cellvolumes, c)] = true end
check(seen[0.01] and seen[0.02], "ggVolumeApply: both bounds written")
-- Regions by side through an attached cellregion; a negative answer keeps
-- the entry.
local c = ggCellRegionsCreate(rec, 1e-9, 3)
c.cellregion = function(self)
  if self:gt_3d(1, 1.5) then return -1 end
  if self:ge_3d(1, 1) then return 4 end
  return 5
end
ggCellRegionsApply(c)
local regions = {}
for i = 1, mbase.ia1NAll(rec.cellregions) do
  local r = mbase.ia1Get(rec.cellregions, i)
  regions[r] = (regions[r] or 0) + 1
end
check(regions[4] and regions[5] and not regions[3], "ggCellRegionsApply: regions by side")
check(regions[1], "ggCellRegionsApply: a negative answer keeps the entry")
local finer = gGenerate(rec, "raQ")
check(finer ~= nil and gNElements(finer, gCell) > gNElements(rect, gCell), "the bounds refine the rectangle")

-- The unit tetrahedron with each generator version.
for _, version in ipairs({{"1.4.2", ggQembraVersion142}, {"1.4.3", ggQembraVersion143}}) do
  version[2]()
  local t = gGenerateTetrahedron(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 10)
  check(t ~= nil, version[1] .. ": a grid")
  local tr = ggCreateG(t)
  local volume, largest = T.record_measures(tr, 3)
  check(math.abs(volume - 1 / 6) < 1e-12, version[1] .. ": volume " .. volume)
  check(largest <= 1 / 60 * (1 + 1e-12), version[1] .. ": largest tetrahedron " .. largest)
  -- Regions by side of the plane x = 0.5 in space.
  local cr = ggCellRegionsCreate(tr, 1e-9, 1)
  cr.cellregion = function(self) if self:gt_3d(1, 0.5) then return 2 end return 3 end
  ggCellRegionsApply(cr)
  local by = {}
  for i = 1, mbase.ia1NAll(tr.cellregions) do by[mbase.ia1Get(tr.cellregions, i)] = true end
  check(by[2] and by[3] and not by[1], version[1] .. ": cell regions by side")
end
ggQembraVersion142()

-- A record as a script that rebuilds it, and as the planar generator's input.
ggWriteGG(rec, "rect_record.lua")
local again = dofile("rect_record.lua")
check(ggDim(again) == 2 and mbase.da2NRow(again.points) == mbase.da2NRow(rec.points)
      and mbase.ia2NRow(again.facets) == mbase.ia2NRow(rec.facets), "ggWriteGG: the record comes back")
ggWritePoly(rec, "rect.poly")
ggWritePolyx(rec, "rect.polyx")
for _, name in ipairs({"rect.poly", "rect.polyx"}) do
  local f = io.open(name)
  check(f ~= nil and f:read("*l") ~= nil, name .. " written")
  if f then f:close() end
end
-- Refinement under one bound per cell: the area is kept, no cell above it.
local bounds = mbase.da1Create(gNElements(rect, gCell))
for i = 1, gNElements(rect, gCell) do mbase.da1Set(bounds, i, 0.01) end
local refined = gRefine(rect, bounds, "raQ")
check(refined ~= nil, "gRefine: a grid")
local rarea, rlargest = T.record_measures(ggCreateG(refined), 2)
check(math.abs(rarea - 2) < 1e-12 and rlargest <= 0.01, "gRefine: area 2, cells within the bound")
again, refined = nil, nil

-- A generated grid through every format and back.
local t = gGenerateTetrahedron(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 10)
local function same_counts(a, b, what)
  check(b ~= nil, what .. ": read back")
  check(gNElements(a, gCell) == gNElements(b, gCell), what .. ": cells")
  check(gNElements(a, gNode) == gNElements(b, gNode), what .. ": nodes")
end
for _, ext in ipairs({"grid", "xgrid", "psg", "sg", "mesh"}) do
  gWrite(t, "tet." .. ext)
  same_counts(t, gRead("tet." .. ext), ext)
end
gWriteELE(t, "tet.ele")
same_counts(t, gReadELE("tet.ele"), "ele")

-- Without region points the generators leave every cell in region 0; the
-- grid comes back with those cells in region 1 and is usable by every
-- command, whichever front-end form made it (the area/quality form adds "A").
local square = GridGenIO({points = T.da2({{0, 0}, {1, 0}, {1, 1}, {0, 1}}),
  facets = T.ia2({{1, 2}, {2, 3}, {3, 4}, {4, 1}}), facetregions = T.ia1({1, 2, 3, 4})})
local cube = GridGenIO({points = T.da2({{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}}),
  facets = T.ia2({{1, 3, 4, 2}, {5, 7, 8, 6}, {1, 5, 6, 2}, {3, 7, 8, 4}, {1, 5, 7, 3}, {2, 6, 8, 4}}),
  facetregions = T.ia1({1, 2, 3, 4, 5, 6})})
local unassigned = {
  {"square, area and quality", function() return gGenerate(square, 0.01, 25) end, 2, 1},
  {"square, switches with A", function() return gGenerate(square, "pqa0.01AQ") end, 2, 1},
  {"square, switches without A", function() return gGenerate(square, "pqa0.01Q") end, 2, 1},
  {"cube, area and quality", function() return gGenerate(cube, 0.01, 1.5) end, 3, 1},
  {"cube, switches with A", function() return gGenerate(cube, "pqa0.01AQ") end, 3, 1},
}
for _, row in ipairs(unassigned) do
  local name, dim, measure = row[1], row[3], row[4]
  local grid = row[2]()
  check(grid ~= nil, name .. ": a grid")
  local n = gNElements(grid, gCell)
  local regions, sum = gCellRegions(grid), 0
  for c = 1, n do
    check(mbase.ia1Get(regions, c) == 1, name .. ": cell " .. c .. " in region 1")
    sum = sum + T.measure(gCoord(grid), gCellNodes(grid), c, dim)
  end
  check(math.abs(sum - measure) < 1e-12, name .. ": measures sum to " .. sum)
  check(gRegionNElements(grid, gCell, 1) == n and gNRegions(grid, gCell) == 1, name .. ": one region")
  check(mbase.da1Get(gHMin(grid), 1) > 0, name .. ": cell sizes")
  gPrepareEdges(grid)
  gPrepareRNodes(grid)
  check(gNElements(gPartitionQD(grid, 50), gCell) == n, name .. ": quick partitioning")
  gWrite(grid, "unassigned.mesh")
  check(gNElements(gRead("unassigned.mesh"), gCell) == n, name .. ": written and read back")
end
square, cube = nil, nil

-- The planar mesher's lists, taken over by the results, are held through a
-- base address one element before their storage, which a leak checker does
-- not count as a reference while they are alive at exit: release them now.
t, rect, rec, back, finer, v, c, sized = nil, nil, nil, nil, nil, nil, nil, nil
collectgarbage()
print("mgridio generate script: all checks passed")
