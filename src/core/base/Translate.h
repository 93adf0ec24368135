#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Texts people read go through Qt's translation system, but the core links no
// Qt. A text in a table is marked with LK_TEXT(context, text), which is the
// text itself here and a message to lupdate (see the template's target); who
// shows it translates it in that context. A text the core composes is taken
// through Tr(context, text) at once.
#define LK_TEXT(context, text) text

namespace lorikeet {

// What the viewer installs to look texts up; null (the cli, the tests) leaves
// every text as written. Set once at start-up, before any other thread runs.
using TranslateFunction = std::string (*)(const char* context, const char* text);
void SetTranslateFunction(TranslateFunction translate);

// `text` (a UTF-8 literal, as lupdate reads it) in the viewer's language.
std::string Tr(const char* context, const char* text);
// The same for a text marked with LK_TEXT and kept in a table; empty stays empty.
std::string Translated(const char* context, std::string_view text);

// `pattern` with %1 to %9 replaced by the arguments, in one pass (an argument
// holding "%2" stays as it is); a translation may put them in another order.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace lorikeet
