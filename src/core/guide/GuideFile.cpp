#include "guide/GuideFile.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string>

#include "base/ByteCursor.h"
#include "guide/RecordHead.h"
#include "guide/RecordLayout.h"

namespace lorikeet {

namespace {

constexpr std::int64_t BlockReadMargin = 256;  // more than the largest capacity, 255

// The text of a credit starting at `from`, ending at its zero or at `limit`.
std::string_view HeaderString(const std::array<unsigned char, GuideFile::HeaderSize>& h, std::size_t from,
                              std::size_t limit) {
    std::size_t end = from;
    while (end < limit && h[end] != 0) ++end;
    return {reinterpret_cast<const char*>(h.data()) + from, end - from};
}

}  // namespace

GuideFile::GuideFile(ReadTicker* waitCursor) : waitCursor_(waitCursor) {}

GuideFile::~GuideFile() { Dispose(); }

// Where a line or a reference read for the entry shown goes.
struct GuideFile::EntrySink {
    GuideFile& guide;
    EntryBuffer& entry;
    std::array<LinkItem, SeeAlsoSlots + 1>& seeAlso;

    char* Line(int i) { return entry.LineText(i).data(); }
    void LineRead(int i, std::uint8_t length) { entry.LineText(i).setLength(length); }
    void Target(int i, std::int32_t target) { entry.LineTarget(i) = target; }
    void Reference(int i, std::int32_t offset) { seeAlso[static_cast<std::size_t>(i)].Offset = offset; }
    char* Caption(int i) { return seeAlso[static_cast<std::size_t>(i)].Caption.data(); }
    void CaptionRead(int i, std::uint8_t length) { seeAlso[static_cast<std::size_t>(i)].Caption.setLength(length); }
    void Tick() { guide.Tick(true); }
};

void GuideFile::Prepare() {
    if (!buffers_) {
        buffers_ = std::make_unique<Buffers>();
        // Entries are read beside the guide's position: its reads and failures stay.
        buffers_->records.Attach(
            [](const void* from, std::int64_t at, unsigned char* dest, std::size_t n) {
                return static_cast<const FileReader*>(from)->ReadSomeAt(at, dest, n);
            },
            &file_);
    }
    history_.Prepare(NavHistory::GuideCapacity);
}

void GuideFile::Dispose() {
    file_.Close();
    history_.Dispose();
    buffers_.reset();
}

void GuideFile::Tick(bool active) {
    if (waitCursor_) waitCursor_->TickWaitCursor(active);
}

const GuideMenu& GuideFile::Menu(int k) const {
    return buffers_->menus[(k >= 1 && k <= MaxMenus) ? static_cast<std::size_t>(k) : 0];
}

GuideMenu& GuideFile::Menu(int k) {
    return buffers_->menus[(k >= 1 && k <= MaxMenus) ? static_cast<std::size_t>(k) : 0];
}

const LinkItem& GuideFile::SeeAlso(int i) const {
    static const LinkItem none{};
    return (i >= 1 && i <= SeeAlsoSlots) ? buffers_->seeAlso[static_cast<std::size_t>(i)] : none;
}

const CreditString& GuideFile::Credit(int c) const {
    static const CreditString none{};
    return (c >= 1 && c <= CreditCount) ? buffers_->credits[static_cast<std::size_t>(c)] : none;
}

std::int32_t GuideFile::InitialEntry() const {
    // An item that leads nowhere gives way to the entry the file starts with.
    if (buffers_ && Menu(1).HasItem(1) && Menu(1).Slot(1).Offset > 0) return Menu(1).Slot(1).Offset;
    return FirstEntry;
}

void GuideFile::Open(std::string_view name, ErrorCode& openError) {
    FileName.assign(name);
    if (!buffers_) Prepare();
    file_.Close();
    OpenErrno = 0;
    // A name that does not fit, or holds a zero byte, would open some other file.
    if (name.size() > PathCapacity || name.find('\0') != std::string_view::npos) {
        OpenErrno = name.size() > PathCapacity ? ENAMETOOLONG : EINVAL;
        openError = Error::FileNotFound;
        return;
    }
    if (!file_.Open(std::string(name))) {
        OpenErrno = errno;
        openError = Error::FileNotFound;
        return;
    }
    ReadOpened(openError);
}

void GuideFile::OpenSameFile(const GuideFile& other, ErrorCode& openError) {
    FileName.assign(other.FileName.view());
    if (!buffers_) Prepare();
    if (!file_.Adopt(other.DuplicateFile())) {
        openError = Error::FileNotFound;
        return;
    }
    ReadOpened(openError);
}

void GuideFile::ReadOpened(ErrorCode& openError) {
    ReadHeader(openError);
    if (openError != Error::None) return;
    const std::int64_t size = file_.QuerySize();
    // Nothing beyond what offsets reach can belong to a guide: such a file is damaged, and refused before it is read.
    if (size < 0 || size > RecordLayout::MaxGuideSize) {
        openError = Error::FileDamaged;
        return;
    }
    FileSize = static_cast<std::int32_t>(size);
    ReadMenus(openError);
    // A guide that cannot show its first entry would open as an empty window without a word.
    if (openError == Error::None && !StartsEntry(InitialEntry())) openError = Error::FileDamaged;
}

void GuideFile::ReadHeader(ErrorCode& openError) {
    Buffers& b = *buffers_;
    for (CreditString& credit : b.credits) credit.clear();
    openError = Error::None;
    file_.ClearFailure();
    file_.Seek(0);
    if (!file_.Read(b.header.data(), HeaderSize)) {
        openError = Error::FileCorrupt;
        return;
    }
    const auto& h = b.header;
    if (!HeaderLayout::IsGuideMagic(h[0], h[1])) {
        openError = Error::NotAGuide;
        return;
    }
    Magic = {static_cast<char>(h[0]), static_cast<char>(h[1])};
    MenuCount = h[HeaderLayout::MenuCountAt];
    constexpr std::size_t titleEnd = HeaderLayout::TitleAt + HeaderLayout::TitleField;
    Title.assign(HeaderLayout::Title(h));

    std::size_t p = HeaderLayout::TitleAt;
    int c = 1;
    bool firstPass = true;
    do {
        if (h[p] == 0) {
            ++p;
        } else {
            const std::size_t limit = firstPass ? titleEnd : HeaderSize;
            std::size_t q = p;
            while (q < limit && h[q] != 0) ++q;
            p = q < limit ? q + 1 : limit;
        }
        firstPass = false;
        if (p < HeaderSize - 1 && h[p] != 0) {
            b.credits[static_cast<std::size_t>(c)].assign(HeaderString(h, p, HeaderSize));
            ++c;
        }
    } while (p < HeaderSize - 1 && c <= CreditCount);
}

void GuideFile::ReadMenus(ErrorCode& openError) {
    Buffers& b = *buffers_;
    for (GuideMenu& menu : b.menus) menu.Clear();
    FirstEntry = 0;
    file_.ClearFailure();
    file_.Seek(HeaderSize);
    int count = 0;
    bool badRecord = false;
    bool ended = false;
    std::int64_t passedFrom = -1;  // where the run of words of no known kind started
    do {
        const std::int64_t at = file_.Position();
        const std::uint16_t w = ReadWord();
        if (file_.Failed()) break;
        if (w > RecordKind::Menu) {
            if (passedFrom < 0) passedFrom = at;
            if (at + 2 - passedFrom > static_cast<std::int64_t>(RecordLayout::MaxPassedOver)) {
                file_.Fail();
                break;
            }
            continue;
        }
        passedFrom = -1;
        if (w == RecordKind::ShortEntry || w == RecordKind::LongEntry) {
            FirstEntry = static_cast<std::int32_t>(at);
            ended = true;
        } else if (w == RecordKind::Menu) {
            ++count;
            ReadMenu(count);
            // A menu record that claims no strings at all cannot be a menu.
            if (!file_.Failed() && Menu(count).Slot(0).Caption.empty()) {
                badRecord = true;
                ended = true;
            }
        }
    } while (!ended && !file_.Failed() && file_.Position() != FileSize);
    b.menus[0].Clear();

    if (file_.Failed()) {
        openError = Error::FileDamaged;
    } else if (badRecord || count != MenuCount) {
        openError = Error::FileCorrupt;
    } else {
        openError = Error::None;
    }
    SelectedLine = 1;
    Tick(false);
}

void GuideFile::ReadMenu(int k) {
    namespace L = RecordLayout::Menu;
    Buffers& b = *buffers_;
    // Menus beyond the table are read past into the spare menu and dropped.
    GuideMenu& menu = b.menus[(k >= 1 && k <= MaxMenus) ? static_cast<std::size_t>(k) : 0];
    menu.Clear();
    // The menu scan has read the kind word; the head is read whole, from it.
    menu.Slot(0).Offset = static_cast<std::int32_t>(file_.Position() - static_cast<std::int64_t>(RecordLayout::KindBytes));
    file_.Seek(menu.Slot(0).Offset);
    std::array<std::uint8_t, RecordLayout::HeadSize> bytes{};
    RecordHead head;
    if (!ReadDecoded(bytes) || !RecordHead::Read(bytes, head)) return;
    const int n = head.Count;
    if (n == 0) return;
    const int kept = std::min(n - 1, GuideMenu::MaxItems);
    std::array<std::uint8_t, L::ItemOffset * GuideMenu::MaxItems> offsets{};
    if (!ReadDecoded(std::span(offsets).first(L::ItemOffset * static_cast<std::size_t>(kept)))) return;
    ByteCursor items(offsets);
    for (int i = 1; i <= kept; ++i) menu.Slot(i).Offset = items.SignedLong();
    Skip(static_cast<std::int64_t>(L::ItemOffset) * (n - 1 - kept));
    Skip(static_cast<std::int64_t>(L::UnreadPerString) * n);
    CaptionString spare;
    for (int i = 0; i <= n - 1 && !file_.Failed(); ++i) {
        if (i <= GuideMenu::MaxItems) {
            ReadString(menu.Slot(i).Caption, CaptionCapacity);
        } else {
            ReadString(spare, CaptionCapacity);
        }
    }
    Skip(static_cast<std::int64_t>(L::Trailer));
}

bool GuideFile::ReadDecoded(std::span<std::uint8_t> out) {
    if (!file_.Read(out.data(), out.size())) return false;
    for (std::uint8_t& c : out) c = static_cast<std::uint8_t>(c ^ XorKey);
    return true;
}

std::uint8_t GuideFile::ReadByte() {
    unsigned char c = 0;
    if (!file_.Read(&c, 1)) return 0;
    return static_cast<std::uint8_t>(c ^ XorKey);
}

std::uint16_t GuideFile::ReadWord() {
    unsigned char c[2] = {};
    if (!file_.Read(c, 2)) return 0;
    return static_cast<std::uint16_t>((c[0] ^ XorKey) | ((c[1] ^ XorKey) << 8));
}

std::int32_t GuideFile::ReadLong() {
    unsigned char c[4] = {};
    if (!file_.Read(c, 4)) return 0;
    const std::uint32_t v = static_cast<std::uint32_t>(c[0] ^ XorKey) | (static_cast<std::uint32_t>(c[1] ^ XorKey) << 8) |
                            (static_cast<std::uint32_t>(c[2] ^ XorKey) << 16) |
                            (static_cast<std::uint32_t>(c[3] ^ XorKey) << 24);
    return static_cast<std::int32_t>(v);
}

bool GuideFile::ReadStringInto(char* dest, std::size_t capacity, std::size_t& length) {
    Tick(true);
    length = 0;
    const std::int64_t s = file_.Position();
    if (file_.Failed()) return false;
    if (s >= 0 && s + BlockReadMargin <= FileSize) {
        if (!file_.Read(dest, capacity)) return false;
        std::size_t i = 0;
        while (i < capacity) {
            dest[i] = static_cast<char>(static_cast<unsigned char>(dest[i]) ^ XorKey);
            ++i;
            if (dest[i - 1] == 0) break;
        }
        length = i;
        file_.Seek(s + static_cast<std::int64_t>(i));
    } else {
        while (length < capacity) {
            const std::uint8_t c = ReadByte();
            if (file_.Failed()) return false;
            dest[length++] = static_cast<char>(c);
            if (c == 0) break;
        }
    }
    // A stored string longer than the capacity: read on to its terminator,
    // in blocks, as far as a string can be long.
    if (dest[length - 1] == 0) return true;
    std::size_t taken = length;
    std::array<std::uint8_t, 512> block{};
    while (taken < RecordLayout::MaxStoredString) {
        const std::int64_t at = file_.Position();
        const std::size_t got = file_.ReadSomeAt(at, block.data(), std::min(block.size(), RecordLayout::MaxStoredString - taken));
        if (got == 0) break;
        for (std::size_t i = 0; i < got; ++i) {
            if (block[i] == XorKey) {  // the stored zero
                dest[length - 1] = 0;
                file_.Seek(at + static_cast<std::int64_t>(i) + 1);
                return true;
            }
        }
        taken += got;
        file_.Seek(at + static_cast<std::int64_t>(got));
    }
    // The string never ends, or ends too far away to be one: a failed read.
    file_.Fail();
    return false;
}

bool GuideFile::EntryStartsAt(std::int32_t offset, RecordHead& head) const {
    if (!buffers_ || !file_.IsOpen() || offset < HeaderSize) return false;
    // The reads come from the reader's window, which may hold bytes of a file
    // since cut short; its size now bounds them.
    const std::int64_t size = file_.QuerySize();
    if (static_cast<std::int64_t>(offset) + static_cast<std::int64_t>(RecordLayout::HeadSize) > size) return false;
    RecordReader& records = buffers_->records;
    records.Forget();
    return records.EntryStarts(offset, head, size);
}

bool GuideFile::StartsEntry(std::int32_t offset) const {
    RecordHead head;
    return EntryStartsAt(offset, head);
}

bool GuideFile::GoToEntry(std::int32_t offset) {
    if (!buffers_) Prepare();
    RecordHead head;
    if (!EntryStartsAt(offset, head)) return false;
    history_.RecordVisit(offset);
    Buffers& b = *buffers_;
    b.entry.Clear();
    for (LinkItem& item : b.seeAlso) item.Clear();
    lastKind_ = head.Kind;
    EntrySink sink{*this, b.entry, b.seeAlso};
    const RecordReader::EntryRead read = b.records.ReadEntry(offset, head, SeeAlsoSlots, sink);
    LineCount = static_cast<std::uint16_t>(read.Lines);
    // A short entry's targets stay only with the lines read whole.
    for (int i = read.Lines + 1; i <= EntryBuffer::MaxLines; ++i) b.entry.LineTarget(i) = 0;
    // Only the references whose caption was read whole.
    for (int i = read.References + 1; i <= SeeAlsoSlots; ++i) b.seeAlso[static_cast<std::size_t>(i)].Clear();
    const bool isLong = head.Kind == RecordKind::LongEntry;
    PreviousLink = isLong ? head.Previous : 0;
    NextLink = isLong ? head.Next : 0;
    b.entry.IsLong = isLong ? 1 : 0;
    SelectedLine = 1;
    AppendSeeAlso();
    Tick(false);
    return true;
}

void GuideFile::AppendSeeAlso() {
    Buffers& b = *buffers_;
    EntryBuffer& e = b.entry;
    AppendSeeAlsoLines(
        LineCount, SeeAlsoSlots,
        [&](int i) {
            const LinkItem& ref = b.seeAlso[static_cast<std::size_t>(i)];
            return std::pair<std::int32_t, std::string_view>(ref.Offset, ref.Caption.view());
        },
        [&](std::string_view text, std::int32_t target) {
            ++LineCount;
            e.LineText(LineCount).assign(text);
            e.LineTarget(LineCount) = target;
        });
}

bool GuideFile::Revisit(std::int32_t offset) {
    // Recording the visit makes a fresh slot for the entry: the place kept with the old one goes along.
    const EntryPlace place = history_.CurrentPlace();
    if (!GoToEntry(offset)) return false;
    history_.RememberPlace(place);
    return true;
}

Follow GuideFile::GoPrevious() {
    if (history_.IsEmpty() || history_.Cursor() <= 1) return Follow::NoLink;
    history_.MovePrevious();
    const std::int32_t v = history_.Current();
    if (v <= 0) return Follow::NoLink;
    if (Revisit(v)) return Follow::Loaded;
    history_.MoveNext();  // the entry shown stays, and so does its place in the list
    return Follow::Nowhere;
}

Follow GuideFile::GoNext() {
    if (history_.IsEmpty() || history_.Cursor() >= history_.InUse()) return Follow::NoLink;
    history_.MoveNext();
    const std::int32_t v = history_.Current();
    if (v <= 0) return Follow::NoLink;
    if (Revisit(v)) return Follow::Loaded;
    history_.MovePrevious();
    return Follow::Nowhere;
}

Follow GuideFile::FollowLink(std::int32_t offset) {
    if (offset <= 0) return Follow::NoLink;
    return GoToEntry(offset) ? Follow::Loaded : Follow::Nowhere;
}

Follow GuideFile::GoBackward() { return FollowLink(PreviousLink); }

Follow GuideFile::GoForward() { return FollowLink(NextLink); }

}  // namespace lorikeet
