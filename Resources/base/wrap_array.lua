-- Lua side of the arrays in mbase.
--
-- * new_<Class> and delete_<Class> for every array class and its Ptr class:
--   new_ is the constructor; delete_ releases what the value holds at once
--   (a Ptr gives up its array, an array its storage), and the value's later
--   collection frees only the emptied object, never the array twice.
-- * The array constructors under their plain names (da1Create ...), which
--   the array blocks of data files call.
local mbase = mbase

local function classes(fn)
  for _, t in ipairs({"D", "I", "Z"}) do
    for r = 1, 5 do fn(t .. "Array" .. r) end
  end
end

classes(function(name)
  mbase["new_" .. name] = mbase[name]
  mbase["new_Ptr" .. name] = mbase["Ptr" .. name]
  mbase["delete_" .. name] = function(x) x:_release() end
  mbase["delete_Ptr" .. name] = function(x) x:_unref() end
end)
mbase.new_PtrVector = mbase.PtrVector
mbase.delete_PtrVector = function(x) x:_unref() end
mbase.new_double_complex = mbase.double_complex

for _, t in ipairs({"d", "i", "z"}) do
  for r = 1, 5 do
    local name = t .. "a" .. r .. "Create"
    _G[name] = mbase[name]
  end
end
