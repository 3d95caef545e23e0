/*
 * Runs each table row through MakeHugeFileError and checks the number, description and source of
 * the result. Code 0 leaves the description bare; a nonzero code adds an error line and the
 * message, or "Unknown Error." when the message is empty.
 */
#include "activex/upload_control/huge_file/huge_file_error.h"

#include <gtest/gtest.h>

using namespace pelmora;

TEST(MakeHugeFileError, NumbersDescriptionsAndTheAppendedSystemText) {
    struct Case {
        int32_t number;
        uint32_t code;
        const wchar_t* message;
        // Numbers 12 and 45611 have no description of their own: both come back as 45600, and
        // 45611 still carries code 5 and its message.
        int32_t expectedNumber;
        const wchar_t* description;
    } const cases[] = {
        {45601, 0, L"", 45601, L"File already open."},
        {45605, 6, L"The handle is invalid.", 45605, L"Read failure.\r\nError 6\r\nThe handle is invalid."},
        {45602, 2, L"", 45602, L"Error opening file.\r\nError 2\r\nUnknown Error."},
        {45607, 0, L"", 45607, L"File must be open for this operation."},
        {45610, 0, L"", 45610, L"Attempt to read or write with a buffer-Index out of bounds"},
        {12, 0, L"", 45600, L"Unknown error."},
        {45611, 5, L"Access is denied.", 45600, L"Unknown error.\r\nError 5\r\nAccess is denied."},
    };
    for (const Case& c : cases) {
        const HugeFileError error = MakeHugeFileError(c.number, c.code, c.message);
        EXPECT_EQ(error.Number(), c.expectedNumber);
        EXPECT_EQ(error.Description(), c.description) << c.number;
        EXPECT_EQ(error.Source(), L"HugeBinaryFile");
    }
}
