/*
 * Create adds each new id to Live and Delete takes it out, so what remains there was not freed.
 */
#include "FakeFontFactory.h"

namespace lorikeet::test {

FontHandle FakeFontFactory::Create(const LOGFONT& font) {
    const FontHandle id = next_++;
    Live.insert(id);
    Log.push_back("create " + std::to_string(id) + " " + std::string(FaceName(font)));
    return id;
}

void FakeFontFactory::Delete(FontHandle handle) {
    // erase gives 0 for an unknown handle and for a second delete alike.
    if (Live.erase(handle) == 0) ++BadDeletes;
    Log.push_back("delete " + std::to_string(handle));
}

}  // namespace lorikeet::test
