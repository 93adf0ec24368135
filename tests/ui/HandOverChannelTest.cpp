// The hand-over between two starts over a real local socket: the later start
// runs on a thread of its own here, as it would be a process of its own.
#include <QApplication>
#include <QLocalSocket>
#include <QTest>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GuideBuilder.h"
#include "app/HandOver.h"
#include "platform/HandOverChannel.h"

namespace lorikeet {
namespace {

// What a later start gets, from a thread, while this one runs the event loop.
HandOverReach SendFromAnotherStart(const std::string& path, const HandOverRequest& request) {
    std::atomic<bool> done{false};
    HandOverReach reach = HandOverReach::NotDelivered;
    std::thread sender([&] {
        reach = HandOverToRunning(path, request, 3000);
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
    sender.join();
    return reach;
}

HandOverReach SendFromAnotherStart(const std::string& path, const std::vector<std::string>& paths) {
    return SendFromAnotherStart(path, HandOverOf(paths));
}

std::vector<std::string> PathsOf(const HandOverRequest& request) {
    std::vector<std::string> paths;
    for (const HandOverGuide& g : request.Guides) paths.push_back(g.Path);
    return paths;
}

// A socket file as a killed program leaves it: bound, no one listening.
void LeaveStaleSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

TEST(HandOverChannel, ALaterStartHandsItsPathsOverAndHearsThemTaken) {
    test::TempDir dir;
    const std::string path = (dir / "lorikeet.socket").string();
    std::vector<std::vector<std::string>> heard;
    HandOverServer server([&](HandOverRequest r) { heard.push_back(PathsOf(r)); });

    EXPECT_EQ(SendFromAnotherStart(path, {"/g/a.ng"}), HandOverReach::NoServer);  // no file at all
    LeaveStaleSocket(path);
    EXPECT_EQ(SendFromAnotherStart(path, {"/g/a.ng"}), HandOverReach::NoServer);  // a file no one listens at
    ASSERT_TRUE(server.Listen(path));
    EXPECT_EQ(server.Path(), path);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u) << std::oct << st.st_mode;  // the user's alone

    const std::vector<std::string> paths{"/g/caf\xE9.ng", "/g/b.NG"};
    EXPECT_EQ(SendFromAnotherStart(path, paths), HandOverReach::Delivered);
    EXPECT_EQ(SendFromAnotherStart(path, HandOverRequest{}), HandOverReach::Delivered);  // only to the front
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() == 2u; }, 3000));
    EXPECT_EQ(heard[0], paths);
    EXPECT_TRUE(heard[1].empty());

    // More than one message holds: several messages, in order.
    std::vector<std::string> many;
    for (std::size_t i = 0; i < HandOver::MaxPaths + 3; ++i) many.push_back("/g/" + std::to_string(i) + ".ng");
    EXPECT_EQ(SendFromAnotherStart(path, many), HandOverReach::Delivered);
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() == 4u; }, 3000));
    EXPECT_EQ(heard[2].size(), HandOver::MaxPaths);
    EXPECT_EQ(heard[3], (std::vector<std::string>(many.end() - 3, many.end())));

    // A path no message carries is not sent: the running viewer is found, but takes nothing.
    EXPECT_EQ(SendFromAnotherStart(path, {"relative.ng"}), HandOverReach::NotDelivered);
    QTest::qWait(50);
    EXPECT_EQ(heard.size(), 4u);
}

TEST(HandOverChannel, AnythingElseIsDroppedUnanswered) {
    test::TempDir dir;
    const std::string path = (dir / "lorikeet.socket").string();
    int heard = 0;
    constexpr int timeoutMs = 300;
    HandOverServer server([&](HandOverRequest) { ++heard; }, timeoutMs);
    ASSERT_TRUE(server.Listen(path));
    for (const std::string& bytes : {std::string("GET / HTTP/1.1\r\n\r\n"), std::string("LKH1\x01\0\0\0\x02\0\0\0ab", 14),
                                     EncodeHandOver({"/g/a.ng"}) + "more"}) {
        std::atomic<bool> done{false};
        QByteArray answer;
        bool dropped = false;
        std::thread sender([&] {
            QLocalSocket socket;
            socket.connectToServer(QString::fromStdString(path));
            if (socket.waitForConnected(3000)) {
                socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
                socket.waitForBytesWritten(3000);
                // The server closes the connection without a word.
                while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(3000))
                    answer += socket.readAll();
                dropped = socket.state() != QLocalSocket::ConnectedState;
            }
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
        sender.join();
        EXPECT_TRUE(dropped);
        EXPECT_TRUE(answer.isEmpty()) << answer.toStdString();
    }
    // Half a message and then silence: dropped when its time is up, and the server still listens.
    QLocalSocket idle;
    idle.connectToServer(QString::fromStdString(path));
    ASSERT_TRUE(idle.waitForConnected(3000));
    idle.write("LKH1", 4);
    idle.flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return idle.state() == QLocalSocket::UnconnectedState; },
                                timeoutMs + 3000));
    QTest::qWait(20);
    EXPECT_EQ(heard, 0);
    std::atomic<bool> done{false};
    std::thread sender([&] {
        EXPECT_EQ(HandOverToRunning(path, HandOverRequest{{{"/g/a.ng", std::nullopt}}, std::nullopt}, 3000),
                  HandOverReach::Delivered);
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
    sender.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard == 1; }, 3000));
}

// Entries and Go To travel too; past one message's worth the name comes with
// the last, after every guide.
TEST(HandOverChannel, EntriesAndGoToArriveInOrderWithTheNameLast) {
    test::TempDir dir;
    const std::string path = (dir / "lorikeet.socket").string();
    std::vector<HandOverRequest> heard;
    HandOverServer server([&](HandOverRequest r) { heard.push_back(std::move(r)); });
    ASSERT_TRUE(server.Listen(path));
    const HandOverRequest one{{{"/g/a.ng", 12686}}, std::string("yield")};
    EXPECT_EQ(SendFromAnotherStart(path, one), HandOverReach::Delivered);
    HandOverRequest many;
    for (std::size_t i = 0; i < HandOver::MaxPaths; ++i) many.Guides.push_back({"/g/a.ng", static_cast<int>(i)});
    many.GoTo = "";
    EXPECT_EQ(SendFromAnotherStart(path, many), HandOverReach::Delivered);
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() == 3u; }, 3000));
    EXPECT_EQ(heard[0], one);
    EXPECT_EQ(heard[1].Guides, many.Guides);
    EXPECT_FALSE(heard[1].GoTo);
    EXPECT_EQ(heard[2], (HandOverRequest{{}, std::string()}));
}

TEST(HandOverChannel, IdleConnectionsNeverKeepALaterStartOut) {
    test::TempDir dir;
    const std::string path = (dir / "lorikeet.socket").string();
    std::vector<std::vector<std::string>> heard;
    // A long deadline: only making room for the newcomer can let it in.
    HandOverServer server([&](HandOverRequest r) { heard.push_back(PathsOf(r)); }, 60000);
    ASSERT_TRUE(server.Listen(path));
    // Silent connections, as many as the server keeps and more, the last ones with half a message.
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 2 * HandOverServer::MaxConnections; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(QString::fromStdString(path));
        ASSERT_TRUE(idle.back()->waitForConnected(3000));
        if (i >= HandOverServer::MaxConnections) {
            idle.back()->write("LKH1", 4);
            idle.back()->flush();
        }
        QTest::qWait(5);
    }
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(SendFromAnotherStart(path, {"/g/" + std::to_string(round) + ".ng"}), HandOverReach::Delivered) << round;
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() == 3u; }, 3000));
    EXPECT_EQ(heard[2], std::vector<std::string>{"/g/2.ng"});
    // The ones silent longest went first; the most recent of the half-sent still wait.
    QTest::qWait(20);
    EXPECT_EQ(idle.front()->state(), QLocalSocket::UnconnectedState);
    EXPECT_EQ(idle.back()->state(), QLocalSocket::ConnectedState);
}

}  // namespace
}  // namespace lorikeet
