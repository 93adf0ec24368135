#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "GuideBuilder.h"
#include "SampleGuides.h"
#include "base/ErrorCode.h"
#include "search/GuideScan.h"
#include "search/LiteralFilter.h"

namespace lorikeet {
namespace {

// What a scan of a range found: each entry with hits, and how the walk went.
struct Scanned {
    std::vector<std::pair<std::int32_t, std::vector<LineHit>>> hits;
    GuideScanResult result;
};

Scanned Scan(const std::string& path, const ScanRange& range) {
    MatchError error;
    TextMatcher matcher = *TextMatcher::Compile("underlined text", {true, false, false}, error);
    const std::optional<LiteralFilter> filter = LiteralFilter::For(matcher, CodePage::CP437);
    const Utf8LineDecoder decoder;
    GuideScan scan;
    Scanned s;
    s.result = scan.Run(
        path, matcher, &*filter, decoder,
        [&](const ScannedEntry& e) { s.hits.emplace_back(e.Offset, std::vector<LineHit>(e.Hits.begin(), e.Hits.end())); },
        nullptr, range);
    return s;
}

// The builder leaves every record's length field 0, as the reader never
// trusts it: the parts find their records by walking them.
TEST(GuideScan, PartsThatMeetAreTheWholeWalk) {
    test::TempDir dir;
    const test::GuideBuilder large = test::LargeGuide(60, 20);
    const std::string path = large.WriteTo(dir / "a.ng").string();
    const Scanned whole = Scan(path, {});
    ASSERT_EQ(whole.result.Next, -1);
    ASSERT_EQ(whole.result.Start, large.OffsetOf(1));
    ASSERT_GT(whole.hits.size(), 50u);

    // Bounds inside records, one before the first entry, one past the end.
    const std::int64_t bounds[] = {0, 10, 40'000, 90'000, 1'000'000, INT64_MAX};
    Scanned joined;
    std::int64_t next = whole.result.Start;
    for (std::size_t k = 0; k + 1 < std::size(bounds); ++k) {
        const Scanned part = Scan(path, {bounds[k], false, bounds[k + 1]});
        if (next < 0) {
            // Past the walk's end: nothing there.
            EXPECT_EQ(part.result.Start, -1) << k;
            EXPECT_TRUE(part.hits.empty()) << k;
            continue;
        }
        EXPECT_EQ(part.result.Start, next) << k;
        EXPECT_EQ(part.result.Error, Error::None) << k;
        next = part.result.Next;
        joined.hits.insert(joined.hits.end(), part.hits.begin(), part.hits.end());
        joined.result.Entries += part.result.Entries;
    }
    EXPECT_EQ(joined.hits, whole.hits);
    EXPECT_EQ(joined.result.Entries, whole.result.Entries);

    // From a record's offset exactly, the walk goes on from there.
    const Scanned first = Scan(path, {0, false, 40'000});
    const Scanned rest = Scan(path, {first.result.Next, true, INT64_MAX});
    EXPECT_EQ(rest.result.Start, first.result.Next);
    joined = first;
    joined.hits.insert(joined.hits.end(), rest.hits.begin(), rest.hits.end());
    EXPECT_EQ(joined.hits, whole.hits);
}

TEST(GuideScan, TheWalksErrorEndsThePartItFallsIn) {
    test::TempDir dir;
    const test::GuideBuilder large = test::LargeGuide(60, 20);
    const test::Bytes bytes = large.Build();
    test::WriteBytes(dir / "c.ng", test::Bytes(bytes.begin(), bytes.end() - 100));
    const std::string path = (dir / "c.ng").string();
    const Scanned whole = Scan(path, {});
    ASSERT_EQ(whole.result.Error, Error::FileDamaged);

    const Scanned first = Scan(path, {0, false, 100'000});
    const Scanned second = Scan(path, {100'000, false, INT64_MAX});
    EXPECT_EQ(second.result.Start, first.result.Next);
    EXPECT_EQ(second.result.Error, whole.result.Error);
    EXPECT_EQ(second.result.DamagedAt, whole.result.DamagedAt);
    // A part that begins after the damage finds no record to begin at.
    const Scanned beyond = Scan(path, {static_cast<std::int64_t>(bytes.size()) - 50, false, INT64_MAX});
    EXPECT_EQ(beyond.result.Start, -1);
    EXPECT_TRUE(beyond.hits.empty());
}

}  // namespace
}  // namespace lorikeet
