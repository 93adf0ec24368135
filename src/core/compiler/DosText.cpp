/*
 * Turns one UTF-8 text into the code page 437 bytes a guide stores, checking the caret codes on
 * the way. The encoder decodes a character at a time and sends it down one of three paths: a caret
 * code, spaces, or plain bytes. Spaces are not written at once but counted, and the count is
 * written out just before the next bytes or at the end, so that a whole run can be packed. A
 * separate column count runs along with the output because codes take bytes but no width, and tabs
 * depend on width.
 */
#include "compiler/DosText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "base/Ascii.h"
#include "text/CodePage.h"
#include "text/LineDecoder.h"

namespace lorikeet {

namespace {

constexpr int TabStop = 8;
// Three spaces are the shortest run that the two-byte form makes shorter.
constexpr int ShortestRun = 3;
// The count of a run is stored in one byte, so 255 is the most it can say.
constexpr int LongestRun = 255;
constexpr char32_t NoBreakSpace = 0x00A0;

// Code page 437 backwards: every byte but 0 by the character it shows.
class Cp437Table {
public:
    Cp437Table() {
        // Byte 0 is left out so that Find can return 0 for "no such character".
        for (int b = 1; b <= 255; ++b)
            pairs_[static_cast<std::size_t>(b - 1)] = {ToUnicode(CodePage::CP437, static_cast<std::uint8_t>(b)),
                                                       static_cast<unsigned char>(b)};
        // Pairs compare by character first, which is the order the binary search in Find needs.
        std::sort(pairs_.begin(), pairs_.end());
    }
    // The byte for `cp`, or 0 when the page has none.
    unsigned char Find(char32_t cp) const {
        // The probe carries byte 0, lower than the stored bytes, so the search lands on the pair
        // of `cp` itself and not past it.
        const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::pair<char32_t, unsigned char>{cp, 0});
        return (it != pairs_.end() && it->first == cp) ? it->second : 0;
    }

private:
    std::array<std::pair<char32_t, unsigned char>, 255> pairs_{};
};

const Cp437Table& Cp437() {
    // Built and sorted on the first call, then shared by all later ones.
    static const Cp437Table table;
    return table;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

std::string CodePointName(char32_t cp) {
    // Room for "U+", eight hex digits and the zero; a tab gives U+0009.
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
    return name;
}

// What follows a caret, for a message: the character as written, or its code point when unprintable.
std::string Shown(std::string_view s, std::size_t at) {
    // Decoding moves `end` past the character, so the bytes between `at` and `end` are the
    // character as written.
    std::size_t end = at;
    char32_t cp = 0;
    if (!DecodeUtf8(s, end, cp)) return "?";
    if (cp < 0x20 || cp == 0x7F) return CodePointName(cp);
    return std::string(s.substr(at, end - at));
}

class Encoder {
public:
    Encoder(DosTextKind kind, std::string& out) : kind_(kind), out_(out) {}

    // Bytes go to out_ as they are made, so after a false return out_ may already hold the part
    // before the fault.
    bool Run(std::string_view s, std::string& error) {
        std::size_t i = 0;
        while (i < s.size()) {
            // DecodeUtf8 moves `i` on; the start is kept to quote the character in a message.
            const std::size_t at = i;
            char32_t cp = 0;
            if (!DecodeUtf8(s, i, cp)) {
                error = "the text is not UTF-8";
                return false;
            }
            if (cp == '^') {
                if (!Code(s, i, error)) return false;
            } else if (cp == '\t') {
                // A tab becomes spaces up to the next stop: at column 5 it adds 3, at column 8 a
                // full 8.
                Spaces(kind_ == DosTextKind::Plain ? 1 : TabStop - column_ % TabStop);
            } else if (cp == ' ') {
                Spaces(1);
            } else if (cp == NoBreakSpace && kind_ != DosTextKind::Plain) {
                // Its byte, 0xFF, would start a space run: the reader is given it by its code.
                Text("^CFF", 1);
            } else if (cp < 0x20 || cp == 0x7F) {
                error = "a control character (" + CodePointName(cp) + ") in the text";
                return false;
            } else {
                // Printable ASCII has the same bytes in both encodings and skips the lookup.
                const unsigned char b = cp < 0x7F ? static_cast<unsigned char>(cp) : Cp437().Find(cp);
                if (b == 0) {
                    error = "the character " + std::string(s.substr(at, i - at)) + " (" + CodePointName(cp) +
                            ") is not in code page 437";
                    return false;
                }
                Text(std::string_view(reinterpret_cast<const char*>(&b), 1), 1);
            }
        }
        // Spaces at the end of the text have no bytes after them to push them out.
        Flush();
        return true;
    }

private:
    // Entered with `i` just past the caret; on success `i` is left after the whole code.
    bool Code(std::string_view s, std::size_t& i, std::string& error) {
        if (i >= s.size()) {
            error = "a caret ends the line: write ^^ for a caret";
            return false;
        }
        const char c = s[i];
        if (c == '^') {
            ++i;
            // Plain text has no codes, so one caret is enough; elsewhere the pair is stored for
            // the reader to undo. Either way it shows as one column.
            Text(kind_ == DosTextKind::Plain ? "^" : "^^", 1);
            return true;
        }
        if (kind_ == DosTextKind::Plain) {
            error = "^" + Shown(s, i) + " in a title, credit or menu caption: only ^^ (a caret) is allowed there";
            return false;
        }
        // The upper-case letter only picks the case; the code is stored with the letter as
        // written.
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        switch (upper) {
            case 'B':
            case 'U':
            case 'N':
            case 'R':
                ++i;
                Text(s.substr(i - 2, 2), 0);
                return true;
            case 'A':
            case 'C':
                // The letter and its two digits must all be there: three characters counted from
                // `i`.
                if (s.size() - i < 3 || !IsHex(s[i + 1]) || !IsHex(s[i + 2])) {
                    error = std::string("^") + c + " needs two hex digits (^" + c + "1F)";
                    return false;
                }
                i += 3;
                // A character code takes a column, an attribute none.
                Text(s.substr(i - 4, 4), upper == 'C' ? 1 : 0);
                return true;
            default:
                error = "^" + Shown(s, i) + " is not an in-line code: write ^^ for a caret";
                return false;
        }
    }

    // The column moves at once, though the spaces are still unwritten, so that a tab right after
    // them stops in the right place.
    void Spaces(int n) {
        pending_ += n;
        column_ += n;
    }

    void Text(std::string_view bytes, int columns) {
        Flush();
        out_.append(bytes);
        column_ += columns;
    }

    void Flush() {
        if (kind_ == DosTextKind::Line) {
            // 300 spaces become two pairs, with counts 255 and 45; 257 become one pair and two
            // plain spaces.
            while (pending_ >= ShortestRun) {
                const int n = std::min(pending_, LongestRun);
                out_.push_back(static_cast<char>(SpaceRun));
                out_.push_back(static_cast<char>(n));
                pending_ -= n;
            }
        }
        // In a Line at most two spaces are left here; in the other kinds it is the whole run.
        out_.append(static_cast<std::size_t>(pending_), ' ');
        pending_ = 0;
    }

    DosTextKind kind_;
    std::string& out_;
    // Columns shown so far, pending spaces included; it differs from the bytes written, as ^C41 is
    // four bytes and one column.
    int column_ = 0;
    int pending_ = 0;
};

}  // namespace

// Each call gets a new encoder, so tab stops count from the start of this text, not from what
// `out` already holds.
bool EncodeDosText(std::string_view utf8, DosTextKind kind, std::string& out, std::string& error) {
    return Encoder(kind, out).Run(utf8, error);
}

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    char32_t cp = 0;
    while (i < text.size())
        if (!DecodeUtf8(text, i, cp)) return false;
    return true;
}

}  // namespace lorikeet
