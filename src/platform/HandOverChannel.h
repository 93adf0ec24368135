#pragma once

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QObject>

#include <functional>
#include <string>
#include <vector>

#include "app/HandOver.h"

namespace lorikeet {

// The running viewer's end of the hand-over: a local socket only this user
// may connect to, taking one message (see app/HandOver.h) a connection. A
// message that is not one is ignored and its connection dropped.
class HandOverServer final : public QObject {
    Q_OBJECT
public:
    // Connections waiting at once; the next one drops the one silent longest,
    // so idle connections never keep a later start out.
    static constexpr int MaxConnections = 8;
    static constexpr int DefaultTimeoutMs = 5000;

    // `onRequest` hears each message's request, from the event loop, after the
    // sender was answered. A connection that has not sent a whole message
    // within `timeoutMs` is dropped.
    explicit HandOverServer(std::function<void(HandOverRequest)> onRequest, int timeoutMs = DefaultTimeoutMs,
                            QObject* parent = nullptr);
    ~HandOverServer() override;

    // Listens at `path`. Only call it when no one answers there (HandOverReach::NoServer):
    // a socket file left behind by a program that ended without removing it is removed first.
    bool Listen(const std::string& path);
    // The socket's path while listening; empty otherwise.
    std::string Path() const;

private:
    struct Waiting {
        QPointer<QLocalSocket> Socket;
        qint64 HeardAt = 0;  // when it last sent anything (or connected)
    };
    void OnConnection();
    void Drop(QLocalSocket* socket);
    void DropSilentLongest();

    std::function<void(HandOverRequest)> onRequest_;
    int timeoutMs_;
    QElapsedTimer clock_;
    std::vector<Waiting> waiting_;
    // Last, so that it goes first: the connections it owns count down as they go.
    QLocalServer server_;
};

// What handing over to a running viewer came to.
enum class HandOverReach {
    NoServer,      // no one listens at the socket: this start is the viewer, and listens there
    Delivered,     // the running viewer took the paths
    NotDelivered,  // someone listens but did not take them: start alone, without listening
};

// A later start's end: hands `request` to the viewer listening at `path`,
// waiting at most `timeoutMs` for each step. A request that no message can
// carry is not sent: the viewer that listens is then only found.
HandOverReach HandOverToRunning(const std::string& path, const HandOverRequest& request,
                                int timeoutMs = 5000);

}  // namespace lorikeet
