// Parses the fuzz input as a hand-over message, as the running viewer does
// with what a connection sends: whatever the bytes, a whole message carries
// only paths that could have been sent and is the one that encodes them, and
// every start of a message waits for more instead of being taken.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "app/HandOver.h"

using namespace lorikeet;
using Status = HandOverParse::Status;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const HandOverParse whole = ParseHandOver(bytes);
    if (whole.State != Status::Complete && !whole.Paths.empty()) fuzz::Finding("paths from a message that is not whole");
    if (whole.State == Status::Complete) {
        if (whole.Paths.size() > HandOver::MaxPaths) fuzz::Finding("more paths than a message carries");
        for (const std::string& p : whole.Paths)
            if (!CanHandOver(p)) fuzz::Finding("a path no message could carry");
        if (EncodeHandOver(whole.Paths) != bytes) fuzz::Finding("a message that does not encode its own paths");
    }
    // The bytes come in pieces: a start of something valid is never yet invalid,
    // and a start of something invalid never becomes valid again.
    bool seenInvalid = false;
    for (std::size_t n = 0; n <= size; n += 1 + n / 8) {
        const Status s = ParseHandOver(bytes.substr(0, n)).State;
        if (seenInvalid && s != Status::Invalid) fuzz::Finding("an invalid start became valid");
        if (s == Status::Invalid) seenInvalid = true;
        if (s == Status::Complete && n != size) {
            if (ParseHandOver(bytes).State != Status::Invalid) fuzz::Finding("bytes after a whole message were taken");
        }
    }
    if (whole.State != Status::Invalid && seenInvalid) fuzz::Finding("a valid message had an invalid start");
    return 0;
}
