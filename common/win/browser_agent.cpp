/*
 * Asks urlmon for the user agent and widens it char by char, with a fixed string when the call
 * fails.
 */
#include "common/win/browser_agent.h"

#include <windows.h>
#include <urlmon.h>

namespace pelmora {

namespace {

constexpr char kFallbackUserAgent[] = "Mozilla/4.0 (compatible; MSIE 7.0; Windows NT)";

}  // namespace

std::wstring BrowserUserAgent() {
    char agent[512] = {};
    // Passes the buffer's capacity in; an agent that does not fit fails the call and yields the
    // fallback.
    DWORD size = sizeof agent;
    const std::string text = SUCCEEDED(ObtainUserAgentString(0, agent, &size)) ? agent : kFallbackUserAgent;
    return std::wstring(text.begin(), text.end());  // ASCII by definition of the header
}

}  // namespace pelmora
