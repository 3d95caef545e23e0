#pragma once
// The button subclasses its window through the controls' subclassing engine; its callers and
// tests name the engine's own-window service and log writer through this header.
#include "activex/controls/subclass_engine_win/own_subclass.h"
