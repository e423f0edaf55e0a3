-- Lua side of the ldf binding module mldf. Runs each time the module is
-- opened, after the binding has been registered: the handler commands under
-- their plain names, as data files call them.
for _, name in ipairs({"arrayldf_linehandler", "arrayldf_xdrhandler"}) do
  _G[name] = mldf[name]
end
