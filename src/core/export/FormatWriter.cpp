#include "export/FormatWriter.h"

namespace lorikeet {

namespace {

// What is written goes to the sink in large pieces.
constexpr std::size_t FlushSize = std::size_t{1} << 20;

}  // namespace

bool ExportOutput::Begin(std::string_view name) {
    buffer_.clear();
    return ok_ = ok_ && sink_.Begin(name);
}

bool ExportOutput::FlushIfFull() {
    if (buffer_.size() >= FlushSize) Flush();
    return ok_;
}

bool ExportOutput::End() {
    Flush();
    ok_ = ok_ && sink_.End();
    if (ok_) ++files_;
    return ok_;
}

void ExportOutput::Flush() {
    if (ok_ && !buffer_.empty()) ok_ = sink_.Append(buffer_);
    buffer_.clear();
}

}  // namespace lorikeet
