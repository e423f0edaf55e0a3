-- The help that the model's messages point to: help("set") and the like
-- print the words a command of the model `p` takes.

local topics = {
  set = [[
p:set(word, value)
  p:set("quiet", "1")           no terminal output but errors (0: output)
  p:set("verbose", "n")         more information at level n
  p:set("draw", kind)           kind: pslg, plc, mesh, geom; liftmap, projmap toggle
  p:set("color", "name r g b [a]")
                                name: seg, highlight, edge, facet, vertex, cutelem,
                                trans, sph, cyl, vorovertex, voroedge, voroface, vorocell
  p:set("voronoi", "part on[off]")  part: vertex, edge, face, faceclr, cell
  p:set("vertball", "on[off] radius [resolution]")
  p:set("switch", "facetfill on[off]")]],
  print = [[
p:print(word)
  p:print("regioninfo")         the regions and their tetrahedra
  p:print("boundinfo")          the boundary markers and their triangles
  p:print("spherelist")         the spheres and circles drawn]],
  clear = [[
p:clear(word)
  p:clear("all")                all lists
  p:clear("geom")               the geometry and highlighting lists
  p:clear("voronoi")            the Voronoi diagram
  p:clear("region")             the shown regions
  p:clear("bound")              the shown boundary triangles
  p:clear("string")             the strings]],
  show_region = [[
p:show_region("r1, r2, ...")
  shows the tetrahedra of the given regions; p:print("regioninfo") lists them]],
  show_bound = [[
p:show_bound("b1, b2, ...")
  shows the triangles with the given boundary markers; p:print("boundinfo") lists them]],
}

function help(topic)
  local text = topics[topic]
  if text then
    print(text)
    return
  end
  local names = {}
  for name in pairs(topics) do
    names[#names + 1] = name
  end
  table.sort(names)
  print("help(topic) with topic one of: " .. table.concat(names, ", "))
end
