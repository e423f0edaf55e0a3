-- Builds arrays, dumps them as text and as XDR, reads them back and compares
-- every element; the XDR bytes must equal the golden files.
local m = mbase

local function check(cond, what)
  if not cond then error(what, 2) end
end

local function read_bytes(path)
  local f = assert(io.open(path, "rb"))
  local s = f:read("*a")
  f:close()
  return s
end

-- element (i,j) = 10*i + j + 0.5 and 100*i - j, as the golden files hold them
local d = m.da2Create(2, 3)
for i = 1, 2 do for j = 1, 3 do m.da2Set(d, i, j, 10 * i + j + 0.5) end end
local n = m.ia2Create(3, 2)
for i = 1, 3 do for j = 1, 2 do n[i][j] = 100 * i - j end end
local v = m.ia1Create(2)
v[1] = 1; v[2] = -2

-- text dumps, read back with Lua's own number reading
local tpath = TMPDIR .. "/arrays.txt"
local f = m.fopen(tpath, "w")
local p1 = m.da2ADump(d, f)
local p2 = m.ia2ADump(n, f)
m.fclose(f)
check(p1 > 0 and p2 > p1, "text dump positions")
local values = {}
for line in io.lines(tpath) do
  for x in string.gmatch(line, "%S+") do values[#values + 1] = tonumber(x) end
end
check(#values == 12, "text dump holds 12 values")
local k = 1
for i = 1, 2 do for j = 1, 3 do
  check(values[k] == m.da2Get(d, i, j), "text value " .. k); k = k + 1
end end
for i = 1, 3 do for j = 1, 2 do
  check(values[k] == m.ia2Get(n, i, j), "text value " .. k); k = k + 1
end end

-- XDR dumps: bytes against the golden files, then back into fresh arrays
local cases = {
  {"da2_2x3.xdr", d, m.da2XDump, m.da2XRestore, function() return m.da2Create(2, 3) end, m.da2Get, 2, 3},
  {"ia2_3x2.xdr", n, m.ia2XDump, m.ia2XRestore, function() return m.ia2Create(3, 2) end, m.ia2Get, 3, 2},
}
for _, c in ipairs(cases) do
  local name, a, dump, restore, make, get, rows, cols = unpack(c)
  local path = TMPDIR .. "/" .. name
  local out = m.fopen(path, "w")
  check(dump(a, out) == 0, name .. ": offset 0")
  m.fclose(out)
  check(read_bytes(path) == read_bytes(FIXTURES .. "/" .. name), name .. ": golden bytes")
  local b = make()
  restore(b, path, 0)
  for i = 1, rows do for j = 1, cols do
    check(get(b, i, j) == get(a, i, j), name .. ": element " .. i .. "," .. j)
  end end
end
local vpath = TMPDIR .. "/v.xdr"
local out = m.fopen(vpath, "w")
m.ia1XDump(v, out)
m.fclose(out)
check(read_bytes(vpath) == read_bytes(FIXTURES .. "/ia1_1_m2.xdr"), "ia1 golden bytes")

-- two runs appended to one file, restored at the offsets the appends returned
local apath = TMPDIR .. "/append.xdr"
local ints = m.ia1Create(3)
ints[1] = 7; ints[2] = -8; ints[3] = 9
local dbls = m.da1Create(2)
dbls[1] = 0.25; dbls[2] = -1e300
local o1 = m.ia1XAppend(ints, apath)
local o2 = m.da1XAppend(dbls, apath)
check(o1 == 0 and o2 == 12, "append offsets")
check(read_bytes(apath) == read_bytes(FIXTURES .. "/append_28.xdr"), "appended golden bytes")
local dback, iback = m.da1Create(2), m.ia1Create(3)
m.da1XRestore(dback, apath, o2)
m.ia1XRestore(iback, apath, o1)
for i = 1, 2 do check(dback[i] == dbls[i], "restored double " .. i) end
for i = 1, 3 do check(iback[i] == ints[i], "restored int " .. i) end

-- a data-file block in text form
local lpath = TMPDIR .. "/block.ldf"
local lf = m.fopen(lpath, "w")
local a = m.ia2Create(2, 2)
a[1][1] = 1; a[1][2] = 2; a[2][1] = 3; a[2][2] = 4
m.ia2ADumpLDF(a, lf, "a")
m.fclose(lf)
check(read_bytes(lpath) == "a=ia2Create(2,2)\nData{a}\n$\n 1 2\n 3 4\n$\n", "text block")

print("roundtrip OK")
