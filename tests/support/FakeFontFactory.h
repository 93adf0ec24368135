#pragma once

#include <set>
#include <string>
#include <vector>

#include "fonts/FontFactory.h"

namespace lorikeet::test {

// A font factory that hands out ids 1, 2, ... and records what it is asked:
// "create <id> <face>" and "delete <id>". Deleting a font that is not live is
// counted, since on a real platform it would free someone else's font.
class FakeFontFactory : public FontFactory {
public:
    FontHandle Create(const LOGFONT& font) override;
    void Delete(FontHandle handle) override;

    std::vector<std::string> Log;
    std::set<FontHandle> Live;
    int BadDeletes = 0;

private:
    FontHandle next_ = 1;
};

}  // namespace lorikeet::test
