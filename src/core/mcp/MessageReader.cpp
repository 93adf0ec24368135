#include "mcp/MessageReader.h"

namespace lorikeet {

void MessageReader::Line(std::string_view line, const OnMessage& onMessage) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > max_) {
        onMessage({}, true);
        return;
    }
    if (line.find_first_not_of(" \t") == std::string_view::npos) return;
    onMessage(line, false);
}

void MessageReader::Feed(std::string_view bytes, const OnMessage& onMessage) {
    while (!bytes.empty()) {
        const std::size_t newline = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, newline);
        if (skipping_) {
            if (newline == std::string_view::npos) return;
            skipping_ = false;
        } else if (newline == std::string_view::npos) {
            // Kept up to the cap and a "\r"; past that the line is refused now, not at its end.
            if (pending_.size() + piece.size() > max_ + 1) {
                pending_.clear();
                skipping_ = true;
                onMessage({}, true);
                return;
            }
            pending_.append(piece);
            return;
        } else if (pending_.empty()) {
            // The usual case: a whole line in one read, taken where it lies.
            Line(piece, onMessage);
        } else {
            pending_.append(piece);
            Line(pending_, onMessage);
            pending_.clear();
        }
        bytes.remove_prefix(newline + 1);
    }
}

void MessageReader::Finish(const OnMessage& onMessage) {
    if (!skipping_ && !pending_.empty()) Line(pending_, onMessage);
    pending_.clear();
    skipping_ = false;
}

}  // namespace lorikeet
