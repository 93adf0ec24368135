/*
 * Reads a guide source line by line into menus and entries, reporting faults by line number and
 * going on after them. Pieces of input are joined into lines, each line is told apart as a
 * comment, a directive or text, and text is handled according to the block that the last directive
 * opened. A block's totals can be judged only when it ends, so the next directive or Finish runs
 * those checks. Faulty parts are mostly kept all the same, so that counts and line numbers stay
 * right for the checks that follow. Memory is bounded by a limit on the kept part of a line, on
 * the parts in a list and on the whole source.
 */
#include "compiler/SourceParser.h"

#include <string>
#include <unordered_map>

#include "compiler/DosText.h"
#include "compiler/GuideFormat.h"

namespace lorikeet {

namespace {

constexpr std::string_view Arrow = "->";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

// Parts past what a guide can hold are faults, reported and counted; only
// one past the limit is kept, for its line number, so a source of nothing
// but them cannot fill the memory.
template <typename T>
void Keep(std::vector<T>& parts, T&& part, std::size_t limit) {
    // With a limit of 8 the ninth part still goes in and the tenth is dropped; parts[limit] is
    // then the first one too many.
    if (parts.size() <= limit) parts.push_back(std::move(part));
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string TooLong(std::string_view what, std::size_t bytes, int limit) {
    return std::string(what) + " is " + std::to_string(bytes) + " bytes in code page 437; the reader keeps " +
           std::to_string(limit);
}

class Parser {
public:
    Parser(GuideSource& source, CompileErrors& errors) : source_(source), errors_(errors) {}

    // Takes the next piece of the source, lines split anywhere. A line is
    // kept only as far as it takes to tell it is too long (its CR besides),
    // so any source is read in bounded memory.
    void Feed(std::string_view text) {
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            // Without a newline `end` is npos, and the piece is all that is left.
            const std::string_view piece = text.substr(0, end);
            if (partial_.size() < Kept) partial_.append(piece.substr(0, Kept - partial_.size()));
            // The line is not finished: partial_ waits for the next Feed.
            if (end == std::string_view::npos) return;
            EndOfLine();
            text.remove_prefix(end + 1);
        }
    }

    void Finish() {
        // A last line without a newline is still a line; after a final newline partial_ is empty
        // and no extra line is counted.
        if (!partial_.empty()) EndOfLine();
        // The last block has no directive after it to close it.
        EndBlock();
        source_.LastLine = line_ > 0 ? line_ : 1;
    }

private:
    // The block decides what a line of text means. SeeAlso is entered only from Long, by the first
    // @see, and the same entry goes on in it.
    enum class Block { None, Menu, Short, Long, SeeAlso };
    static constexpr std::size_t Kept = MaxSourceLine + 2;
    // A flat charge on top of the bytes, so that a flood of tiny lines also reaches the limit: a
    // line of one letter counts as 81.
    static constexpr std::size_t PartCost = 80;
    // Charged for an entry besides the cost of its directive line.
    static constexpr std::size_t EntryCost = 400;

    void EndOfLine() {
        std::string_view raw = partial_;
        // Only the first line can carry the mark, so this must come before line_ is raised.
        if (line_ == 0 && raw.substr(0, ByteOrderMark.size()) == ByteOrderMark) raw.remove_prefix(ByteOrderMark.size());
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        // Raised before the line is handled, so that faults found in it get its own number,
        // counted from 1.
        ++line_;
        Line(raw);
        // `raw` is a view into partial_, so this has to wait until Line is done.
        partial_.clear();
    }

    void Error(std::string message) { errors_.Add(line_, std::move(message)); }
    void ErrorAt(int line, std::string message) { errors_.Add(line, std::move(message)); }

    // Counts what a part will cost; false once the source holds more than a guide may.
    bool Hold(std::size_t bytes) {
        held_ += bytes;
        if (held_ <= MaxSourceHeld) return true;
        if (!full_)
            Error("the source holds more than one guide is compiled from (about " + std::to_string(MaxSourceHeld >> 20) +
                  " MB of text and parts); the rest is not read: split it into several guides");
        full_ = true;
        return false;
    }

    void Line(std::string_view raw) {
        // Lines are still counted by EndOfLine, so LastLine stays right for a source that was cut
        // off.
        if (full_) return;
        if (raw.size() > MaxSourceLine) {
            Error("the line is longer than " + std::to_string(MaxSourceLine) + " bytes");
            return;
        }
        // Checked here for the whole line, comments included, so later steps can take well-formed
        // text for granted.
        if (!IsUtf8(raw)) {
            Error("the line is not UTF-8");
            return;
        }
        // A line of nothing but blanks becomes empty here and is treated as a blank line from now
        // on.
        const std::string_view line = TrimRight(raw);
        // A line that may be kept costs its bytes and its place in two lists;
        // blank lines are kept only as far as an entry has room for them.
        if (!line.empty() && line.substr(0, 2) != "@#" && !Hold(line.size() + PartCost)) return;
        // Drops the first @ and keeps the second: @@home is the text @home.
        if (line.substr(0, 2) == "@@") {
            Text(line.substr(1));
        } else if (!line.empty() && line.front() == '@') {
            // For "@see  Intro" `end` stops at 4, the word is "see" and the argument "Intro".
            std::size_t end = 1;
            while (end < line.size() && !IsBlank(line[end])) ++end;
            const std::string_view word = line.substr(1, end - 1);
            if (!word.empty() && word.front() == '#') return;  // a comment
            Directive(word, TrimLeft(line.substr(end)));
        } else {
            Text(line);
        }
    }

    void Directive(std::string_view word, std::string_view argument) {
        // The one directive that does not close the block, because it adds to the long entry that
        // is open.
        if (word == "see") {
            SeeAlso(argument);
            return;
        }
        // Runs for an unknown directive too, so the text after it counts as outside any block.
        EndBlock();
        reported_ = false;
        if (word == "title") {
            Title(argument);
        } else if (word == "credit") {
            Credit(argument);
        } else if (word == "menu") {
            // A menu or a short entry breaks the chain; @long keeps the number, so long entries in
            // a row are joined.
            ++chain_;
            Menu(argument);
        } else if (word == "short") {
            ++chain_;
            // When the source is full no entry is made, and the block stays None.
            if (Hold(EntryCost)) Entry(false, argument);
        } else if (word == "long") {
            if (Hold(EntryCost)) Entry(true, argument);
        } else if (word == "chain") {
            // The number itself has no meaning beyond being different from the one before.
            ++chain_;
            if (!argument.empty()) Error("@chain takes no argument");
        } else {
            Error("unknown directive @" + std::string(word));
        }
    }

    // Encodes `text`; false (with the fault reported) when it cannot be stored.
    bool Encode(std::string_view text, DosTextKind kind, std::string& out) {
        // EncodeDosText appends, so `out` may hold the start of a text that was refused.
        std::string error;
        if (EncodeDosText(text, kind, out, error)) return true;
        Error(error);
        return false;
    }

    void Title(std::string_view text) {
        if (titleLine_ != 0) {
            Error("a second @title (the first is on line " + std::to_string(titleLine_) + ")");
            return;
        }
        // Set before the text is checked, so an empty @title still counts as the first.
        titleLine_ = line_;
        if (text.empty()) {
            Error("@title needs a text");
            return;
        }
        if (Encode(text, DosTextKind::Plain, source_.Title) && source_.Title.size() > GuideFormat::TitleBytes)
            Error(TooLong("the title", source_.Title.size(), GuideFormat::TitleBytes));
    }

    void Credit(std::string_view text) {
        // Tests for equality, not for more: once Keep has stored the one past the limit, the sizes
        // no longer match and further credits add no message.
        if (source_.Credits.size() == GuideFormat::Credits)
            Error("more than " + std::to_string(GuideFormat::Credits) + " credits");
        if (text.empty()) {
            Error("@credit needs a text: the reader skips empty credits (a no-break space, U+00A0, keeps a blank one)");
            return;
        }
        std::string credit;
        if (Encode(text, DosTextKind::Plain, credit) && credit.size() > GuideFormat::CreditBytes)
            Error(TooLong("the credit", credit.size(), GuideFormat::CreditBytes));
        // A credit that failed to encode is kept as well, so it still counts toward the limit.
        Keep(source_.Credits, std::move(credit), GuideFormat::Credits);
    }

    void Menu(std::string_view caption) {
        if (source_.Menus.size() == GuideFormat::Menus) Error("more than " + std::to_string(GuideFormat::Menus) + " menus");
        SourceMenu menu;
        menu.Line = line_;
        if (caption.empty()) {
            Error("@menu needs a caption");
        } else if (Encode(caption, DosTextKind::Plain, menu.Title) && menu.Title.size() > GuideFormat::CaptionBytes) {
            Error(TooLong("the caption", menu.Title.size(), GuideFormat::CaptionBytes));
        }
        // One menu past the limit goes into the source, which takes the size beyond the equality
        // test above. Later ones use the spare, so their items are still checked.
        if (source_.Menus.size() <= static_cast<std::size_t>(GuideFormat::Menus)) {
            source_.Menus.push_back(std::move(menu));
            // The pointer would dangle if the vector grew, but menus are added only here and it is
            // set anew each time.
            menu_ = &source_.Menus.back();
        } else {
            spareMenu_ = std::move(menu);
            menu_ = &spareMenu_;
        }
        block_ = Block::Menu;
    }

    // A bad or repeated name is reported but the entry is made anyway, since the lines below need
    // one to go into.
    void Entry(bool isLong, std::string_view name) {
        const char* directive = isLong ? "@long" : "@short";
        if (name.empty()) {
            Error(std::string(directive) + " needs an entry name");
        } else if (!IsEntryName(name)) {
            Error(NotAName(name));
        } else if (const auto it = names_.find(std::string(name)); it != names_.end()) {
            Error("an entry named " + Quoted(name) + " is already on line " + std::to_string(it->second));
        } else {
            // Reached only by good, new names, so a repeat is always told the line of the first
            // use.
            names_.emplace(std::string(name), line_);
        }
        SourceEntry entry;
        entry.Line = line_;
        entry.IsLong = isLong;
        entry.Name = std::string(name);
        entry.Chain = chain_;
        source_.Entries.push_back(std::move(entry));
        // These three count for the open entry and are read again when its block ends.
        lines_ = 0;
        blanks_ = 0;
        references_ = 0;
        block_ = isLong ? Block::Long : Block::Short;
    }

    static std::string NotAName(std::string_view name) {
        return Quoted(name) + " is not an entry name: names are ASCII letters, digits and _ - . : /";
    }

    // The name after "->", or the whole argument of @see; reported when it is none.
    bool TakeName(std::string_view name, SourceLink& link) {
        if (name.empty()) {
            Error("no entry name after ->");
            return false;
        }
        if (!IsEntryName(name)) {
            Error(NotAName(name));
            return false;
        }
        link.Target = std::string(name);
        return true;
    }

    void SeeAlso(std::string_view argument) {
        // The block is left as it was, so a stray @see in a menu does not end the menu.
        if (block_ != Block::Long && block_ != Block::SeeAlso) {
            Error("@see belongs to a long entry, after its text");
            return;
        }
        block_ = Block::SeeAlso;
        SourceEntry& entry = source_.Entries.back();
        blanks_ = 0;  // blank lines before the references only space the source out
        ++references_;
        // references_ goes up by one each time, so this holds once in an entry however many
        // follow.
        if (references_ == GuideFormat::SeeAlso + 1)
            Error("more than " + std::to_string(GuideFormat::SeeAlso) + " See Also references in entry " +
                  Quoted(entry.Name));
        SourceLink link;
        link.Line = line_;
        std::string_view caption = argument;
        std::string_view name = argument;
        // Without an arrow the argument serves as both: "@see Intro" has the caption and the
        // target Intro. With "a -> b -> Intro" the last arrow splits, and the caption is "a -> b".
        if (const std::size_t arrow = argument.rfind(Arrow); arrow != std::string_view::npos) {
            caption = Trim(argument.substr(0, arrow));
            name = Trim(argument.substr(arrow + Arrow.size()));
        }
        if (argument.empty()) {
            Error("@see needs an entry name");
        } else if (TakeName(name, link)) {
            if (caption.empty()) {
                Error("the reference has no caption before ->");
            } else if (Encode(caption, DosTextKind::Caption, link.Caption) &&
                       link.Caption.size() > GuideFormat::CaptionBytes) {
                Error(TooLong("the caption", link.Caption.size(), GuideFormat::CaptionBytes));
            }
        }
        // Kept up to the limit of lines, not of references, because EndLongEntry looks up the
        // reference on which the line total overflows.
        Keep(entry.SeeAlso, std::move(link), GuideFormat::Lines);
    }

    // A menu item or a short entry's line: CAPTION -> NAME.
    bool ParseLink(std::string_view text, bool menuItem, SourceLink& link) {
        link.Line = line_;
        // An entry name cannot contain >, so the last arrow is the one before the name, and
        // earlier ones belong to the caption.
        const std::size_t arrow = text.rfind(Arrow);
        if (arrow == std::string_view::npos) {
            Error(menuItem ? "a menu item is written CAPTION -> NAME" : "a short entry's line is written TEXT -> NAME");
            return false;
        }
        // A short entry's lines keep their indent; a menu caption has none.
        const std::string_view before = text.substr(0, arrow);
        const std::string_view caption = menuItem ? Trim(before) : TrimRight(before);
        // The name is looked at first, so a line with neither name nor caption gets a single
        // message.
        if (!TakeName(Trim(text.substr(arrow + Arrow.size())), link)) return false;
        if (caption.empty()) {
            Error(menuItem ? "the menu item has no caption before ->" : "the line has no text before ->");
            return false;
        }
        if (!Encode(caption, menuItem ? DosTextKind::Plain : DosTextKind::Line, link.Caption)) return false;
        // The limit is on the encoded bytes, in which codes take room and packed spaces save it.
        const int limit = menuItem ? GuideFormat::CaptionBytes : GuideFormat::LineBytes;
        if (link.Caption.size() > static_cast<std::size_t>(limit)) {
            Error(TooLong(menuItem ? "the caption" : "the line", link.Caption.size(), limit));
            return false;
        }
        return true;
    }

    void Text(std::string_view text) {
        switch (block_) {
            case Block::None:
                // Reported once, then silent until a directive other than @see clears the flag.
                if (!text.empty() && !reported_) {
                    Error("text outside a menu or an entry (write @@ for a line that starts with @)");
                    reported_ = true;
                }
                return;
            case Block::Menu: {
                if (text.empty()) return;
                SourceMenu& menu = *menu_;
                if (menu.Items.size() == GuideFormat::MenuItems)
                    Error("more than " + std::to_string(GuideFormat::MenuItems) + " items in menu " +
                          Quoted(menu.Title));
                SourceLink item;
                // The result is not needed: a faulty item is already reported and is still kept to
                // be counted.
                ParseLink(text, true, item);
                Keep(menu.Items, std::move(item), GuideFormat::MenuItems);
                return;
            }
            case Block::Short: {
                if (text.empty()) return;
                SourceEntry& entry = source_.Entries.back();
                SourceLink line;
                ParseLink(text, false, line);
                // Counts dropped lines too, so the message in EndBlock gives the real number.
                ++lines_;
                Keep(entry.ShortLines, std::move(line), GuideFormat::Lines);
                return;
            }
            case Block::Long: {
                SourceEntry& entry = source_.Entries.back();
                // Blank lines count once a line of text follows them.
                if (text.empty()) {
                    // Remembers where the run of blank lines began, to number them if they turn
                    // out to count.
                    if (blanks_++ == 0) blanksFrom_ = line_;
                    return;
                }
                // Text now follows, so the blank lines held back become empty lines of the entry.
                for (std::size_t i = 0; i < blanks_; ++i)
                    Keep(entry.LongLines, SourceLine{blanksFrom_ + static_cast<int>(i), {}}, GuideFormat::Lines);
                // One line, two blanks and another line make 1, then 1 + 2 + 1 = 4.
                lines_ += blanks_ + 1;
                blanks_ = 0;
                SourceLine line;
                line.Line = line_;
                if (Encode(text, DosTextKind::Line, line.Text) && line.Text.size() > GuideFormat::LineBytes)
                    Error(TooLong("the line", line.Text.size(), GuideFormat::LineBytes));
                Keep(entry.LongLines, std::move(line), GuideFormat::Lines);
                return;
            }
            case Block::SeeAlso:
                if (!text.empty() && !reported_) {
                    Error("text after the See Also references of entry " + Quoted(source_.Entries.back().Name) +
                          ": @see lines end the text");
                    reported_ = true;
                }
                return;
        }
    }

    // The entry being closed is the last in the source, because a new one is added only after this
    // has run.
    void EndBlock() {
        switch (block_) {
            case Block::None: break;
            case Block::Menu: {
                const SourceMenu& menu = *menu_;
                // line_ has moved on by now, so the fault is put on the line where the menu began.
                if (menu.Items.empty()) ErrorAt(menu.Line, "menu " + Quoted(menu.Title) + " has no items");
                break;
            }
            case Block::Short: {
                const SourceEntry& entry = source_.Entries.back();
                if (entry.ShortLines.empty()) {
                    ErrorAt(entry.Line, "short entry " + Quoted(entry.Name) + " has no lines");
                } else if (lines_ > GuideFormat::Lines) {
                    // This element exists: with more than the limit counted, Keep has stored
                    // exactly one past it, the first line that does not fit.
                    ErrorAt(entry.ShortLines[GuideFormat::Lines].Line, LineCountText(entry, lines_));
                }
                break;
            }
            case Block::Long:
            case Block::SeeAlso: EndLongEntry(source_.Entries.back()); break;
        }
        block_ = Block::None;
    }

    static std::string LineCountText(const SourceEntry& entry, std::size_t lines) {
        return "entry " + Quoted(entry.Name) + " has " + std::to_string(lines) + " lines; the reader keeps " +
               std::to_string(GuideFormat::Lines);
    }

    void EndLongEntry(SourceEntry& entry) {
        // Blank lines before the next directive only space the source out.
        blanks_ = 0;
        const std::size_t n = lines_;
        const std::size_t m = references_;
        // An entry with references and no text of its own is accepted.
        if (n == 0 && m == 0) {
            ErrorAt(entry.Line, "long entry " + Quoted(entry.Name) + " has no text");
        } else if (m == 0) {
            if (n > GuideFormat::Lines) ErrorAt(entry.LongLines[GuideFormat::Lines].Line, LineCountText(entry, n));
        } else if (n > GuideFormat::LinesBeforeSeeAlso) {
            // Past this many lines the reader shows no See Also lines at all.
            ErrorAt(entry.LongLines[GuideFormat::LinesBeforeSeeAlso].Line,
                    "entry " + Quoted(entry.Name) + " has " + std::to_string(n) +
                        " lines and See Also references; the reader keeps them with at most " +
                        std::to_string(GuideFormat::LinesBeforeSeeAlso) + " lines");
        } else if (const std::size_t total = n + GuideFormat::SeeAlsoHeadingLines + m; total > GuideFormat::Lines) {
            // The index of the first reference that has no room. Were the limit 100, 60 lines, 2
            // heading lines and 45 references would make 107; 100 - 2 - 60 = 38, so references 0
            // to 37 fit and number 38 is reported.
            const std::size_t first = GuideFormat::Lines - GuideFormat::SeeAlsoHeadingLines - n;
            ErrorAt(entry.SeeAlso[first].Line, "entry " + Quoted(entry.Name) + " has " + std::to_string(total) +
                                                   " lines with its See Also lines; the reader keeps " +
                                                   std::to_string(GuideFormat::Lines));
        }
    }

    GuideSource& source_;
    CompileErrors& errors_;
    int line_ = 0;
    Block block_ = Block::None;
    int chain_ = 1;
    // 0 means no @title so far, as lines are numbered from 1.
    int titleLine_ = 0;
    // A fault that would repeat on every line of a block is reported on its first.
    bool reported_ = false;
    // Each entry name with the line that first used it.
    std::unordered_map<std::string, int> names_;
    std::string partial_;  // the line read so far
    // Only grows; nothing is given back when a part is dropped.
    std::size_t held_ = 0;  // what the parts read so far cost
    // Once set it stays set, and the remaining lines are counted but not read.
    bool full_ = false;
    // The block's menu: one in the source, or the spare past the limit.
    SourceMenu* menu_ = nullptr;
    // Taken over by each menu that has no place in the source.
    SourceMenu spareMenu_;
    // The entry's lines and references, kept or not, and the blank lines not yet counted.
    std::size_t lines_ = 0;
    std::size_t references_ = 0;
    std::size_t blanks_ = 0;
    int blanksFrom_ = 0;
};

}  // namespace

// Compares with plain ASCII ranges, so the result does not depend on the locale and bytes of
// longer UTF-8 characters are refused.
bool IsEntryName(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.' || c == ':' || c == '/';
        if (!ok) return false;
    }
    return true;
}

struct GuideSourceParser::State {
    State(GuideSource& source, CompileErrors& errors) : parser(source, errors) {}
    Parser parser;
};

GuideSourceParser::GuideSourceParser(GuideSource& source, CompileErrors& errors) {
    // Clears what an earlier parse left in `source`; `errors` is not cleared. The parser keeps
    // references to both, so they must outlive it.
    source = GuideSource{};
    state_ = std::make_unique<State>(source, errors);
}

GuideSourceParser::~GuideSourceParser() = default;

void GuideSourceParser::Feed(std::string_view text) { state_->parser.Feed(text); }

// Needed after the last Feed: until then a last line without a newline is unread and the open
// block unchecked.
void GuideSourceParser::Finish() { state_->parser.Finish(); }

void ParseGuideSource(std::string_view text, GuideSource& source, CompileErrors& errors) {
    GuideSourceParser parser(source, errors);
    parser.Feed(text);
    parser.Finish();
}

}  // namespace lorikeet
