/*
 * Ranks entry names from the given guides against one name and prints the hits in the order the
 * ranking returns them. Names are first gathered from all paths, then the faults met are told on
 * `err`, and only then is the index made and asked. A fault does not stop the lookup, so hits from
 * the readable guides are still printed, but it does decide the exit code.
 */
#include "cli/LookupCommand.h"

#include <filesystem>

#include "base/ErrorCode.h"
#include "base/Path.h"
#include "text/JsonWriter.h"
#include "index/IndexBuild.h"

namespace lorikeet {

int LookupCommand(const LookupOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<std::string> paths = options.Paths;
    if (paths.empty()) paths.push_back(".");
    const IndexBuildResult built = BuildNames(paths);
    bool failed = built.Missing > 0;
    // The build gives only a count of missing paths, so each path is tested again to name it.
    if (built.Missing > 0) {
        for (const std::string& path : paths)
            if (!std::filesystem::exists(path)) err << "lorikeet-cli: " << DisplayPath(path) << ": " << ErrorText(Error::FileNotFound) << "\n";
    }
    for (const IndexedGuideFile& guide : built.Guides) {
        if (guide.Names.Error == Error::None) continue;
        failed = true;
        err << "lorikeet-cli: " << DisplayPath(guide.Path) << ": " << ErrorText(guide.Names.Error);
        // An offset of 0 or less is left out of the message.
        if (guide.Names.DamagedAt > 0) err << " (stopped at offset " << guide.Names.DamagedAt << ")";
        err << "\n";
    }
    // Leaves `failed` alone: a walk cut short warns but does not change the exit code.
    if (built.LimitReached) {
        err << "lorikeet-cli: a folder tree is too large to walk whole; the lookup covers what was walked\n";
    }
    const NameIndex index = MakeNameIndex(built);
    const std::vector<NameHit> hits = index.Rank(options.Name, options.Limit);
    for (const NameHit& hit : hits) {
        const NameIndex::Guide& guide = index.GuideAt(hit.Guide);
        if (options.Json) {
            // JSON Lines as the search writes them: compact, a path that is not UTF-8 as its base64 bytes.
            JsonWriter json(true);
            json.BeginObject();
            json.Key("path");
            json.PathOrBytes(guide.Path);
            json.Key("offset");
            json.Number(index.Offset(hit.Name));
            json.Key("name");
            json.Text(index.Text(hit.Name));
            json.Key("guide");
            json.Text(guide.Title);
            json.EndObject();
            out << json.Result() << '\n';
        } else {
            out << DisplayPath(guide.Path) << ':' << index.Offset(hit.Name) << ':' << index.Text(hit.Name) << '\n';
        }
    }
    out.flush();
    // Tested before the hits, so a run that printed some still exits 2 if a path was missing or a
    // guide had an error.
    if (failed) return 2;
    return hits.empty() ? 1 : 0;
}

}  // namespace lorikeet
