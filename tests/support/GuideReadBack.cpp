/*
 * Checks a guide file by reading it with GuideFile and comparing the result with the compiled
 * guide it should hold. ReadBackDifference opens the file and checks the header, then passes the
 * same reader and one Comparison to CompareMenus and to CompareEntry for each entry. Comparison
 * keeps the first difference only, and the loops stop once it has one. Strings from the body are
 * expected with their closing zero, which Stored adds, while title and credits are compared
 * without it.
 */
#include "GuideReadBack.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "guide/GuideFile.h"

namespace lorikeet::test {

namespace {

using namespace std::string_view_literals;

// Makes control and high bytes visible in a message: the byte FF is shown as \xFF. Quotes and
// backslashes are written in hex too, so the quoted text stays unambiguous.
std::string Escaped(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        // Without the unsigned type a byte from 0x80 up could be negative, fail the range test
        // wrongly or print as more than two hex digits.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && c != '"' && c != '\\') {
            out.push_back(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    return out + "\"";
}

// Body strings come back with their terminating zero.
std::string Stored(std::string_view s) { return std::string(s) + '\0'; }

// An empty first_ means no difference so far. Note's texts are never empty, since Same puts ": "
// into each, so Failed can rely on that.
class Comparison {
public:
    bool Same(std::string_view what, std::string_view got, std::string_view want) {
        if (got == want) return true;
        Note(std::string(what) + ": " + Escaped(got) + " instead of " + Escaped(want));
        return false;
    }
    bool Same(std::string_view what, long long got, long long want) {
        if (got == want) return true;
        Note(std::string(what) + ": " + std::to_string(got) + " instead of " + std::to_string(want));
        return false;
    }
    bool Failed() const { return !first_.empty(); }
    const std::string& First() const { return first_; }

private:
    void Note(std::string text) {
        // Later differences are often consequences of the first, so they are dropped.
        if (first_.empty()) first_ = std::move(text);
    }
    std::string first_;
};

struct ExpectedLine {
    std::string text;
    std::int32_t target = 0;
};

// The lines the reader gives for an entry: its own, then for a long entry
// with references a blank line, "See Also:" and one indented line a reference.
std::vector<ExpectedLine> LinesOf(const CompiledEntry& e) {
    std::vector<ExpectedLine> lines;
    // A long entry's own lines lead nowhere and expect target 0. A short entry needs a target for
    // each line, or at() throws.
    for (std::size_t i = 0; i < e.Lines.size(); ++i)
        lines.push_back({Stored(e.Lines[i]), e.IsLong ? 0 : e.Targets.at(i)});
    // With 3 lines of its own and 2 references, a long entry gives 3 + 2 + 2 = 7 lines.
    if (e.IsLong && !e.SeeAlso.empty()) {
        lines.push_back({Stored(""), 0});
        lines.push_back({Stored("See Also:"), 0});
        for (const CompiledLink& ref : e.SeeAlso) lines.push_back({Stored(std::string(10, ' ') + ref.Caption), ref.Offset});
    }
    return lines;
}

void CompareMenus(const CompiledGuide& want, const GuideFile& g, Comparison& c) {
    c.Same("menu count", g.MenuCount, static_cast<long long>(want.Menus.size()));
    // Goes through all the reader's menu slots, not just the expected ones, so that a menu too
    // many is found as well.
    for (int k = 1; k <= GuideFile::MaxMenus && !c.Failed(); ++k) {
        const GuideMenu& menu = g.Menu(k);
        const std::string name = "menu " + std::to_string(k);
        if (k > static_cast<int>(want.Menus.size())) {
            c.Same(name + " present", menu.IsPresent(), false);
            continue;
        }
        const CompiledMenu& m = want.Menus[static_cast<std::size_t>(k - 1)];
        // Slot 0 holds the menu's own offset and title; its items start at slot 1.
        c.Same(name + " offset", menu.Slot(0).Offset, m.Offset);
        c.Same(name + " title", menu.Slot(0).Caption.view(), Stored(m.Title));
        c.Same(name + " items", menu.ItemCount(), static_cast<long long>(m.Items.size()));
        for (int j = 1; j <= GuideMenu::MaxItems && !c.Failed(); ++j) {
            const std::string item = name + " item " + std::to_string(j);
            if (j > static_cast<int>(m.Items.size())) {
                // Slots after the last item must be absent and have offset 0.
                c.Same(item + " present", menu.HasItem(j), false);
                c.Same(item + " offset", menu.Slot(j).Offset, 0);
                continue;
            }
            // Hides the guide of the same name for the rest of this loop body.
            const CompiledLink& want = m.Items[static_cast<std::size_t>(j - 1)];
            c.Same(item + " caption", menu.Slot(j).Caption.view(), Stored(want.Caption));
            c.Same(item + " offset", menu.Slot(j).Offset, want.Offset);
        }
    }
}

void CompareEntry(const CompiledEntry& e, GuideFile& g, Comparison& c) {
    // Loads the entry into the reader; the line count, links and See Also slots read below belong
    // to it until the next call.
    g.GoToEntry(e.Offset);
    const std::string name = "entry at " + std::to_string(e.Offset);
    c.Same(name + " kind", g.LastKind(), e.IsLong ? 1 : 0);
    c.Same(name + " is long", g.Entry().IsLong, e.IsLong ? 1 : 0);
    const std::vector<ExpectedLine> lines = LinesOf(e);
    c.Same(name + " line count", g.LineCount, static_cast<long long>(lines.size()));
    // Bounded by both counts: when they differ, that is already noted, and neither side may be
    // read past its end.
    for (int i = 1; i <= g.LineCount && i <= static_cast<int>(lines.size()) && !c.Failed(); ++i) {
        const ExpectedLine& want = lines[static_cast<std::size_t>(i - 1)];
        c.Same(name + " line " + std::to_string(i), g.Entry().LineText(i).view(), want.text);
        c.Same(name + " target " + std::to_string(i), g.Entry().LineTarget(i), want.target);
    }
    c.Same(name + " previous", g.PreviousLink, e.Previous);
    c.Same(name + " next", g.NextLink, e.Next);
    // The reader is reused from entry to entry, so unused slots are checked for zero and empty
    // text: a reference left from the entry before would show here. References beyond the slots
    // are compared only through the lines LinesOf adds.
    for (int i = 1; i <= GuideFile::SeeAlsoSlots && !c.Failed(); ++i) {
        const std::string ref = name + " See Also " + std::to_string(i);
        if (i > static_cast<int>(e.SeeAlso.size())) {
            c.Same(ref + " offset", g.SeeAlso(i).Offset, 0);
            c.Same(ref + " caption", g.SeeAlso(i).Caption.view(), "");
            continue;
        }
        const CompiledLink& want = e.SeeAlso[static_cast<std::size_t>(i - 1)];
        c.Same(ref + " offset", g.SeeAlso(i).Offset, want.Offset);
        c.Same(ref + " caption", g.SeeAlso(i).Caption.view(), Stored(want.Caption));
    }
}

}  // namespace

std::string ReadBackDifference(const CompiledGuide& want, const std::filesystem::path& path) {
    // The reader's buffers are large; keep them off the stack.
    const auto guide = std::make_unique<GuideFile>();
    GuideFile& g = *guide;
    g.Prepare();
    ErrorCode error = 0xFFFF;
    g.Open(path.string(), error);
    Comparison c;
    // Without an open file the other checks would mean nothing, so this difference is returned at
    // once.
    if (!c.Same("open error", error, Error::None)) return c.First();
    c.Same("file size", g.FileSize, want.Size);
    c.Same("title", g.Title.view(), want.Title);
    for (int k = 1; k <= GuideFile::CreditCount; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        // Credits the guide does not have are expected to be empty.
        c.Same("credit " + std::to_string(k), g.Credit(k).view(), i < want.Credits.size() ? want.Credits[i] : "");
    }
    CompareMenus(want, g, c);
    if (!want.Entries.empty()) {
        c.Same("first entry", g.FirstEntry, want.Entries.front().Offset);
        // A guide opens at the first item of its first menu, or at its first entry when it has no
        // menus. That first menu must have an item for front() to be valid.
        c.Same("initial entry", g.InitialEntry(),
               want.Menus.empty() ? want.Entries.front().Offset : want.Menus.front().Items.front().Offset);
    }
    for (const CompiledEntry& e : want.Entries) {
        if (c.Failed()) break;
        CompareEntry(e, g, c);
    }
    return c.First();
}

}  // namespace lorikeet::test
