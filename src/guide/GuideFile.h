#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/ErrorCode.h"
#include "guide/EntryBuffer.h"
#include "guide/FileReader.h"
#include "base/FixedString.h"
#include "base/Path.h"
#include "guide/GuideMenu.h"
#include "guide/LinkItem.h"
#include "guide/NavHistory.h"
#include "guide/ReadTicker.h"

namespace lorikeet {


using TitleString = FixedString<41>;
using CreditString = FixedString<80>;

// One open guide: the file, its header data, its menu table, the entry on
// display and the history of the entries shown. Buffers are made by Prepare
// and reused for the guide's whole life; nothing is allocated while reading.
class GuideFile {
public:
    static constexpr int MaxMenus = 20;
    static constexpr int CreditCount = 5;
    static constexpr int SeeAlsoSlots = 50;
    static constexpr int HeaderSize = 378;
    static constexpr std::uint8_t XorKey = 0x1A;

    // `waitCursor` is ticked for every string read; it may be null.
    explicit GuideFile(ReadTicker* waitCursor = nullptr);
    ~GuideFile();
    GuideFile(const GuideFile&) = delete;
    GuideFile& operator=(const GuideFile&) = delete;

    void Prepare();
    void Dispose();
    bool IsPrepared() const { return buffers_ != nullptr; }
    void Open(std::string_view name, ErrorCode& openError);
    bool IsOpen() const { return file_.IsOpen(); }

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

    // Entry loading.
    void GoToEntry(std::int32_t offset);
    void LoadShortEntry();
    void LoadLongEntry();
    void ReadLines(int n);
    void AppendSeeAlso();

    // History steps: true when an entry was loaded.
    bool GoPrevious();
    bool GoNext();
    // The long entry's own links; false when there is none.
    bool GoBackward();
    bool GoForward();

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
    std::uint16_t SearchLine = 0;
    std::int32_t PreviousLink = 0;
    std::int32_t NextLink = 0;
    // Where the menu scan met the first entry's kind word; 0 when it met none.
    // Guides without menus show this entry first.
    std::int32_t FirstEntry = 0;
    // The entry a viewer shows first: item 1 of menu 1 when present, else FirstEntry.
    std::int32_t InitialEntry() const;

private:
    struct Buffers {
        std::array<GuideMenu, MaxMenus + 1> menus;  // [0] takes menus beyond the table
        EntryBuffer entry;
        std::array<LinkItem, SeeAlsoSlots + 1> seeAlso;  // [0] takes references beyond 50
        std::array<CreditString, CreditCount + 1> credits;
        LineString spareLine;
        std::array<unsigned char, HeaderSize> header;
    };

    static std::size_t ClampCapacity(int capacity, std::size_t n) {
        return capacity < 1 ? 1 : (static_cast<std::size_t>(capacity) > n ? n : static_cast<std::size_t>(capacity));
    }
    bool ReadStringInto(char* dest, std::size_t capacity, std::size_t& length);
    void TrimToCompleteLines(int complete);
    void Tick(bool active);

    ReadTicker* waitCursor_;
    FileReader file_;
    std::unique_ptr<Buffers> buffers_;
    NavHistory history_;
    std::uint16_t lastKind_ = 0;
};

}  // namespace lorikeet
