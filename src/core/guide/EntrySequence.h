#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "guide/EntryBuffer.h"
#include "guide/GuideFile.h"

namespace lorikeet {

// The entries of a guide in file order: from the guide's FirstEntry, record
// after record, to the end of the file, whether a link leads to them or not.
// The file is read in large blocks, and each entry's lines are made as
// GuideFile::GoToEntry makes them (each cut to the line capacity, at most
// EntryBuffer::MaxLines of them, the See Also lines appended), so what is
// found in them is what the window shows. Menu records met on the way are
// passed over.
//
// The walk ends at the end of the file, or at the first record it cannot
// read: one that runs past the end of the file (what GoToEntry would show of
// it still comes, as the last entry) or one of no known kind.
class EntrySequence {
public:
    enum class End : std::uint8_t {
        NotYet,         // more may come
        EndOfFile,      // the last record ended where the file does
        CutShort,       // a record runs past the end of the file
        UnknownRecord,  // a record of no known kind, or beyond the reach of offsets
        NotOpen,
    };

    static constexpr std::size_t BlockSize = 64 * 1024;

    EntrySequence();
    ~EntrySequence();
    EntrySequence(const EntrySequence&) = delete;
    EntrySequence& operator=(const EntrySequence&) = delete;

    // Opens the guide at `path` (its bytes, as GuideFile::Open takes them) to
    // walk from the record at `first`, the guide's FirstEntry (0: it has no
    // entries). False when the file cannot be opened.
    bool Open(std::string_view path, std::int32_t first);
    // The same for a descriptor of a file open already, which the sequence
    // takes (and closes); false, and closed, when it is no regular file.
    bool Adopt(int fd, std::int32_t first);
    void Close();
    // Walks again from the record at `first`.
    void Restart(std::int32_t first);

    // Walks on, without making lines, to the first record at or after
    // `bound`: where Next would then be. False when the walk ends first.
    bool SkipTo(std::int64_t bound);

    // Reads the next entry; false when the walk has ended. Its lines are made
    // only when it starts at `linesFrom` or later: an entry before is passed
    // quickly, with its Offset and Kind but no lines.
    bool Next(std::int64_t linesFrom = 0);

    // The entry last read.
    std::int32_t Offset() const { return offset_; }
    std::uint16_t Kind() const { return kind_; }
    int LineCount() const { return count_; }
    // Line i (from 1) as GuideFile's buffer holds it: the stored bytes with the closing zero.
    std::string_view Line(int i) const;
    std::span<const std::string_view> Lines() const { return {views_.data(), static_cast<std::size_t>(count_)}; }
    std::int32_t LineTarget(int i) const;
    // The lines that are the entry's own, its See Also lines left out.
    int OwnLineCount() const;

    End Ended() const { return end_; }
    // Where the walk ended: the record it could not read, or the end of the file.
    std::int64_t EndedAt() const { return endedAt_; }
    // How far into the file the walk is, and the file's size when it was opened.
    std::int64_t Position() const { return pos_; }
    std::int64_t FileSize() const { return fileSize_; }

private:
    class Reader;
    struct Reference {
        std::int32_t Offset = 0;
        std::uint8_t Length = 0;  // caption bytes, its zero included
        std::array<char, CaptionCapacity> Caption{};
    };

    struct Sink;

    bool PassMenu(std::int64_t p);
    void AddLine(std::string_view bytes, std::int32_t target);
    void AppendSeeAlso(int references);
    void Cut(std::int64_t p);

    std::unique_ptr<Reader> reader_;
    std::int64_t pos_ = 0;
    std::int64_t fileSize_ = 0;
    End end_ = End::NotOpen;
    std::int64_t endedAt_ = 0;

    std::int32_t offset_ = 0;
    std::uint16_t kind_ = 0;
    int count_ = 0;
    std::unique_ptr<char[]> lines_;  // MaxLines slots of LineCapacity bytes
    std::vector<std::string_view> views_;
    std::array<std::int32_t, EntryBuffer::MaxLines> targets_{};
    std::unique_ptr<std::array<Reference, GuideFile::SeeAlsoSlots>> references_;
};

}  // namespace lorikeet
