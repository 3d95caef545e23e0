#pragma once
// Small helpers the plug-in's pages share for their controls.
#include <windows.h>

#include <string>

namespace pelmora::printui {

// Tells the property sheet that the page has changes, so that Apply becomes available.
void MarkPageChanged(HWND page);

// The whole text of a control.
std::wstring ControlText(HWND page, int id);

bool IsChecked(HWND page, int id);
void SetChecked(HWND page, int id, bool checked);
void EnableControl(HWND page, int id, bool enabled);

// Shows the user a warning about the page.
void WarnUser(HWND page, const std::wstring& text);

// Answers the sheet's apply notification: accepted, or refused with a message to the user and
// the page kept open.
INT_PTR AnswerApply(HWND page, const std::wstring& problem);

}  // namespace pelmora::printui
