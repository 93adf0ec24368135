#include <gtest/gtest.h>

#include "GuideBuilder.h"
#include "ScriptedServices.h"
#include "dialogs/ExportCommands.h"
#include "fonts/FontSet.h"
#include "export/ExportFormat.h"
#include "guide/GuideFile.h"
#include "resources/DialogResources.h"

#include <filesystem>
#include <string>
#include <vector>

namespace lorikeet::test {
namespace {

// A guide of one menu item leading to one long entry, titled `title`, opened.
bool OpenOneEntryGuide(const std::filesystem::path& path, const std::string& title, GuideFile& guide) {
    GuideBuilder b;
    if (!title.empty()) b.Title(title);
    b.Menu("M", {{"x", Target::To(1)}});
    b.LongEntry({"text"});
    b.WriteTo(path);
    guide.Prepare();
    ErrorCode error = Error::None;
    guide.Open(path.string(), error);
    return error == Error::None;
}

TEST(CopySelection, TakesEachLinesPartAsShown) {
    GuideFile guide;
    guide.Prepare();
    EntryBuffer& e = guide.Entry();
    // Codes are no characters, a space run is as many spaces, 0x82 is one character of two bytes in UTF-8.
    const std::vector<std::string> lines{"^Bcaf\x82^B au lait", "middle   ", "last\xFF\x03x"};
    for (std::size_t i = 0; i < lines.size(); ++i) e.LineText(static_cast<int>(i) + 1).assign(lines[i] + '\0');
    guide.LineCount = static_cast<std::uint16_t>(lines.size());
    struct Case {
        TextRange range;
        std::string text;
    } cases[] = {
        {{{1, 2}, {1, 6}}, "f\u00E9 a"},
        {{{1, 3}, {3, 2}}, "\u00E9 au lait\nmiddle\nla"},
        {{{2, 0}, {3, 0}}, "middle\n"},  // ending at a line's start
        {{{3, 3}, {3, 7}}, "t   "},
        {{{3, 2}, {9, 0}}, "st   x"},  // past the entry's end
        {{{2, 4}, {2, 4}}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SelectedText(guide, c.range), c.text) << c.text;
    ScriptedServices services;
    const FontSet fonts;
    const EntrySource source{guide, fonts, {}};
    EXPECT_EQ(CopySelectionCommand(services, source, {{1, 0}, {2, 3}}), "The selection (2 lines) copied to the clipboard.");
    EXPECT_EQ(services.Clipboard, "caf\u00E9 au lait\nmid");
}

// The print header names the guide as the window does: through the page of its standard font.
TEST(PrintEntryCommand, TheTitleReadsInTheWindowsCodePage) {
    TempDir dir;
    GuideFile guide;
    ASSERT_TRUE(OpenOneEntryGuide(dir / "ru.ng", "\x8f\xe0\xae\xa1\xa0", guide));  // "Проба" in code page 866
    const FontSet fonts;
    ScriptedServices services;
    PrintEntryCommand(services, 1, {guide, fonts, {CodePage::CP866, AttributeCodes::Colours}});
    const auto prints = services.CallsOf(ServiceCall::Kind::Print);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].caption, "\u041f\u0440\u043e\u0431\u0430");
}

// The form offers every format of the rows, in their order, the first chosen;
// each choice writes its own format's files.
TEST(ExportGuideCommand, EveryFormatRowIsAChoiceThatWritesItsForm) {
    TempDir dir;
    GuideFile guide;
    ASSERT_TRUE(OpenOneEntryGuide(dir / "g.ng", "", guide));
    const FontSet fonts;
    const struct { ExportFormat format; const char* file; } forms[] = {
        {ExportFormat::Html, "index.html"}, {ExportFormat::Markdown, "g.md"}, {ExportFormat::Text, "g.txt"}};
    ASSERT_EQ(ExportFormats().size(), std::size(forms));
    for (const auto& c : forms) {
        ScriptedServices services;
        services.ScriptDialog().Check(ExportChoiceId(c.format)).Ok();
        const std::filesystem::path out = dir / std::string(FormatRow(c.format).Name);
        services.ChooseFile(out.string());
        const std::string said = ExportGuideCommand(services, 1, {guide, fonts, {}});
        EXPECT_EQ(said, "Exported 1 entry as " + std::string(FormatTitle(c.format)) + " to " + out.string() + ".");
        EXPECT_TRUE(std::filesystem::exists(out / c.file)) << c.file;
        ASSERT_EQ(services.Dialogs.size(), 1u);
        const DialogRun& run = services.Dialogs[0];
        EXPECT_EQ(run.shown.Word(ExportChoiceId(ExportFormats().front().Id)), 1);
    }
    std::vector<std::string_view> choices;
    for (const ControlTemplate& c : ExportGuideTemplate().Controls)
        if (c.Class == ControlClass::RadioButton) choices.push_back(c.Text);
    EXPECT_EQ(choices, (std::vector<std::string_view>{"&HTML pages", "&Markdown", "&Text"}));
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
    services.ScriptDialog().Check(ExportChoiceId(ExportFormat::Text)).Ok();
    services.ChooseFile((dir / "out").string());
    const std::string said = ExportGuideCommand(services, 1, {guide, fonts, {CodePage::CP437, AttributeCodes::Bold}});
    EXPECT_NE(said.find("Exported 1 entry"), std::string::npos) << said;
    const std::string text = ReadAll(dir / "out" / "g.txt");
    EXPECT_NE(text.find("the window's text"), std::string::npos) << text;
    EXPECT_EQ(text.find("rebuilt"), std::string::npos);
}

}  // namespace
}  // namespace lorikeet::test

namespace lorikeet::test {
namespace {

TEST(FileFilters, KindsOfFileAreWrittenOnceAndANameWithoutExtensionGetsTheChosenOnes) {
    EXPECT_EQ(FileFilter("Norton Guides", {".ng"}), "Norton Guides (*.ng)");
    EXPECT_EQ(FileFilter("Text", {".txt", ""}), "Text (*.txt)");
    EXPECT_EQ(GuideFileFilter(), "Norton Guides (*.ng)");
    struct Case {
        const char* path;
        const char* filter;
        const char* result;
    } cases[] = {
        {"/home/u/entry", "HTML (*.html *.htm)", "/home/u/entry.html"},
        {"/home/u/entry.md", "HTML (*.html *.htm)", "/home/u/entry.md"},  // its own extension chooses
        {"/home/u/entry.", "Text (*.txt)", "/home/u/entry."},
        {"/home/u/.profile", "Text (*.txt)", "/home/u/.profile.txt"},  // a hidden file's dot is no extension
        {"/home/u.d/entry", "Text (*.txt)", "/home/u.d/entry.txt"},    // a folder's dot neither
        {"/home/u/entry", "All files (*)", "/home/u/entry"},
        {"/home/u/entry", "", "/home/u/entry"},
        {"/home/u/", "Text (*.txt)", "/home/u/"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithFilterExtension(c.path, c.filter), c.result) << c.path << " " << c.filter;
}

}  // namespace
}  // namespace lorikeet::test
