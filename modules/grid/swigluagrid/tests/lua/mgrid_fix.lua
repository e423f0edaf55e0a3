-- Small grids for the table of script rows: arrays from Lua tables, the
-- unit square as two triangles and the unit cube as six tetrahedra.
local F = {}
function F.arr2d(rows, kind)
  local a = kind == "d" and mbase.da2Create(#rows, #rows[1]) or mbase.ia2Create(#rows, #rows[1])
  for i, r in ipairs(rows) do
    for j, v in ipairs(r) do
      if kind == "d" then mbase.da2Set(a, i, j, v) else mbase.ia2Set(a, i, j, v) end
    end
  end
  return a
end
function F.ia1(t) local a = mbase.ia1Create(#t) for i, v in ipairs(t) do mbase.ia1Set(a, i, v) end return a end
function F.square(x, cells, regions)
  x = x or {{0, 0}, {1, 0}, {1, 1}, {0, 1}}
  return gCreate(F.arr2d(x, "d"), F.arr2d(cells or {{1, 2, 3}, {1, 3, 4}}), F.ia1(regions or {1, 1}),
                 F.arr2d({{1, 2}, {2, 3}, {3, 4}, {4, 1}}), F.ia1({1, 1, 1, 1}))
end
function F.cube(tet1)
  local x = {{0,0,0},{1,0,0},{0,1,0},{1,1,0},{0,0,1},{1,0,1},{0,1,1},{1,1,1}}
  local tets = {tet1 or {1,2,4,8},{1,2,6,8},{1,3,4,8},{1,3,7,8},{1,5,6,8},{1,5,7,8}}
  local bf = {{1,2,4},{1,3,4},{1,2,6},{1,5,6},{1,3,7},{1,5,7},{2,4,8},{2,6,8},{3,4,8},{3,7,8},{5,6,8},{5,7,8}}
  return gCreate(F.arr2d(x, "d"), F.arr2d(tets), F.ia1({1,1,1,1,1,1}), F.arr2d(bf), F.ia1({1,1,1,1,1,1,1,1,1,1,1,1}))
end
-- Cells found for the points (rows of pts) on the square, as "c1 c2 ...".
function F.locate(pts)
  local g = F.square()
  etRegisterElemTypeBuildIn()
  local s = gsCreate(g, etFindLagrangeSimplex(2, 1))
  local cells = mbase.ia1Create(#pts)
  gsFindPointsInCells(cells, s, gCoord(g), F.arr2d(pts, "d"))
  local out = {}
  for i = 1, #pts do out[i] = mbase.ia1Get(cells, i) end
  return table.concat(out, " ")
end
return F
