// Parses the fuzz input as a hand-over message, as the running viewer does
// with what a connection sends, in either form: whatever the bytes, a whole
// message carries only guides, offsets and a name that could have been sent,
// encodes to a message that reads back the same (to these very bytes when
// they hold plain paths only, as every version writes them), and every start
// of a message waits for more instead of being taken.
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
    const HandOverRequest& r = whole.Request;
    if (whole.State != Status::Complete && r != HandOverRequest{}) fuzz::Finding("a request from a message that is not whole");
    if (whole.State == Status::Complete) {
        if (r.Guides.size() + (r.GoTo ? 1 : 0) > HandOver::MaxPaths) fuzz::Finding("more items than a message carries");
        bool plain = !r.GoTo;
        for (const HandOverGuide& g : r.Guides) {
            if (!CanHandOver(g.Path)) fuzz::Finding("a path no message could carry");
            if (g.Offset && *g.Offset < 0) fuzz::Finding("a negative offset");
            if (g.Offset) plain = false;
        }
        if (r.GoTo && !CanHandOverName(*r.GoTo)) fuzz::Finding("a name no message could carry");
        const std::string again = EncodeHandOver(r);
        if (again.empty() || ParseHandOver(again).Request != r) fuzz::Finding("a request that does not travel again");
        if (plain && bytes.substr(0, 4) == HandOver::Magic && again != bytes)
            fuzz::Finding("a message of paths that does not encode its own paths");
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
