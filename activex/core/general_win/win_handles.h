#pragma once
// Kept until the office/editor move lands: the owners live in common/win (owners.h and
// com_owners.h), and this header only points there for the files that still include it.
#include "common/win/com_owners.h"
#include "common/win/owners.h"
