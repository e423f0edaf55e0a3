-- Lua side of the gridio module "mgridio", second script: the global
-- GridGenIO that record scripts call.
--
-- GridGenIO(t) returns a new record holding the arrays of the table t under
-- the record's field names (points, facets, facetregions, regionpoints,
-- regionnumbers, regionvolumes and the other fields); the arrays are
-- shared, not copied. Without a table it returns an empty record.
local fields = {
  "points", "refpoints", "cells", "cellregions", "cellvolumes", "facets",
  "facetregions", "regionpoints", "regionnumbers", "regionvolumes",
  "facetpolygonlist", "facetpolygonindexes", "facetpolygons",
  "facetholepoints", "facetholes",
}

function GridGenIO(t)
  local gg = mgridio.ggCreate()
  if type(t) == "table" then
    for _, f in ipairs(fields) do
      if t[f] ~= nil then
        mgridio["PtrGridGenIO_" .. f .. "_set"](gg, t[f])
      end
    end
  end
  return gg
end
