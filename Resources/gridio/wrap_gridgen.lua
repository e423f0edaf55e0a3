-- Lua side of the gridio module "mgridio", first script. Runs each time the
-- module is opened, after the binding module has been registered.
--
-- The commands and constants become globals, as using(mgridio) would make
-- them, except GridGenIO: the global of that name builds a record from a
-- table (wrap_gridext.lua), as the record scripts written by ggWriteGG call
-- it. The class stays reachable as mgridio.GridGenIO.
if mgridio then
  for k, v in pairs(mgridio) do
    if type(k) == "string" and k ~= "GridGenIO" and k ~= "Grid" and rawget(_G, k) ~= mgridio then
      rawset(_G, k, v)
    end
  end
end
