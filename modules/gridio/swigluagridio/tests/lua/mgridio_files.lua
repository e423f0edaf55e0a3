-- A grid of a tensor-product box (3 x 2 x 2 hexahedra of six tetrahedra,
-- the upper half in region 2 through a mask) written in every format the
-- extension dispatch knows and read back: the same coordinates, cells,
-- regions and boundary faces. Run by bin/ldf in a scratch directory.
local T = dofile("mgridio_check.lua")
local check = T.check

local x, y, z = createCoordList(4, 0, 3), createCoordList(3, 0, 1), createCoordList(3, 0, 1)
local d = createDomain3d(x, y, z)
d:addMask(createRecMask(2, 0, 3, 0, 1, 0.5, 1))
local g = d:getGrid(SELECT_LAST)
check(g ~= nil, "the domain's grid")
check(gNElements(g, gCell) == 6 * 12 and gNElements(g, gNode) == 36, "counts of the box")

local function same_grid(a, b, what)
  check(T.same2(gCoord(a), gCoord(b), T.reals, 1e-12), what .. ": coordinates")
  check(T.same2(gCellNodes(a), gCellNodes(b), T.ints, 0), what .. ": cells")
  local ra, rb = gCellRegions(a), gCellRegions(b)
  for c = 1, gNElements(a, gCell) do
    check(mbase.ia1Get(ra, c) == mbase.ia1Get(rb, c), what .. ": cell region " .. c)
  end
  check(gNElements(a, gBFace) == gNElements(b, gBFace), what .. ": boundary faces")
  local ba, bb = gBFaceRegions(a), gBFaceRegions(b)
  for f = 1, gNElements(a, gBFace) do
    check(mbase.ia1Get(ba, f) == mbase.ia1Get(bb, f), what .. ": boundary region " .. f)
  end
end

local regions = gCellRegions(g)
local upper = 0
for c = 1, gNElements(g, gCell) do
  if mbase.ia1Get(regions, c) == 2 then upper = upper + 1 end
end
check(upper == 36, "the mask's region holds the upper half")

for _, ext in ipairs({"grid", "xgrid", "sg", "psg", "mesh"}) do
  local name = "box." .. ext
  gWrite(g, name)
  local back = gRead(name)
  check(back ~= nil, "read back " .. name)
  same_grid(g, back, name)
end
-- The writers of one format each give the same files.
gWriteGrid(g, "one.grid")
same_grid(g, gRead("one.grid"), "gWriteGrid")
gWriteSG(g, "one.sg")
same_grid(g, gRead("one.sg"), "gWriteSG")
gWriteMesh(g, "one.mesh")
same_grid(g, gRead("one.mesh"), "gWriteMesh")
gWriteXGrid(g, "one.xgrid")
same_grid(g, gRead("one.xgrid"), "gWriteXGrid")
check(gDump(g, "box.dump") == 0, "gDump closes its file")
check(gRead("box.unknown") == nil, "an unknown extension reads nothing")

-- A mask of region 0 marks the cells of the lowest hexahedron column as
-- outside every region. The grid keeps them in region 0 and every command
-- takes it; the SimplexGrid file leaves them out, with the nodes only they
-- use, and every other format keeps them.
local holed = createDomain3d(x, y, z)
holed:addMask(createRecMask(0, 0, 1, 0, 1, 0, 1))
local h = holed:getGrid(SELECT_FIRST, 7)
local hr, outside = gCellRegions(h), 0
for c = 1, gNElements(h, gCell) do
  if mbase.ia1Get(hr, c) == 0 then outside = outside + 1 end
end
check(outside == 6 * 4 and gRegionNElements(h, gCell, 0) == outside, "region 0 holds the first column")
local function usable(grid, what)
  gPrepareEdges(grid)
  gPrepareZNodes(grid)
  gPrepareRNodes(grid)
  gPrepareBFNormals(grid)
  check(mbase.da1Get(gHMin(grid), 1) > 0, what .. ": cell sizes")
  local q = gPartitionQD(grid, 5)
  check(gNElements(q, gCell) == gNElements(grid, gCell), what .. ": quick partitioning")
  gBisectionPrepare(gCloneCopy(grid))
  check(PtrgSpace_TotalNumberOfDOF(gsCreate(grid, etFindLagrangeSimplex(3, 2))) > gNElements(grid, gNode),
        what .. ": a second-order space")
  vsCreate(grid, 1)
end
etRegisterElemTypeBuildIn()
usable(h, "the domain's grid")
vsCreate(h, 0)
for _, ext in ipairs({"grid", "xgrid", "sg", "psg", "mesh"}) do
  local name = "holed." .. ext
  gWrite(h, name)
  local back = gRead(name)
  check(back ~= nil, "read back " .. name)
  if ext == "sg" then
    check(gNElements(back, gCell) == gNElements(h, gCell) - outside, name .. ": region 0 left out")
    check(gNElements(back, gNode) == gNElements(h, gNode) - 3 * 3, name .. ": with the nodes only it used")
  else
    same_grid(h, back, name)
  end
  usable(back, name)
end

print("mgridio files script: all checks passed")
