/*
 * Turns guide entries into HTML: a stylesheet, an index and a page for each entry. BeginGuide
 * writes the first two files, then WriteEntry writes the entry now in the guide's buffer, so the
 * caller loads it first. Text takes one of two ways into a page: guide bytes go through the html_
 * table, while headings that are already UTF-8 go through AppendEscapedUtf8. Links are decided by
 * an HtmlLinks object, so the same page code serves an export and a page that stands alone, which
 * passes none.
 */
#include "export/HtmlWriter.h"

#include <cstdio>

#include "export/EntryText.h"
#include "export/GuideEntries.h"
#include "fonts/DosPalette.h"
#include "guide/GuideFile.h"
#include "text/LineDecoder.h"

namespace lorikeet {

namespace {

void AppendNumber(std::string& out, long long n) {
    // Room for the longest case: a 64-bit number takes at most 20 characters with its sign, plus
    // the closing zero.
    char digits[24];
    const int length = std::snprintf(digits, sizeof digits, "%lld", n);
    out.append(digits, static_cast<std::size_t>(length > 0 ? length : 0));
}

// A COLORREF keeps red in its low byte, the reverse of CSS order, so 0x0000AA becomes #aa0000. The
// masks hold each part to two digits, so seven characters and the closing zero fill the buffer
// exactly.
void AppendColour(std::string& out, COLORREF c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(c & 0xFF),
                  static_cast<unsigned>((c >> 8) & 0xFF), static_cast<unsigned>((c >> 16) & 0xFF));
    out += text;
}

// AppendRuns asks this both when it opens a span and when it closes one, so the answer has to
// depend on the style alone for the two to pair up.
bool HasClasses(const RunStyle& s) { return s.Style != TextStyle::Normal || s.Attribute || s.Reverse; }

void AppendClasses(std::string& out, const RunStyle& s) {
    bool first = true;
    // A negative number means the letter stands alone. Bold text in colour 7 on background 1 gives
    // b f7 k1, and reversed b f1 k7.
    auto add = [&](char prefix, int n) {
        if (!first) out += ' ';
        first = false;
        out += prefix;
        if (n >= 0) AppendNumber(out, n);
    };
    if (s.Style == TextStyle::Bold) add('b', -1);
    if (s.Style == TextStyle::Underline) add('u', -1);
    if (s.Attribute) {
        int text = ForegroundIndex(*s.Attribute), back = BackgroundIndex(*s.Attribute);
        // Reverse swaps the attribute's two colours, as the window draws it.
        if (s.Reverse) std::swap(text, back);
        add('f', text);
        add('k', back);
    } else if (s.Reverse) {
        // With no attribute there are no colours to swap, so one fixed class of the stylesheet
        // stands for reverse.
        add('r', -1);
    }
}

// Counts decoded runs, not stored bytes: a line that yields no run is blank here whatever its
// stored length.
bool HasText(std::string_view stored, AttributeCodes codes) {
    bool any = false;
    ForEachRun(stored, [&](std::string_view, const RunStyle&) { any = true; }, codes);
    return any;
}

constexpr std::string_view StyleSheetText = R"(body { margin: 1em 2em; font-family: sans-serif; color: #000; background: #fff; }
pre, ul.entry { font-family: "Liberation Mono", "DejaVu Sans Mono", "Courier New", monospace; line-height: normal; }
ul.entry { list-style: none; padding-left: 0; }
ul.entry li { margin: 0; white-space: pre; }
ul.entry a { text-decoration: none; }
ul.entry a:hover, ul.entry a:focus { text-decoration: underline; }
nav.links { margin: 0.5em 0; }
nav.links a, nav.links span { margin-right: 1.5em; }
nav.links span, .nowhere { color: #777; }
p.credits { color: #333; }
h2 { font-size: 1.1em; margin-top: 1.5em; }
.b { font-weight: bold; }
.u { text-decoration: underline; }
.r { color: #fff; background: #000; }
)";

// The pages an export writes: one for each entry it collected.
class ExportedLinks final : public HtmlLinks {
public:
    explicit ExportedLinks(const GuideEntries& entries) : entries_(entries) {}
    bool Leads(std::int32_t target) const override { return target > 0 && entries_.Contains(target); }
    void AppendHref(std::string& out, std::int32_t target) const override { out += HtmlWriter::PageName(target); }
    void AppendIndexHref(std::string& out) const override { out += HtmlWriter::IndexName; }

private:
    const GuideEntries& entries_;
};

}  // namespace

// The quotes are escaped too, so the result also fits inside an attribute value. Bytes above 0x7F
// pass unchanged, which keeps UTF-8 characters whole.
void AppendEscapedUtf8(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
}

// The file stem goes unused because the HTML files have fixed names or are named by offset.
HtmlWriter::HtmlWriter(const ExportStyle& style, std::string_view) : style_(style), html_(style.Page, Escaping::Html) {}

std::string HtmlWriter::StyleSheet() {
    std::string css(StyleSheetText);
    for (int i = 0; i < 16; ++i) {
        css += ".f";
        AppendNumber(css, i);
        css += " { color: ";
        AppendColour(css, DosPalette[static_cast<std::size_t>(i)]);
        css += "; }\n";
    }
    for (int i = 0; i < 16; ++i) {
        css += ".k";
        AppendNumber(css, i);
        css += " { background: ";
        AppendColour(css, DosPalette[static_cast<std::size_t>(i)]);
        css += "; }\n";
    }
    return css;
}

// The name depends on the offset alone, so a link can be written before its page exists: offset
// 1234 is 1234.html.
std::string HtmlWriter::PageName(std::int32_t offset) {
    std::string name;
    AppendNumber(name, offset);
    name += ".html";
    return name;
}

// The title goes in as it is: callers must pass it already escaped, as html_.Text and EntryTitle
// return it.
void HtmlWriter::AppendHead(std::string& out, std::string_view title, bool inlineStyle) const {
    out += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    out += title;
    out += "</title>\n";
    if (inlineStyle) {
        out += "<style>\n";
        out += StyleSheet();
        out += "</style>\n";
    } else {
        out += "<link rel=\"stylesheet\" href=\"";
        out += StyleSheetName;
        out += "\">\n";
    }
    out += "</head>\n<body>\n";
}

void HtmlWriter::AppendRuns(std::string& out, std::string_view stored) const {
    RunStyle open;  // the style of the span open; none while it has no classes
    ForEachRun(
        stored,
        [&](std::string_view run, const RunStyle& style) {
            // Neighbouring runs of one style share a span, and the old span closes before the new
            // one opens, so spans never nest. Plain a, bold b, bold c, plain d gives one span
            // around b and c.
            if (!(style == open)) {
                if (HasClasses(open)) out += "</span>";
                if (HasClasses(style)) {
                    out += "<span class=\"";
                    AppendClasses(out, style);
                    out += "\">";
                }
                open = style;
            }
            AppendText(out, run);
        },
        style_.Codes);
    if (HasClasses(open)) out += "</span>";
}

template <typename Body>
void HtmlWriter::AppendLink(std::string& out, std::int32_t target, const HtmlLinks* links,
                            std::string_view attributes, Body&& body) const {
    // The body is written either way; a target with no page costs only the anchor around it. The
    // attributes must bring their own leading blank, as they follow the closing quote of href
    // directly.
    const bool linked = links && target > 0 && links->Leads(target);
    if (linked) {
        out += "<a href=\"";
        links->AppendHref(out, target);
        out += '"';
        out += attributes;
        out += '>';
    }
    body();
    if (linked) out += "</a>";
}

void HtmlWriter::AppendIndex(std::string& out, const GuideFile& guide, const GuideEntries& entries,
                             std::span<const EntryName> unreached) const {
    const ExportedLinks links(entries);
    const std::string title = html_.Text(guide.Title.text());
    AppendHead(out, title.empty() ? "Guide" : title, false);
    out += "<h1>";
    out += title;
    out += "</h1>\n";
    bool credits = false;
    for (int c = 1; c <= GuideFile::CreditCount; ++c) {
        const std::string_view line = guide.Credit(c).text();
        if (line.empty()) continue;
        // The first credit that is not blank opens the paragraph and later ones follow a line
        // break, so blank credits leave no gap and a guide with none gets no paragraph.
        out += credits ? "<br>\n" : "<p class=\"credits\">";
        credits = true;
        AppendText(out, line);
    }
    if (credits) out += "</p>\n";
    bool menus = false;
    for (int k = 1; k <= GuideFile::MaxMenus; ++k) {
        const GuideMenu& menu = guide.Menu(k);
        if (!menu.IsPresent()) continue;
        menus = true;
        out += "<h2>";
        AppendText(out, menu.Slot(0).Caption.text());
        out += "</h2>\n<ul class=\"menu\">\n";
        for (int j = 1; j <= GuideMenu::MaxItems; ++j) {
            if (!menu.HasItem(j)) continue;
            out += "<li>";
            AppendLink(out, menu.Slot(j).Offset, &links, {}, [&] { AppendText(out, menu.Slot(j).Caption.text()); });
            out += "</li>\n";
        }
        out += "</ul>\n";
    }
    // Without a menu the index would offer no way to the first entry, which counts as reached and
    // so is missing from the unreached list.
    if (!menus && entries.Contains(guide.InitialEntry())) {
        out += "<p>";
        AppendLink(out, guide.InitialEntry(), &links, {}, [&] { out += "The first entry"; });
        out += "</p>\n";
    }
    if (!unreached.empty()) {
        out += "<h2>Entries no menu leads to</h2>\n<ul class=\"menu\">\n";
        for (const EntryName& e : unreached) {
            out += "<li>";
            AppendLink(out, e.Offset, &links, {}, [&] {
                if (e.Heading.empty()) {
                    out += "Entry ";
                    AppendNumber(out, e.Offset);
                } else {
                    // The heading is UTF-8 already, so it must not go through the table for guide
                    // bytes.
                    AppendEscapedUtf8(out, e.Heading);
                }
            });
            out += "</li>\n";
        }
        out += "</ul>\n";
    }
    out += "</body>\n</html>\n";
}

std::string HtmlWriter::EntryTitle(const GuideFile& guide, std::int32_t offset) const {
    std::string title;
    AppendEscapedUtf8(title, EntryHeading(guide, style_));
    // The offset takes the place of a missing heading, as in Entry 1234, followed by the guide's
    // title if it has one.
    if (title.empty()) {
        title = "Entry ";
        AppendNumber(title, offset);
    }
    const std::string guideTitle = html_.Text(guide.Title.text());
    if (!guideTitle.empty()) title += " - " + guideTitle;
    return title;
}

void HtmlWriter::AppendEntry(std::string& out, const GuideFile& guide, std::int32_t offset, const HtmlLinks* links,
                             bool alone) const {
    AppendHead(out, EntryTitle(guide, offset), alone);
    AppendEntryBody(out, guide, links);
    out += "</body>\n</html>\n";
}

void HtmlWriter::AppendEntryBody(std::string& out, const GuideFile& guide, const HtmlLinks* links) const {
    const EntryBuffer& e = guide.Entry();
    const bool isLong = e.IsLong != 0;
    out += "<nav class=\"links\">";
    if (links) {
        out += "<a href=\"";
        links->AppendIndexHref(out);
        out += "\">Index</a>";
    }
    if (isLong) {
        // AppendLink would leave a step without a page as bare text; testing here first gives it a
        // span, which the stylesheet greys and spaces like the links.
        auto step = [&](std::int32_t target, std::string_view rel, std::string_view text) {
            if (links && target > 0 && links->Leads(target)) {
                AppendLink(out, target, links, rel, [&] { out += text; });
            } else {
                out += "<span>";
                out += text;
                out += "</span>";
            }
        };
        out += ' ';
        step(guide.PreviousLink, " rel=\"prev\"", "Previous");
        out += ' ';
        step(guide.NextLink, " rel=\"next\"", "Next");
    }
    out += "</nav>\n";

    const int own = OwnLineCount(guide);
    if (isLong) {
        // The line break after <pre> is not content: a first blank line needs its own.
        out += "<pre class=\"entry\">\n";
        for (int i = 1; i <= own; ++i) {
            AppendRuns(out, e.LineText(i).view());
            out += '\n';
        }
        out += "</pre>\n";
        bool any = false;
        // The first empty caption ends the list, whatever later slots hold, and the bound is
        // tested before the slot is read.
        for (int i = 1; i <= GuideFile::SeeAlsoSlots && !guide.SeeAlso(i).Caption.empty(); ++i) {
            if (!any) out += "<nav class=\"see-also\">\n<h2>See Also</h2>\n<ul class=\"menu\">\n";
            any = true;
            const LinkItem& ref = guide.SeeAlso(i);
            out += "<li>";
            AppendLink(out, ref.Offset, links, {}, [&] { AppendRuns(out, ref.Caption.view()); });
            out += "</li>\n";
        }
        if (any) out += "</ul>\n</nav>\n";
    } else {
        out += "<ul class=\"entry\">\n";
        for (int i = 1; i <= own; ++i) {
            out += "<li>";
            const std::string_view line = e.LineText(i).view();
            // An empty item would have no height: a blank line keeps its place.
            if (!HasText(line, style_.Codes)) {
                out += "<br>";
            } else {
                AppendLink(out, e.LineTarget(i), links, {}, [&] { AppendRuns(out, line); });
            }
            out += "</li>\n";
        }
        out += "</ul>\n";
    }
}

bool HtmlWriter::BeginGuide(ExportOutput& out, const GuideFile& guide, const GuideEntries& entries,
                            std::span<const EntryName> unreached) const {
    // The index is begun only once the stylesheet has ended well, and the last End gives the
    // answer for the whole step.
    if (out.Begin(StyleSheetName)) out.Text() = StyleSheet();
    if (out.End() && out.Begin(IndexName)) AppendIndex(out.Text(), guide, entries, unreached);
    return out.End();
}

bool HtmlWriter::WriteEntry(ExportOutput& out, const GuideFile& guide, std::int32_t offset,
                            const GuideEntries& entries) const {
    if (!out.Begin(PageName(offset))) return false;
    const ExportedLinks links(entries);
    AppendEntry(out.Text(), guide, offset, &links);
    return out.End();
}

std::string HtmlWriter::EntryDocument(const GuideFile& guide, std::int32_t offset) const {
    std::string page;
    // With no links there is no Index link and the rest shows as text; the last argument puts the
    // stylesheet inside, so the page needs no other file.
    AppendEntry(page, guide, offset, nullptr, true);
    return page;
}

}  // namespace lorikeet
