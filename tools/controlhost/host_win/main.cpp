// controlhost <scenario file> <events file> [ProgID]
// Embeds the upload control (registered, by its ProgID) in a window and plays the scenario
// against it; every event goes to the events file as it comes. Exit codes: 0 all steps played,
// 2 wrong arguments or an unreadable or bad scenario, 3 a step failed or a message box came
// that the scenario did not answer, 4 the control could not be embedded.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "common/win/com_owners.h"
#include "common/win/error_boundary.h"
#include "common/win/win_text.h"
#include "tools/controlhost/host_win/scenario_player.h"
#include "tools/controlhost/scenario/scenario.h"

namespace {

using namespace pelmora;

constexpr const wchar_t* kDefaultProgId = L"Corvane.PelmoraMFU5";

void Complain(const std::wstring& text) {
    const std::string line = "controlhost: " + WideToUtf8(text) + "\n";
    std::fputs(line.c_str(), stderr);
}

int Run(int argc, wchar_t** argv) {
    if (argc < 3 || argc > 4) {
        Complain(L"usage: controlhost <scenario file> <events file> [ProgID]");
        return 2;
    }
    std::ifstream file(std::filesystem::path(argv[1]), std::ios::binary);
    if (!file) {
        Complain(std::wstring(L"cannot read ") + argv[1]);
        return 2;
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const Scenario scenario = ParseScenario(text);
    if (!scenario.error.empty()) {
        Complain(std::wstring(argv[1]) + L": " + Utf8ToWide(scenario.error));
        return 2;
    }

    const ComApartment apartment;
    if (FAILED(apartment.result())) {
        Complain(L"CoInitializeEx failed");
        return 4;
    }
    std::unique_ptr<ScenarioPlayer> player;
    if (const auto failure = CatchFailure(
            [&] { player = std::make_unique<ScenarioPlayer>(argc == 4 ? argv[3] : kDefaultProgId, argv[2]); })) {
        Complain(failure->text());
        return 4;
    }
    int result = 0;
    for (const ScenarioStep& step : scenario.steps) {
        if (const auto failure = CatchFailure([&] { player->Play(step); })) {
            Complain(L"line " + std::to_wstring(step.line) + L": " + failure->text());
            result = 3;
            break;
        }
    }
    for (const std::wstring& box : player->UnexpectedBoxes()) {
        Complain(L"a message box nobody answered: " + box);
        result = 3;
    }
    if (CatchFailure([&] { player.reset(); })) result = result ? result : 3;
    if (result == 0) std::printf("controlhost: %zu steps played\n", scenario.steps.size());
    return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int result = 4;
    if (const auto failure = CatchFailure([&] { result = Run(argc, argv); })) {
        Complain(failure->text());
        return 4;
    }
    return result;
}
