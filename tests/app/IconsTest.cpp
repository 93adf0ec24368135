/*
 * Checks the built-in SVG pictures as plain text, without drawing them: their names, how they are
 * looked up, and the form of their markup. A small scanner keeps a stack of open elements and
 * stops at the first mismatch, leaving the reason in a string that the failing test prints.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/Icons.h"

namespace lorikeet {
namespace {

// Element names in document order, with "/name" for each end tag; comments
// and self-closed elements give nothing to balance.
bool TagsBalance(std::string_view svg, std::string& why) {
    std::vector<std::string> open;
    std::size_t at = 0;
    while ((at = svg.find('<', at)) != std::string_view::npos) {
        if (svg.substr(at, 4) == "<!--") {
            const std::size_t end = svg.find("-->", at);
            if (end == std::string_view::npos) return why = "open comment", false;
            // Goes on after the whole comment, so that tags written inside it are not counted.
            at = end + 3;
            continue;
        }
        const std::size_t close = svg.find('>', at);
        if (close == std::string_view::npos) return why = "open tag", false;
        std::string_view tag = svg.substr(at + 1, close - at - 1);
        at = close + 1;
        if (tag.starts_with('/')) {
            const std::string name(tag.substr(1));
            // An end tag must name the innermost open element, so "<g><path></g>" fails with
            // "stray </g>".
            if (open.empty() || open.back() != name) return why = "stray </" + name + ">", false;
            open.pop_back();
        } else if (!tag.ends_with('/')) {
            // The name ends at the first blank. A tag without attributes has none, and substr then
            // takes it whole.
            open.emplace_back(tag.substr(0, tag.find_first_of(" \t\n")));
        }
    }
    if (!open.empty()) return why = "unclosed <" + open.back() + ">", false;
    return true;
}

TEST(Icons, EightNamedPictures) {
    const auto icons = Icons();
    ASSERT_EQ(icons.size(), 8u);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        EXPECT_EQ(icons[i].Name, "ICON" + std::to_string(i + 1));
        // Compares addresses: the lookup hands out the table's own element, not a copy.
        EXPECT_EQ(FindIcon(icons[i].Name), &icons[i]);
    }
    // Lookup ignores case, but a name must match whole: "ICON" finds nothing.
    EXPECT_EQ(FindIcon("icon1"), &icons[0]);
    EXPECT_EQ(FindIcon("ICON9"), nullptr);
    EXPECT_EQ(FindIcon("ICON"), nullptr);
}

TEST(Icons, EachIsAWellFormedSquareSvg) {
    for (const IconResource& icon : Icons()) {
        const std::string_view svg = icon.Svg;
        SCOPED_TRACE(std::string(icon.Name));
        EXPECT_TRUE(svg.starts_with("<svg ")) << svg.substr(0, 20);
        EXPECT_NE(svg.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string_view::npos);
        EXPECT_NE(svg.find("viewBox=\"0 0 32 32\""), std::string_view::npos);
        std::string why;
        EXPECT_TRUE(TagsBalance(svg, why)) << why;
        // Letters are drawn as strokes: an icon must not depend on a font.
        EXPECT_EQ(svg.find("<text"), std::string_view::npos);
    }
}

}  // namespace
}  // namespace lorikeet
