-- Failures inside the module's commands are Lua errors carrying the
-- report's text: writers whose target cannot be made or written, readers
-- of malformed files, a grid a format cannot hold. The interpreter lives
-- on, and an older file of the target's name stays as it was. Run by
-- bin/ldf in a scratch directory.
local T = dofile("mgridio_check.lua")
local check = T.check

local function slurp(path)
  local f = io.open(path, "rb")
  if not f then return nil end
  local s = f:read("*a")
  f:close()
  return s
end

local function put(path, text)
  local f = assert(io.open(path, "wb"))
  f:write(text)
  f:close()
end

-- Calls fn(...) protected; it must fail with an error holding every piece.
local function refused(what, pieces, fn, ...)
  local ok, err = pcall(fn, ...)
  check(not ok, what .. ": refused")
  check(type(err) == "string", what .. ": the error is text, not " .. type(err))
  for _, p in ipairs(pieces) do
    check(err:find(p, 1, true) ~= nil, what .. ": error names '" .. p .. "': " .. err)
  end
end

local g2 = gGenerateRect(0, 0, 2, 1, 40)
local g3 = gGenerateTetrahedron(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 20)
check(g2 ~= nil and g3 ~= nil, "the grids to write")

-- Every writer kind into a folder that does not exist.
local missing = "no_such_dir/"
local writers = {
  {"grid", function(p) gWrite(g2, p .. "t.grid") end, "t.grid"},
  {"xgrid", function(p) gWrite(g2, p .. "t.xgrid") end, "t.xgrid"},
  {"psg", function(p) gWrite(g2, p .. "t.psg") end, "t.psg"},
  {"sg", function(p) gWrite(g2, p .. "t.sg") end, "t.sg"},
  {"mesh", function(p) gWrite(g2, p .. "t.mesh") end, "t.mesh"},
  {"ele 2-D", function(p) gWrite(g2, p .. "t.ele") end, "t.node"},
  {"eleb", function(p) gWrite(g2, p .. "t.eleb") end, "t.node"},
  {"dump", function(p) gWrite(g2, p .. "t.dump") end, "t.dump"},
  {"ele 3-D", function(p) gWrite(g3, p .. "t3.ele") end, "t3.node"},
  {"poly 2-D", function(p) ggWritePoly(ggCreateG(g2), p .. "t.poly") end, "t.poly"},
  {"poly 3-D", function(p) ggWritePoly(ggCreateG(g3), p .. "t3.poly") end, "t3.node"},
  {"PolyX", function(p) ggWritePolyx(ggCreateG(g2), p .. "t.polyx") end, "t.polyx"},
  {"record script", function(p) ggWriteGG(ggCreateG(g2), p .. "t.lua") end, "t.lua"},
}
for _, w in ipairs(writers) do
  refused(w[1] .. " into a missing folder",
          {"file write open failed (param 2)", missing .. w[3], "No such file or directory"},
          w[2], missing)
end

-- A target that takes no byte: every write checked, the link kept.
for _, e in ipairs({"grid", "sg", "psg", "mesh", "dump"}) do
  os.execute("ln -sf /dev/full full." .. e)
  refused(e .. " on a full device", {"file write failed", "full." .. e, "No space left on device"},
          gWrite, g2, "full." .. e)
end

-- A grid the format cannot hold leaves the older file.
put("line.mesh", "old\n")
refused("a line as Medit file", {"mesh files have dim 2  or 3"}, gWrite,
        gGenerate(ggCreate1D(0, 4, 0.25), "a0.5"), "line.mesh")
check(slurp("line.mesh") == "old\n", "the older file stays")

-- Malformed files: the reader's report is the error.
local bad = {
  {"bad.sg", "SimplexGrid 2.0\nDIMENSION\n2\n", "expect 'END'"},
  {"bad.psg", "PartitionedSimplexGrid 2.0\nEND\n", "expect 'PartitionedSimplexGrid 1.0'"},
  {"bad.mesh", "MeshVersionFormatted 1\nDimension 2\nQuadrilaterals 1\n1 2 3 4 0\nEnd\n",
   "unable to process quadrilaterals"},
  {"bad.grid", "error('broken grid script')\n", "broken grid script"},
}
for _, b in ipairs(bad) do
  put(b[1], b[2])
  refused("reading " .. b[1], {b[3], "gRead(" .. b[1] .. ")"}, gRead, b[1])
end

-- Generator files: the reader's own refusal is the error.
gWrite(g3, "t3.ele")
local face = slurp("t3.face")
put("t3.face", face:gsub("\n(%s*1%s+)(%d+)", "\n%1" .. "999", 1))
refused("a face naming a missing node", {"unable to read t3.ele", "invalid vertex index"}, gRead, "t3.ele")
os.remove("t3.face")
refused("elements without faces", {"unable to read t3.ele: no boundary faces (no t3.face)"}, gRead,
        "t3.ele")
-- A planar grid's boundary (.edge) left beside a later mesh is not read.
gWrite(gGenerateTetrahedron(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 200), "s.eleb")
gWrite(g3, "s.ele")
check(gNElements(gRead("s.ele"), gCell) == gNElements(g3, gCell), "a stale edge file is not read")
-- A run on a file its reader refuses gives nil, the reason printed, so a
-- script can test the result and go on; in every version.
put("bad_index.off", "OFF\n4 4 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 2 1\n3 0 1 3\n3 0 3 2\n3 1 2 4\n")
for _, select in ipairs({ggQembraVersion141, ggQembraVersion143, ggQembraVersion142}) do
  select()
  local ok, m = pcall(ggQembraF, "bad_index.off", "pQ")
  check(ok and m == nil, "a refused file gives nil: " .. tostring(m))
  ok, m = pcall(ggQembraF, "no_such_file.stl", "pQ")
  check(ok and m == nil, "a missing file gives nil: " .. tostring(m))
end
-- A piecewise linear complex holds no tetrahedra: the message says so.
ggWritePoly(ggCreateG(g3), "plc.poly")
check(ggLoadQembra("plc.poly") == nil, "a complex is no mesh")

-- A size function that fails or gives no positive size stops the run, in
-- the plane and in space, with an error naming the function.
function size_raises() error("no size here") end
function size_text() return "x" end
function size_zero() return 0 end
function size_negative() return -1 end
local square = GridGenIO({points = mbase.da2Create(4, 2), facets = mbase.ia2Create(4, 2),
                          facetregions = mbase.ia1Create(4)})
local corners = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}
for i = 1, 4 do
  mbase.da2Set(square.points, i, 1, corners[i][1]); mbase.da2Set(square.points, i, 2, corners[i][2])
  mbase.ia2Set(square.facets, i, 1, i); mbase.ia2Set(square.facets, i, 2, i % 4 + 1)
  mbase.ia1Set(square.facetregions, i, i)
end
local sizes = {{"size_raises", "size function size_raises failed at", "no size here"},
               {"size_text", "size function size_text gave x at", "not a positive number"},
               {"size_zero", "size function size_zero gave 0 at", "not a positive number"},
               {"size_negative", "size function size_negative gave -1 at", "not a positive number"}}
for _, c in ipairs(sizes) do
  refused("plane " .. c[1], {c[2], c[3]}, ggGenerate, square, "pquQ", ggLuaEdgeRefCreate(c[1]))
end
ggQembraVersion143()
refused("space size_raises", {"size function size_raises failed at", "no size here"}, ggGenerate,
        ggCreateG(g3), "rquQ", ggLuaEdgeRefCreate("size_raises"))
ggQembraVersion142()

-- Written files still arrive whole, with no temporary left beside them.
gWrite(g2, "ok.sg")
check(gNElements(gRead("ok.sg"), gCell) == gNElements(g2, gCell), "a written file reads back")
local leftover = io.popen("ls -a | grep -c vixmoor-out"):read("*l")
check(leftover == "0", "no temporary left: " .. tostring(leftover))

print("mgridio failures script: all checks passed")
