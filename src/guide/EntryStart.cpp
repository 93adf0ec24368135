/*
 * Tells whether an entry record starts at an offset by peeking at its header and decoding the kind
 * word, low byte first.
 */
#include "guide/EntryStart.h"

#include <array>

#include "guide/GuideFile.h"

namespace lorikeet {

bool StartsEntry(const GuideFile& guide, std::int32_t offset) {
    if (!guide.IsOpen() || offset < GuideFile::HeaderSize) return false;
    std::array<unsigned char, EntryHeaderSize> header{};
    // All 26 bytes are asked for though two are used, so a header cut short by the file's end
    // fails.
    if (!guide.PeekAt(offset, header.data(), header.size())) return false;
    const unsigned kind = static_cast<unsigned>(header[0] ^ GuideFile::XorKey) |
                          (static_cast<unsigned>(header[1] ^ GuideFile::XorKey) << 8);
    return kind == 0 || kind == 1;
}

}  // namespace lorikeet
