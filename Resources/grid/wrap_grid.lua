-- Lua side of the grid module "mgrid". Runs each time the module is opened,
-- after the binding module has been registered.
--
-- The commands and constants become globals, as using(mgrid) would make
-- them, except Grid: the grid-file reader defines that global.
if mgrid then
  for k, v in pairs(mgrid) do
    if type(k) == "string" and k ~= "Grid" and rawget(_G, k) ~= mgrid then
      rawset(_G, k, v)
    end
  end
end
