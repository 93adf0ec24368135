/*
 * Writes a guide as one CommonMark file: an index, then a section for each entry, tied together by
 * anchors named after offsets. BeginGuide opens the file and leaves it open, WriteEntry appends
 * the entry in the guide's buffer, and EntryDocument makes the same section with no links. Guide
 * bytes are turned into UTF-8 by plain_, then escaped by AppendMarkdownText, which looks at
 * neighbouring characters and so needs the whole piece of text at once. Lines of long entries go
 * into a code fence and skip the escaping.
 */
#include "export/MarkdownWriter.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "export/EntryText.h"
#include "export/GuideEntries.h"
#include "guide/GuideFile.h"
#include "text/LineDecoder.h"

namespace lorikeet {

namespace {

// Cannot clash with an entry's anchor, which is the letter e followed by a number.
constexpr std::string_view IndexAnchor = "index";

bool IsAsciiPunctuation(char c) {
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

// Where guide text stands in the Markdown: at the start of a block (a
// paragraph, a list item), where "1. " or "# " would open another block; in
// a heading, where a closing run of # would be taken off; or within a line.
enum class Place { Block, Heading };

// Guide text (UTF-8) written so that a CommonMark renderer shows it as it
// is: only what CommonMark would read as markup is escaped, so "ver. 1.01"
// stays as it is and "FT_AAVG" keeps its underscore bare.
void AppendMarkdownText(std::string& out, std::string_view text, Place place) {
    const std::size_t n = text.size();
    // Past the end reads as a blank, so the tests below can look one character ahead without a
    // bound check.
    const auto at = [&](std::size_t i) { return i < n ? text[i] : ' '; };
    // Before the text and after it count as blanks.
    const auto blank = [&](std::size_t i, bool before) {
        if (before && i == 0) return true;
        const char c = at(before ? i - 1 : i + 1);
        return c == ' ' || c == '\t';
    };
    // Bytes from 0x80 up belong to a UTF-8 character and count as letters, so an underscore
    // between two accented letters stays bare.
    const auto wordChar = [&](std::size_t i, bool before) {
        if (before && i == 0) return false;
        const auto c = static_cast<unsigned char>(at(before ? i - 1 : i + 1));
        return c >= 0x80 || std::isalnum(c) != 0;
    };
    // The one character that would open a block: a heading, a list item, a
    // quote, a fence or a thematic break.
    std::size_t blockMark = std::string_view::npos;
    if (place == Place::Block && n > 0) {
        const char c = text[0];
        std::size_t run = 0;
        while (run < n && text[run] == c) ++run;
        const bool onlyMarks = text.find_first_not_of(std::string{c, ' '}) == std::string_view::npos;
        // #include stays bare, as its one # is followed by a letter, and so does a run of seven,
        // since a heading has at most six.
        if ((c == '#' && run <= 6 && (run == n || text[run] == ' ' || text[run] == '\t')) ||
            ((c == '-' || c == '+' || c == '*') && (n == 1 || text[1] == ' ' || text[1] == '\t')) || c == '>' ||
            (c == '~' && run >= 3) || ((c == '-' || c == '*' || c == '_' || c == '=') && onlyMarks)) {
            blockMark = 0;
        } else {
            // A list number has at most nine digits, so counting goes to ten to tell a longer one
            // apart. The mark after the number is what gets escaped, as a backslash before a digit
            // would show: in "1. x" the count is 1 and so is blockMark, while "1.01" has a digit
            // after its dot and stays bare.
            std::size_t digits = 0;
            while (digits < n && digits < 10 && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
            if (digits > 0 && digits <= 9 && (at(digits) == '.' || at(digits) == ')') &&
                (digits + 1 == n || text[digits + 1] == ' ' || text[digits + 1] == '\t'))
                blockMark = digits;
        }
    }
    // A heading's closing run of # after a blank.
    std::size_t closing = std::string_view::npos;
    if (place == Place::Heading && n > 0 && text[n - 1] == '#') {
        // Escaping the first # of the run is enough, as the rest then follows no blank. In "Notes
        // ##" start is 6 and gets the backslash; in "C#" the run follows a letter and stays.
        std::size_t start = n;
        while (start > 0 && text[start - 1] == '#') --start;
        if (start == 0 || text[start - 1] == ' ' || text[start - 1] == '\t') closing = start;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        bool escape = i == blockMark || i == closing;
        switch (c) {
            // Before punctuation, and at the end, where a link's "]" may follow.
            case '\\': escape = escape || i + 1 == n || IsAsciiPunctuation(at(i + 1)); break;
            case '`':
            case '[':
            case ']': escape = true; break;  // code spans, links and their text's end
            // Emphasis needs a delimiter run that is not blank on both sides;
            // a _ inside a word never opens or closes one.
            case '*': escape = escape || !(blank(i, true) && blank(i, false)); break;
            case '_':
                escape = escape || !((blank(i, true) && blank(i, false)) || (wordChar(i, true) && wordChar(i, false)));
                break;
            case '<': {  // raw HTML and autolinks
                // "a < b" stays bare, since a tag needs a letter or one of these marks right after
                // the bracket.
                const auto next = static_cast<unsigned char>(at(i + 1));
                escape = escape || std::isalpha(next) != 0 || next == '/' || next == '!' || next == '?';
                break;
            }
            case '&': {  // entity and character references
                const auto next = static_cast<unsigned char>(at(i + 1));
                escape = escape || std::isalnum(next) != 0 || next == '#';
                break;
            }
            default: break;
        }
        if (escape) out += '\\';
        out += c;
    }
}

// Leading blanks must go before escaping, because the block marks are looked for at the very first
// character.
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

// The plain_ table escapes nothing, as what needs escaping in Markdown depends on the place and
// the neighbours, which AppendMarkdownText judges later.
MarkdownWriter::MarkdownWriter(const ExportStyle& style, std::string_view fileStem)
    : style_(style), fileName_(std::string(fileStem) + ".md"), plain_(style.Page, Escaping::None) {}

std::string MarkdownWriter::Anchor(std::int32_t offset) { return "e" + std::to_string(offset); }

// Joins the runs before it trims and escapes, so that a mark at the edge of a run is judged by its
// true neighbours. Styles are dropped, and a blank line adds nothing, which callers test for.
void MarkdownWriter::AppendInline(std::string& out, std::string_view stored) const {
    std::string bytes;
    ForEachRun(stored, [&](std::string_view run, const RunStyle&) { bytes += run; }, style_.Codes);
    AppendMarkdownText(out, plain_.Text(Trimmed(bytes)), Place::Block);
}

// The text must be escaped already: a bare ] in it could end the link early. Offset 1234 leads to
// the anchor e1234.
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
        // The anchor stands before the title, so a leading mark opens no block here;
        // Place::Heading guards the closing run of # instead.
        AppendMarkdownText(out, plain_.Text(title), Place::Heading);
    }
    out += "\n\n";
    for (int c = 1; c <= GuideFile::CreditCount; ++c) {
        const std::string_view line = Trimmed(guide.Credit(c).text());
        if (line.empty()) continue;
        AppendMarkdownText(out, plain_.Text(line), Place::Block);
        out += "\n\n";
    }
    bool menus = false;
    for (int k = 1; k <= GuideFile::MaxMenus; ++k) {
        const GuideMenu& menu = guide.Menu(k);
        if (!menu.IsPresent()) continue;
        menus = true;
        out += "## ";
        AppendMarkdownText(out, plain_.Text(Trimmed(menu.Slot(0).Caption.text())), Place::Heading);
        out += "\n\n";
        for (int j = 1; j <= GuideMenu::MaxItems; ++j) {
            if (!menu.HasItem(j)) continue;
            out += "- ";
            std::string text;
            // Built aside so that AppendLink can wrap it; Place::Block because the text starts the
            // list item when no link is made.
            AppendMarkdownText(text, plain_.Text(Trimmed(menu.Slot(j).Caption.text())), Place::Block);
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
                AppendMarkdownText(text, e.Heading, Place::Block);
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
        AppendMarkdownText(out, heading, Place::Heading);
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
        // The lines are gathered first because the fence that goes before them depends on the
        // longest backtick run in all of them.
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
            // A stored caption of blanks alone comes out empty, and a link without text could not
            // be seen.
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
            // AppendLink gives the text back unchanged when there is nowhere to lead, so the
            // comparison drops that step. In a document by itself both go and the whole line is
            // left out.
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


// The file is not ended here: the index and the entries share it, and WriteEntry appends to the
// same text.
bool MarkdownWriter::BeginGuide(ExportOutput& out, const GuideFile& guide, const GuideEntries& entries,
                                std::span<const EntryName> unreached) const {
    if (!out.Begin(fileName_)) return false;
    AppendIndex(out.Text(), guide, entries, unreached);
    return true;
}

bool MarkdownWriter::WriteEntry(ExportOutput& out, const GuideFile& guide, std::int32_t offset,
                                const GuideEntries& entries) const {
    // The entry is written whole before the output is asked to flush, and that answer tells
    // ExportGuide whether to go on.
    AppendEntry(out.Text(), guide, offset, &entries);
    return out.FlushIfFull();
}

std::string MarkdownWriter::EntryDocument(const GuideFile& guide, std::int32_t offset) const {
    std::string text;
    // With no entries to ask, link texts stay plain words and the Index link is left out, so
    // nothing points outside the text.
    AppendEntry(text, guide, offset, nullptr);
    return text;
}
}  // namespace lorikeet
