#include <gtest/gtest.h>

#include "GuideBuilder.h"
#include "app/StatusText.h"
#include "guide/GuideFile.h"

namespace lorikeet {
namespace {

using test::GuideBuilder;
using test::Target;

TEST(StatusText, NamesTheGuideTheEntryShownAndTheLineOfALongOne) {
    test::TempDir dir;
    GuideBuilder b;
    b.Title("Clipper \x82");  // DOS text: e acute in code page 437
    const int list = b.ShortEntry({{"  ABS()   Absolute value", Target::To(1)}, {"AADD()", Target::To(1)}});
    const int text = b.LongEntry({"\xCD\xCD\xCD\xCD", "  ABS()  ", "returns the absolute value"});
    b.WriteTo(dir / "c.ng");
    GuideFile guide;
    guide.Prepare();
    ErrorCode error = Error::None;
    guide.Open((dir / "c.ng").string(), error);
    ASSERT_EQ(error, Error::None);

    guide.GoToEntry(b.OffsetOf(list));
    EXPECT_EQ(StatusOf(guide, CodePage::CP437), (GuideStatus{"Clipper \u00e9", "ABS() Absolute value", ""}));
    // A rule of box characters names nothing: the first line that does names the entry.
    guide.GoToEntry(b.OffsetOf(text));
    guide.SelectedLine = 3;
    EXPECT_EQ(StatusOf(guide, CodePage::CP437), (GuideStatus{"Clipper \u00e9", "ABS()", "Line 3 of 3"}));
}

}  // namespace
}  // namespace lorikeet
