#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lorikeet {

// Writes compact JSON into one string; commas are placed by the writer.
class JsonWriter {
public:
    // Compact JSON has no blank after its commas and colons, as JSON Lines tools print it.
    explicit JsonWriter(bool compact = false) : comma_(compact ? "," : ", "), colon_(compact ? ":" : ": ") {}
    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    void Key(std::string_view key);
    // UTF-8 text as it is.
    void Text(std::string_view utf8);
    // A path's bytes as DisplayPath shows them, so a name that is not UTF-8
    // still makes valid JSON.
    void Path(std::string_view bytes);
    // A path as ripgrep writes it: a string when it is UTF-8, else {"bytes": BASE64}.
    void PathOrBytes(std::string_view bytes);
    // DOS bytes, each byte written as the code point of the same value.
    void Bytes(std::string_view bytes);
    void Number(std::int64_t n);
    void Bool(bool b) { Literal(b ? "true" : "false"); }
    void Null() { Literal("null"); }
    void Reserve(std::size_t bytes) { out_.reserve(bytes); }
    const std::string& Result() const { return out_; }

private:
    void Open(char c);
    void Close(char c);
    void BeforeValue();
    void Literal(std::string_view word) {
        BeforeValue();
        out_ += word;
    }
    void Quoted(std::string_view s, bool bytes);

    std::string_view comma_;
    std::string_view colon_;
    std::string out_;
    std::vector<char> first_;  // per open container: nothing written in it yet
    bool afterKey_ = false;
};

}  // namespace lorikeet
