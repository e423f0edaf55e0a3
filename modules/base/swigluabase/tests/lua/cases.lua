-- The commands of the array binding, case by case: {description, function,
-- expected result} or {description, function, ERROR} for a Lua error.
local m = mbase
local ERROR = {}

-- The text of the error f raises, without the position Lua puts first.
local function refusal(f)
  local ok, e = pcall(f)
  return not ok and (tostring(e):gsub("^[^:]*:%d+: ", ""))
end

local function mat(rows, cols)
  local a = m.da2Create(rows, cols)
  for i = 1, rows do for j = 1, cols do m.da2Set(a, i, j, 10 * i + j) end end
  return a
end

local cases = {
  {"NAll", function() return m.da2NAll(m.da2Create(2, 3)) end, 6},
  {"N(2)", function() return m.da2N(m.da2Create(2, 3), 2) end, 3},
  {"N(0)", function() return m.da2N(m.da2Create(2, 3), 0) end, -1},
  {"Stride", function() return m.da2Stride(m.da2Create(2, 3)) end, 1},
  {"NRow/NCol", function() local a = m.ia3Create(4, 5, 6) return m.ia3NRow(a) * 10 + m.ia3NCol(a) end, 45},
  {"row view writes parent", function()
     local a = mat(2, 3); a[2][1] = 5; return m.da2Get(a, 2, 1) end, 5},
  {"row method", function() return mat(3, 4):row(3)[4] end, 34},
  {"column step", function() return m.da1Stride(mat(3, 4):col(1)) end, 4},
  {"column element", function() return mat(3, 4):col(2)[3] end, 32},
  {"rank-3 row", function()
     local a = m.ia3Create(2, 2, 2); m.ia3Set(a, 2, 1, 2, 7); return a[2][1][2] end, 7},
  {"ia1Set truncates", function() local a = m.ia1Create(3); m.ia1Set(a, 3, 2.9); return m.ia1Get(a, 3) end, 2},
  {"indices and extents truncate", function()
     local a = m.ia2Create(2.9, 3.5); m.ia2Set(a, 2.7, 3.2, -7.9)
     return m.ia2NRow(a) * 100 + m.ia2NCol(a) * 10 + m.ia2Get(a, 2, 3) end, 223},
  {"complex text", function() return tostring(m.double_complex(1, -2)) end, "1+-2i"},
  {"zabs is complex", function() local z = m.zabs(m.double_complex(3, 4)) return z:real() * 10 + z:imag() end, 50},
  {"complex arithmetic", function()
     local z = (m.double_complex(1, 2) * m.double_complex(3, -1) + 1) / 2
     return z == m.double_complex(3, 2.5) end, true},
  {"complex element copy", function()
     local z = m.za1Create(1); m.za1Set(z, 1, m.double_complex(1, 1))
     local c = z[1]; m.za1Set(z, 1, m.double_complex(2, 2)); return c:real() end, 1},
  {"vector view of an array", function()
     local v = m.PtrCast_Vector_DArray1(m.da1Create(3))
     return m.vdim(v) == 3 and m.vtype(m.PtrCast_Vector_DArray1(m.da1Create(3))) == "DArray1" end, true},
  {"vdim and vtype of every element type and rank", function()
     local got = {}
     for _, c in ipairs({{m.za1Create(3), "ZArray1"}, {m.ia2Create(2, 2), "IArray2"}, {m.za3Create(1, 2, 2), "ZArray3"},
                         {m.ia5Create(1, 1, 1, 1, 5), "IArray5"}, {m.da4Create(1, 1, 2, 3), "DArray4"}}) do
       got[#got + 1] = m.vtype(c[1]) == c[2] and m.vdim(c[1])
     end
     return table.concat(got, " ") end, "3 4 4 5 6"},
  {"PtrCast back", function()
     return m.da1NAll(m.PtrCast_DArray1_Vector(m.PtrCast_Vector_DArray1(m.da1Create(3)))) end, 3},
  {"PtrCast to other rank", function()
     return m.da2NAll(m.PtrCast_DArray2_Vector(m.PtrCast_Vector_DArray1(m.da1Create(3)))) end, ERROR},
  {"Format", function() return m.da2NCol(m.da2Format(m.da1Create(6), 2, 3)) end, 3},
  {"Format mismatch is empty", function() return m.da2NAll(m.da2Format(m.da1Create(6), 2, 2)) end, ERROR},
  {"All", function() return m.ia1NAll(m.ia3All(m.ia3Create(2, 3, 4))) end, 24},
  {"ia2Format shares the source", function()
     local x = m.ia1Create(12)
     for k = 1, 12 do m.ia1Set(x, k, k) end
     local v = m.ia2Format(x, 4, 3)
     local before = m.ia2Get(v, 2, 1)
     m.ia2Set(v, 2, 1, 40)
     return before * 100 + m.ia1Get(x, 4) end, 440},
  {"ia2Format 5 x 3 of 12 is empty", function() return m.ia2NAll(m.ia2Format(m.ia1Create(12), 5, 3)) end, ERROR},
  {"ia2Format 0 x 3 of none", function() return m.ia2NCol(m.ia2Format(m.ia1Create(0), 0, 3)) end, 3},
  {"ia2All in storage order, shared", function()
     local a = m.ia2Create(2, 3)
     for i = 1, 2 do for j = 1, 3 do m.ia2Set(a, i, j, 3 * (i - 1) + j) end end
     local all = m.ia2All(a)
     local seq = {}
     for k = 1, 6 do seq[k] = m.ia1Get(all, k) end
     m.ia1Set(all, 4, 9)
     return table.concat(seq, ",") .. " " .. m.ia2Get(a, 2, 1) end, "1,2,3,4,5,6 9"},
  {"vaxpy", function()
     local x, y = m.da1Create(3), m.da1Create(3)
     for i = 1, 3 do x[i] = i; y[i] = 1 end
     m.vaxpy(2, x, y); return y[1] + y[2] * 10 + y[3] * 100 end, 3 + 50 + 700},
  {"vdot of matrix and vector forms", function()
     local a = mat(1, 2); local b = m.PtrCast_Vector_DArray2(mat(1, 2)); return m.vdot(a, b) end, 11 * 11 + 12 * 12},
  {"vnm2", function() local x = m.da1Create(2); x[1] = 3; x[2] = 4; return m.vnm2(x) end, 5},
  {"vclone keeps the class", function() return m.da2NCol(m.vclone(mat(2, 3))) end, 3},
  {"vassert", function() return m.vassert(m.da1Create(2), m.da1Create(2)) end, 1},
  {"operators", function()
     local a = m.da1Create(2); a[1] = 1; a[2] = 2
     local b = m.da1Create(3); b[1] = 10; b[2] = 20; b[3] = 30
     local s = a + b; local d = a - b; local p = a * 2
     return s[2] * 1000 + d[1] * 10 + p[2] end, 22 * 1000 - 90 + 4},
  {"vector methods", function()
     local v = m.PtrCast_Vector_DArray2(mat(2, 3)); return v:dim() * 10 + v:vdim() end, 26},
  {"complex negation", function() local z = -m.double_complex(1, -2) return z:real() * 10 + z:imag() end, -8},
  {"complex with a number on the right", function() return (m.double_complex(1, 1) - 1):imag() end, 1},
  {"complex overload mismatch", function() return m.double_complex(1, 1) + "x" end, ERROR},
  {"complex functions", function()
     local e = m.zexp(m.double_complex(0, 0)); local s = m.zsqrt(m.double_complex(-4, 0))
     return e:real() + s:imag() + m.zsin(m.double_complex(0, 0)):real() + m.zcos(m.double_complex(0, 0)):real() end, 4},
  {"printing commands", function()
     m.aSet_print_test_raw(true)
     m.da2PrintAll(mat(2, 3)); m.za1PrintRows(m.za1Create(2), 1, 2); m.ia2PrintBlock(m.ia2Create(2, 2), "b", 2, 1, 2, 1, 2)
     m.aSet_print_test_raw(false)
     return true end, true},
  {"Insert grows", function() local a = m.da1Create(5); m.da1Insert(a, 7, 1.5); return m.da1NAll(a) end, 7},
  {"Adjust", function() local a = m.da2Create(2, 3); return m.da2Adjust(a, 3, 2) and m.da2NRow(a) end, 3},
  {"Check", function() return m.da2Check(m.da2Create(2, 2)) end, 1},
  {"deref keeps elements alive", function()
     local plain = mat(2, 2):__deref__(); collectgarbage("collect"); return plain:vdim() end, 4},
  {"new_ and delete_ of a plain array", function()
     local a = mat(2, 2):__deref__(); m.delete_DArray2(a); collectgarbage("collect")
     return a:vdim() + m.new_DArray2():vdim() end, 0},
  {"delete_ then use", function()
     local a = mat(2, 2); m.delete_PtrDArray2(a); return m.da2NAll(a) end, ERROR},
  {"delete_ twice", function()
     local a = mat(2, 2); m.delete_PtrDArray2(a); m.delete_PtrDArray2(a); collectgarbage("collect") return 0 end, 0},
  {"delete_ through both commands, either order, every kind", function()
     local got = {}
     for _, c in ipairs({{m.da1Create(3), "DArray1"}, {m.ia2Create(2, 2), "IArray2"}, {m.za1Create(3), "ZArray1"}}) do
       local a, plain, ptr = c[1], m["delete_" .. c[2]], m["delete_Ptr" .. c[2]]
       ptr(a); plain(a); plain(a); ptr(a); collectgarbage("collect")
       local ok, n = pcall(m.vdim, a)
       got[#got + 1] = (not ok or n == 0) and "empty" or "used"
     end
     local d = mat(2, 2); m.delete_DArray2(d); m.delete_PtrDArray2(d); m.delete_DArray2(d:__deref__())
     return table.concat(got, " ") end, "empty empty empty"},
  {"delete_ of another kind refused, object whole", function()
     local a, v = m.ia1Create(2), m.PtrCast_Vector_DArray1(m.da1Create(3))
     m.ia1Set(a, 2, 7)
     local refused = not pcall(m.delete_DArray1, a) and not pcall(m.delete_PtrIArray2, a) and
                     not pcall(m.delete_ZArray1, a:__deref__()) and not pcall(m.delete_PtrVector, a) and
                     not pcall(m.delete_PtrDArray1, v)
     return refused and m.ia1Get(a, 2) * 10 + m.vdim(v) end, 73},
  {"delete_ refusal names the command", function()
     return refusal(function() m.delete_IArray1(m.da1Create(1)) end):match("^[^\n]*") end,
     "Wrong arguments for overloaded function 'delete_IArray1'"},
  {"nil in arithmetic is Lua's own error", function()
     local a, z, got = m.da1Create(2), m.double_complex(1, 2), {}
     for _, f in ipairs({function() return undefined_total + a end, function() return undefined_total - a end,
                         function() return a + undefined_total end, function() return a * undefined_total end,
                         function() return undefined_total + z end, function() return undefined_total - z end,
                         function() return undefined_total * z end, function() return undefined_total / z end,
                         function() return z + nil end, function() return z / nil end}) do
       got[refusal(f) or "no error"] = true
     end
     local k, n = next(got); return next(got, k) == nil and k end, "attempt to perform arithmetic on a nil value"},
  {"a method called on nil is refused", function()
     local z, a, got = m.double_complex(1, 2), m.da1Create(2), {}
     for _, f in ipairs({function() return z.real(nil) end, function() return z.__add(nil, z) end,
                         function() return z.__unm(nil, nil) end, function() return a.vdim(nil) end,
                         function() return a.__add(nil, a) end, function() return m.ia2Create(2, 2).row(nil, 1) end,
                         function() return m.za1Create(1):__deref__().vdim(nil) end,
                         function() return m.PtrCast_Vector_DArray1(a).dim(nil) end,
                         function() return m.za3Create(1, 1, 1)._unref(nil) end}) do
       local e = refusal(f)
       got[e and e:match("argument 1 is no object %(nil or deleted%)") or tostring(e)] = true
     end
     local k = next(got); return next(got, k) == nil and k end, "argument 1 is no object (nil or deleted)"},
  -- bad input: a Lua error, never a crash or a silent wrong result
  {"negative extent", function() return m.da2Create(-1, 3) end, ERROR},
  {"overflowing extents", function() return m.da3Create(100000, 100000, 100000) end, ERROR},
  {"huge extent", function() return m.da1Create(1e30) end, ERROR},
  {"no elements but strides beyond int", function() return m.da3Create(0, 100000, 100000) end, ERROR},
  {"Adjust to strides beyond int", function() return m.da3Adjust(m.da3Create(1, 1, 1), 0, 100000, 100000) end, ERROR},
  {"Format to strides beyond int", function() return m.da3NAll(m.da3Format(m.da1Create(0), 0, 100000, 100000)) end, ERROR},
  {"lowest values per line", function() m.ia1PrintBlock(m.ia1Create(1), "v", -2147483648, 1, 1) return true end, true},
  {"XAppend without a file name", function() return m.da1XAppend(m.da1Create(1), nil) end, ERROR},
  {"XRestore without a file name", function() m.ia1XRestore(m.ia1Create(1), nil, 0) end, ERROR},
  {"Adjust negative", function() return m.da1Adjust(m.da1Create(2), -1) end, ERROR},
  {"Extend beyond int", function() return m.da1Extend(m.da1Create(2), 1e12) end, ERROR},
  {"index 0", function() return m.da1Get(m.da1Create(2), 0) end, ERROR},
  {"index past end", function() local a = m.da2Create(2, 2); m.da2Set(a, 2, 3, 1) end, ERROR},
  {"x[i] past end", function() return m.ia1Create(2)[3] end, ERROR},
  {"row past end", function() return mat(2, 2)[3] end, ERROR},
  -- rows and their elements: what x[i] and x[i] = v give and refuse, for
  -- both kinds of handle, every element type and the ranks that have rows
  {"row and element refusals name the command and the extent", function()
     local a, got = mat(2, 3), {}
     for _, f in ipairs({function() return a[1000000000][1] end, function() return a[0] end,
                         function() return a[2][4] end, function() return a[2][0.5] end,
                         function() return a[1][0 / 0] end, function() a[1][4] = 1 end,
                         function() return a:__deref__()[3] end, function() return a:__deref__()[1][9] end,
                         function() return m.ia3Create(2, 3, 4)[3] end, function() return m.ia2Create(2, 2)[1][3] end,
                         function() return m.za2Create(2, 2)[5] end}) do
       got[#got + 1] = refusal(f)
     end
     return table.concat(got, "\n") end,
     table.concat({"PtrDArray2___getitem: DArray2: row 1000000000 outside 1..2",
                   "PtrDArray2___getitem: DArray2: row 0 outside 1..2",
                   "PtrDArray1___getitem: DArray1: index 1 is 4, outside 1..3",
                   "PtrDArray1___getitem: DArray1: index 1 is 0, outside 1..3",
                   "PtrDArray1___getitem: argument 2 out of the int range",
                   "PtrDArray1___setitem: DArray1: index 1 is 4, outside 1..3",
                   "DArray2___getitem: DArray2: row 3 outside 1..2",
                   "PtrDArray1___getitem: DArray1: index 1 is 9, outside 1..3",
                   "PtrIArray3___getitem: IArray3: row 3 outside 1..2",
                   "PtrIArray1___getitem: IArray1: index 1 is 3, outside 1..2",
                   "PtrZArray2___getitem: ZArray2: row 5 outside 1..2"}, "\n")},
  {"rows of every kind read their parent", function()
     local a, i3, z = mat(3, 4), m.ia3Create(2, 3, 4), m.za2Create(2, 2)
     m.ia3Set(i3, 2, 3, 4, 9); m.za2Set(z, 2, 1, m.double_complex(5, 6))
     local plain = a:__deref__()
     return table.concat({a[3][4], a[2.9][1.5], a["3"]["2"], plain[2][3], plain[1]:__deref__()[4],
                          i3[2][3][4], i3:__deref__()[2][3][4], z[2][1]:imag(), z:__deref__()[2][1]:real()}, " ") end,
     "34 21 32 23 14 9 9 6 5"},
  {"writes through rows land in the parent, as the commands store them", function()
     local a, i = mat(2, 2), m.ia2Create(2, 2)
     a[1][2] = 0.25; a:__deref__()[2][1] = -3; i[2][2] = 2.9; i[1][1] = -7.9; i:__deref__()[1][2] = "4"
     return table.concat({m.da2Get(a, 1, 2), m.da2Get(a, 2, 1), m.ia2Get(i, 2, 2), m.ia2Get(i, 1, 1),
                          m.ia2Get(i, 1, 2)}, " ") end, "0.25 -3 2 -7 4"},
  {"a bad value written through a row is refused and changes nothing", function()
     local a, i, got = mat(2, 2), m.ia2Create(2, 2), {}
     m.ia2Set(i, 1, 1, 0)
     for _, f in ipairs({function() a[1][1] = "x" end, function() a[1][1] = nil end,
                         function() i[1][1] = 3e9 end, function() i[1][1] = 0 / 0 end}) do
       got[#got + 1] = (refusal(f) or "no error"):match("^[^\n]*")
     end
     return table.concat(got, "\n") .. "\n" .. m.da2Get(a, 1, 1) .. " " .. m.ia2Get(i, 1, 1) end,
     table.concat({"Error in TArray1< double >::__setitem__ (arg 3), expected 'double' got 'string'",
                   "Error in TArray1< double >::__setitem__ (arg 3), expected 'double' got 'nil'",
                   "PtrIArray1___setitem: argument 3 out of the int range",
                   "PtrIArray1___setitem: argument 3 out of the int range", "11 0"}, "\n")},
  {"a row is a pointer of its own class", function()
     local r = mat(2, 2)[1]
     return swig_type(r) .. " " .. tostring(tostring(r):match("^<userdata of type '(.*)' at 0x%x+>$")) ..
            " " .. swig_type(m.ia3Create(1, 1, 1)[1]) .. " " .. tostring(m.da1Stride(r)) end,
     "Ptr< TArray1< double > > * Ptr< TArray1< double > > * Ptr< TArray2< int > > * 1"},
  {"a row outlives its array and keeps the elements", function()
     local a = mat(2, 2); local r, plain = a[2], a:__deref__()[1]
     m.delete_PtrDArray2(a); a = nil; collectgarbage("collect")
     r[1] = r[1] + plain[2]; return r[1] end, 33},
  {"a row after its array's storage is let go reads the old elements, the array none", function()
     local a = mat(2, 2); local r = a[2]; m.delete_DArray2(a)
     local ok = pcall(function() return a[1] end)
     return tostring(ok) .. " " .. r[2] end, "false 22"},
  {"a deleted or collected row is refused, never read", function()
     local a, got = mat(2, 2), {}
     local r, s, t = a[1], a[2], a[1]
     m.delete_PtrDArray1(r); m.delete_DArray1(s)
     local gc = debug.getmetatable(t).__gc
     gc(t); gc(t)
     for _, f in ipairs({function() return r[1] end, function() r[1] = 0 end, function() return s[1] end,
                         function() return t[1] end, function() t[1] = 0 end}) do
       got[#got + 1] = (refusal(f) or "no error"):match("^[^\n]*")
     end
     return table.concat(got, "\n") end,
     table.concat({"PtrDArray1___getitem: empty array", "PtrDArray1___setitem: empty array",
                   "PtrDArray1___getitem: DArray1 has no elements to address",
                   "PtrDArray1___getitem: argument 1 is no object (nil or deleted)",
                   "PtrDArray1___setitem: argument 1 is no object (nil or deleted)"}, "\n")},
  {"the indexing metamethods refuse what is no object of the bindings", function()
     local a, got = mat(2, 2), {}
     local mt2, mt1 = debug.getmetatable(a), debug.getmetatable(a[1])
     for _, f in ipairs({function() return mt2.__index(newproxy(), 1) end, function() return mt2.__index({}, 1) end,
                         function() return mt1.__newindex(io.stdout, 1, 2) end, function() return mt1.__index(a[1]) end}) do
       got[(refusal(f) or "no error"):match("^[^\n]*")] = true
     end
     -- another class's object is answered as its own class answers
     local k = next(got)
     return next(got, k) == nil and k .. " " .. mt2.__index(a[2], 1) .. " " .. swig_type(mt1.__index(a, 2)) end,
     "a metamethod of the bindings given no object of its class 21 Ptr< TArray1< double > > *"},
}

local failures = {}
for _, c in ipairs(cases) do
  local name, fn, want = c[1], c[2], c[3]
  local ok, got = pcall(fn)
  if want == ERROR then
    if ok then failures[#failures + 1] = name .. ": no error" end
    if os.getenv("MBASE_VERBOSE") and not ok then print(name .. " -> " .. tostring(got)) end
  elseif not ok then
    failures[#failures + 1] = name .. ": " .. tostring(got)
  elseif got ~= want then
    failures[#failures + 1] = name .. ": got " .. tostring(got) .. ", want " .. tostring(want)
  end
end
if #failures > 0 then error(table.concat(failures, "\n")) end
