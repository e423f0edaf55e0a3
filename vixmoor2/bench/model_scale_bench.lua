-- Growth of the model's operations with the size of what it holds, one group
-- of operations at one size a run (so that each run's resident memory is its
-- own): run by scripts/bench-model-scale.sh, which makes the inputs first
-- (GROUP=make), runs every group at n, 4n and 16n and prints the exponents.
-- Prints "R <group> <size> <operation> <seconds> <items> <bytes>" lines:
-- seconds of one call for the lookups and measurements, of the whole call for
-- the loaders; bytes the growth of resident memory over the loader's call.
-- A benchmark, not a test.
local group = os.getenv("GROUP") or "mesh"
local size = tonumber(os.getenv("SIZE") or "1")  -- 1, 4 or 16
local base = tonumber(os.getenv("CUBES") or "12")  -- cubes along each axis at n

-- The mesh of a box of a x b x c unit cubes, each cut into six tetrahedra
-- along its diagonal from the lowest to the highest corner; the boundary
-- squares are cut along the same diagonals, so the triangles are faces.
local function dims(s)
  if s == 1 then return base, base, base end
  if s == 4 then return 2 * base, base, 2 * base end
  return 2 * base, 2 * base, 4 * base
end

local function writebox(name, a, b, c)
  local function id(i, j, k) return 1 + i + (a + 1) * (j + (b + 1) * k) end
  local f = assert(io.open(name .. ".node", "w"))
  f:write(string.format("%d 3 0 0\n", (a + 1) * (b + 1) * (c + 1)))
  for k = 0, c do for j = 0, b do for i = 0, a do
    f:write(string.format("%d %d %d %d\n", id(i, j, k), i, j, k))
  end end end
  f:close()
  f = assert(io.open(name .. ".ele", "w"))
  f:write(string.format("%d 4 0\n", 6 * a * b * c))
  local paths = {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}}
  local n = 0
  for k = 0, c - 1 do for j = 0, b - 1 do for i = 0, a - 1 do
    for _, path in ipairs(paths) do
      local p = {i, j, k}
      local corners = {id(p[1], p[2], p[3])}
      for _, axis in ipairs(path) do
        p[axis] = p[axis] + 1
        corners[#corners + 1] = id(p[1], p[2], p[3])
      end
      n = n + 1
      f:write(string.format("%d %d %d %d %d\n", n, corners[1], corners[2], corners[3], corners[4]))
    end
  end end end
  f:close()
  local faces = {}
  local function square(q00, q10, q01, q11)
    faces[#faces + 1] = string.format("%d %d %d", q00, q10, q11)
    faces[#faces + 1] = string.format("%d %d %d", q00, q01, q11)
  end
  for _, side in ipairs({0, 1}) do
    for j = 0, b - 1 do for i = 0, a - 1 do
      local k = side * c
      square(id(i, j, k), id(i + 1, j, k), id(i, j + 1, k), id(i + 1, j + 1, k))
    end end
    for k = 0, c - 1 do for i = 0, a - 1 do
      local j = side * b
      square(id(i, j, k), id(i + 1, j, k), id(i, j, k + 1), id(i + 1, j, k + 1))
    end end
    for k = 0, c - 1 do for j = 0, b - 1 do
      local i = side * a
      square(id(i, j, k), id(i, j + 1, k), id(i, j, k + 1), id(i, j + 1, k + 1))
    end end
  end
  f = assert(io.open(name .. ".face", "w"))
  f:write(string.format("%d 0\n", #faces))
  for i, t in ipairs(faces) do f:write(i, " ", t, "\n") end
  f:close()
end

-- A torus of about 10,000 x s triangles, as OFF and as ASCII STL.
local function writetorus(name, s)
  local nt = 10000 * s
  local nv = math.floor(math.sqrt(nt / 2 / 2.86) + 0.5)
  local nu = math.floor(nt / 2 / nv + 0.5)
  local pts = {}
  for i = 0, nu - 1 do
    local u = i * 2 * math.pi / nu
    for j = 0, nv - 1 do
      local w = j * 2 * math.pi / nv
      local r = 1 + 0.35 * math.cos(w)
      pts[#pts + 1] = string.format("%.17g %.17g %.17g", r * math.cos(u), r * math.sin(u),
                                    0.35 * math.sin(w))
    end
  end
  local tris = {}
  for half = 1, 2 do
    for i = 0, nu - 1 do for j = 0, nv - 1 do
      local a = i * nv + j
      local b = ((i + 1) % nu) * nv + j
      local c = ((i + 1) % nu) * nv + (j + 1) % nv
      local d = i * nv + (j + 1) % nv
      tris[#tris + 1] = half == 1 and {a, b, c} or {a, c, d}
    end end
  end
  local f = assert(io.open(name .. ".off", "w"))
  f:write(string.format("OFF\n%d %d 0\n", #pts, #tris))
  for _, p in ipairs(pts) do f:write(p, "\n") end
  for _, t in ipairs(tris) do f:write(string.format("3 %d %d %d\n", t[1], t[2], t[3])) end
  f:close()
  f = assert(io.open(name .. ".stl", "w"))
  f:write("solid torus\n")
  for _, t in ipairs(tris) do
    f:write("facet normal 0 0 0\nouter loop\n")
    for k = 1, 3 do f:write("vertex ", pts[t[k] + 1], "\n") end
    f:write("endloop\nendfacet\n")
  end
  f:write("endsolid torus\n")
  f:close()
end

local function resident()
  local f = io.open("/proc/self/statm")
  if not f then return 0 end
  local _, pages = f:read("*n", "*n")
  f:close()
  return (pages or 0) * 4096
end

local function report(op, seconds, items, bytes)
  print(string.format("R %s %d %s %.6g %d %d", group, size, op, seconds, items, bytes or 0))
end

-- A loader's whole call: its seconds and the growth of resident memory.
local function timeload(op, items, call)
  collectgarbage("collect")
  local r0, t0 = resident(), os.clock()
  assert(call())
  local t1 = os.clock()
  report(op, t1 - t0, items(), resident() - r0)
end

-- One call's seconds: calls on rows taken from the end of the lists (the
-- far end of a walk) until a fifth of a second has gone, at least 20.
local function percall(op, rows, call)
  local n, t0 = 0, os.clock()
  repeat
    for i = 1, 20 do
      n = n + 1
      call(rows[(n - 1) % #rows + 1])
    end
  until os.clock() - t0 > 0.2
  report(op, (os.clock() - t0) / n, n)
end

p.quiet = 1
local box = "box" .. size
local torus = "torus" .. size
if group == "make" then
  writebox(box, dims(size))
  writetorus(torus, size)
elseif group == "mesh" then
  timeload("load_mesh", function() return p.tetrahedronlistlen end,
           function() return p:load_mesh(box .. ".ele") end)
  -- The corner numbers of the last tetrahedra and faces, read from the files
  -- (a script holds numbers, not records).
  local tets, faces = {}, {}
  local f = assert(io.open(box .. ".ele"))
  local count = tonumber(f:read("*l"):match("%d+"))
  for l in f:lines() do
    local n, a, b, c, d = l:match("^%s*(%d+)%s+(%d+)%s+(%d+)%s+(%d+)%s+(%d+)")
    if n and tonumber(n) > count - 500 then
      tets[#tets + 1] = {tonumber(a), tonumber(b), tonumber(c), tonumber(d)}
    end
  end
  f:close()
  f = assert(io.open(box .. ".face"))
  count = tonumber(f:read("*l"):match("%d+"))
  for l in f:lines() do
    local n, a, b, c = l:match("^%s*(%d+)%s+(%d+)%s+(%d+)%s+(%d+)")
    if n and tonumber(n) > count - 500 then faces[#faces + 1] = {tonumber(a), tonumber(b), tonumber(c)} end
  end
  f:close()
  local npts = p.pointlistlen
  local pts = {}
  for i = npts - 499, npts do pts[#pts + 1] = i end
  percall("find_pt", pts, function(n) p:find_pt(n) end)
  percall("find_tet", tets, function(t) p:find_tet(t[1], t[2], t[3], t[4]) end)
  percall("find_face", tets, function(t) p:find_face(t[2], t[3], t[4]) end)
  percall("find_subface", faces, function(t) p:find_subface(t[1], t[2], t[3]) end)
  percall("find_tets_have_edge", tets, function(t) p:find_tets_have_edge(t[1], t[2]) end)
  percall("tell_tetqual", tets, function(t) p:tell_tetqual(t[1], t[2], t[3], t[4]) end)
  percall("test_orient3d", tets, function(t) p:test_orient3d(t[1], t[2], t[3], t[4]) end)
  percall("interiorangle", tets, function(t) p:interiorangle(t[1], t[2], t[3]) end)
elseif group == "voronoi" then
  timeload("load_voronoi3d_rays", function() return p.vpointlistlen end,
           function() return p:load_voronoi3d(box .. ".ele", 1) end)
elseif group == "off" then
  timeload("load_off", function() return p.trianglelistlen end,
           function() return p:load_off(torus .. ".off") end)
elseif group == "stl" then
  timeload("load_stl", function() return p.trianglelistlen end,
           function() return p:load_stl(torus .. ".stl") end)
end
