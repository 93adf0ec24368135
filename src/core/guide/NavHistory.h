#pragma once

#include <cstdint>
#include <memory>

namespace lorikeet {

// Where the reader was in an entry when it left it: the selected line and the
// view's top, so that stepping back lands there again.
struct EntryPlace {
    std::uint16_t Line = 1;
    std::int32_t Top = 0;
    friend bool operator==(const EntryPlace&, const EntryPlace&) = default;
};

// The entries shown in one guide, for Previous and Next. The list order is
// not the order of visits: a new entry goes right after the current one.
// Positions are numbered from 1.
//
// The counts are kept by the list alone: 0 <= InUse <= Capacity and, once
// prepared, 1 <= Cursor <= InUse + 1 (past the end only by a cursor move) and
// Cursor <= Capacity. No operation can leave them outside.
class NavHistory {
public:
    static constexpr int GuideCapacity = 10;

    void Prepare(std::uint16_t capacity);
    void Dispose();

    void RecordVisit(std::int32_t offset);

    std::int32_t Current() const { return Slot(cursor_); }
    void SetCurrent(std::int32_t v);
    void InsertAtCursor(std::int32_t v);

    // The place kept with the current entry: line 1 at the top until remembered.
    EntryPlace CurrentPlace() const;
    void RememberPlace(EntryPlace place);

    void MoveNext() { MoveTo(cursor_ + 1); }
    void MovePrevious() { MoveTo(cursor_ - 1); }
    // Clamped to the positions the list allows.
    void MoveTo(int position);

    std::uint16_t Cursor() const { return cursor_; }
    std::uint16_t Capacity() const { return capacity_; }
    std::uint16_t InUse() const { return inUse_; }
    bool IsEmpty() const { return inUse_ == 0; }
    bool IsFull() const { return inUse_ == capacity_; }

    // The offset at `position`; 0 for a position outside 1 to Capacity.
    std::int32_t Slot(int position) const;

private:
    struct Visit {
        std::int32_t Offset = 0;
        EntryPlace Place;
    };
    Visit* At(int position);
    const Visit* At(int position) const;
    void RemoveSlot(int position);

    std::unique_ptr<Visit[]> slots_;
    std::uint16_t cursor_ = 0;
    std::uint16_t capacity_ = 0;
    std::uint16_t inUse_ = 0;
};

}  // namespace lorikeet
