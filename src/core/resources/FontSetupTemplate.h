#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "resources/DialogTemplate.h"

namespace lorikeet {

inline constexpr std::string_view FontSetupTemplateName = "SETUPFONTS";

// Control ids of SETUPFONTS; slots are numbered 1 to 6.
namespace FontSetupId {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;  // and Escape: the fonts come back as they were
inline constexpr int Quick = 1107;
inline constexpr int Medium = 1108;
inline constexpr int Slow = 1109;
inline constexpr int FontButton = 1131;
inline constexpr int ColourButton = 1132;
inline constexpr int CopyButton = 1133;
inline constexpr int SwapButton = 1134;
inline constexpr int LoadButton = 1135;
inline constexpr int SaveButton = 1136;
inline constexpr int Summary(int slot) { return 1100 + slot; }
inline constexpr int Source(int slot) { return 1110 + slot; }
inline constexpr int Destination(int slot) { return 1120 + slot; }
}  // namespace FontSetupId

// The Font Setup dialog: slot summaries, painting mode, source and
// destination columns and the seven buttons along the bottom.
const DialogTemplate& FontSetupTemplate();

// The state of SETUPFONTS's controls, field by field in control order:
// summaries 1101-1106, painting 1107-1109, sources 1111-1116, destinations
// 1121-1126. Radio buttons hold 1 when on, 0 when off.
struct FontSetupTransfer {
    static constexpr int Slots = 6;
    static constexpr std::size_t SummarySize = 61;  // 60 characters and a zero
    using SummaryText = std::array<char, SummarySize>;

    std::array<SummaryText, Slots> Summaries{};
    std::uint16_t Quick = 0;
    std::uint16_t Medium = 0;
    std::uint16_t Slow = 0;
    std::array<std::uint16_t, Slots> Sources{};
    std::array<std::uint16_t, Slots> Destinations{};

    // Slot 1 to 6. Any other number is a fault (asserted in debug builds): it
    // reads 0 and writes into a spare word, never into slot 1's.
    std::uint16_t& Source(int slot) { return WordOf(Sources, slot); }
    std::uint16_t& Destination(int slot) { return WordOf(Destinations, slot); }
    std::uint16_t Source(int slot) const { return InRange(slot) ? Sources[Index(slot)] : 0; }
    std::uint16_t Destination(int slot) const { return InRange(slot) ? Destinations[Index(slot)] : 0; }
    // The text before the first zero.
    std::string_view Summary(int slot) const;
    // Keeps at most 60 characters; the rest of the field is zero.
    void SetSummary(int slot, std::string_view text);

    // For a dialog runner that goes control by control: the word of radio
    // button `id`, or null when `id` is no radio button of this dialog.
    std::uint16_t* Word(int id);
    // The text field of summary `id` (zero-terminated), or an empty span.
    std::span<char> Text(int id);

    friend bool operator==(const FontSetupTransfer& a, const FontSetupTransfer& b) {
        return a.Summaries == b.Summaries && a.Quick == b.Quick && a.Medium == b.Medium && a.Slow == b.Slow &&
               a.Sources == b.Sources && a.Destinations == b.Destinations;
    }

private:
    static constexpr bool InRange(int slot) { return slot >= 1 && slot <= Slots; }
    static std::size_t Index(int slot) { return InRange(slot) ? static_cast<std::size_t>(slot - 1) : 0; }
    std::uint16_t& WordOf(std::array<std::uint16_t, Slots>& words, int slot) {
        assert(InRange(slot));
        if (InRange(slot)) return words[Index(slot)];
        spare_ = 0;
        return spare_;
    }
    std::uint16_t spare_ = 0;
};

}  // namespace lorikeet
