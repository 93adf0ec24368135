#include "compiler/GuideCompiler.h"

#include "compiler/GuideLinker.h"
#include "compiler/GuideSource.h"
#include "compiler/GuideWriter.h"
#include "compiler/SourceParser.h"

namespace lorikeet {

struct GuideSourceCompiler::State {
    CompileErrors errors;
    GuideSource source;
    GuideSourceParser parser{source, errors};
};

GuideSourceCompiler::GuideSourceCompiler() : state_(std::make_unique<State>()) {}

GuideSourceCompiler::~GuideSourceCompiler() = default;

void GuideSourceCompiler::Feed(std::string_view text) { state_->parser.Feed(text); }

CompileResult GuideSourceCompiler::Finish() {
    State& s = *state_;
    s.parser.Finish();
    CompileResult result;
    // Links are checked even after faults in the text, so one run reports both.
    LinkGuide(s.source, result.Guide, s.errors);
    s.source = GuideSource{};  // the parsed source is done with before the file is made
    result.Errors = s.errors.Sorted();
    result.MoreErrors = s.errors.Dropped();
    if (result.Ok()) result.File = WriteGuideFile(result.Guide);
    return result;
}

CompileResult CompileGuideSource(std::string_view text) {
    GuideSourceCompiler compiler;
    compiler.Feed(text);
    return compiler.Finish();
}

}  // namespace lorikeet
