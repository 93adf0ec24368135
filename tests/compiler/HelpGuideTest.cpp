/*
 * Compiles the program's help source, opens the result with the guide reader and compares the
 * compiled entries with those that ReachableEntries finds by walking the guide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "GuideBuilder.h"
#include "GuideReadBack.h"
#include "compiler/GuideCompiler.h"
#include "guide/EntryWalk.h"
#include "guide/GuideFile.h"

namespace lorikeet {
namespace {

// Lorikeet's own help compiles, reads back whole, and leaves no entry that no
// menu, line or reference leads to.
TEST(HelpGuide, CompilesAndEveryEntryIsReachable) {
    const std::string source = test::ReadAll(LORIKEET_HELP_SOURCE);
    ASSERT_FALSE(source.empty());
    const CompileResult r = CompileGuideSource(source);
    // Adds a failure for each error and goes on, so a broken help file shows all its reported
    // errors before the assertion below stops the test.
    for (const CompileError& e : r.Errors) ADD_FAILURE() << "lorikeet-help.txt:" << e.Line << ": " << e.Message;
    ASSERT_TRUE(r.Ok());

    test::TempDir dir;
    test::WriteBytes(dir / "help.ng", r.File);
    EXPECT_EQ(test::ReadBackDifference(r.Guide, dir / "help.ng"), "");

    const auto guide = std::make_unique<GuideFile>();
    guide->Prepare();
    ErrorCode error = 0xFFFF;
    guide->Open((dir / "help.ng").string(), error);
    ASSERT_EQ(error, Error::None);
    const std::vector<std::int32_t> reachable = ReachableEntries(*guide);
    // Runs over what the compiler wrote, not over what the walk found, since an orphan is missing
    // from the walk.
    for (const CompiledEntry& e : r.Guide.Entries) {
        // Loaded for the failure message, which quotes the entry's first line.
        guide->GoToEntry(e.Offset);
        EXPECT_TRUE(std::find(reachable.begin(), reachable.end(), e.Offset) != reachable.end())
            << "nothing leads to the entry starting \"" << guide->Entry().LineText(1).text() << "\"";
    }
}

}  // namespace
}  // namespace lorikeet
