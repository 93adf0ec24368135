#include "compiler/GuideCompiler.h"

#include "compiler/GuideLinker.h"
#include "compiler/GuideSource.h"
#include "compiler/GuideWriter.h"
#include "compiler/SourceParser.h"

namespace lorikeet {

CompileResult CompileGuideSource(std::string_view text) {
    CompileErrors errors;
    GuideSource source;
    ParseGuideSource(text, source, errors);
    CompileResult result;
    // Links are checked even after faults in the text, so one run reports both.
    LinkGuide(source, result.Guide, errors);
    result.Errors = errors.Sorted();
    result.MoreErrors = errors.Dropped();
    if (result.Ok()) result.File = WriteGuideFile(result.Guide);
    return result;
}

}  // namespace lorikeet
