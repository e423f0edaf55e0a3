-- A 5 x 4 rectangle of 40 triangles in two regions, built from arrays and
-- zoned, re-zoned and queried through mgrid; refused inputs fail under
-- pcall and the script goes on. Run by bin/ldf and by the program (-g),
-- which hands it the model p: then it loads cube.poly last.
local function check(cond, what)
  if not cond then error("FAILED: " .. what, 2) end
end

local W, H, LEFT = 5, 4, 2
local function id(i, j) return j * (W + 1) + i + 1 end

local coord = mbase.da2Create((W + 1) * (H + 1), 2)
for j = 0, H do
  for i = 0, W do
    mbase.da2Set(coord, id(i, j), 1, i)
    mbase.da2Set(coord, id(i, j), 2, j)
  end
end
local cells = mbase.ia2Create(2 * W * H, 3)
local regions = mbase.ia1Create(2 * W * H)
local c = 0
local function cell(a, b, d, r)
  c = c + 1
  mbase.ia2Set(cells, c, 1, a)
  mbase.ia2Set(cells, c, 2, b)
  mbase.ia2Set(cells, c, 3, d)
  mbase.ia1Set(regions, c, r)
end
for j = 0, H - 1 do
  for i = 0, W - 1 do
    local r = i < LEFT and 1 or 2
    cell(id(i, j), id(i + 1, j), id(i + 1, j + 1), r)
    cell(id(i, j), id(i + 1, j + 1), id(i, j + 1), r)
  end
end
local bfaces = mbase.ia2Create(2 * (W + H), 2)
local bregions = mbase.ia1Create(2 * (W + H))
local b = 0
local function bface(x, y, r)
  b = b + 1
  mbase.ia2Set(bfaces, b, 1, x)
  mbase.ia2Set(bfaces, b, 2, y)
  mbase.ia1Set(bregions, b, r)
end
for i = 0, W - 1 do bface(id(i, 0), id(i + 1, 0), 1); bface(id(i, H), id(i + 1, H), 1) end
for j = 0, H - 1 do bface(id(0, j), id(0, j + 1), 2); bface(id(W, j), id(W, j + 1), 2) end

local function ints(a)
  local t = {}
  for k = 1, mbase.ia1NAll(a) do t[k] = mbase.ia1Get(a, k) end
  return table.concat(t, ",")
end

-- Constants and commands are globals too, but not Grid.
check(gCell == 1 and gBZNode == 12 and gMaxItemType == 13 and mgrid.gNode == 4, "item types")
check(gCreate == mgrid.gCreate and rawget(_G, "Grid") ~= mgrid.Grid, "globals")

local g = gCreate(coord, cells, regions, bfaces, bregions, 7)
check(swig_type(g) == "Ptr< Grid > *", "grid pointer type " .. tostring(swig_type(g)))
check(gNElements(g, gCell) == 40 and gNElements(g, gNode) == 30 and gNElements(g, gBFace) == 18, "counts")
check(gSpaceDim(g) == 2 and gGridDim(g) == 2, "dimensions")
check(gNZones(g, gCell) == 8 and gNRegions(g, gCell) == 2 and gNZones(g, gBFace) == 4, "zones")
check(ints(g.zone_cells) == "1,5,11,15,21,25,31,35,41", "zone_cells " .. ints(g.zone_cells))
check(ints(g.zone_regions) == "1,2,1,2,1,2,1,2", "zone_regions")
check(gRegionNElements(g, gCell, 1) == 16 and gRegionNElements(g, gCell, 2) == 24, "region counts")
check(gZoneNElements(g, gCell, 2) == 6, "zone size")
check(ints(gCellRegions(g)) == ints(regions), "gCellRegions")
check(ints(gBFaceRegions(g)) == ints(bregions), "gBFaceRegions")
check(gNColors(g) == 1 and gNPartitions(g) == 1, "colours")
check(gCoordMax(g, 1) == W and gCoordMax(g, 2) == H and gCoordMin(g, 1) == 0, "box")

-- Members of PtrGrid.
check(g.spacedim == 2 and g.npartition == 1, "int members")
check(g.nelem[gCell] == 40 and g.nzone[gCell] == 8 and g.nregion[gBFace] == 2, "indexed members")
check(g.coord_max[1] == W and g.coord_min[2] == 0, "box members")
check(mbase.ia2NRow(g.adj[gCell][gNode]) == 40 and g.adj[gEdge][gNode] == nil, "adj member")
check(g.partition[gCell].nparts == 8, "partition member")
g.grid_name = "rectangle"
g.nitem[gCell][gNode] = 3
check(g.grid_name == "rectangle" and g.nitem[gCell][gNode] == 3, "written members")
g.regionnumbers = mbase.ia1Create(2)
check(not pcall(function() return g.nelem[13] end), "index beyond the table")

-- Both re-zonings: new grids, g unchanged.
local r = gPartitionRLE(g, 3)
check(ints(r.zone_cells) == "1,4,5,8,11,14,15,18,21,24,25,28,31,34,35,38,41", "RLE " .. ints(r.zone_cells))
check(mbase.ia1NAll(r.regionnumbers) == 2, "region numbers carried over")
local q = gPartitionQD(g, 7)
check(ints(q.zone_regions) == "1,1,1,2,2,2,2" and ints(q.zone_cells) == "1,8,15,17,24,31,38,41", "QD")
check(gNColors(q) == 1 and gNElements(q, gNode) == 30, "QD counts")
check(ints(g.zone_cells) == "1,5,11,15,21,25,31,35,41", "g kept its zones")

-- Refusals: Lua errors naming the fault; the script goes on.
local function refused(f, text)
  local ok, err = pcall(f)
  check(not ok and string.find(tostring(err), text, 1, true), "refusal '" .. text .. "': " .. tostring(err))
end
local flat = mbase.ia2Create(40, 2)
refused(function() return gCreate(coord, flat, regions, bfaces, bregions, 7) end,
        "ia2NCol(cell_nodes)==da2NCol(coord)+1")
local negative = mbase.ia1Create(40)
for k = 1, 40 do mbase.ia1Set(negative, k, 1) end
mbase.ia1Set(negative, 9, -1)
refused(function() return gCreate(coord, cells, negative, bfaces, bregions) end, "region -1 below 0")
local far = mbase.ia2Create(40, 3)
for i = 1, 40 do for k = 1, 3 do mbase.ia2Set(far, i, k, mbase.ia2Get(cells, i, k)) end end
mbase.ia2Set(far, 40, 3, 31)
refused(function() return gCreate(coord, far, regions, bfaces, bregions) end, "node 31 in row 40 outside 1..30")
refused(function() return gCreate(coord, mbase.ia2Create(0, 3), mbase.ia1Create(0), bfaces, bregions) end,
        "argument 'cell_nodes' is empty")
refused(function() return gPartitionQD(mgrid.new_PtrGrid(), 7) end, "argument 'g' is no grid")
refused(function() return gNElements(g, 13) end, "item type 13 outside 0..12")
local e = mgrid.new_Grid()
e.spacedim = 3
check(e.spacedim == 3, "an empty Grid takes members")
mgrid.delete_Grid(e)
check(gNElements(g, gCell) == 40, "g still answers")

if p then
  p:load_plc("cube.poly")
  check(p.pointlistlen == 8, "cube.poly loaded")
end
print("mgrid script: all checks passed")
