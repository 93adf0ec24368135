/*
 * Passes a request from a later start of the program to the one already running, over a local
 * socket. HandOverToRunning splits the request into messages and, for each one, connects, writes
 * and blocks until the answering byte arrives. The receiving end works from the event loop:
 * OnConnection enters each connection in waiting_, collects its bytes until ParseHandOver finds a
 * whole message, answers, and then passes the request to onRequest_. The connection limit is
 * counted on waiting_, which holds the connections not yet answered.
 */
#include "platform/HandOverChannel.h"

#include <QFile>
#include <QLocalSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "app/HandOver.h"

namespace lorikeet {

namespace {

QString SocketName(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace

HandOverServer::HandOverServer(std::function<void(HandOverRequest)> onRequest, int timeoutMs, QObject* parent)
    : QObject(parent), onRequest_(std::move(onRequest)), timeoutMs_(timeoutMs) {
    clock_.start();
    // The socket file is the user's alone; the folder holding it is checked before.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.setMaxPendingConnections(MaxConnections);
    connect(&server_, &QLocalServer::newConnection, this, &HandOverServer::OnConnection);
}

HandOverServer::~HandOverServer() { server_.close(); }

bool HandOverServer::Listen(const std::string& path) {
    if (path.empty()) return false;
    QLocalServer::removeServer(SocketName(path));
    return server_.listen(SocketName(path));
}

std::string HandOverServer::Path() const {
    return server_.isListening() ? QFile::encodeName(server_.fullServerName()).toStdString() : std::string();
}

// The entry goes at once, so the count in waiting_ is right before the socket itself is gone. The
// socket is deleted later, not here, because this can run inside a signal of the socket or of its
// own timer.
void HandOverServer::Drop(QLocalSocket* socket) {
    std::erase_if(waiting_, [socket](const Waiting& w) { return w.Socket == socket || w.Socket.isNull(); });
    socket->abort();
    socket->deleteLater();
}

void HandOverServer::DropSilentLongest() {
    std::erase_if(waiting_, [](const Waiting& w) { return w.Socket.isNull(); });
    if (waiting_.empty()) return;
    // Entries stand in order of arrival and min_element returns the first of equals, so on a tie
    // the older connection goes.
    const auto silent = std::min_element(waiting_.begin(), waiting_.end(),
                                         [](const Waiting& a, const Waiting& b) { return a.HeardAt < b.HeardAt; });
    Drop(silent->Socket);
}

void HandOverServer::OnConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        // Entries of sockets already gone must not count towards the limit. With 8 live ones
        // waiting, one is dropped and the new one makes 8 again.
        std::erase_if(waiting_, [](const Waiting& w) { return w.Socket.isNull(); });
        while (waiting_.size() >= static_cast<std::size_t>(MaxConnections)) DropSilentLongest();
        waiting_.push_back({socket, clock_.elapsed()});
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Qt clears a QPointer before it emits destroyed, so it is the null test that finds the
        // entry here.
        connect(socket, &QObject::destroyed, this, [this, socket] {
            std::erase_if(waiting_, [socket](const Waiting& w) { return w.Socket.isNull() || w.Socket == socket; });
        });
        // Arriving bytes do not restart this timer, so it limits the whole message, not the pause
        // between its parts.
        auto* timer = new QTimer(socket);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, socket] { Drop(socket); });
        timer->start(timeoutMs_);
        // A message may come in parts: each readyRead adds to this buffer, and the whole of it is
        // parsed again.
        auto received = std::make_shared<std::string>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, received] {
            // Once answered, the socket is closing but the buffer still holds the full message:
            // without this test, further bytes would hand the request over twice.
            if (socket->state() != QLocalSocket::ConnectedState) return;
            for (Waiting& w : waiting_)
                if (w.Socket == socket) w.HeardAt = clock_.elapsed();
            const QByteArray bytes = socket->readAll();
            received->append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            HandOverParse message = ParseHandOver(*received);
            if (message.State == HandOverParse::Status::NeedMore) return;
            if (message.State == HandOverParse::Status::Invalid) {
                Drop(socket);
                return;
            }
            // Answered: it no longer waits, and no later connection need drop it.
            std::erase_if(waiting_, [socket](const Waiting& w) { return w.Socket == socket; });
            socket->write(&HandOver::Ack, 1);
            socket->flush();
            socket->disconnectFromServer();
            // Opening guides may show boxes with event loops of their own: not from inside this socket's signal.
            QTimer::singleShot(0, this, [this, request = std::move(message.Request)]() mutable {
                if (onRequest_) onRequest_(std::move(request));
            });
        });
    }
}

HandOverReach HandOverToRunning(const std::string& path, const HandOverRequest& request, int timeoutMs) {
    if (path.empty()) return HandOverReach::NoServer;
    QLocalSocket socket;
    socket.connectToServer(SocketName(path));
    if (!socket.waitForConnected(timeoutMs)) {
        // Refused or not there: no program listens, whatever file a crashed one left.
        const QLocalSocket::LocalSocketError error = socket.error();
        return error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError
                   ? HandOverReach::NoServer
                   : HandOverReach::NotDelivered;
    }
    // More guides than one message holds go in several, in order, each
    // answered; Go To comes with the last, after every guide has opened.
    std::vector<HandOverRequest> messages;
    const std::vector<HandOverGuide>& guides = request.Guides;
    const std::size_t items = guides.size() + (request.GoTo ? 1 : 0);
    // With exactly MaxPaths guides and a Go To, items is MaxPaths + 1: the first message takes all
    // the guides, the second has none and carries the Go To. An empty request still makes one
    // message.
    for (std::size_t at = 0; at < items || messages.empty(); at += HandOver::MaxPaths) {
        HandOverRequest& m = messages.emplace_back();
        m.Guides.assign(guides.begin() + static_cast<std::ptrdiff_t>(std::min(at, guides.size())),
                        guides.begin() + static_cast<std::ptrdiff_t>(std::min(at + HandOver::MaxPaths, guides.size())));
        if (at + HandOver::MaxPaths >= items) m.GoTo = request.GoTo;
    }
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const std::string message = EncodeHandOver(messages[i]);
        if (message.empty()) return HandOverReach::NotDelivered;
        // The server hangs up after each answer, so every message after the first needs a new
        // connection.
        if (i > 0) {
            socket.connectToServer(SocketName(path));
            if (!socket.waitForConnected(timeoutMs)) return HandOverReach::NotDelivered;
        }
        socket.write(message.data(), static_cast<qint64>(message.size()));
        if (!socket.waitForBytesWritten(timeoutMs)) return HandOverReach::NotDelivered;
        while (socket.bytesAvailable() < 1)
            if (!socket.waitForReadyRead(timeoutMs)) return HandOverReach::NotDelivered;
        char answer = 0;
        if (socket.read(&answer, 1) != 1 || answer != HandOver::Ack) return HandOverReach::NotDelivered;
        socket.disconnectFromServer();
        // The next connectToServer needs an unconnected socket, and waitForDisconnected must not
        // be called on one that already is.
        if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
    }
    return HandOverReach::Delivered;
}

}  // namespace lorikeet
