/*
 * Builds the wait cursor's frames as bitmap cursors and shows one at a time as the application's
 * override cursor. A frame must be loaded before SetPointer can show it; a shape without a loaded
 * frame ends the override. overriding_ records whether this object has an entry on Qt's override
 * stack, so that it takes off only its own.
 */
#include "platform/QtPointerSink.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>

#include "resources/WaitCursorFrames.h"

namespace lorikeet {

QCursor MakeWaitFrameCursor(int frame) {
    const CursorRows rows = WaitCursorFrame(frame);
    // A monochrome cursor: bitmap 1 is black, mask 1 is opaque; the same rows serve as both.
    QImage image(WaitCursorSize, WaitCursorSize, QImage::Format_Mono);
    image.setColorCount(2);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    for (int y = 0; y < WaitCursorSize; ++y)
        for (int x = 0; x < WaitCursorSize; ++x)
            if (CursorPixel(rows, y, x)) image.setPixel(x, y, 1);
    const QBitmap bits = QBitmap::fromImage(image);
    return QCursor(bits, bits, WaitCursorHotSpotX, WaitCursorHotSpotY);
}

QtPointerSink::~QtPointerSink() {
    // qGuiApp is null once the application object is gone.
    if (overriding_ && qGuiApp) QGuiApplication::restoreOverrideCursor();
}

void QtPointerSink::LoadFrame(int frame) {
    // Frames count from 1, so slot 0 stays empty.
    if (frame >= 1 && frame <= WaitCursor::FrameCount)
        frames_[static_cast<std::size_t>(frame)] = MakeWaitFrameCursor(frame);
}

void QtPointerSink::FreeFrame(int frame) {
    if (frame >= 1 && frame <= WaitCursor::FrameCount) frames_[static_cast<std::size_t>(frame)].reset();
}

const QCursor* QtPointerSink::Frame(int frame) const {
    if (frame < 1 || frame > WaitCursor::FrameCount) return nullptr;
    const auto& f = frames_[static_cast<std::size_t>(frame)];
    // The pointer holds until the frame is freed.
    return f ? &*f : nullptr;
}

void QtPointerSink::SetPointer(int shape) {
    if (!qGuiApp) return;
    const QCursor* frame = Frame(shape);
    if (!frame) {
        if (overriding_) QGuiApplication::restoreOverrideCursor();
        overriding_ = false;
        return;
    }
    if (overriding_) {
        // This replaces the top entry; another setOverrideCursor would push a second one, which
        // the single restore would leave behind.
        QGuiApplication::changeOverrideCursor(*frame);
    } else {
        QGuiApplication::setOverrideCursor(*frame);
        overriding_ = true;
    }
}

}  // namespace lorikeet
