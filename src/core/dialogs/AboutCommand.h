#pragma once

#include <array>
#include <cstdint>

#include "dialogs/Services.h"

namespace lorikeet {

class GuideFile;
class TransferRecord;

// The small buttons around the About dialog's OK button, in the order they
// must be pressed for the Easter egg: two ups, two downs, left, right, left,
// right, then three turns clockwise from the top.
inline constexpr std::array<int, 20> SecretSequence{
    451, 451, 453, 453, 454, 452, 454, 452, 451, 452, 453, 454, 451, 452, 453, 454, 451, 452, 453, 454,
};

// Counts the presses of one showing of the About dialog.
class PressCounter {
public:
    // A press of 451 to 454: the expected one counts, any other starts again from nothing.
    void Press(int button);
    bool Complete() const { return PressCount == SecretSequence.size(); }

    std::uint8_t PressCount = 0;
};

// The About dialog's data: the five credit lines of `guide`, zero-terminated.
TransferRecord AboutTransfer(const GuideFile& guide);

// Command 210 of the frame: the About dialog with the credits of the active
// guide window's guide (`activeGuide`, null when there is none).
void AboutCommand(Services& services, WindowId frame, const GuideFile* activeGuide);

}  // namespace lorikeet
