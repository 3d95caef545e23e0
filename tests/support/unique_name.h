#pragma once
// A name no other test running beside this one uses, for registry keys and the like that are
// shared by the whole prefix: "<Suite>.<Test>-<process id>".
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace pelmora::testing {

inline std::wstring UniqueTestName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-a-test";
    for (char& c : name)  // parameterised names hold "/"
        if (c == '/' || c == '\\') c = '_';
    return std::wstring(name.begin(), name.end()) + L"-" + std::to_wstring(GetCurrentProcessId());
}

}  // namespace pelmora::testing
