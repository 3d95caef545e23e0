#pragma once
// The scenario file of the control host: one step a line, "verb argument". Blank lines and lines
// starting with "#" are skipped. The text is UTF-8 (paths may hold any letter).
//
//   set <Property> <value>   put a property of the control (value = rest of the line, may be empty)
//   add <path>               press Browse and type the path into the open dialog
//   click <button>           browse | remove | empty | up | down | upload | cancel
//   answer yes|no|ok         the answer to the next message box
//   pump <milliseconds>      let messages run for a while
//   wait <text>              pump until an event that starts with the text has come
//   limit <milliseconds>     how long each later wait may take (two minutes until set): a run of
//                            a large file takes longer
//   screenshot <path>        the control's window as a PNG file
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

enum class StepVerb { Set, Add, Click, Answer, Pump, Wait, Limit, Screenshot };

struct ScenarioStep {
    StepVerb verb = StepVerb::Pump;
    std::string name;      // the property of "set"
    std::string value;     // everything else: path, button, answer, event text
    int milliseconds = 0;  // of "pump" and "limit"
    int line = 0;
};

struct Scenario {
    std::vector<ScenarioStep> steps;
    std::string error;  // "line N: ..." for the first bad line; steps are empty then
};

Scenario ParseScenario(std::string_view text);

}  // namespace pelmora
