// What nearly every Windows test program includes, parsed once per build tree and reused by all of
// them (see the precompiled header in cmake/Pelmora.cmake).
#pragma once

#include <windows.h>
#include <gtest/gtest.h>
#include <wrl/client.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
