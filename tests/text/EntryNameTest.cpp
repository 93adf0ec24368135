#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/EntryName.h"

namespace lorikeet {
namespace {

TEST(EntryName, IsTheFirstLineThatNamesSomething) {
    struct Case {
        std::string text, name;
    };
    const Case cases[] = {
        {"  Open   a  guide  ", "Open a guide"},
        {"\u250c\u2500\u2500\u2510", ""},  // a box's border names nothing
        {"-- * --", ""},
        {"", ""},
        {"x", "x"},
        {"\u00e9t\u00e9 2", "\u00e9t\u00e9 2"},
        {std::string(70, 'a'), std::string(60, 'a') + "\u2026"},
        // Cut at a character, and not after a blank.
        {std::string(58, 'a') + " \u00e9\u00e9", std::string(58, 'a') + "\u2026"},
    };
    for (const Case& c : cases) EXPECT_EQ(NameOfLine(c.text), c.name) << c.text;

    const std::vector<std::string> lines = {"\u2554\u2550\u2557", "   ", "  Real   name ", "later"};
    const auto line = [&](int i) { return std::string_view(lines[static_cast<std::size_t>(i - 1)]); };
    EXPECT_EQ(EntryName(4, line), "Real name");
    EXPECT_EQ(EntryName(2, line), "");  // only own lines count
    EXPECT_EQ(EntryName(0, line), "");
}

}  // namespace
}  // namespace lorikeet
