#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "guide/RecordLayout.h"

namespace lorikeet {

// Appends bytes as the body of a guide file stores them: each XOR the key,
// numbers little-endian, strings with their zero. The guide compiler writes
// with it, and so do the tests' builders.
class BodyWriter {
public:
    explicit BodyWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void Byte(std::uint8_t b) { out_.push_back(static_cast<std::uint8_t>(b ^ RecordLayout::XorKey)); }
    void Word(std::uint16_t w) {
        Byte(static_cast<std::uint8_t>(w & 0xFF));
        Byte(static_cast<std::uint8_t>(w >> 8));
    }
    void Long(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void Zeros(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) Byte(0);
    }
    void String(std::string_view s) {
        for (const char c : s) Byte(static_cast<std::uint8_t>(c));
        Byte(0);
    }

private:
    std::vector<std::uint8_t>& out_;
};

}  // namespace lorikeet
