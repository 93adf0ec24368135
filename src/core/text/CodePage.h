#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lorikeet {

// The DOS code pages guide text may be written in.
enum class CodePage : uint8_t { CP437, CP866, CP852, CP737, CP857, CP862, CP775 };
inline constexpr std::size_t CodePageCount = 7;

// The page a font's lfCharSet draws with; unknown sets draw 437.
CodePage CodePageForCharSet(uint8_t charSet);

// Bytes 0x01-0x1F and 0x7F map to the pictures a DOS screen showed for them;
// 0x00 stays U+0000. Bytes without a character in the page give U+FFFD.
char32_t ToUnicode(CodePage page, uint8_t byte);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t cp);

std::string ToUtf8(std::string_view bytes, CodePage page = CodePage::CP437);
// A stored string of the guide (a title or caption, its closing zero
// included) as UTF-8, the zero left out.
std::string StoredToUtf8(std::string_view stored, CodePage page = CodePage::CP437);

} // namespace lorikeet
