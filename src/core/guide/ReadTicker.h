#pragma once

namespace lorikeet {

// Hears of every string a guide read takes (active) and of the end of each
// load: the animated wait pointer follows the reader through it.
class ReadTicker {
public:
    virtual ~ReadTicker() = default;
    virtual void TickWaitCursor(bool active) = 0;
};

}  // namespace lorikeet
