-- The command qb2sg from a script: the two tetrahedra converted, then the
-- same mesh with a face file without markers refused, leaving no .sg.
-- Run by bin/ldf and by the program (-g) in a scratch directory holding
-- the twotet.* files.
local function check(cond, what)
  if not cond then error("FAILED: " .. what, 2) end
end

local function copy(from, to)
  local f = assert(io.open(from, "r"))
  local text = f:read("*a")
  f:close()
  f = assert(io.open(to, "w"))
  f:write(text)
  f:close()
end

check(mgrid.qb2sg("twotet") == 0, "qb2sg of twotet gives 0")
local f = io.open("twotet.sg", "r")
check(f ~= nil, "twotet.sg written")
local text = f:read("*a")
f:close()
check(string.find(text, "\nCELLS\n2\n1 2 3 4 1 0 0 0 0\n2 3 4 5 2 0 0 0 0\nFACES\n5\n", 1, true), "cells and faces")
check(string.sub(text, -4) == "END\n", "ends with END")

copy("twotet.node", "nomarks.node")
copy("twotet.ele", "nomarks.ele")
f = assert(io.open("nomarks.face", "w"))
f:write("1 0\n1 1 2 3\n")
f:close()
check(mgrid.qb2sg("nomarks") == 1, "qb2sg without face markers gives 1")
check(io.open("nomarks.sg", "r") == nil, "no nomarks.sg")
check(not pcall(mgrid.qb2sg), "qb2sg needs a name")
print("qb2sg script: all checks passed")
