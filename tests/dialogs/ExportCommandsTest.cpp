#include <gtest/gtest.h>

#include "GuideBuilder.h"
#include "ScriptedServices.h"
#include "dialogs/ExportCommands.h"
#include "fonts/FontSet.h"
#include "guide/GuideFile.h"

namespace lorikeet::test {
namespace {

// The print header names the guide as the window does: through the page of its standard font.
TEST(PrintEntryCommand, TheTitleReadsInTheWindowsCodePage) {
    TempDir dir;
    GuideBuilder b;
    b.Title("\x8f\xe0\xae\xa1\xa0");  // "Проба" in code page 866
    b.Menu("M", {{"x", Target::To(1)}});
    b.LongEntry({"text"});
    b.WriteTo(dir / "ru.ng");
    GuideFile guide;
    guide.Prepare();
    ErrorCode error = Error::None;
    guide.Open((dir / "ru.ng").string(), error);
    ASSERT_EQ(error, Error::None);
    const FontSet fonts;
    ScriptedServices services;
    PrintEntryCommand(services, 1, {guide, fonts, {CodePage::CP866, AttributeCodes::Colours}});
    const auto prints = services.CallsOf(ServiceCall::Kind::Print);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].caption, "\u041f\u0440\u043e\u0431\u0430");
}

}  // namespace
}  // namespace lorikeet::test
