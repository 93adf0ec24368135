#include <gtest/gtest.h>

#include "GuideBuilder.h"
#include "ScriptedServices.h"
#include "dialogs/ExportCommands.h"
#include "fonts/FontSet.h"
#include "guide/GuideFile.h"
#include "resources/DialogResources.h"

#include <filesystem>
#include <string>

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

// The export reads the file the window has open, whatever was renamed over its name since.
TEST(ExportGuideCommand, ExportsTheFileTheWindowHasOpen) {
    TempDir dir;
    GuideBuilder b;
    b.Menu("M", {{"x", Target::To(1)}});
    b.LongEntry({"the window's text"});
    b.WriteTo(dir / "g.ng");
    GuideFile guide;
    guide.Prepare();
    ErrorCode error = Error::None;
    guide.Open((dir / "g.ng").string(), error);
    ASSERT_EQ(error, Error::None);
    GuideBuilder rebuilt;
    rebuilt.Menu("M", {{"x", Target::To(1)}});
    rebuilt.LongEntry({"rebuilt text"});
    rebuilt.WriteTo(dir / "new.ng");
    std::filesystem::rename(dir / "new.ng", dir / "g.ng");

    const FontSet fonts;
    ScriptedServices services;
    services.ScriptDialog().Check(ExportId::Text).Ok();
    services.ChooseFile((dir / "out").string());
    const std::string said = ExportGuideCommand(services, 1, {guide, fonts, {CodePage::CP437, AttributeCodes::Bold}});
    EXPECT_NE(said.find("Exported 1 entry"), std::string::npos) << said;
    const std::string text = ReadAll(dir / "out" / "g.txt");
    EXPECT_NE(text.find("the window's text"), std::string::npos) << text;
    EXPECT_EQ(text.find("rebuilt"), std::string::npos);
}

}  // namespace
}  // namespace lorikeet::test
