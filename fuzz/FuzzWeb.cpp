// Answers requests of the web server over a guide made of the fuzz input:
//   byte 0      the request target's length n
//   n bytes     the target, as a client may send it
//   the rest    the guide file, served as "guide.ng" beside a file outside the shelf
// Checks that no answer is a server fault, that none holds a byte of the
// file outside, and that every page the guide's own pages link to answers too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "shelf/Shelf.h"
#include "web/WebSite.h"

using namespace lorikeet;

namespace {

constexpr std::string_view Outside = "OUTSIDE-THE-SHELF";

void Check(const WebSite& site, std::string_view target) {
    const WebResponse r = site.Answer({"GET", target, {}});
    if (r.Status >= 500 && r.Status != 503) fuzz::Finding("a server fault");
    if (r.Status < 100 || r.Status > 599) fuzz::Finding("no status");
    if (r.Body.find(Outside) != std::string::npos) fuzz::Finding("a file outside the shelf was read");
    if (r.Status == 200 && r.ContentType.empty()) fuzz::Finding("a page without a type");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t n = data[0];
    if (size < 1 + n) return 0;
    const std::string target(reinterpret_cast<const char*>(data + 1), n);
    static const std::filesystem::path root = [] {
        const std::filesystem::path dir = fuzz::ScratchDir() / "shelf";
        std::filesystem::create_directories(dir);
        const std::string outside(Outside);
        fuzz::WriteInput(fuzz::ScratchDir() / "outside.ng", reinterpret_cast<const std::uint8_t*>(outside.data()),
                         outside.size());
        return dir;
    }();
    if (!fuzz::WriteInput(root / "guide.ng", data + 1 + n, size - 1 - n)) return 0;
    // A shelf and a site for each input: nothing kept from another guide's bytes.
    const Shelf shelf({root.string()});
    const WebSite site(shelf);
    Check(site, target);
    for (const std::string_view page : {"/", "/g/guide.ng/", "/api/g/guide.ng/", "/search?q=e&i=1", "/lookup?q=a"})
        Check(site, page);
    // The entries the guide's page links to.
    const WebResponse first = site.Answer({"GET", "/g/guide.ng/", {}});
    std::size_t links = 0;
    for (std::size_t at = first.Body.find("href=\"/g/"); at != std::string::npos && links < 20;
         at = first.Body.find("href=\"/g/", at + 1), ++links) {
        const std::size_t end = first.Body.find('"', at + 6);
        if (end == std::string::npos) break;
        Check(site, std::string_view(first.Body).substr(at + 6, end - at - 6));
    }
    return 0;
}
