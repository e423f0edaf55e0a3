-- The unit cube as a generation record (eight corners, six square facets
-- with regions 1 to 6), built through the global GridGenIO and meshed by
-- each selectable generator version: volume 1, every facet's area 1 under
-- its region, no tetrahedron above the bound. The criterion form, the
-- generator files and the run from files give the same volume. Run by
-- bin/ldf in a scratch directory.
local T = dofile("mgridio_check.lua")
local check = T.check

local points = mbase.da2Create(8, 3)
for i = 0, 7 do
  mbase.da2Set(points, i + 1, 1, i % 2)
  mbase.da2Set(points, i + 1, 2, math.floor(i / 2) % 2)
  mbase.da2Set(points, i + 1, 3, math.floor(i / 4))
end
local squares = {{1, 2, 4, 3}, {5, 6, 8, 7}, {1, 2, 6, 5}, {3, 4, 8, 7}, {1, 3, 7, 5}, {2, 4, 8, 6}}
local facets, facetregions = mbase.ia2Create(6, 4), mbase.ia1Create(6)
for f, sq in ipairs(squares) do
  for k = 1, 4 do mbase.ia2Set(facets, f, k, sq[k]) end
  mbase.ia1Set(facetregions, f, f)
end
local cube = GridGenIO({points = points, facets = facets, facetregions = facetregions})
check(ggDim(cube) == 3, "the record is 3-D")
check(swig_type(cube) == "Ptr< GridGenIO > *", "GridGenIO(t) makes a record pointer")

local function check_cube(out, bound, what)
  check(out ~= nil, what .. ": a result")
  local volume, largest = T.record_measures(out, 3)
  check(math.abs(volume - 1) < 1e-12, what .. ": volume " .. volume)
  if bound then check(largest <= bound * (1 + 1e-12), what .. ": largest tetrahedron " .. largest) end
  local areas = T.facet_areas(out)
  for r = 1, 6 do
    check(areas[r] and math.abs(areas[r] - 1) < 1e-12, what .. ": area of region " .. r)
  end
end

for _, v in ipairs({{"1.4.2", ggQembraVersion142, ggIsQembraVersion142},
                    {"1.4.3", ggQembraVersion143, ggIsQembraVersion143}}) do
  v[2]()
  check(v[3]() and not ggIsQembraVersion141(), v[1] .. " selected")
  check_cube(ggQembra(cube, "pq1.414a0.05Q"), 0.05, v[1])
  -- The criterion form is reachable; a generator that does not ask it meshes as before.
  function h() return 0.5 end
  check_cube(ggQembra(cube, "pqQ", ggLuaEdgeRefCreate("h")), nil, v[1] .. " with a criterion")
  ggDumpQembra(cube, "cube.gen")
  check_cube(ggQembraF("cube.poly", "pqQ"), nil, v[1] .. " from files")
end
-- 1.4.1 meshes the cube's corners and the centre as a point set; the
-- boundary of the result is checked by its own encroachment test, which a
-- mesh of only the corners and the centre fails (the centre lies in the
-- diametral balls of the faces).
ggQembraVersion141()
check(ggIsQembraVersion141() and not ggIsQembraVersion142(), "1.4.1 selected")
local corners = mbase.da2Create(9, 3)
for i = 1, 8 do
  for k = 1, 3 do mbase.da2Set(corners, i, k, mbase.da2Get(points, i, k)) end
end
for k = 1, 3 do mbase.da2Set(corners, 9, k, 0.5) end
local hull = ggQembra(GridGenIO({points = corners}), "Q")
check(hull ~= nil and mbase.da2NRow(hull.points) == 9, "1.4.1: the nine points")
local volume = T.record_measures(hull, 3)
check(math.abs(volume - 1) < 1e-12, "1.4.1: volume " .. volume)
ggQembraVersion142()
check(ggQembraDelaunyOnBoundary(hull) == true, "the centre encroaches the boundary")
-- The record's input is left as it was.
check(mbase.ia2NRow(cube.facets) == 6 and cube.cells == nil, "the input record is unchanged")

-- The generator's lists, taken over by the results, are held through a base
-- address one element before their storage, which a leak checker does not
-- count as a reference while they are alive at exit: release them now.
cube, hull = nil, nil
collectgarbage()
print("mgridio qembra script: all checks passed")
