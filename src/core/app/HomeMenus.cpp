/*
 * Builds the texts of menu items and converts between an item's place in its list and its command
 * number. The two directions mirror each other over the same First and Last bounds, so an index
 * turned into a command comes back unchanged.
 */
#include "app/HomeMenus.h"

#include "base/Path.h"

namespace lorikeet {

std::string MenuLiteral(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '&') out += '&';
        out += c;
    }
    return out;
}

// Index 0 gives "&1 ", index 9 gives number 10 and so "1&0 ". Only the path is escaped, as the
// label's own '&' has to stay a mnemonic.
std::string RecentGuideItemText(std::size_t index, std::string_view path) {
    const std::size_t number = index + 1;
    // The tenth takes its 0 as the mnemonic, as lists of ten have always done.
    std::string label = number < 10 ? "&" + std::to_string(number) : std::to_string(number / 10) + "&" + std::to_string(number % 10);
    return label + ' ' + MenuLiteral(DisplayPath(path));
}

CommandId RecentGuideCommand(std::size_t index) {
    // Last minus First is the highest valid index; comparing before adding keeps a huge index from
    // wrapping into the range.
    if (index > static_cast<std::size_t>(Command::LastRecentGuide - Command::FirstRecentGuide)) return 0;
    return static_cast<CommandId>(Command::FirstRecentGuide + index);
}

CommandId BookmarkCommand(std::size_t index) {
    if (index > static_cast<std::size_t>(Command::LastBookmark - Command::FirstBookmark)) return 0;
    return static_cast<CommandId>(Command::FirstBookmark + index);
}

std::optional<std::size_t> RecentGuideIndex(CommandId n) {
    if (n < Command::FirstRecentGuide || n > Command::LastRecentGuide) return std::nullopt;
    return static_cast<std::size_t>(n - Command::FirstRecentGuide);
}

std::optional<std::size_t> BookmarkIndex(CommandId n) {
    if (n < Command::FirstBookmark || n > Command::LastBookmark) return std::nullopt;
    return static_cast<std::size_t>(n - Command::FirstBookmark);
}

}  // namespace lorikeet
