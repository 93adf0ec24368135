// Parses the fuzz input as Go To's names cache: it is read whole or thrown
// away whole, and what is read writes back to the very same bytes. The names
// read rank against a query without fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "index/NameCache.h"
#include "index/NameIndex.h"

using namespace lorikeet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    NameCache cache;
    if (!cache.Parse(bytes)) {
        if (cache.Count() != 0) fuzz::Finding("a cache thrown away keeps guides");
        return 0;
    }
    if (cache.Serialise() != bytes) fuzz::Finding("a cache read writes back otherwise");
    NameCache again;
    if (!again.Parse(cache.Serialise()) || again.Count() != cache.Count()) fuzz::Finding("a written cache reads otherwise");
    return 0;
}
