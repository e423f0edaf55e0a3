-- Array blocks of data files. An array dump reads back as
--   a=da2Create(2,3)
--   Data{a}                      (or Data{a, encoding='xdr'})
--   $
--   ...rows, or the XDR run...
--   $
-- Data names the handler that takes the block after the separator.
function Data(t)
  local a = t[1]
  if a == nil then error("Data: no array given", 2) end
  _ldf_userdata = a
  if t.encoding == "xdr" then
    _ldf_binhandler = arrayldf_xdrhandler(a)
  else
    _ldf_linehandler = arrayldf_linehandler(a)
  end
end
