-- A 4 x 3 x 2 box of unit cubes, six tetrahedra each, built from arrays:
-- derived counts, zone and region items, outward unit normals, cell sizes,
-- orientation and the deep copy through mgrid. A kind without degrees of
-- freedom fails under pcall and the script goes on. Run by bin/ldf and by
-- the program (-g).
local function check(cond, what)
  if not cond then error("FAILED: " .. what, 2) end
end

local NX, NY, NZ = 4, 3, 2
local function id(i, j, l) return (l * (NY + 1) + j) * (NX + 1) + i + 1 end
local nnodes = (NX + 1) * (NY + 1) * (NZ + 1)
local coord = mbase.da2Create(nnodes, 3)
for l = 0, NZ do for j = 0, NY do for i = 0, NX do
  mbase.da2Set(coord, id(i, j, l), 1, i)
  mbase.da2Set(coord, id(i, j, l), 2, j)
  mbase.da2Set(coord, id(i, j, l), 3, l)
end end end

-- Six tetrahedra around the main diagonal of each cube (corner bits: 1 x,
-- 2 y, 4 z); region 1 for x < 2, region 2 beyond.
local paths = {{1, 2}, {1, 4}, {2, 1}, {2, 4}, {4, 1}, {4, 2}}
local ncells = 6 * NX * NY * NZ
local cells = mbase.ia2Create(ncells, 4)
local regions = mbase.ia1Create(ncells)
local faces, c = {}, 0
local function bit(v, b) return math.floor(v / b) % 2 end
for l = 0, NZ - 1 do for j = 0, NY - 1 do for i = 0, NX - 1 do
  for _, p in ipairs(paths) do
    c = c + 1
    local nodes = {}
    for k, v in ipairs({0, p[1], p[1] + p[2], 7}) do
      nodes[k] = id(i + bit(v, 1), j + bit(v, 2), l + bit(v, 4))
      mbase.ia2Set(cells, c, k, nodes[k])
    end
    mbase.ia1Set(regions, c, i < 2 and 1 or 2)
    -- count each face's sorted node triple
    for skip = 1, 4 do
      local t = {}
      for k = 1, 4 do if k ~= skip then t[#t + 1] = nodes[k] end end
      table.sort(t)
      local key = table.concat(t, ",")
      faces[key] = (faces[key] or 0) + 1
    end
  end
end end end
local boundary = {}
for key, n in pairs(faces) do if n == 1 then boundary[#boundary + 1] = key end end
table.sort(boundary)
local bfaces = mbase.ia2Create(#boundary, 3)
local bregions = mbase.ia1Create(#boundary)
for b, key in ipairs(boundary) do
  local k = 0
  for v in string.gmatch(key, "%d+") do k = k + 1; mbase.ia2Set(bfaces, b, k, tonumber(v)) end
  mbase.ia1Set(bregions, b, 1)
end

local g = gCreate(coord, cells, regions, bfaces, bregions, 20)
check(gNElements(g, gCell) == 144 and gNElements(g, gNode) == 60 and gNElements(g, gBFace) == 104, "counts")

-- Edges: V - E + F - C = 1 with F = (4 C + B) / 2 faces.
gPrepareEdges(g)
local E = gNElements(g, gEdge)
check(E == 60 + (4 * 144 + 104) / 2 - 144 - 1, "edges " .. E)
check(mbase.ia2NRow(g.adj[gEdge][gNode]) == E and mbase.ia2NCol(g.adj[gCell][gEdge]) == 6, "edge arrays")
local ce = g.adj[gCell][gEdge]
gPrepareEdges(g)
check(mbase.ia2Get(g.adj[gCell][gEdge], 1, 1) == mbase.ia2Get(ce, 1, 1), "edges made once")

-- Zone and region items: the region nodes are the nodes of each half.
gPrepareZNodes(g); gPrepareZEdges(g); gPrepareZEdgeZNodes(g)
gPrepareBZNodes(g); gPrepareRNodes(g); gPrepareREdges(g)
local nz = gNZones(g, gCell)
check(nz > 2, "several zones")
check(mbase.ia1Get(g.zone_znodes, nz + 1) == gNElements(g, gZNode) + 1, "zone nodes")
check(gNElements(g, gZNode) > 60 and gNElements(g, gZEdge) > E, "zone items")
check(gNElements(g, gRNode) == 2 * 3 * 4 * 3, "region nodes " .. gNElements(g, gRNode))
check(gNElements(g, gREdge) > E and gNElements(g, gREdge) <= gNElements(g, gZEdge), "region edges")
check(gNElements(g, gBZNode) >= 60 - 3 * 2 * 1, "boundary-zone nodes " .. gNElements(g, gBZNode))
check(mbase.ia2NRow(g.adj[gZEdge][gZNode]) == gNElements(g, gZEdge), "zone-edge zone nodes")
gPrepareDOF(g, gCell)
check(mbase.ia2Get(g.adj[gCell][gCell], 144, 1) == 144, "cells as items")
local ok, err = pcall(gPrepareDOF, g, gBFace)
check(not ok and string.find(tostring(err), "gItemType dof not available", 1, true), "gBFace: " .. tostring(err))
ok = pcall(gPrepareDOF, g, 13)
check(not ok, "kind 13")

-- Normals: unit and pointing out of the box.
gPrepareBFNormals(g)
for b = 1, #boundary do
  local len, out = 0, 0
  for k = 1, 3 do
    local n = mbase.da2Get(g.bfnormals, b, k)
    local fc = 0
    for v = 1, 3 do fc = fc + mbase.da2Get(coord, mbase.ia2Get(bfaces, b, v), k) / 3 end
    local centre = ({NX, NY, NZ})[k] / 2
    len = len + n * n
    out = out + n * (fc - centre)
  end
  check(math.abs(len - 1) < 1e-14 and out > 0, "normal " .. b)
end
check(mbase.ia1NAll(g.bzcregions) == gNZones(g, gBFace), "bzcregions")

-- Sizes per region, orientation.
local hmin, hmax = gHMin(g), gHMax(g)
check(mbase.da1Get(hmin, 1) == 1 and mbase.da1Get(hmin, 2) == 1, "hmin")
check(math.abs(mbase.da1Get(hmax, 2) - math.sqrt(3)) < 1e-15, "hmax")
local cn = g.adj[gCell][gNode]
local a, b3, b4 = mbase.ia2Get(cn, 1, 1), mbase.ia2Get(cn, 1, 3), mbase.ia2Get(cn, 1, 4)
mbase.ia2Set(cn, 1, 1, mbase.ia2Get(cn, 1, 2)); mbase.ia2Set(cn, 1, 2, a)
gCorrectOrientation(g)
check(mbase.ia2Get(cn, 1, 3) == b4 and mbase.ia2Get(cn, 1, 4) == b3, "orientation")

-- Counts or zones that no longer fit the arrays are refused.
local function refused(f, text)
  local ok, err = pcall(f)
  check(not ok and string.find(tostring(err), text, 1, true), "refusal '" .. text .. "': " .. tostring(err))
end
g.nelem[gNode] = 61
refused(function() gDisposeEdges(g) gPrepareEdges(g) end, "gDisposeEdges: argument 'g': counts or dimensions differ")
g.nelem[gNode] = 60
local zr = mbase.ia1Get(g.zone_regions, 1)
mbase.ia1Set(g.zone_regions, 1, 3)
refused(function() return gHMin(g) end, "gHMin: zone_regions: region 3 above nregion 2")
mbase.ia1Set(g.zone_regions, 1, zr)
check(gNElements(g, gEdge) == E, "refused commands changed nothing")

-- The deep copy: a change of the copy stays there.
local copy = gCloneCopy(g)
check(gNElements(copy, gEdge) == E and gNElements(copy, gREdge) == gNElements(g, gREdge), "copy counts")
gCoordScale(copy, 2)
check(gCoordMax(copy, 1) == 2 * NX and gCoordMax(g, 1) == NX, "scaled copy")
check(mbase.da2Get(copy.coord, nnodes, 3) == 2 * NZ and mbase.da2Get(g.coord, nnodes, 3) == NZ, "copy coordinates")
mbase.ia2Set(copy.adj[gEdge][gNode], 1, 1, 99)
check(mbase.ia2Get(g.adj[gEdge][gNode], 1, 1) ~= 99, "copy edges")
gDisposeEdges(copy)
check(gNElements(copy, gEdge) == 0 and copy.adj[gEdge][gNode] == nil and gNElements(g, gEdge) == E, "dispose")
check(not pcall(gCloneCopy, mgrid.new_PtrGrid()), "no grid to copy")
print("mgrid box script: all checks passed")
