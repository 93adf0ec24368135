#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace lorikeet {

// The largest message taken, newline not counted.
inline constexpr std::size_t MaxMessageBytes = std::size_t{1} << 20;

// One message a line: bytes come in as they are read, whole lines go out.
// A line's closing "\r" is dropped and blank lines are passed over. A line
// longer than the cap is never kept whole: its first bytes are reported as
// too long once and the rest is skipped up to its newline, so a client that
// never sends one cannot make the reader hold more than the cap.
class MessageReader {
public:
    explicit MessageReader(std::size_t maxBytes = MaxMessageBytes) : max_(maxBytes) {}

    // `line` holds until the callback returns; `tooLong` is true for a refused line.
    using OnMessage = std::function<void(std::string_view line, bool tooLong)>;

    void Feed(std::string_view bytes, const OnMessage& onMessage);
    // The input ended: a last line without its newline is still a message.
    void Finish(const OnMessage& onMessage);

private:
    void Line(std::string_view line, const OnMessage& onMessage);

    std::size_t max_;
    std::string pending_;
    bool skipping_ = false;
};

}  // namespace lorikeet
