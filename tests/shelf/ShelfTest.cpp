/*
 * Checks how a Shelf finds the guides below its root paths, turns a listed name back into a real
 * path and opens guides for reading. Each test builds a small tree of files and links on disk and
 * points a Shelf at all or part of it. The names that List gives are the ones Resolve and Open
 * accept. An opened guide is shared between callers, and each of them borrows a reader from it to
 * move through the entries.
 */
#include "shelf/Shelf.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "GuideBuilder.h"

namespace lorikeet {
namespace {

namespace fs = std::filesystem;
using test::GuideBuilder;
using test::TempDir;

// Builds a guide with a single entry of one line; the thread test relies on that when it expects
// LineCount to be 1.
GuideBuilder Titled(const std::string& title, const std::string& line = "text") {
    GuideBuilder b;
    b.Title(title);
    b.LongEntry({line});
    return b;
}

std::vector<std::string> Names(const ShelfList& list) {
    std::vector<std::string> names;
    for (const ShelfEntry& e : list.Guides) names.push_back(e.Name);
    return names;
}

// root/A.NG, root/sub/b.ng, root/notes.txt, root/fake.ng (no guide), and
// outside/secret.ng reached by links from inside.
struct Tree {
    // Must stay the first member, since root and outside are built from it.
    TempDir dir;
    fs::path root = dir / "root";
    fs::path outside = dir / "outside";
    Tree() {
        // Makes root as well, being its parent.
        fs::create_directories(root / "sub");
        fs::create_directories(outside);
        Titled("Alpha").WriteTo(root / "A.NG");
        Titled("Beta").WriteTo(root / "sub" / "b.ng");
        test::WriteAll(root / "notes.txt", "not a guide");
        // The suffix is right but the content is not, so a listing that went by names alone would
        // show it.
        test::WriteAll(root / "fake.ng", "XX not a guide");
        Titled("Secret").WriteTo(outside / "secret.ng");
        // Two links lead out of the root, one to a file and one to a folder. The third stays
        // inside and counts as a guide under its own name.
        fs::create_symlink(outside / "secret.ng", root / "out.ng");
        fs::create_symlink(outside, root / "outdir");
        fs::create_symlink(root / "A.NG", root / "same.ng");
    }
};

TEST(Shelf, ListsTheGuidesOfAFolderByTheirPathsInsideIt) {
    Tree t;
    const Shelf shelf({t.root.string()});
    const ShelfList list = shelf.List();
    // The names are in byte order, so the upper-case A.NG comes first. The outside links, the text
    // file and the false guide are all absent.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A.NG", "same.ng", "sub/b.ng"}));
    EXPECT_EQ(list.Guides[0].Listing.Title, "Alpha");
    EXPECT_EQ(list.Missing, 0u);
}

TEST(Shelf, LabelsEachRootWhenThereAreSeveral) {
    Tree t;
    fs::create_directories(t.dir / "other" / "root");
    Titled("Gamma").WriteTo(t.dir / "other" / "root" / "c.ng");
    // Two folders share the name root, so the second is labelled root~2. A root that is a file
    // goes by its bare name, and one that does not exist is only counted in Missing.
    const Shelf shelf({t.root.string(), (t.dir / "other" / "root").string(), (t.root / "A.NG").string(),
                       (t.dir / "missing").string()});
    const ShelfList list = shelf.List();
    // A.NG appears twice, as a root of its own and as a member of the first folder.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A.NG", "root/A.NG", "root/same.ng", "root/sub/b.ng", "root~2/c.ng"}));
    EXPECT_EQ(list.Missing, 1u);
    EXPECT_EQ(shelf.Resolve("root~2/c.ng"), fs::canonical(t.dir / "other" / "root" / "c.ng").string());
    EXPECT_EQ(shelf.Resolve("A.NG"), fs::canonical(t.root / "A.NG").string());
    // With several roots the label is part of the name, so a path inside the folder alone finds
    // nothing.
    EXPECT_FALSE(shelf.Resolve("c.ng"));
}

TEST(Shelf, AFileRootIsCalledByItsName) {
    Tree t;
    const Shelf shelf({(t.root / "sub" / "b.ng").string()});
    EXPECT_EQ(Names(shelf.List()), (std::vector<std::string>{"b.ng"}));
    EXPECT_TRUE(shelf.Resolve("b.ng"));
    EXPECT_FALSE(shelf.Resolve("sub/b.ng"));
}

TEST(Shelf, ResolvesOnlyNamesInsideTheRoot) {
    Tree t;
    // A folder with a guide's suffix, which must not resolve as one.
    fs::create_directories(t.root / "dir.ng");
    const Shelf shelf({t.root.string()});
    EXPECT_EQ(shelf.Resolve("sub/b.ng"), fs::canonical(t.root / "sub" / "b.ng").string());
    // A link that stays inside is followed.
    EXPECT_EQ(shelf.Resolve("same.ng"), fs::canonical(t.root / "A.NG").string());
    // Some of these would end at a real guide inside the root, such as sub/../A.NG and ./A.NG, but
    // only the plain spelling is accepted. The name with a zero byte is given its length, or it
    // would shrink to the valid A.NG.
    const std::vector<std::string> refused = {
        "", "..", "../outside/secret.ng", "sub/../A.NG", "./A.NG", "sub//b.ng", "/A.NG", std::string("A.NG\0x", 6),
        t.root.string() + "/A.NG", "out.ng", "outdir/secret.ng", "notes.txt", "dir.ng", "missing.ng", "sub/",
        "sub", "A.NG/",
    };
    for (const std::string& name : refused) EXPECT_FALSE(shelf.Resolve(name)) << name;
    EXPECT_EQ(shelf.Open("../outside/secret.ng"), nullptr);
}

TEST(Shelf, KeepsAnOpenedGuideUntilItsFileChanges) {
    Tree t;
    const Shelf shelf({t.root.string()});
    const auto first = shelf.Open("A.NG");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->OpenError(), Error::None);
    EXPECT_EQ(first->Header().Title.view(), "Alpha");
    // Compares pointers: an unchanged file gives the same object again, not an equal copy.
    EXPECT_EQ(shelf.Open("A.NG"), first);

    // A new file under the same name, as an editor saves it.
    Titled("Alpha, revised", "a longer line of text").WriteTo(t.dir / "new.ng");
    // The rename puts a different file under the old name and does not write into the existing
    // one.
    fs::rename(t.dir / "new.ng", t.root / "A.NG");
    const auto second = shelf.Open("A.NG");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Header().Title.view(), "Alpha, revised");
    // The old version stays whole for whoever still reads it.
    EXPECT_EQ(first->Header().Title.view(), "Alpha");
    // Borrowed only after the replacement, so the old guide can still hand out new readers and
    // load entries.
    ShelfGuide::Reader old = first->Borrow();
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->GoToEntry(old->InitialEntry()));
}

TEST(Shelf, ADamagedGuideOpensWithItsError) {
    Tree t;
    GuideBuilder b = Titled("Broken");
    test::Bytes bytes = b.Build();
    bytes.resize(bytes.size() - 3);  // the entry cut short
    test::WriteBytes(t.root / "broken.ng", bytes);
    const Shelf shelf({t.root.string()});
    // A damaged guide still gives a non-null result, unlike a refused name. Callers have to check
    // OpenError as well, and the reader from Borrow is empty.
    const auto guide = shelf.Open("broken.ng");
    ASSERT_TRUE(guide);
    EXPECT_NE(guide->OpenError(), Error::None);
    EXPECT_FALSE(guide->Borrow());
    EXPECT_NE(guide->Names().Error, Error::None);
}

TEST(Shelf, ReadersAreSharedAcrossThreads) {
    Tree t;
    const Shelf shelf({t.root.string()});
    std::atomic<int> loaded{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        // The threads hold references to shelf and loaded, so they must all be joined before
        // either goes out of scope.
        threads.emplace_back([&] {
            for (int k = 0; k < 50; ++k) {
                const auto guide = shelf.Open(k % 2 ? "A.NG" : "sub/b.ng");
                // Declared after guide, so it is destroyed first and never outlives this thread's
                // hold on the guide.
                ShelfGuide::Reader reader = guide->Borrow();
                if (reader && reader->GoToEntry(reader->InitialEntry()) && reader->LineCount == 1) ++loaded;
            }
        });
    }
    for (std::thread& th : threads) th.join();
    // 8 threads times 50 rounds: no borrow may fail because other threads have readers out on the
    // same two guides.
    EXPECT_EQ(loaded.load(), 400);
    EXPECT_EQ(shelf.Open("A.NG")->Names().Names.size(), 1u);
}

}  // namespace
}  // namespace lorikeet
