// Loads the fuzz input as bookmarks.tsv, saves the bookmarks and loads the
// saved file again: it must give the very bookmarks that were saved, with no
// line dropped.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "home/Bookmarks.h"

using namespace lorikeet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path input = fuzz::ScratchDir() / "input.tsv";
    static const std::filesystem::path saved = fuzz::ScratchDir() / "bookmarks.tsv";
    if (!fuzz::WriteInput(input, data, size)) return 0;

    Bookmarks loaded;
    const BookmarksLoad first = loaded.Load(input);
    if (!first.Readable) return 0;  // larger than the file may be
    if (loaded.size() > Bookmarks::MaxCount) fuzz::Finding("more bookmarks loaded than are kept");
    for (const Bookmark& b : loaded) {
        if (!Bookmarks::CanStoreGuide(b.Guide) || b.Offset <= 0 || b.Line == 0)
            fuzz::Finding("a loaded bookmark could not have been added");
        if (b.Name.empty() || b.Name.size() > Bookmarks::MaxNameLength || Bookmarks::CleanName(b.Name, b.Guide) != b.Name)
            fuzz::Finding("a loaded bookmark's name is not clean");
    }

    if (!loaded.Save(saved)) fuzz::Finding("loaded bookmarks could not be saved");
    Bookmarks again;
    const BookmarksLoad second = again.Load(saved);
    if (!second.Readable || second.Dropped != 0) fuzz::Finding("the saved file drops lines when loaded");
    if (!(again == loaded)) fuzz::Finding("the saved bookmarks load back otherwise");
    if (again.Text() != loaded.Text()) fuzz::Finding("the saved bookmarks are written otherwise");
    return 0;
}
