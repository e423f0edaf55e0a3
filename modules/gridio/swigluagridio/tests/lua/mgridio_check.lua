-- Shared by the mgridio scripts: the failure report and the grid measures
-- the scripts check (volumes of simplices, counts, array comparison).
local M = {}

function M.check(cond, what)
  if not cond then error("FAILED: " .. what, 2) end
end

-- The measure of a triangle (area) or tetrahedron (volume) of the grid.
function M.measure(coord, nodes, c, dim)
  local p = {}
  for k = 1, dim + 1 do
    local n = mbase.ia2Get(nodes, c, k)
    p[k] = {}
    for d = 1, dim do p[k][d] = mbase.da2Get(coord, n, d) end
  end
  if dim == 2 then
    local ax, ay = p[2][1] - p[1][1], p[2][2] - p[1][2]
    local bx, by = p[3][1] - p[1][1], p[3][2] - p[1][2]
    return math.abs(ax * by - ay * bx) / 2
  end
  local a, b, e = {}, {}, {}
  for d = 1, 3 do
    a[d] = p[2][d] - p[1][d]; b[d] = p[3][d] - p[1][d]; e[d] = p[4][d] - p[1][d]
  end
  local det = a[1] * (b[2] * e[3] - b[3] * e[2]) - a[2] * (b[1] * e[3] - b[3] * e[1])
            + a[3] * (b[1] * e[2] - b[2] * e[1])
  return math.abs(det) / 6
end

-- Sum and largest measure of the cells of a record's cells array.
function M.record_measures(gg, dim)
  local coord, cells = gg.points, gg.cells
  local sum, largest = 0, 0
  for c = 1, mbase.ia2NRow(cells) do
    local v = M.measure(coord, cells, c, dim)
    sum = sum + v
    if v > largest then largest = v end
  end
  return sum, largest
end

-- Boundary area by facet region of a 3-D record's triangles.
function M.facet_areas(gg)
  local coord, facets, regions = gg.points, gg.facets, gg.facetregions
  local areas = {}
  for f = 1, mbase.ia2NRow(facets) do
    local p = {}
    for k = 1, 3 do
      local n = mbase.ia2Get(facets, f, k)
      p[k] = {mbase.da2Get(coord, n, 1), mbase.da2Get(coord, n, 2), mbase.da2Get(coord, n, 3)}
    end
    local a, b = {}, {}
    for d = 1, 3 do a[d] = p[2][d] - p[1][d]; b[d] = p[3][d] - p[1][d] end
    local cx, cy, cz = a[2] * b[3] - a[3] * b[2], a[3] * b[1] - a[1] * b[3], a[1] * b[2] - a[2] * b[1]
    local r = mbase.ia1Get(regions, f)
    areas[r] = (areas[r] or 0) + math.sqrt(cx * cx + cy * cy + cz * cz) / 2
  end
  return areas
end

-- True when the two arrays have the same shape and entries (reals within tol).
function M.same2(a, b, get, tol)
  if mbase.da2NRow == nil then return false end
  local nr, nc = get.nrow(a), get.ncol(a)
  if nr ~= get.nrow(b) or nc ~= get.ncol(b) then return false end
  for i = 1, nr do for j = 1, nc do
    if math.abs(get.at(a, i, j) - get.at(b, i, j)) > tol then return false end
  end end
  return true
end
-- Arrays from Lua tables: rows of reals, rows of integers, a list of integers.
function M.da2(rows)
  local a = mbase.da2Create(#rows, #rows[1])
  for i, r in ipairs(rows) do for j, v in ipairs(r) do mbase.da2Set(a, i, j, v) end end
  return a
end
function M.ia2(rows)
  local a = mbase.ia2Create(#rows, #rows[1])
  for i, r in ipairs(rows) do for j, v in ipairs(r) do mbase.ia2Set(a, i, j, v) end end
  return a
end
function M.ia1(v)
  local a = mbase.ia1Create(#v)
  for i, x in ipairs(v) do mbase.ia1Set(a, i, x) end
  return a
end

M.reals = {nrow = mbase.da2NRow, ncol = mbase.da2NCol, at = mbase.da2Get}
M.ints = {nrow = mbase.ia2NRow, ncol = mbase.ia2NCol, at = mbase.ia2Get}

return M
