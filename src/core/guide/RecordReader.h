#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "base/ByteCursor.h"

#include "guide/EntryBuffer.h"
#include "guide/LinkItem.h"
#include "guide/RecordHead.h"
#include "guide/RecordLayout.h"

namespace lorikeet {

// The one reader of a guide's records: the file through one block, decoded
// from the XOR as it is read, and the rules of reading a record's head, its
// strings and a whole entry. GuideFile loads the entry shown through it and
// EntrySequence walks the file with it, so both read every record alike.
// A request for bytes the block does not hold reads a new block starting at
// them, so a walk in file order reads every byte about once.
class RecordReader {
public:
    // Copies up to n bytes of the file at `at` into dest; how many, 0 where
    // the file ends (or cannot be read).
    using Fetch = std::size_t (*)(const void* from, std::int64_t at, unsigned char* dest, std::size_t n);

    // `blockSize` must hold the longest string kept (a line) at least.
    explicit RecordReader(std::size_t blockSize)
        : blockSize_(blockSize), block_(std::make_unique_for_overwrite<unsigned char[]>(blockSize)) {}

    void Attach(Fetch fetch, const void* from) {
        fetch_ = fetch;
        from_ = from;
        Forget();
    }
    void Detach() { Attach(nullptr, nullptr); }
    // The next request reads the file anew.
    void Forget() {
        start_ = 0;
        length_ = 0;
        atEnd_ = false;
    }

    // Up to `want` bytes at p, fewer only where the file ends; `got` says how many.
    const unsigned char* Span(std::int64_t p, std::size_t want, std::size_t& got) {
        got = 0;
        if (p < 0 || !fetch_) return nullptr;
        if (p < start_ || p > End() || (static_cast<std::size_t>(End() - p) < want && !atEnd_)) Fill(p);
        if (p < start_ || p >= End()) return nullptr;
        got = std::min(static_cast<std::size_t>(End() - p), want);
        return block_.get() + (p - start_);
    }
    // Exactly n bytes at p, or null where the file ends first.
    const unsigned char* At(std::int64_t p, std::size_t n) {
        std::size_t got = 0;
        const unsigned char* b = Span(p, n, got);
        return got == n ? b : nullptr;
    }
    // Whether the file holds a byte at p.
    bool Has(std::int64_t p) { return At(p, 1) != nullptr; }

    // Where the zero that ends the string begun at `start` lies, looking from
    // p on; -1 when the file ends first, or when the string would be longer
    // than a string is read (RecordLayout::MaxStoredString).
    std::int64_t ZeroFrom(std::int64_t p, std::int64_t start) {
        const std::int64_t limit = start + static_cast<std::int64_t>(RecordLayout::MaxStoredString);
        while (p < limit) {
            std::size_t got = 0;
            const unsigned char* b = Peek(p, got);
            if (!b) return -1;
            got = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(got), limit - p));
            if (const void* z = std::memchr(b, 0, got)) return p + (static_cast<const unsigned char*>(z) - b);
            p += static_cast<std::int64_t>(got);
        }
        return -1;
    }

    // The head of the record at p; false where the file ends first.
    bool Head(std::int64_t p, RecordHead& head) {
        const unsigned char* h = At(p, RecordLayout::HeadSize);
        // The block may move on later: the head is read out of it at once.
        return h && RecordHead::Read({h, RecordLayout::HeadSize}, head);
    }

    // Whether an entry record starts at p: a head the file holds whole, of
    // an entry's kind, and with lines a first line that ends in the file
    // (before `size`, when given).
    bool EntryStarts(std::int64_t p, RecordHead& head, std::int64_t size = -1) {
        if (!Head(p, head) || !head.IsEntry()) return false;
        if (head.Count == 0) return true;
        const std::int64_t first = head.FirstLineAt(p);
        const std::int64_t zero = ZeroFrom(first, first);
        return zero >= 0 && (size < 0 || zero < size);
    }

    // Reads the stored string at `at` into a buffer of `capacity`: up to
    // capacity bytes, the zero ending them; a longer string keeps capacity - 1
    // bytes and a zero, the rest is passed. `text` (may be null) gets its
    // bytes; `length` counts them, the zero included. False when the file
    // ends before the zero.
    bool String(std::int64_t& at, std::size_t capacity, char* text, std::uint8_t& length) {
        std::size_t got = 0;
        const unsigned char* b = Span(at, capacity, got);
        if (!b) return false;
        if (const void* z = std::memchr(b, 0, got)) {
            const std::size_t n = static_cast<std::size_t>(static_cast<const unsigned char*>(z) - b) + 1;
            if (text) std::memcpy(text, b, n);
            length = static_cast<std::uint8_t>(n);
            at += static_cast<std::int64_t>(n);
            return true;
        }
        if (got < capacity) return false;  // the file ended first
        if (text) {
            std::memcpy(text, b, capacity - 1);
            text[capacity - 1] = 0;
        }
        length = static_cast<std::uint8_t>(capacity);
        const std::int64_t zero = ZeroFrom(at + static_cast<std::int64_t>(capacity), at);
        if (zero < 0) return false;
        at = zero + 1;
        return true;
    }
    bool PassString(std::int64_t& at) {
        const std::int64_t zero = ZeroFrom(at, at);
        if (zero < 0) return false;
        at = zero + 1;
        return true;
    }

    // What reading an entry kept: its lines and references read whole, and
    // whether the record was read to its end (`End`, padding included).
    struct EntryRead {
        int Lines = 0;
        int References = 0;
        bool Whole = false;
        std::int64_t End = 0;
    };

    // Reads the entry at p with `head`, keeping at most EntryBuffer::MaxLines
    // lines and SeeAlsoSlots references in `sink`:
    //   char* Line(int i)                  where line i (from 1) goes, LineCapacity bytes; null: not kept
    //   void LineRead(int i, std::uint8_t length)
    //   void Target(int i, std::int32_t target)      a short entry's line target
    //   void Reference(int i, std::int32_t offset)
    //   char* Caption(int i)               CaptionCapacity bytes
    //   void CaptionRead(int i, std::uint8_t length)
    //   void Tick()                        a string is read
    // A short entry whose targets are cut keeps no line; otherwise what was
    // read whole before a cut is kept.
    template <typename Sink>
    EntryRead ReadEntry(std::int64_t p, const RecordHead& head, int references, Sink& sink) {
        namespace L = RecordLayout;
        EntryRead r;
        const int n = head.Count;
        const int kept = std::min(n, EntryBuffer::MaxLines);
        std::int64_t at = p + static_cast<std::int64_t>(L::HeadSize);
        if (head.Kind == RecordKind::ShortEntry) {
            for (int i = 1; i <= kept; ++i, at += static_cast<std::int64_t>(L::Short::ItemSize)) {
                const unsigned char* t = At(at, L::Short::ItemSize);
                if (!t) return r;
                ByteCursor item({t, L::Short::ItemSize});
                sink.Target(i, LineItemTarget(item));
            }
            at = head.FirstLineAt(p);
        }
        for (int i = 1; i <= kept; ++i) {
            sink.Tick();
            std::uint8_t length = 0;
            char* slot = sink.Line(i);
            if (!String(at, LineCapacity, slot, length)) return r;
            sink.LineRead(i, length);
            r.Lines = i;
        }
        // Lines beyond the buffer are passed, so the references are still found.
        for (int i = kept; i < n; ++i) {
            sink.Tick();
            if (!PassString(at)) return r;
        }
        if (head.Kind == RecordKind::LongEntry && head.SeeAlsoFlag != 0) {
            const unsigned char* m = At(at, L::Long::SeeAlsoCount);
            if (!m) return r;
            ByteCursor countWord({m, L::Long::SeeAlsoCount});
            const int count = countWord.Word();
            at += static_cast<std::int64_t>(L::Long::SeeAlsoCount);
            const int held = std::min(count, references);
            for (int i = 1; i <= held; ++i, at += static_cast<std::int64_t>(L::Long::SeeAlsoOffset)) {
                const unsigned char* o = At(at, L::Long::SeeAlsoOffset);
                if (!o) return r;
                ByteCursor offset({o, L::Long::SeeAlsoOffset});
                sink.Reference(i, offset.SignedLong());
            }
            at += static_cast<std::int64_t>(L::Long::SeeAlsoOffset) * (count - held);
            for (int i = 1; i <= count; ++i) {
                sink.Tick();
                bool read = false;
                if (i <= held) {
                    std::uint8_t length = 0;
                    read = String(at, CaptionCapacity, sink.Caption(i), length);
                    if (read) sink.CaptionRead(i, length);
                } else {
                    read = PassString(at);
                }
                if (!read) return r;
                r.References = std::min(i, held);
            }
        }
        r.Whole = true;
        // A guide may pad a record beyond what its strings take; a rest length
        // too small for what the record holds cannot be right, and the strings' end is kept.
        r.End = std::max(at, head.End(p));
        return r;
    }

private:
    std::int64_t End() const { return start_ + static_cast<std::int64_t>(length_); }

    // Whatever the block holds from p on, read anew when it holds nothing there.
    const unsigned char* Peek(std::int64_t p, std::size_t& got) {
        got = 0;
        if (p < 0 || !fetch_) return nullptr;
        if (p < start_ || p >= End()) Fill(p);
        if (p < start_ || p >= End()) return nullptr;
        got = static_cast<std::size_t>(End() - p);
        return block_.get() + (p - start_);
    }

    void Fill(std::int64_t p) {
        start_ = p;
        length_ = 0;
        atEnd_ = false;
        while (length_ < blockSize_) {
            const std::size_t n = fetch_(from_, p + static_cast<std::int64_t>(length_), block_.get() + length_,
                                         blockSize_ - length_);
            if (n == 0) {
                atEnd_ = true;
                break;
            }
            length_ += n;
        }
        // Locals, so that the byte stores cannot be taken to change the length.
        unsigned char* const bytes = block_.get();
        const std::size_t n = length_;
        for (std::size_t i = 0; i < n; ++i) bytes[i] ^= RecordLayout::XorKey;
    }

    std::size_t blockSize_;
    std::unique_ptr<unsigned char[]> block_;
    Fetch fetch_ = nullptr;
    const void* from_ = nullptr;
    std::int64_t start_ = 0;
    std::size_t length_ = 0;
    bool atEnd_ = false;  // the block ends where the file does
};

}  // namespace lorikeet
