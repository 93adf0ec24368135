#include <gtest/gtest.h>

#include <string>

#include "base/ErrorCode.h"
#include "base/Translate.h"
#include "resources/CommandTable.h"

namespace lorikeet {
namespace {

// A translation that says which context each text was looked up in.
std::string Bracketed(const char* context, const char* text) { return std::string(context) + "[" + text + "]"; }

struct InstalledTranslation {
    InstalledTranslation() { SetTranslateFunction(&Bracketed); }
    ~InstalledTranslation() { SetTranslateFunction(nullptr); }
};

TEST(Translate, FilledReplacesEachPlaceOnceInTheOrderTheTextGives) {
    struct Case {
        const char* pattern;
        std::string expected;
    };
    const Case cases[] = {
        {"%1 of %2", "3 of 40"},
        {"%2, then %1", "40, then 3"},  // a translation may turn them round
        {"%1%1", "33"},
        {"100% of %3", "100% of %3"},  // a per cent sign or a place with no argument stays as it is
        {"%", "%"},
    };
    for (const Case& c : cases) EXPECT_EQ(Filled(c.pattern, {"3", "40"}), c.expected) << c.pattern;
    // An argument is put in as it is, never read for places itself.
    EXPECT_EQ(Filled("%1 and %2", {"%2", "x"}), "%2 and x");
}

TEST(Translate, TextsAreThemselvesUntilTheViewerInstallsItsLookup) {
    EXPECT_EQ(Tr("Errors", "File or Disk Error"), "File or Disk Error");
    EXPECT_EQ(Translated("Commands", std::string_view("&Open and more").substr(0, 5)), "&Open");
    EXPECT_EQ(Translated("Commands", {}), "");
    const InstalledTranslation on;
    EXPECT_EQ(ErrorCaption(), "Errors[File or Disk Error]");
    EXPECT_EQ(ErrorText(Error::NotAGuide), "Errors[That does not Appear to be a Proper NG File.]");
    // A view into a longer text is looked up by its own characters only.
    EXPECT_EQ(Translated("Commands", std::string_view("&Open and more").substr(0, 5)), "Commands[&Open]");
    EXPECT_EQ(Translated("Commands", {}), "");
}

TEST(Translate, KeysAndStatusTextsAreComposedOfTranslatedParts) {
    const CommandRow& again = RowOf(Command::SearchAgain);
    ASSERT_EQ(again.StatusText(), "Finds the same text again (F4, Ctrl+L)");
    ASSERT_EQ(again.ShortcutText(ShownKeys::All), "F4 or Ctrl+L");
    const InstalledTranslation on;
    EXPECT_EQ(again.StatusText(), "Commands[Finds the same text again] (F4, Keys[Ctrl+]L)");
    EXPECT_EQ(again.ShortcutText(ShownKeys::All), "Keys[F4 or Keys[Ctrl+]L]");
    EXPECT_EQ(KeyText(Vk(VirtualKey::Prior, AccelFlag::Shift)), "Keys[Shift+]Keys[Page Up]");
}

}  // namespace
}  // namespace lorikeet
