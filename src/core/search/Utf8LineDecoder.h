#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fonts/CodePage.h"

namespace lorikeet {

// Turns stored lines into the text the window shows, as UTF-8: the runs of
// the line decoder (view/LineDecoder.h), so that its rules hold for the
// search too, with every byte through a table of its UTF-8 form in the page.
// The result is PlainLineText's, made without building a string per line.
class Utf8LineDecoder {
public:
    explicit Utf8LineDecoder(CodePage page = CodePage::CP437);

    CodePage Page() const { return page_; }

    // The most bytes Decode can write for the stored line.
    static std::size_t MaxBytes(std::string_view line);

    // Writes the line's text at `out`, which has room for MaxBytes(line);
    // returns the bytes written.
    std::size_t Decode(std::string_view line, char* out) const;

    void Append(std::string& out, std::string_view line) const;
    std::string Text(std::string_view line) const;

private:
    struct Form {
        std::uint8_t Length = 1;
        std::array<char, 3> Bytes{};
    };
    CodePage page_;
    std::array<Form, 256> forms_{};
};

}  // namespace lorikeet
