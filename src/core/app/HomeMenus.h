#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/Commands.h"

namespace lorikeet {

// A text shown as a menu item as it is: each '&' doubled, so that none of a
// path or a name marks a mnemonic.
std::string MenuLiteral(std::string_view text);

// Recent guide `index` (from 0, the newest) as the first popup lists it:
// "&1 /path" to "&9 /path", then "1&0 /path"; the path as DisplayPath shows it.
std::string RecentGuideItemText(std::size_t index, std::string_view path);

// The commands of the dynamic items: recent guide `index` and bookmark
// `index`, both from 0; 0 for an index past the numbers the items have.
CommandId RecentGuideCommand(std::size_t index);
CommandId BookmarkCommand(std::size_t index);
// The index a command names, or nothing for another command.
std::optional<std::size_t> RecentGuideIndex(CommandId n);
std::optional<std::size_t> BookmarkIndex(CommandId n);

}  // namespace lorikeet
