// Reads the fuzz input as a font file, straight and through the font
// directory, and decodes its first 348 bytes as a font set.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzInput.h"
#include "fonts/FontFile.h"
#include "fonts/FontSet.h"

using namespace lorikeet;

namespace {

// A set no decoder writes: any field it still shows was left alone.
FontSet Marked() {
    FontSet set;
    for (int k = 1; k <= FontSet::Size; ++k) {
        set.Slot(k).Handle = static_cast<FontHandle>(100 + k);
        set.Slot(k).Colour = 0xDEADBEEF;
        SetFaceName(set.Slot(k).Font, "marker");
    }
    return set;
}

void CheckDecoded(const FontSet& set) {
    for (int k = 1; k <= FontSet::Size; ++k) {
        if (set.Slot(k).Handle != 100 + k) fuzz::Finding("decoding changed a handle");
        // Nothing of the stored bytes after the name is kept.
        const auto& face = set.Slot(k).Font.lfFaceName;
        const std::size_t name = FaceName(set.Slot(k).Font).size();
        for (std::size_t i = name; i < face.size(); ++i)
            if (face[i] != '\0') fuzz::Finding("bytes after the face name were kept");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& dir = fuzz::ScratchDir();
    static const std::filesystem::path path = dir / "input.ngf";
    if (!fuzz::WriteInput(path, data, size)) return 0;

    FontSet decoded = Marked();
    const bool whole = size >= FontFileSize;
    if (whole) {
        DecodeFontSet(std::span<const std::uint8_t, FontFileSize>(data, FontFileSize), decoded);
        CheckDecoded(decoded);
        // What was decoded encodes to bytes that decode to the same set.
        FontSet again = Marked();
        DecodeFontSet(EncodeFontSet(decoded), again);
        if (!(again == decoded)) fuzz::Finding("an encoded set decodes differently");
    }

    FontSet loaded = Marked();
    if (LoadFontFile(path.string(), loaded, "") != whole) fuzz::Finding("loading disagrees with the file's size");
    if (!(loaded == (whole ? decoded : Marked()))) fuzz::Finding("the loaded set is not the decoded one");

    // Not found by its own name, it is looked for by its base name in the font directory.
    FontSet retried = Marked();
    if (LoadFontFile("/nonexistent/folder/input.ngf", retried, dir.string()) != whole)
        fuzz::Finding("the font directory's copy loads differently");
    if (!(retried == loaded)) fuzz::Finding("the font directory's copy gives another set");
    return 0;
}
