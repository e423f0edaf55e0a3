-- Adaptive refinement through mgrid: a triangle grid built from arrays is
-- prepared, refined in cell and node mode, coarsened back, and refused an
-- invalid flag; a tetrahedral grid is prepared (bisected once). After every
-- step the sides are counted by the script itself. Run by bin/ldf and by
-- the program (-g).
local function check(cond, what)
  if not cond then error("FAILED: " .. what, 2) end
end

-- Every side of a cell in one or two cells; those of one cell are exactly
-- the boundary faces; the areas add up to `area`.
local function conforming(g, area)
  local cn, bn = gCellNodes(g), gBFaceNodes(g)
  local x = g.coord
  local sides, total = {}, 0
  for c = 1, gNElements(g, gCell) do
    local v = {mbase.ia2Get(cn, c, 1), mbase.ia2Get(cn, c, 2), mbase.ia2Get(cn, c, 3)}
    for k = 1, 3 do
      local a, b = v[k], v[k % 3 + 1]
      local key = math.min(a, b) .. "," .. math.max(a, b)
      sides[key] = (sides[key] or 0) + 1
    end
    local function p(i, j) return mbase.da2Get(x, v[i], j) end
    local s = 0.5 * ((p(2, 1) - p(1, 1)) * (p(3, 2) - p(1, 2)) - (p(2, 2) - p(1, 2)) * (p(3, 1) - p(1, 1)))
    check(s > 0, "counterclockwise cell of positive area")
    total = total + s
  end
  local open = 0
  for _, n in pairs(sides) do
    check(n <= 2, "side in more than two cells")
    if n == 1 then open = open + 1 end
  end
  check(open == gNElements(g, gBFace), "open sides " .. open .. " boundary faces " .. gNElements(g, gBFace))
  for f = 1, gNElements(g, gBFace) do
    local a, b = mbase.ia2Get(bn, f, 1), mbase.ia2Get(bn, f, 2)
    check(sides[math.min(a, b) .. "," .. math.max(a, b)] == 1, "boundary face is a side of one cell")
  end
  check(math.abs(total - area) < 1e-12, "area " .. total)
end

-- The unit square at spacing 1/N, each small square cut in two.
local N = 4
local function id(i, j) return j * (N + 1) + i + 1 end
local coord = mbase.da2Create((N + 1) * (N + 1), 2)
for j = 0, N do for i = 0, N do
  mbase.da2Set(coord, id(i, j), 1, i / N)
  mbase.da2Set(coord, id(i, j), 2, j / N)
end end
local cells = mbase.ia2Create(2 * N * N, 3)
local regions = mbase.ia1Create(2 * N * N)
local c = 0
for j = 0, N - 1 do for i = 0, N - 1 do
  for _, t in ipairs({{id(i, j), id(i + 1, j), id(i + 1, j + 1)}, {id(i, j), id(i + 1, j + 1), id(i, j + 1)}}) do
    c = c + 1
    for k = 1, 3 do mbase.ia2Set(cells, c, k, t[k]) end
    mbase.ia1Set(regions, c, 1)
  end
end end
local bfaces = mbase.ia2Create(4 * N, 2)
local bregions = mbase.ia1Create(4 * N)
local f = 0
for k = 0, N - 1 do
  for _, e in ipairs({{id(k, 0), id(k + 1, 0)}, {id(N, k), id(N, k + 1)}, {id(k + 1, N), id(k, N)}, {id(0, k + 1), id(0, k)}}) do
    f = f + 1
    mbase.ia2Set(bfaces, f, 1, e[1]); mbase.ia2Set(bfaces, f, 2, e[2])
    mbase.ia1Set(bregions, f, 1)
  end
end
local g = gCreate(coord, cells, regions, bfaces, bregions)

local function indicator(grid, f)
  local n = gNElements(grid, gNode)
  local a = mbase.da1Create(n)
  for i = 1, n do mbase.da1Set(a, i, f(mbase.da2Get(grid.coord, i, 1), mbase.da2Get(grid.coord, i, 2))) end
  return a
end
local function corner(x, y) return math.exp(-(x * x + y * y) / 0.05) end

local ok, err = pcall(gBisection, g, indicator(g, corner), 1, true, false, 0, 0.5, 0, 0, 0, 0, 0)
check(not ok and string.find(tostring(err), "missing call of gBisectionPrepare()", 1, true), "unprepared: " .. tostring(err))

gBisectionPrepare(g)
conforming(g, 1)
local K0 = gNElements(g, gCell)

-- Cell mode, then node mode (1.9 is truncated to 1).
local g1 = gBisection(g, indicator(g, corner), 1, true, false, 0, 0.5, 0, 0, 0, 0, 0)
check(gNElements(g1, gCell) > K0, "cell mode refines")
conforming(g1, 1)
local g2 = gBisection(g1, indicator(g1, corner), 1, true, false, 0, 0.5, 1.9, 0, 0, 0, 0)
check(gNElements(g2, gCell) > gNElements(g1, gCell), "node mode refines")
conforming(g2, 1)

-- An invalid flag prints its line and leaves the grid as it was.
local same = gBisection(g2, indicator(g2, corner), 1, true, false, 0, 0.5, 2, 0, 0, 0, 0)
check(gNElements(same, gCell) == gNElements(g2, gCell) and gNElements(same, gNode) == gNElements(g2, gNode),
      "flag 2 changes nothing")
same = gBisection(g2, indicator(g2, corner), 1, true, false, 0, 0.5, 1e300, 0, 0, 0, 0)
check(gNElements(same, gCell) == gNElements(g2, gCell), "a huge flag is refused alike")

-- Coarsening with an open gate until nothing changes ends at the prepared grid.
local h = g2
for k = 1, 20 do
  local before = gNElements(h, gCell)
  h = gBisection(h, indicator(h, function() return 0 end), 1, false, true, 0.5, 2, k % 2, 0, 0, 0, 0)
  conforming(h, 1)
  if gNElements(h, gCell) == before then break end
end
check(gNElements(h, gCell) == K0 and gNElements(h, gNode) == (N + 1) * (N + 1), "coarsened back")

-- A tetrahedral grid: the script's grid object becomes the bisected grid.
local tc = mbase.da2Create(5, 3)
for i, p in ipairs({{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}}) do
  for k = 1, 3 do mbase.da2Set(tc, i, k, p[k]) end
end
local tcells = mbase.ia2Create(2, 4)
for i, r in ipairs({{1, 2, 3, 4}, {2, 3, 4, 5}}) do for k = 1, 4 do mbase.ia2Set(tcells, i, k, r[k]) end end
local treg = mbase.ia1Create(2); mbase.ia1Set(treg, 1, 1); mbase.ia1Set(treg, 2, 1)
local tfaces = mbase.ia2Create(6, 3)
for i, r in ipairs({{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 5}, {2, 4, 5}, {3, 4, 5}}) do
  for k = 1, 3 do mbase.ia2Set(tfaces, i, k, r[k]) end
end
local tfreg = mbase.ia1Create(6)
for i = 1, 6 do mbase.ia1Set(tfreg, i, 1) end
local t = gCreate(tc, tcells, treg, tfaces, tfreg)
gBisectionPrepare(t)
check(gNElements(t, gCell) >= 4, "prepared tetrahedral grid holds the bisected cells: " .. gNElements(t, gCell))
local cells_after = gNElements(t, gCell)
gBisectionPrepare(t)
check(gNElements(t, gCell) == cells_after, "prepared once")
print("mgrid bisection script: all checks passed")
