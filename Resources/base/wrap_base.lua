-- Lua side of the base module. Runs each time the module is opened in an
-- interpreter, after the binding module has been registered, so everything
-- here is safe to run again and does nothing where a binding is missing.

-- lslotCreate(f [, a]): a LuaSlot that calls f, with the fixed first argument
-- a when one is given (the slot-side companion of lsigCreate).
if mbase and mbase.LuaSlot then
  function lslotCreate(f, a)
    local s = mbase.LuaSlot()
    if a == nil then s:set(f) else s:set2(f, a) end
    return s
  end
end

-- Complex numbers under their flat binding names, in mbase and as globals
-- (scripts write zabs(new_double_complex(3,4))).
if mbase and mbase.double_complex then
  local C = mbase.double_complex
  local flat = {
    new_double_complex = C,
    -- Lua collects the number; anything else given is refused.
    delete_double_complex = function(z)
      if swig_type(z) ~= "double_complex *" then error("argument 1 incorrect/missing", 2) end
    end,
    double_complex_real = function(z) return z:real() end,
    double_complex_imag = function(z) return z:imag() end,
    double_complex___tostring = function(z) return tostring(z) end,
    double_complex___eq = function(a, b) return a == b end,
    double_complex___add = function(a, b) return a + b end,
    double_complex___sub = function(a, b) return a - b end,
    double_complex___mul = function(a, b) return a * b end,
    double_complex___div = function(a, b) return a / b end,
    double_complex___unm = function(a) return -a end,
  }
  for _, n in ipairs({"zexp", "zsin", "zcos", "zabs", "zsqrt"}) do flat[n] = mbase[n] end
  for n, f in pairs(flat) do
    mbase[n] = f
    _G[n] = f
  end
end

-- using(m): makes the entries of the module table m globals, so that
-- scripts call a module's commands without its name. The global that holds
-- the module itself keeps it, even where the module has an entry of that
-- name (the binding module vixmoor2 has the class vixmoor2).
function using(m)
  if type(m) ~= "table" then
    error("using: a module table expected, got " .. type(m), 2)
  end
  for k, v in pairs(m) do
    if type(k) == "string" and rawget(_G, k) ~= m then
      rawset(_G, k, v)
    end
  end
end
