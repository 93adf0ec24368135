// Opens a guide made of the fuzz input and loads every entry reachable from it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "guide/EntryWalk.h"
#include "guide/GuideFile.h"

namespace {

const std::string& InputPath() {
    static const std::string path = "/tmp/lorikeet-fuzz-guide-" + std::to_string(::getpid()) + ".ng";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(InputPath().c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    static lorikeet::GuideFile guide;
    guide.Prepare();
    lorikeet::ErrorCode error = 0;
    guide.Open(InputPath(), error);
    if (error != 0) return 0;
    for (const std::int32_t offset : lorikeet::ReachableEntries(guide)) {
        guide.GoToEntry(offset);
        guide.GoBackward();
        guide.GoForward();
        guide.GoPrevious();
        guide.GoNext();
    }
    // Offsets no link names must be as safe.
    for (const std::int32_t offset : {0, -1, guide.FileSize, guide.FileSize / 2}) guide.GoToEntry(offset);
    return 0;
}
