#include "export/MarkdownWriter.h"

#include <algorithm>
#include <vector>

#include "export/EntryText.h"
#include "export/GuideEntries.h"
#include "guide/GuideFile.h"
#include "text/LineDecoder.h"

namespace lorikeet {

namespace {

constexpr std::string_view IndexAnchor = "index";

bool IsAsciiPunctuation(char c) {
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

// UTF-8 text made of guide text (a heading): escaped like the rest.
void AppendEscapedUtf8(std::string& out, std::string_view text) {
    for (char c : text) {
        if (IsAsciiPunctuation(c)) out += '\\';
        out += c;
    }
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The longest run of backticks in `text`.
std::size_t LongestBacktickRun(std::string_view text) {
    std::size_t longest = 0, run = 0;
    for (char c : text) {
        run = c == '`' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

}  // namespace

MarkdownWriter::MarkdownWriter(const ExportStyle& style, std::string_view fileStem)
    : style_(style), fileName_(std::string(fileStem) + ".md"), escaped_(style.Page, Escaping::Markdown), plain_(style.Page, Escaping::None) {}

std::string MarkdownWriter::Anchor(std::int32_t offset) { return "e" + std::to_string(offset); }

void MarkdownWriter::AppendInline(std::string& out, std::string_view stored) const {
    std::string bytes;
    ForEachRun(stored, [&](std::string_view run, const RunStyle&) { bytes += run; }, style_.Codes);
    escaped_.Append(out, Trimmed(bytes));
}

void MarkdownWriter::AppendLink(std::string& out, std::int32_t target, const GuideEntries* entries,
                                std::string_view text) const {
    if (entries && target > 0 && entries->Contains(target)) {
        out += '[';
        out += text;
        out += "](#";
        out += Anchor(target);
        out += ')';
    } else {
        out += text;
    }
}

void MarkdownWriter::AppendIndex(std::string& out, const GuideFile& guide, const GuideEntries& entries,
                                 std::span<const EntryName> unreached) const {
    out += "# <a id=\"";
    out += IndexAnchor;
    out += "\"></a>";
    const std::string_view title = Trimmed(guide.Title.text());
    if (title.empty()) {
        out += "Guide";
    } else {
        escaped_.Append(out, title);
    }
    out += "\n\n";
    for (int c = 1; c <= GuideFile::CreditCount; ++c) {
        const std::string_view line = Trimmed(guide.Credit(c).text());
        if (line.empty()) continue;
        escaped_.Append(out, line);
        out += "\n\n";
    }
    bool menus = false;
    for (int k = 1; k <= GuideFile::MaxMenus; ++k) {
        const GuideMenu& menu = guide.Menu(k);
        if (!menu.IsPresent()) continue;
        menus = true;
        out += "## ";
        escaped_.Append(out, Trimmed(menu.Slot(0).Caption.text()));
        out += "\n\n";
        for (int j = 1; j <= GuideMenu::MaxItems; ++j) {
            if (!menu.HasItem(j)) continue;
            out += "- ";
            std::string text;
            escaped_.Append(text, Trimmed(menu.Slot(j).Caption.text()));
            AppendLink(out, menu.Slot(j).Offset, &entries, text);
            out += '\n';
        }
        out += '\n';
    }
    if (!menus && entries.Contains(guide.InitialEntry())) {
        AppendLink(out, guide.InitialEntry(), &entries, "The first entry");
        out += "\n\n";
    }
    if (!unreached.empty()) {
        out += "## Entries no menu leads to\n\n";
        for (const EntryName& e : unreached) {
            out += "- ";
            std::string text;
            if (e.Heading.empty()) {
                text = "Entry " + std::to_string(e.Offset);
            } else {
                AppendEscapedUtf8(text, e.Heading);
            }
            AppendLink(out, e.Offset, &entries, text);
            out += '\n';
        }
        out += '\n';
    }
}

void MarkdownWriter::AppendEntry(std::string& out, const GuideFile& guide, std::int32_t offset,
                                 const GuideEntries* entries) const {
    const std::string heading = EntryHeading(guide, style_);
    out += "## <a id=\"";
    out += Anchor(offset);
    out += "\"></a>";
    if (heading.empty()) {
        out += "Entry " + std::to_string(offset);
    } else {
        AppendEscapedUtf8(out, heading);
    }
    out += "\n\n";

    const EntryBuffer& e = guide.Entry();
    const int own = OwnLineCount(guide);
    if (!e.IsLong) {
        bool any = false;
        for (int i = 1; i <= own; ++i) {
            std::string text;
            AppendInline(text, e.LineText(i).view());
            if (text.empty()) continue;  // a list has no blank items
            out += "- ";
            AppendLink(out, e.LineTarget(i), entries, text);
            out += '\n';
            any = true;
        }
        if (any) out += '\n';
    } else {
        std::vector<std::string> lines;
        lines.reserve(static_cast<std::size_t>(own));
        std::size_t backticks = 0;
        for (int i = 1; i <= own; ++i) {
            std::string& line = lines.emplace_back();
            ForEachRun(e.LineText(i).view(), [&](std::string_view run, const RunStyle&) { plain_.Append(line, run); },
                       style_.Codes);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            backticks = std::max(backticks, LongestBacktickRun(line));
        }
        // A closing fence needs at least as many backticks as the opening one.
        const std::string fence(std::max<std::size_t>(3, backticks + 1), '`');
        out += fence;
        out += "text\n";
        for (const std::string& line : lines) {
            out += line;
            out += '\n';
        }
        out += fence;
        out += "\n\n";
        bool any = false;
        for (int i = 1; i <= GuideFile::SeeAlsoSlots && !guide.SeeAlso(i).Caption.empty(); ++i) {
            if (!any) out += "See Also:\n\n";
            any = true;
            std::string text;
            AppendInline(text, guide.SeeAlso(i).Caption.view());
            if (text.empty()) text = "(no caption)";
            out += "- ";
            AppendLink(out, guide.SeeAlso(i).Offset, entries, text);
            out += '\n';
        }
        if (any) out += '\n';
    }
    std::vector<std::string> steps;
    if (e.IsLong) {
        auto step = [&](std::int32_t target, std::string_view text) {
            std::string link;
            AppendLink(link, target, entries, text);
            if (link != text) steps.push_back(link);
        };
        step(guide.PreviousLink, "Previous");
        step(guide.NextLink, "Next");
    }
    if (entries) steps.push_back("[Index](#" + std::string(IndexAnchor) + ")");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) out += " | ";
        out += steps[i];
    }
    if (!steps.empty()) out += "\n\n";
}


bool MarkdownWriter::BeginGuide(ExportOutput& out, const GuideFile& guide, const GuideEntries& entries,
                                std::span<const EntryName> unreached) const {
    if (!out.Begin(fileName_)) return false;
    AppendIndex(out.Text(), guide, entries, unreached);
    return true;
}

bool MarkdownWriter::WriteEntry(ExportOutput& out, const GuideFile& guide, std::int32_t offset,
                                const GuideEntries& entries) const {
    AppendEntry(out.Text(), guide, offset, &entries);
    return out.FlushIfFull();
}

std::string MarkdownWriter::EntryDocument(const GuideFile& guide, std::int32_t offset) const {
    std::string text;
    AppendEntry(text, guide, offset, nullptr);
    return text;
}
}  // namespace lorikeet
