#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lorikeet {

// A byte string with a length count and a fixed capacity (at most 255 bytes).
// Storing a longer text cuts it to the capacity. Bytes are DOS text; `char`
// is used so that std::string_view works, and comparisons through
// std::char_traits<char> order bytes as unsigned values.
template <std::size_t Capacity>
class FixedString {
    static_assert(Capacity >= 1 && Capacity <= 255);

public:
    static constexpr std::size_t capacity() { return Capacity; }

    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }
    const char* data() const { return chars_.data(); }
    char* data() { return chars_.data(); }

    // Every stored byte, the terminating zero of a body string included.
    std::string_view view() const { return {chars_.data(), length_}; }

    // The zero-terminated text: the bytes before the first zero.
    std::string_view text() const {
        std::string_view v = view();
        const std::size_t zero = v.find('\0');
        return zero == std::string_view::npos ? v : v.substr(0, zero);
    }

    void clear() { length_ = 0; }

    void assign(std::string_view s) {
        const std::size_t n = s.size() < Capacity ? s.size() : Capacity;
        for (std::size_t i = 0; i < n; ++i) chars_[i] = s[i];
        length_ = static_cast<std::uint8_t>(n);
    }

    // For readers that fill data() directly; the length is cut to the capacity.
    void setLength(std::size_t n) { length_ = static_cast<std::uint8_t>(n < Capacity ? n : Capacity); }

    friend bool operator==(const FixedString& a, const FixedString& b) { return a.view() == b.view(); }

private:
    std::array<char, Capacity> chars_{};
    std::uint8_t length_ = 0;
};

}  // namespace lorikeet
