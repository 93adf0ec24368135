#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/CodePage.h"

namespace lorikeet {

// How guide text is written into a form: as it is (UTF-8), or with every
// character a page could read as markup escaped.
enum class Escaping : std::uint8_t {
    None,
    Html,  // & < > " ' as character references
};

// What each byte of guide text becomes: its character in the code page as
// UTF-8, escaped as asked. A zero byte becomes a space, since no form may hold it.
class CharacterTable {
public:
    CharacterTable(CodePage page, Escaping escaping);
    void Append(std::string& out, std::string_view bytes) const {
        for (char c : bytes) {
            const Piece& p = pieces_[static_cast<std::uint8_t>(c)];
            out.append(p.data(), static_cast<std::size_t>(p[Longest]));
        }
    }
    std::string Text(std::string_view bytes) const {
        std::string out;
        Append(out, bytes);
        return out;
    }

private:
    static constexpr std::size_t Longest = 7;  // "&quot;" and UTF-8's 3 bytes fit; [7] holds the length
    using Piece = std::array<char, Longest + 1>;
    std::array<Piece, 256> pieces_{};
};

}  // namespace lorikeet
