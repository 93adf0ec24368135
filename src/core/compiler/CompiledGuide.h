#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lorikeet {

// A guide laid out for writing: every string as it is stored (code page 437,
// without its terminating zero), every link as the offset of its entry. It is
// also what the reader must give back.
struct CompiledLink {
    std::string Caption;
    std::int32_t Offset = 0;
};

struct CompiledMenu {
    std::int32_t Offset = 0;
    std::string Title;
    std::vector<CompiledLink> Items;
};

struct CompiledEntry {
    std::int32_t Offset = 0;
    bool IsLong = false;
    std::vector<std::string> Lines;
    std::vector<std::int32_t> Targets;  // one a line of a short entry; empty for a long entry
    std::vector<CompiledLink> SeeAlso;
    std::int32_t Previous = 0;
    std::int32_t Next = 0;
};

struct CompiledGuide {
    std::string Title;
    std::vector<std::string> Credits;
    std::vector<CompiledMenu> Menus;
    std::vector<CompiledEntry> Entries;
    std::int64_t Size = 0;  // the whole file
};

// The bytes each record takes in the file.
std::int64_t RecordSize(const CompiledMenu& menu);
std::int64_t RecordSize(const CompiledEntry& entry);

}  // namespace lorikeet
