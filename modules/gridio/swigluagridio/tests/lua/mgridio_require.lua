-- The program's interpreter reaches mldf and mgridio through require: the
-- start-up opens neither, a require opens the module once and returns its
-- table. Ends by loading a sample, so that the batch road has an object to
-- write. Run by the program (-g) in a scratch directory.
local function check(cond, what)
  if not cond then error("FAILED: " .. what, 2) end
end

check(rawget(_G, "mgridio") == nil and rawget(_G, "mldf") == nil, "not opened at start-up")
local io_module = require("mgridio")
check(io_module == mgridio and require("mgridio") == io_module, "require gives the module once")
check(type(require("mldf")) == "table" and mldf ~= nil, "require gives mldf")
local d = createDomain2d(createCoordList(3, 0, 2), createCoordList(2, 0, 1))
local g = d:getGrid()
print("mgridio cells: " .. gNElements(g, gCell))
check(gNElements(g, gCell) == 4, "the domain's grid")

if p then
  p:load_plc("cube.poly")
  check(p.pointlistlen == 8, "cube.poly loaded")
end
print("mgridio require script: all checks passed")
