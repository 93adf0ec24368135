#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "base/ErrorCode.h"
#include "guide/EntryBuffer.h"
#include "guide/FileReader.h"
#include "guide/RecordLayout.h"
#include "base/FixedString.h"
#include "base/Path.h"
#include "guide/GuideMenu.h"
#include "guide/LinkItem.h"
#include "guide/NavHistory.h"
#include "guide/ReadTicker.h"
#include "guide/RecordLayout.h"
#include "guide/RecordReader.h"

namespace lorikeet {

// What following a link did: there was none (an offset of 0 or less), the
// entry was loaded, or no entry starts where it leads (nothing changed).
enum class Follow : std::uint8_t { NoLink, Loaded, Nowhere };


// How much of the header's title and of each credit line a guide keeps.
inline constexpr std::size_t TitleCapacity = 41;
inline constexpr std::size_t CreditCapacity = 80;
using TitleString = FixedString<TitleCapacity>;
using CreditString = FixedString<CreditCapacity>;

// One open guide: the file, its header data, its menu table, the entry on
// display and the history of the entries shown. Buffers are made by Prepare
// and reused for the guide's whole life; nothing is allocated while reading.
class GuideFile {
public:
    static constexpr int MaxMenus = 20;
    static constexpr int CreditCount = static_cast<int>(HeaderLayout::Credits);
    static constexpr int SeeAlsoSlots = 50;
    static constexpr int HeaderSize = static_cast<int>(HeaderLayout::Size);
    static constexpr std::uint8_t XorKey = RecordLayout::XorKey;

    // `waitCursor` is ticked for every string read; it may be null.
    explicit GuideFile(ReadTicker* waitCursor = nullptr);
    ~GuideFile();
    GuideFile(const GuideFile&) = delete;
    GuideFile& operator=(const GuideFile&) = delete;

    void Prepare();
    void Dispose();
    bool IsPrepared() const { return buffers_ != nullptr; }
    // Opens the guide: 60 no such file, 80 not a guide, 90 a short header or
    // a wrong menu count, 70 a menu record cut short, a first entry (item 1
    // of menu 1, else the first entry record) that cannot be read, a file
    // larger than offsets reach or a long run of bytes that start no record.
    void Open(std::string_view name, ErrorCode& openError);
    // Opens the very file `other` has open, under its name, on a descriptor
    // of its own: a file renamed over that name since changes nothing.
    void OpenSameFile(const GuideFile& other, ErrorCode& openError);
    bool IsOpen() const { return file_.IsOpen(); }
    // The open file once more, for a reader of its own (FileReader::Duplicate).
    int DuplicateFile() const { return file_.Duplicate(); }

    // Primitive readers at the file position: decoded, little-endian. A read
    // of fewer bytes than asked fails (see ReadFailed) and returns 0.
    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    std::int32_t ReadLong();
    // Reads the next stored string into dest, at most capacity - 1 bytes of
    // text and the zero; returns false when the file ended first.
    template <std::size_t N>
    bool ReadString(FixedString<N>& dest, int capacity = static_cast<int>(N)) {
        std::size_t length = 0;
        const bool ok = ReadStringInto(dest.data(), ClampCapacity(capacity, N), length);
        dest.setLength(length);
        return ok;
    }
    bool ReadFailed() const { return file_.Failed(); }

    std::int64_t Position() const { return file_.Position(); }
    void Seek(std::int64_t position) { file_.Seek(position); }
    void Skip(std::int64_t count) { file_.Skip(count); }

    void ReadHeader(ErrorCode& openError);
    void ReadMenus(ErrorCode& openError);
    void ReadMenu(int k);

    // Whether an entry record starts at `offset`: past the header, a head that
    // the file as it is now holds whole, the kind of a short or a long entry,
    // and its first line (if it has lines) ending inside the file. Reads beside
    // the guide's own reading: the entry shown, the position and a failure stay.
    bool StartsEntry(std::int32_t offset) const;

    // Loads the entry at `offset` and records it in the history; false, with
    // nothing changed and nothing recorded, when no entry starts there.
    bool GoToEntry(std::int32_t offset);

    // History steps. Nowhere leaves the history as it was. A step that loads
    // keeps the place remembered with the entry (History().CurrentPlace()).
    Follow GoPrevious();
    Follow GoNext();
    // The long entry's own links.
    Follow GoBackward();
    Follow GoForward();
    // Any link: NoLink for an offset of 0 or less.
    Follow FollowLink(std::int32_t offset);

    // Buffers made by Prepare.
    const GuideMenu& Menu(int k) const;
    GuideMenu& Menu(int k);
    const EntryBuffer& Entry() const { return buffers_->entry; }
    EntryBuffer& Entry() { return buffers_->entry; }
    const LinkItem& SeeAlso(int i) const;
    const CreditString& Credit(int c) const;
    const NavHistory& History() const { return history_; }
    NavHistory& History() { return history_; }

    // The kind word the last GoToEntry read.
    std::uint16_t LastKind() const { return lastKind_; }

    PathString FileName;
    // The system's reason (errno) when the last Open could not open the file; 0 otherwise.
    int OpenErrno = 0;
    std::int32_t FileSize = 0;
    // The header's first two bytes: "NG", or "EH" from another compiler of the same format.
    std::array<char, 2> Magic{};
    std::string_view MagicText() const { return {Magic.data(), Magic.size()}; }
    TitleString Title;
    PathString FontFileName;
    std::uint16_t MenuCount = 0;
    std::uint16_t CheckedMenu = 0;
    std::uint16_t CheckedItem = 0;
    std::uint16_t LineCount = 0;
    std::uint16_t SelectedLine = 0;
    std::int32_t PreviousLink = 0;
    std::int32_t NextLink = 0;
    // Where the menu scan met the first entry's kind word; 0 when it met none.
    // Guides without menus show this entry first.
    std::int32_t FirstEntry = 0;
    // The entry a viewer shows first: item 1 of menu 1 when it has a link, else FirstEntry.
    std::int32_t InitialEntry() const;

private:
    // Reads the header and the menus of the file just opened, and checks the first entry.
    void ReadOpened(ErrorCode& openError);

    // Entries are read through a block of this size, made once per guide.
    static constexpr std::size_t EntryBlock = 8 * 1024;

    struct Buffers {
        std::array<GuideMenu, MaxMenus + 1> menus;  // [0] takes menus beyond the table
        EntryBuffer entry;
        std::array<LinkItem, SeeAlsoSlots + 1> seeAlso;  // [0] is never read into
        std::array<CreditString, CreditCount + 1> credits;
        std::array<unsigned char, HeaderSize> header;
        RecordReader records{EntryBlock};
    };
    struct EntrySink;

    static std::size_t ClampCapacity(int capacity, std::size_t n) {
        return capacity < 1 ? 1 : (static_cast<std::size_t>(capacity) > n ? n : static_cast<std::size_t>(capacity));
    }
    bool ReadStringInto(char* dest, std::size_t capacity, std::size_t& length);
    // Reads the next bytes and takes off the XOR; false on a short read.
    bool ReadDecoded(std::span<std::uint8_t> out);
    // GoToEntry for a history step, keeping the place remembered with the entry.
    bool Revisit(std::int32_t offset);
    // Whether an entry starts at `offset`, its head into `head`.
    bool EntryStartsAt(std::int32_t offset, RecordHead& head) const;
    void AppendSeeAlso();
    void Tick(bool active);

    ReadTicker* waitCursor_;
    FileReader file_;
    std::unique_ptr<Buffers> buffers_;
    NavHistory history_;
    std::uint16_t lastKind_ = 0;
};

}  // namespace lorikeet
