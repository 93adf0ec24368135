#pragma once

#include <QCursor>

#include <array>
#include <optional>

#include "app/WaitCursor.h"

namespace lorikeet {

// Shows the wait cursor's frames as the application's override cursor; the
// arrow takes the override away again.
class QtPointerSink final : public PointerSink {
public:
    ~QtPointerSink() override;
    void LoadFrame(int frame) override;
    void FreeFrame(int frame) override;
    void SetPointer(int shape) override;

    // The frame's cursor, when loaded (for tests).
    const QCursor* Frame(int frame) const;

private:
    std::array<std::optional<QCursor>, WaitCursor::FrameCount + 1> frames_;
    bool overriding_ = false;
};

// The cursor of wait frame k (1 to 7).
QCursor MakeWaitFrameCursor(int frame);

}  // namespace lorikeet
