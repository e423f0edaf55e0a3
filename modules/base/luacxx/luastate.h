// Interpreter handles and the rest of the Lua object layer.
#pragma once
#include "luacxx/luacxx.h"
