#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace lorikeet {

// Reads little-endian fields from a span of bytes, as a record is laid out.
// Every read checks its bounds without overflow; the first read that would
// pass the end fails, and the failure is sticky: every later read refuses and
// gives 0. A whole record is read, then Ok() is checked once.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t Byte() {
        const std::uint8_t* p = Take(1);
        return p ? p[0] : 0;
    }
    std::uint16_t Word() {
        const std::uint8_t* p = Take(2);
        return p ? static_cast<std::uint16_t>(p[0] | (p[1] << 8)) : 0;
    }
    std::int16_t Signed() { return static_cast<std::int16_t>(Word()); }
    std::uint32_t Long() {
        const std::uint8_t* p = Take(4);
        return p ? static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                       (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24)
                 : 0;
    }
    std::int32_t SignedLong() { return static_cast<std::int32_t>(Long()); }
    // The next `n` bytes, or an empty span once the cursor has failed.
    std::span<const std::uint8_t> Bytes(std::size_t n) {
        const std::uint8_t* p = Take(n);
        return p ? std::span<const std::uint8_t>(p, n) : std::span<const std::uint8_t>();
    }
    void Skip(std::size_t n) { Take(n); }

    bool Ok() const { return ok_; }
    std::size_t Position() const { return position_; }
    std::size_t Left() const { return ok_ ? bytes_.size() - position_ : 0; }

private:
    const std::uint8_t* Take(std::size_t n) {
        if (!ok_ || n > bytes_.size() - position_) {
            ok_ = false;
            return nullptr;
        }
        const std::uint8_t* p = bytes_.data() + position_;
        position_ += n;
        return p;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    bool ok_ = true;
};

// Writes little-endian fields into a span; the same sticky bound as the reader.
class ByteWriter {
public:
    explicit ByteWriter(std::span<std::uint8_t> bytes) : bytes_(bytes) {}

    void Byte(std::uint8_t v) {
        if (std::uint8_t* p = Take(1)) p[0] = v;
    }
    void Word(std::uint16_t v) {
        if (std::uint8_t* p = Take(2)) {
            p[0] = static_cast<std::uint8_t>(v & 0xFF);
            p[1] = static_cast<std::uint8_t>(v >> 8);
        }
    }
    void Signed(std::int16_t v) { Word(static_cast<std::uint16_t>(v)); }
    void Long(std::uint32_t v) {
        Word(static_cast<std::uint16_t>(v & 0xFFFF));
        Word(static_cast<std::uint16_t>(v >> 16));
    }

    bool Ok() const { return ok_; }
    std::size_t Position() const { return position_; }

private:
    std::uint8_t* Take(std::size_t n) {
        if (!ok_ || n > bytes_.size() - position_) {
            ok_ = false;
            return nullptr;
        }
        std::uint8_t* p = bytes_.data() + position_;
        position_ += n;
        return p;
    }

    std::span<std::uint8_t> bytes_;
    std::size_t position_ = 0;
    bool ok_ = true;
};

}  // namespace lorikeet
