#pragma once

#include <cstdint>
#include <memory>

namespace lorikeet {

// The entries shown in one guide, for Previous and Next. The list order is
// not the order of visits: a new entry goes right after the current one.
// Positions are numbered from 1.
class NavHistory {
public:
    static constexpr int GuideCapacity = 10;

    void Prepare(std::uint16_t capacity);
    void Dispose();

    void RecordVisit(std::int32_t offset);

    std::int32_t Current() const { return Slot(Cursor); }
    void SetCurrent(std::int32_t v);
    void InsertAtCursor(std::int32_t v);
    void DeleteAtCursor();

    void MoveFirst() { Cursor = 1; }
    void MoveNext() { ++Cursor; }
    void MovePrevious() { --Cursor; }
    void MoveTo(std::uint16_t position) { Cursor = position; }

    bool IsEmpty() const { return InUse == 0; }
    bool IsFull() const { return InUse == Capacity; }
    bool AtFirst() const { return Cursor == 1; }
    bool AtLast() const { return Cursor == InUse; }
    bool PastEnd() const { return Cursor > InUse; }

    // Slots[position]; 0 for a position outside 1 to Capacity.
    std::int32_t Slot(int position) const;

    std::uint16_t Cursor = 0;
    std::uint16_t Capacity = 0;
    std::uint16_t InUse = 0;

private:
    std::int32_t* At(int position);
    void RemoveSlot(int position);

    std::unique_ptr<std::int32_t[]> slots_;
};

}  // namespace lorikeet
