/*
 * Turns scenario text into a list of checked steps, one line at a time. ParseScenario cuts off a
 * line, trims it and hands it to ReadStep, which looks up the verb in kVerbs, checks the argument
 * and fills the step. An empty string from ReadStep means success. Any other text ends the parse,
 * and the result then carries that error with its line number and no steps.
 */
#include "tools/controlhost/scenario/scenario.h"

#include <array>
#include <charconv>
#include <utility>

namespace pelmora {
namespace {

constexpr std::array<std::pair<std::string_view, StepVerb>, 8> kVerbs = {{{"set", StepVerb::Set},
                                                                          {"add", StepVerb::Add},
                                                                          {"click", StepVerb::Click},
                                                                          {"answer", StepVerb::Answer},
                                                                          {"pump", StepVerb::Pump},
                                                                          {"wait", StepVerb::Wait},
                                                                          {"limit", StepVerb::Limit},
                                                                          {"screenshot", StepVerb::Screenshot}}};
constexpr std::array<std::string_view, 7> kButtons = {"browse", "remove", "empty", "up", "down", "upload", "cancel"};
constexpr std::array<std::string_view, 3> kAnswers = {"yes", "no", "ok"};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the caller's text, not a copy. '\r' is trimmed at both ends so that a
// file with CRLF line ends reads like one with LF.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (IsSpace(text.front()) || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (IsSpace(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Splits off the first word; the rest keeps its inner spaces.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view text) {
    size_t end = 0;
    while (end < text.size() && !IsSpace(text[end])) ++end;
    return {text.substr(0, end), Trimmed(text.substr(end))};
}

template <size_t N>
bool OneOf(const std::array<std::string_view, N>& words, std::string_view word) {
    for (const std::string_view known : words)
        if (known == word) return true;
    return false;
}

// Empty when the line is good, else why not.
std::string ReadStep(std::string_view line, ScenarioStep& step) {
    // The caller passes a trimmed line that is not empty, so the verb has at least one character;
    // the rest may be empty.
    const auto [verb, rest] = FirstWord(line);
    bool known = false;
    for (const auto& [word, value] : kVerbs) {
        if (word == verb) {
            step.verb = value;
            known = true;
        }
    }
    if (!known) return "unknown step \"" + std::string(verb) + "\"";
    switch (step.verb) {
        case StepVerb::Set: {
            const auto [name, value] = FirstWord(rest);
            // Only the name is required: "set AllowExt" gives an empty value, which clears the
            // property.
            if (name.empty()) return "set needs a property name";
            step.name = name;
            step.value = value;
            return {};
        }
        case StepVerb::Pump:
        case StepVerb::Limit: {
            // from_chars stops at the first character that is not part of the number. For "10ms"
            // it stops after "10", short of the end, so the line is refused. An empty argument or
            // a number too large for int sets the error code instead.
            const auto [parsed, error] = std::from_chars(rest.data(), rest.data() + rest.size(), step.milliseconds);
            if (error != std::errc() || parsed != rest.data() + rest.size() || step.milliseconds < 0)
                return std::string(verb) + " needs a number of milliseconds";
            return {};
        }
        case StepVerb::Click:
            // The whole rest of the line is compared, so "upload now" is no button.
            if (!OneOf(kButtons, rest)) return "no button \"" + std::string(rest) + "\"";
            break;
        case StepVerb::Answer:
            if (!OneOf(kAnswers, rest)) return "answer is yes, no or ok";
            break;
        default:
            if (rest.empty()) return std::string(verb) + " needs an argument";
            break;
    }
    step.value = rest;
    return {};
}

}  // namespace

Scenario ParseScenario(std::string_view text) {
    Scenario scenario;
    int number = 0;
    while (!text.empty() || number == 0) {
        ++number;
        const size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // The last line may lack a newline. Then the end is npos, the line takes all that is left,
        // and the text becomes empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        ScenarioStep step;
        step.line = number;
        if (std::string error = ReadStep(line, step); !error.empty()) {
            // Good steps before the bad line are dropped too, so a caller cannot run half a
            // scenario.
            scenario.steps.clear();
            scenario.error = "line " + std::to_string(number) + ": " + error;
            return scenario;
        }
        scenario.steps.push_back(std::move(step));
    }
    return scenario;
}

}  // namespace pelmora
