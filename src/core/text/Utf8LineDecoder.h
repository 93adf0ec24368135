#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/CodePage.h"

namespace lorikeet {

// The one way from a stored line to the text the window shows, as UTF-8:
// the runs of the line decoder (text/LineDecoder.h), every byte through a
// table of its UTF-8 form in the page. The viewer's plain and terminal text,
// the search and the export all read lines through it, so one rule holds
// for all of them.
class Utf8LineDecoder {
public:
    explicit Utf8LineDecoder(CodePage page = CodePage::CP437);

    // The decoder of `page`, made once and shared; safe from any thread.
    static const Utf8LineDecoder& Of(CodePage page);

    CodePage Page() const { return page_; }

    // The most bytes Decode can write for the stored line.
    static std::size_t MaxBytes(std::string_view line);

    // Writes the line's text at `out`, which has room for MaxBytes(line);
    // returns the bytes written.
    std::size_t Decode(std::string_view line, char* out) const;

    void Append(std::string& out, std::string_view line) const;
    std::string Text(std::string_view line) const;

    // Appends the characters of bytes the line decoder has already read (a
    // run's text): no codes are looked for.
    void AppendBytes(std::string& out, std::string_view bytes) const;

private:
    struct Form {
        std::uint8_t Length = 1;
        std::array<char, 3> Bytes{};
    };
    CodePage page_;
    std::array<Form, 256> forms_{};
    bool asciiSame_ = false;  // the page shows the bytes 0x20 to 0x7E as those ASCII characters
};

}  // namespace lorikeet
