#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace lorikeet {

// SIGTERM, SIGHUP and SIGINT (a session ending, a terminal closing, Ctrl+C)
// end the viewer the way closing its frame does, so the guides open and where
// each was left are saved. The signal handler only writes a byte to a pipe;
// `onEnd` runs later from the event loop. One at a time in a process.
class EndSignals final : public QObject {
    Q_OBJECT
public:
    explicit EndSignals(std::function<void()> onEnd, QObject* parent = nullptr);
    // The signals are back to their default action.
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    void Arrived();

    std::function<void()> onEnd_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace lorikeet
