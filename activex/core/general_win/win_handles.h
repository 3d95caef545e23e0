#pragma once
// The owners moved to common/win; this name only forwards there until its last users move too.
#include "common/win/com_owners.h"
#include "common/win/owners.h"
