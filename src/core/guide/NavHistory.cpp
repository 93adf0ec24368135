/*
 * Keeps a bounded list of visited offsets, each with its reading place, and a cursor for the
 * current one. Prepare must run first: until then nothing is stored and reads give defaults.
 * RecordVisit is built from the insert and remove steps, and slot access goes through At, whose
 * null result stands for a position outside the capacity.
 */
#include "guide/NavHistory.h"

#include <algorithm>

namespace lorikeet {

void NavHistory::Prepare(std::uint16_t capacity) {
    capacity = std::min<std::uint16_t>(capacity, 16383);
    slots_ = std::make_unique<Visit[]>(capacity);
    capacity_ = capacity;
    inUse_ = 0;
    cursor_ = capacity > 0 ? 1 : 0;
}

void NavHistory::Dispose() {
    slots_.reset();
    capacity_ = 0;
    inUse_ = 0;
    cursor_ = 0;
}

NavHistory::Visit* NavHistory::At(int position) {
    if (!slots_ || position < 1 || position > capacity_) return nullptr;
    return &slots_[static_cast<std::size_t>(position - 1)];
}

const NavHistory::Visit* NavHistory::At(int position) const {
    if (!slots_ || position < 1 || position > capacity_) return nullptr;
    return &slots_[static_cast<std::size_t>(position - 1)];
}

std::int32_t NavHistory::Slot(int position) const {
    const Visit* v = At(position);
    return v ? v->Offset : 0;
}

EntryPlace NavHistory::CurrentPlace() const {
    const Visit* v = At(cursor_);
    return v && cursor_ <= inUse_ ? v->Place : EntryPlace{};
}

void NavHistory::RememberPlace(EntryPlace place) {
    if (Visit* v = At(cursor_); v && cursor_ <= inUse_) v->Place = place;
}

void NavHistory::MoveTo(int position) {
    // With no capacity the upper bound below would be 0, under the lower bound of 1, which
    // std::clamp does not allow.
    if (capacity_ == 0) return;
    cursor_ = static_cast<std::uint16_t>(std::clamp(position, 1, std::min<int>(inUse_ + 1, capacity_)));
}

// Also resets the place kept in the slot, even when the offset stays the same.
void NavHistory::SetCurrent(std::int32_t v) {
    Visit* slot = At(cursor_);
    if (!slot) return;
    *slot = Visit{v, {}};
    if (inUse_ < cursor_) inUse_ = cursor_;
}

void NavHistory::InsertAtCursor(std::int32_t v) {
    if (inUse_ == 0) {
        cursor_ = 1;
    } else {
        if (inUse_ >= capacity_ || cursor_ < 1) return;  // no room: the caller makes it first
        // Runs from the end down, so each entry is copied before its slot is overwritten.
        for (int i = inUse_; i >= cursor_; --i) *At(i + 1) = *At(i);
        ++inUse_;
    }
    SetCurrent(v);
}

// Leaves cursor_ alone; the caller adjusts its own position.
void NavHistory::RemoveSlot(int position) {
    if (position < 1 || position > inUse_) return;
    for (int i = position; i < inUse_; ++i) *At(i) = *At(i + 1);
    *At(inUse_) = Visit{};
    --inUse_;
}

void NavHistory::RecordVisit(std::int32_t offset) {
    if (capacity_ == 0) return;
    if (IsEmpty()) {
        cursor_ = 1;
        SetCurrent(offset);
        return;
    }
    // `c` is the current entry's position after the oldest slot made room:
    // 0 when the current entry was that slot.
    int c = cursor_;
    if (IsFull()) {
        RemoveSlot(1);
        --c;
    }
    cursor_ = static_cast<std::uint16_t>(std::min<int>(c + 1, capacity_));
    if (cursor_ > inUse_) {
        SetCurrent(offset);
    } else {
        InsertAtCursor(offset);
    }
    // With A B C, the cursor on B and a visit to A, the insert gives A B A C and p = 3; removing
    // the first A gives B A C and p = 2. After a removal i stays, because the next entry has slid
    // into it.
    int p = cursor_;
    int i = 1;
    while (i <= inUse_) {
        if (i != p && Slot(i) == offset) {
            RemoveSlot(i);
            if (i < p) --p;
        } else {
            ++i;
        }
    }
    cursor_ = static_cast<std::uint16_t>(p);
}

}  // namespace lorikeet
