/*
 * Checks both ends of error reporting: how an errno from a failed open becomes an error code, and
 * how a code becomes the text of a message box. The box goes to a scripted service that records
 * its calls, and the test then reads the recorded call back.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "ScriptedServices.h"
#include "base/ErrorCode.h"
#include "dialogs/Services.h"

namespace lorikeet {
namespace {

// Each code reaches the user as its text in the one error box.
TEST(ErrorCode, EachCodeReachesItsBox) {
    // 61 falls between two known codes and 65535 is the largest 16-bit value; like 0, they get the
    // general text.
    const std::pair<ErrorCode, const char*> cases[] = {
        {60, "Unable to Find the File."},
        {70, "File Appears to be Damaged."},
        {80, "That does not Appear to be a Proper NG File."},
        {90, "The File Appears to be Corrupt."},
        {100, "The Font File For the NG File is Missing."},
        {110, "The Default Font File Cannot be Loaded."},
        {62, "Not Allowed to Read the File."},
        {64, "That is not a Regular File: a Folder, a Pipe or a Device."},
        {0, "Unknown Error Occurred."},
        {61, "Unknown Error Occurred."},
        {65535, "Unknown Error Occurred."},
    };
    constexpr WindowId Owner = 0x42;
    for (const auto& [code, text] : cases) {
        // A new recorder for each code, so that the count of one below covers this report alone.
        test::ScriptedServices services;
        ReportError(services, Owner, code);
        ASSERT_EQ(services.Calls.size(), 1u) << code;
        const test::ServiceCall& box = services.Calls[0];
        EXPECT_EQ(box.kind, test::ServiceCall::Kind::MessageBox);
        EXPECT_EQ(box.text, text) << code;
        EXPECT_EQ(box.caption, "File or Disk Error");
        EXPECT_EQ(box.icon, MessageIcon::Stop);
        EXPECT_EQ(box.buttons, MessageButtons::Ok);
        EXPECT_EQ(box.owner, Owner);
    }
}

TEST(ErrorCode, AnOpenThatFailsSaysWhy) {
    // Several errno values share a code: ENOTDIR, a path that runs through something not a folder,
    // reads as a missing file.
    const std::pair<int, ErrorCode> cases[] = {
        {ENOENT, Error::FileNotFound}, {ENOTDIR, Error::FileNotFound}, {EISDIR, Error::NotARegularFile},
        {EINVAL, Error::NotARegularFile}, {EACCES, Error::AccessDenied}, {EPERM, Error::AccessDenied},
    };
    for (const auto& [number, code] : cases) EXPECT_EQ(OpenErrorOf(number), code) << number;
}

}  // namespace
}  // namespace lorikeet
