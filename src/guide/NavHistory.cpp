/*
 * Keeps a bounded list of offsets with a cursor on the current one. RecordVisit does the whole
 * update for a visit: make room, insert after the cursor, drop older copies. Prepare comes first;
 * before it, and after Dispose, reads give 0 and writes do nothing.
 */
#include "guide/NavHistory.h"

#include <algorithm>

namespace lorikeet {

void NavHistory::Prepare(std::uint16_t capacity) {
    capacity = std::min<std::uint16_t>(capacity, 16383);
    slots_ = std::make_unique<std::int32_t[]>(capacity);
    std::fill_n(slots_.get(), capacity, 0);
    Capacity = capacity;
    InUse = 0;
    Cursor = 1;
}

void NavHistory::Dispose() {
    slots_.reset();
    Capacity = 0;
    InUse = 0;
    Cursor = 0;
}

std::int32_t NavHistory::Slot(int position) const {
    if (!slots_ || position < 1 || position > Capacity) return 0;
    return slots_[static_cast<std::size_t>(position - 1)];
}

std::int32_t* NavHistory::At(int position) {
    if (!slots_ || position < 1 || position > Capacity) return nullptr;
    return &slots_[static_cast<std::size_t>(position - 1)];
}

void NavHistory::SetCurrent(std::int32_t v) {
    std::int32_t* slot = At(Cursor);
    if (!slot) return;
    *slot = v;
    if (InUse < Cursor) InUse = Cursor;
}

void NavHistory::InsertAtCursor(std::int32_t v) {
    if (InUse == 0) {
        Cursor = 1;
    } else {
        if (InUse >= Capacity || Cursor < 1) return;  // no room: the caller makes it first
        // Moves from the end down, so that no slot is overwritten before it is copied.
        for (int i = InUse; i >= Cursor; --i) *At(i + 1) = *At(i);
        ++InUse;
    }
    SetCurrent(v);
}

void NavHistory::RemoveSlot(int position) {
    if (position < 1 || position > InUse) return;
    for (int i = position; i < InUse; ++i) *At(i) = *At(i + 1);
    *At(InUse) = 0;
    --InUse;
}

void NavHistory::DeleteAtCursor() {
    RemoveSlot(Cursor);
    if (Cursor > InUse) Cursor = InUse;
    if (Cursor == 0) Cursor = 1;
}

void NavHistory::RecordVisit(std::int32_t offset) {
    if (Capacity == 0) return;
    if (IsEmpty()) {
        Cursor = 1;
        *At(1) = offset;
        InUse = 1;
        return;
    }
    if (IsFull()) {
        // The oldest slot goes, even when the offset is already listed.
        const int c = Cursor;
        // Dropping slot 1 shifts the rest down, so the cursor follows by one. From 1 it becomes 0
        // for a moment; the increment below brings it back into range.
        Cursor = 1;
        DeleteAtCursor();
        Cursor = static_cast<std::uint16_t>(c - 1);
    }
    ++Cursor;
    if (Cursor > InUse) {
        SetCurrent(offset);
    } else {
        InsertAtCursor(offset);
    }
    int p = Cursor;
    int i = 1;
    while (i <= InUse) {
        // After a removal i stays, as the next entry has slid into it. Visiting A from B in [A, B,
        // C] gives [A, B, A, C] with p = 3, then [B, A, C] with p = 2.
        if (i != p && Slot(i) == offset) {
            RemoveSlot(i);
            if (i < p) --p;
        } else {
            ++i;
        }
    }
    Cursor = static_cast<std::uint16_t>(p);
}

}  // namespace lorikeet
