-- The system-service commands of mbase, each with its expected answer.
local m = mbase
local function check(what, got, want)
  if got ~= want then
    error(what .. ": got " .. tostring(got) .. ", want " .. tostring(want), 2)
  end
end

local ok, e = pcall(m.argProcess, 2, {"prog"})
check("short array refused", e, "argProcess: argument 2 of the array is not a string")
check("nothing sorted by a refusal", m.argC(), 0)

m.argProcess(6, {"prog", "-nohist", "level=3", "x=a=b", "-x=1", TMPDIR .. "/not-checked"}, false)
check("argC", m.argC(), 6)
check("argCommand", m.argCommand(), "prog")
check("switch", m.argSwitch("nohist"), true)
check("switch with =", m.argSwitch("x=1"), true)
check("no such switch", m.argSwitch("hist"), false)
check("value", m.argValue("x"), "a=b")
check("missing value", m.argValue("y"), nil)
check("int value", m.argIValue("level", 0), 3)
check("double value", m.argDValue("level", 0), 3)
check("default", m.argSValue("none", "dflt"), "dflt")
check("file", m.argFile(1), TMPDIR .. "/not-checked")
check("no file 2", m.argFile(2), nil)
check("no file 0", m.argFile(0), nil)

check("cpu time", type(m.tmrCPUTime()), "number")
check("real time", m.tmrRealTime() > 1e9, true)

m.milestoneFile(TMPDIR .. "/milestones.idx")
check("no milestone yet", m.milestonePassed(), 0)
m.milestoneSet("stage one")
check("set", m.milestoneNum(), 1)
m.milestoneFile(TMPDIR .. "/milestones.idx")
check("passed", m.milestonePassed(), 1)
check("comment", m.milestoneComment(), "stage one")
check("no more", m.milestonePassed(), 0)
check("comment gone", m.milestoneComment(), nil)
m.milestoneReset()
check("reset", m.milestoneNum(), 0)

m.pmp_set_num_threads(4)
m.pmp_set_mem_threads(1)
m.pmp_start()
check("sequential threads", m.pmp_get_num_threads(), 1)
