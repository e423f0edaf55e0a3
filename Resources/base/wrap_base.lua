-- Lua side of the base module. Runs each time the module is opened in an
-- interpreter, after the binding module has been registered, so everything
-- here is safe to run again and does nothing where a binding is missing.

-- lslotCreate(f [, a]): a LuaSlot that calls f, with the fixed first argument
-- a when one is given (the slot-side companion of lsigCreate).
if LuaSlot then
  function lslotCreate(f, a)
    local s = LuaSlot()
    if a == nil then s:set(f) else s:set2(f, a) end
    return s
  end
end
