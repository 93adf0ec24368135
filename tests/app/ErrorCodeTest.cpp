#include <gtest/gtest.h>

#include "base/ErrorCode.h"

namespace lorikeet {
namespace {

TEST(ErrorCode, TextsOfEveryCode) {
    const std::pair<ErrorCode, const char*> cases[] = {
        {60, "Unable to Find the File."},
        {70, "File Appears to be Damaged."},
        {80, "That does not Appear to be a Proper NG File."},
        {90, "The File Appears to be Corrupt."},
        {100, "The Font File For the NG File is Missing."},
        {110, "The Default Font File Cannot be Loaded."},
        {0, "Unknown Error Occurred."},
        {61, "Unknown Error Occurred."},
        {65535, "Unknown Error Occurred."},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(ErrorText(code), text) << code;
}

}  // namespace
}  // namespace lorikeet
