-- Conveniences of the binding extensions for ldf states. Runs after
-- wrap_mldf.lua, each time mldf is opened.

-- The handler records and their shared pointers by their binding names.
new_ldf_linehandler = mldf.ldf_linehandler
new_ldf_binhandler = mldf.ldf_binhandler
new_Ptrldf_linehandler = mldf.Ptrldf_linehandler
new_Ptrldf_binhandler = mldf.Ptrldf_binhandler
