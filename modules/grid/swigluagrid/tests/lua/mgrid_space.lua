-- A 3 x 2 x 2 box of cubes cut into six tetrahedra each, built from arrays;
-- the quadrature and element-type registrations and finders, a nodal array
-- located and interpolated at points, and refused requests under pcall.
-- Run by bin/ldf and by the program (-g).
local function check(cond, what)
  if not cond then error("FAILED: " .. what, 2) end
end
local function refused(f, text)
  local ok, err = pcall(f)
  check(not ok and (text == nil or string.find(tostring(err), text, 1, true)),
        "refusal '" .. tostring(text) .. "': " .. tostring(err))
end

-- Registrations and finders.
qfRegisterSimplexQuadratureFormulas()
check(qfRegisterSimplexQuadratureFormulasCalled(), "quadrature registered")
local q = qfFindOrder(3, 5)
check(PtrQuadratureFormula_Identifier(q) == "qf_simplex_bary_2d_p07_n12_Gatermann", "qfFindOrder(3, 5)")
check(PtrQuadratureFormula_Order(q) == 7 and PtrQuadratureFormula_NumberOfQuadPoints(q) == 12, "fields")
check(qfFindOrder(4.9, 4.2).Identifier == "qf_simplex_bary_3d_p05_n15_Alberta", "numbers truncated")
check(qfFindOrderN(2, 4, 3).Identifier == "qf_simplex_bary_1d_p05_n03_Gauss", "qfFindOrderN")
check(PtrQuadratureFormula___deref__(qfFindIdent("qf_simplex_bary_3d_p01_n01_Stroud")).Dim == 4, "qfFindIdent")
refused(function() return qfFindOrder(3, 9).Order end, "pointer is empty")
local empty = new_QuadratureFormula()
check(QuadratureFormula_Identifier(empty) == "" and QuadratureFormula_Order(empty) == 0, "empty formula")
refused(function() return qfFindOrder("x", 1) end)

etRegisterElemTypeBuildIn()
check(etRegisterElemTypeBuildInCalled(), "element types registered")
refused(function() etPrint(new_ElemType()) end)
refused(function() etPrint(new_PtrElemType()) end, "missng et")
refused(function() return new_gSpace() end, "a space needs a grid")

-- The box.
local NX, NY, NZ = 3, 2, 2
local function id(i, j, k) return (k * (NY + 1) + j) * (NX + 1) + i + 1 end
local nn = (NX + 1) * (NY + 1) * (NZ + 1)
local coord = mbase.da2Create(nn, 3)
for k = 0, NZ do for j = 0, NY do for i = 0, NX do
  mbase.da2Set(coord, id(i, j, k), 1, i)
  mbase.da2Set(coord, id(i, j, k), 2, j)
  mbase.da2Set(coord, id(i, j, k), 3, k)
end end end
local perms = {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}}
local tets, faces = {}, {}
local function face(a, b, c)
  local t = {a, b, c}
  table.sort(t)
  local key = table.concat(t, ",")
  faces[key] = faces[key] and false or t
end
for k = 0, NZ - 1 do for j = 0, NY - 1 do for i = 0, NX - 1 do
  for _, p in ipairs(perms) do
    local c = {i, j, k}
    local t = {id(c[1], c[2], c[3])}
    for s = 1, 3 do c[p[s]] = c[p[s]] + 1; t[s + 1] = id(c[1], c[2], c[3]) end
    tets[#tets + 1] = t
    face(t[2], t[3], t[4]); face(t[1], t[3], t[4]); face(t[1], t[2], t[4]); face(t[1], t[2], t[3])
  end
end end end
local cells = mbase.ia2Create(#tets, 4)
local regions = mbase.ia1Create(#tets)
for c, t in ipairs(tets) do
  for v = 1, 4 do mbase.ia2Set(cells, c, v, t[v]) end
  mbase.ia1Set(regions, c, 1)
end
local bf = {}
for _, t in pairs(faces) do if t then bf[#bf + 1] = t end end
local bfaces = mbase.ia2Create(#bf, 3)
local bregions = mbase.ia1Create(#bf)
for f, t in ipairs(bf) do
  for v = 1, 3 do mbase.ia2Set(bfaces, f, v, t[v]) end
  mbase.ia1Set(bregions, f, 1)
end
local g = gCreate(coord, cells, regions, bfaces, bregions)
check(gNElements(g, gCell) == 72 and gNElements(g, gNode) == nn, "box counts")

-- Spaces.
local p1 = gsCreate(g, etFindLagrangeSimplex(3, 1))
check(PtrgSpace_TotalNumberOfDOF(p1) == nn and gSpace_TotalNumberOfDOF(PtrgSpace___deref__(p1)) == nn, "P1 total")
check(gNElements(PtrgSpace_GetGrid(p1), gCell) == 72, "GetGrid")
check(PtrgSpace_TotalNumberOfDOF(gsCreateDC(g, etFindLagrangeSimplex(3, 1))) == 4 * 72, "DC total")
check(PtrgSpace_TotalNumberOfDOF(gsCreateFV(g, gNode)) == nn, "FV node total")
-- P2 and the spaces of edges, faces and cells: the grid derives its edges
-- and faces on the way; the totals against counts made here.
local nedges, nfaces, seen = 0, 0, {}
for _, t in ipairs(tets) do
  for a = 1, 3 do for b = a + 1, 4 do
    local key = math.min(t[a], t[b]) .. "," .. math.max(t[a], t[b])
    if not seen[key] then seen[key] = true; nedges = nedges + 1 end
  end end
end
for _ in pairs(faces) do nfaces = nfaces + 1 end
local p2 = gsCreate(g, etFindLagrangeSimplex(3, 2))
check(PtrgSpace_TotalNumberOfDOF(p2) == nn + nedges, "P2 total " .. PtrgSpace_TotalNumberOfDOF(p2))
check(gNElements(g, gEdge) == nedges, "edges derived")
check(PtrgSpace_TotalNumberOfDOF(gsCreateFV(g, gEdge)) == nedges, "FV edge total")
check(PtrgSpace_TotalNumberOfDOF(gsCreateFV(g, gFace)) == nfaces, "FV face total")
check(PtrgSpace_TotalNumberOfDOF(gsCreateFV(g, gCell)) == 72, "FV cell total")
check(PtrgSpace_TotalNumberOfDOF(gsCreate(g, etFindLagrangeSimplex(3, 0))) == 72, "P0 cell total")
local zt = PtrgSpace_TotalNumberOfDOF(gsCreateFV(g, gZEdge))
check(zt == gNElements(g, gZEdge) and zt >= nedges, "FV zone edge total")
refused(function() return gsCreateFV(g, gRNode) end, "gsCreateFV: unsupported item type")
refused(function() return gsCreate(g, new_PtrElemType()) end, "argument 'et' is empty")
refused(function() PtrgSpace_PrepareJacDet(p1, gEdge) end, "unsupported itemtype (param1)")
PtrgSpace_PrepareJacDet(p1, gCell)

-- A nodal array of f = 1 + 2x - 3y + 0.5z, located and interpolated.
local u = da2CreateNode(g, 1)
check(mbase.da2NRow(u) == nn, "node array rows")
check(PtrgSpace_TotalNumberOfDOF(daGetSpace(u)) == nn, "daGetSpace")
check(mbase.da1NAll(da1CreateNode(g)) == nn, "da1CreateNode")
refused(function() return daGetSpace(mbase.da1Create(3)) end, "missing arrayclass DArray1::aclass (param 1)")
local function f(x, y, z) return 1 + 2 * x - 3 * y + 0.5 * z end
for n = 1, nn do
  mbase.da2Set(u, n, 1, f(mbase.da2Get(coord, n, 1), mbase.da2Get(coord, n, 2), mbase.da2Get(coord, n, 3)))
end
local NP = 200
local pts = mbase.da2Create(NP, 3)
local seed = 12345
local function rnd() seed = (seed * 1103515245 + 12345) % 2147483648; return seed / 2147483648 end
for p = 1, NP do
  mbase.da2Set(pts, p, 1, -0.2 + 3.4 * rnd())
  mbase.da2Set(pts, p, 2, -0.2 + 2.4 * rnd())
  mbase.da2Set(pts, p, 3, -0.2 + 2.4 * rnd())
end
local where = mbase.ia1Create(NP)
gsFindPointsInCells(where, daGetSpace(u), coord, pts)
local again = mbase.ia1Create(NP)
gsFindPointsInCells(where, p1, coord, pts, 0)
gsFindPointsInCells(again, p1, coord, pts, 0, 1e-15)
local vals = mbase.da2Create(NP, 1)
gsInterpolatePoints(0, where, daGetSpace(u), coord, pts, u, vals)
local placed, worst = 0, 0
for p = 1, NP do
  check(mbase.ia1Get(where, p) == mbase.ia1Get(again, p), "same cells with stored Jacobians")
  if mbase.ia1Get(where, p) ~= 0 then
    placed = placed + 1
    local x, y, z = mbase.da2Get(pts, p, 1), mbase.da2Get(pts, p, 2), mbase.da2Get(pts, p, 3)
    worst = math.max(worst, math.abs(mbase.da2Get(vals, p, 1) - f(x, y, z)))
  else
    check(mbase.da2Get(vals, p, 1) == 0, "unplaced point keeps 0")
  end
end
check(placed > 100 and placed < NP, "placed " .. placed)
check(worst < 1e-12, "interpolation error " .. worst)

refused(function() gsFindPointsInCells(where, p1, coord) end)
refused(function() gsFindPointsInCells(mbase.ia1Create(3), p1, coord, pts) end, "cells.nall() != point_coords.nrow()")
refused(function() gsInterpolatePoints(1, where, p1, coord, pts, u, vals) end, "idf==0")
refused(function() gsInterpolatePoints(0, where, p1, coord, pts, mbase.da2Create(nn, 1), vals) end,
        "missing arrayclass")
check(gNElements(g, gCell) == 72, "g still answers")
print("mgrid script: all checks passed")
