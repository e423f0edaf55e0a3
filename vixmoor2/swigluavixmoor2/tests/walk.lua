-- The misuse walk of the binding tests: every command of a module table (or
-- every method of an object) called with every bad kind of argument in every
-- position, the other arguments 1, each call inside pcall. A command that
-- crashes, ends the program or leaves a sanitizer report fails the test that
-- runs the walk; a script's mistake must only ever be a Lua error. Commands
-- are found in the tables themselves, so one added later is walked too.
WALK = {}

-- The bad kinds; a walk adds the objects of its own modules (WALK.add).
WALK.bad = {nil, {}, 'x', 0/0, 1/0, -1/0, 2^40, -2^31 - 1, -2^31, 2^31 - 1, -1, 0, 1.5, print}
WALK.nbad = 14  -- the length operator does not count past a leading nil
WALK.calls = 0

function WALK.add(v)
  WALK.nbad = WALK.nbad + 1
  WALK.bad[WALK.nbad] = v
end

-- Every bad kind in every position of n arguments (after self, if given).
function WALK.try(f, self, n)
  for i = 1, n do
    for b = 1, WALK.nbad do
      local args = {}
      for k = 1, n do args[k] = 1 end
      args[i] = WALK.bad[b]
      if self ~= nil then pcall(f, self, unpack(args, 1, n)) else pcall(f, unpack(args, 1, n)) end
      WALK.calls = WALK.calls + 1
    end
  end
end

-- The argument counts a command takes: those its count check announces
-- when it is called with none ("expected 2..3 args"), else 1 to most.
function WALK.arity(f, most)
  local _, e = pcall(f)
  local lo, hi = tostring(e):match('expected (%d+)%.%.(%d+) args')
  if lo then
    lo, hi = tonumber(lo), tonumber(hi)
    return math.max(lo, 1), math.min(hi, most)
  end
  return 1, most
end

-- The functions of a table, sorted (a walk is the same in every run),
-- without those the skip set names.
function WALK.commands(t, skip)
  local names = {}
  for k, v in pairs(t) do
    if type(k) == 'string' and type(v) == 'function' and not (skip and skip[k]) then
      names[#names + 1] = k
    end
  end
  table.sort(names)
  return names
end

-- Walks every command of the table; the number of commands walked.
-- With WALK_TRACE set, each command's name goes to standard error first, so
-- that a walk that dies shows where.
local function trace(name)
  if os.getenv('WALK_TRACE') then io.stderr:write(name, '\n') end
end

function WALK.module(t, most, skip)
  local names = WALK.commands(t, skip)
  for _, name in ipairs(names) do
    trace(name)
    local lo, hi = WALK.arity(t[name], most)
    for n = lo, hi do WALK.try(t[name], nil, n) end
  end
  return #names
end

-- Every command with an object of the bad kinds first and, in each later
-- position (the others 1), nil or a number at the edge of the int range:
-- a second argument is reached only behind a first one the command takes,
-- so the plain walk never gives an object's command nil for another object
-- or an index whose arithmetic could overflow.
WALK.after_objects = {nil, 2^31 - 1, -2^31, -1, 0/0}
function WALK.bad_after_objects(t, most, skip)
  local names = WALK.commands(t, skip)
  for _, name in ipairs(names) do
    trace(name)
    local lo, hi = WALK.arity(t[name], most)
    for n = math.max(lo, 2), hi do
      for o = 1, WALK.nbad do
        local obj = WALK.bad[o]
        if type(obj) == 'userdata' then
          for i = 2, n do
            for b = 1, 5 do
              local args = {obj}
              for k = 2, n do args[k] = 1 end
              args[i] = WALK.after_objects[b]
              pcall(t[name], unpack(args, 1, n))
              WALK.calls = WALK.calls + 1
            end
          end
        end
      end
    end
  end
  return #names
end

-- A setter given obj and each bad kind as the value.
local function set_every(setter, obj)
  for b = 1, WALK.nbad do
    pcall(setter, obj, WALK.bad[b])
    WALK.calls = WALK.calls + 1
  end
end

-- Every setter of the table (<class>_<member>_set) with a real object first
-- and every bad kind as the value, nil among them: the object its class's
-- plain constructor makes, and each object among the bad kinds. The plain
-- walk never reaches a setter's value so, its first argument being no
-- object of the class. The number of setters walked.
function WALK.setters(t, skip)
  local count = 0
  for _, name in ipairs(WALK.commands(t, skip)) do
    local cls = name:match('^(.-)_[%w_]-_set$')
    if cls then
      trace(name)
      count = count + 1
      local selves = {}
      local make = t['new_' .. cls]
      if type(make) == 'function' then
        local ok, obj = pcall(make)
        if ok and type(obj) == 'userdata' then selves[#selves + 1] = obj end
      end
      for b = 1, WALK.nbad do
        if type(WALK.bad[b]) == 'userdata' then selves[#selves + 1] = WALK.bad[b] end
      end
      for _, obj in ipairs(selves) do set_every(t[name], obj) end
    end
  end
  return count
end

-- The same through the objects themselves: every member setter of each
-- object among the bad kinds (its class's '.set' table), every bad kind as
-- the value. The number of setters walked.
function WALK.member_setters()
  local count = 0
  for o = 1, WALK.nbad do
    local obj = WALK.bad[o]
    local mt = type(obj) == 'userdata' and debug.getmetatable(obj)
    local set = mt and rawget(mt, '.set')
    if type(set) == 'table' then
      for _, name in ipairs(WALK.commands(set)) do
        trace(name)
        count = count + 1
        set_every(set[name], obj)
      end
    end
  end
  return count
end

-- Walks the named methods of an object (self first); their number.
function WALK.methods(obj, names, most)
  for _, name in ipairs(names) do
    trace(name)
    for n = 1, most do WALK.try(obj[name], obj, n) end
  end
  return #names
end

-- Values that outlive what they came from, for the walk's bad kinds: every
-- member a class's getter hands out (<class>_<member>_get) of an object its
-- plain constructor makes, kept while the object is deleted and collected.
-- A class or member added later is gathered the same way.
function WALK.orphans(t)
  local kept = {}
  if type(t) ~= 'table' then return kept end
  for _, name in ipairs(WALK.commands(t)) do
    local cls, member = name:match('^(.-)_([%w_]-)_get$')
    local make, delete = cls and t['new_' .. cls], cls and t['delete_' .. cls]
    if make and member ~= '' then
      local ok, obj = pcall(make)
      if ok and type(obj) == 'userdata' then
        local got, v = pcall(t[name], obj)
        if got and type(v) == 'userdata' then kept[#kept + 1] = v end
        if delete then pcall(delete, obj) end
      end
      obj = nil
    end
  end
  collectgarbage('collect')
  collectgarbage('collect')
  return kept
end

