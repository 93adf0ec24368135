#pragma once

#include <cstdint>

namespace lorikeet {

class GuideFile;

// A short and a long entry record begin with the same 26 bytes: the kind word,
// the line count and the rest of the record header.
inline constexpr int EntryHeaderSize = 26;

// Whether an entry record starts at `offset` of the open guide: past the
// guide's header, a kind word of 0 (short) or 1 (long), and the whole record
// header inside the file as it is now. Reads beside the guide's own reading,
// so the entry shown, the position and the failure flag stay as they were.
bool StartsEntry(const GuideFile& guide, std::int32_t offset);

}  // namespace lorikeet
