#include "cli/ServeCommand.h"

#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>

#include "base/Path.h"
#include "cli/ServePool.h"
#include "shelf/Shelf.h"
#include "web/WebSite.h"
#include "web/WebText.h"

namespace lorikeet {

namespace {

// Enough workers for every keep-alive connection a busy proxy or benchmark
// holds; more connections wait in a short queue, then in the backlog.
constexpr std::size_t Workers = 64;
constexpr std::size_t Queued = 256;
constexpr time_t ReadSeconds = 5;
constexpr time_t WriteSeconds = 5;
constexpr time_t IdleSeconds = 5;
constexpr std::size_t KeepAliveRequests = 1000;
// GET and HEAD carry no body; anything longer is refused unread.
constexpr std::size_t MaxBody = 8 * 1024;

// The library compresses text itself when the client accepts it, brotli
// before gzip; the tag and Vary must follow its choice.
bool Compressible(std::string_view type) { return type.starts_with("text/") || type == "application/json"; }

std::string_view EncodingFor(const httplib::Request& req, std::string_view type) {
    if (!Compressible(type)) return {};
    const std::string accepted = req.get_header_value("Accept-Encoding");
    if (accepted.find("br") != std::string::npos) return "br";
    if (accepted.find("gzip") != std::string::npos) return "gzip";
    return {};
}

// The request line as the log shows it: a client's bytes cannot start a line
// of their own or end the quoted field.
void AppendLogged(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F || c == '"' || c == '\\') {
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
}

std::string LogLine(const httplib::Request& req, const httplib::Response& res) {
    char when[64];
    const std::time_t now = std::time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    std::strftime(when, sizeof when, "%d/%b/%Y:%H:%M:%S %z", &local);
    std::string line = req.remote_addr.empty() ? "-" : req.remote_addr;
    line += " - - [";
    line += when;
    line += "] \"";
    AppendLogged(line, req.method);
    line += ' ';
    AppendLogged(line, req.target);
    line += ' ';
    AppendLogged(line, req.version);
    line += "\" ";
    line += std::to_string(res.status);
    line += ' ';
    line += res.body.empty() ? std::string("-") : std::to_string(res.body.size());
    line += '\n';
    return line;
}

// The Date every answer of a server with a clock carries, in IMF-fixdate.
std::string HttpDate() {
    const std::time_t now = std::time(nullptr);
    struct tm utc {};
    gmtime_r(&now, &utc);
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[utc.tm_wday % 7], utc.tm_mday,
                  months[utc.tm_mon % 12], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

void Answer(const WebSite& site, const httplib::Request& req, httplib::Response& res) {
    const std::string ifNoneMatch = req.get_header_value("If-None-Match");
    WebResponse answer = site.Answer({req.method, req.target, ifNoneMatch});
    res.status = answer.Status;
    const std::string_view encoding = EncodingFor(req, answer.ContentType);
    if (Compressible(answer.ContentType)) res.set_header("Vary", "Accept-Encoding");
    if (!answer.ETag.empty()) res.set_header("ETag", EncodedETag(answer.ETag, encoding));
    if (!answer.CacheControl.empty()) res.set_header("Cache-Control", std::string(answer.CacheControl));
    if (!answer.Location.empty()) res.set_header("Location", answer.Location);
    if (!answer.Allow.empty()) res.set_header("Allow", std::string(answer.Allow));
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Date", HttpDate());
    if (answer.Status == 304) return;
    if (!answer.ContentType.empty()) res.set_content(std::move(answer.Body), std::string(answer.ContentType).c_str());
}

}  // namespace

int ServeCommand(const ServeRequest& request, std::ostream& err) {
    std::vector<std::string> paths = request.Paths;
    if (paths.empty()) paths.push_back(".");
    const Shelf shelf(paths);
    const ShelfList list = shelf.List();
    if (list.Missing == paths.size()) {
        err << "lorikeet-cli: serve: no guide or folder is found at the paths given\n";
        return 2;
    }
    if (list.Missing > 0) err << "lorikeet-cli: serve: " << list.Missing << " of the paths given name nothing\n";
    const WebSite site(shelf);

    // The signals are taken by one thread alone, which stops the server; the
    // others, made after this, inherit the mask.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &ending, &before);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction pipeBefore {};
    sigaction(SIGPIPE, &ignore, &pipeBefore);

    httplib::Server server;
    server.new_task_queue = [] { return new ServePool(Workers, Queued); };
    server.set_read_timeout(ReadSeconds, 0);
    server.set_write_timeout(WriteSeconds, 0);
    server.set_keep_alive_timeout(IdleSeconds);
    server.set_keep_alive_max_count(KeepAliveRequests);
    server.set_payload_max_length(MaxBody);
    // Head and body go out in separate writes: without this the body waits for the client's delayed ACK.
    server.set_tcp_nodelay(true);
    const auto handler = [&site](const httplib::Request& req, httplib::Response& res) { Answer(site, req, res); };
    server.Get(".*", handler);
    // Other methods are refused before the library reads a body they may not even announce.
    server.set_pre_routing_handler([&site](const httplib::Request& req, httplib::Response& res) {
        if (req.method == "GET" || req.method == "HEAD") return httplib::Server::HandlerResponse::Unhandled;
        Answer(site, req, res);
        res.set_header("Connection", "close");
        return httplib::Server::HandlerResponse::Handled;
    });
    // What the library refuses before any handler (a line too long, a body too large) still reads as a page.
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        res.set_content("<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>Error " +
                            std::to_string(res.status) + "</title></head>\n<body><h1>Error " +
                            std::to_string(res.status) + "</h1><p><a href=\"/\">The guides</a></p></body></html>\n",
                        "text/html; charset=utf-8");
    });
    if (!request.Quiet) {
        server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            const std::string line = LogLine(req, res);
            std::fwrite(line.data(), 1, line.size(), stderr);
        });
    }

    int port = request.Port;
    bool bound = false;
    if (port == 0) {
        port = server.bind_to_any_port(request.Bind.c_str());
        bound = port > 0;
    } else {
        bound = server.bind_to_port(request.Bind.c_str(), port);
    }
    if (!bound) {
        err << "lorikeet-cli: serve: cannot listen on " << request.Bind << " port " << request.Port << "\n";
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        sigaction(SIGPIPE, &pipeBefore, nullptr);
        return 2;
    }
    const bool v6 = request.Bind.find(':') != std::string::npos;
    err << "lorikeet-cli: serving " << list.Guides.size() << " guides at http://" << (v6 ? "[" : "") << request.Bind
        << (v6 ? "]" : "") << ':' << port << "/\n";
    err.flush();

    std::atomic<bool> signalled = false;
    std::thread watcher([&] {
        int which = 0;
        sigwait(&ending, &which);
        signalled = true;
        server.stop();
    });
    const bool listened = server.listen_after_bind();
    const bool bySignal = signalled;
    if (!bySignal) {
        // Listening ended by itself: the watcher still waits for a signal.
        pthread_kill(watcher.native_handle(), SIGTERM);
    }
    watcher.join();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    sigaction(SIGPIPE, &pipeBefore, nullptr);
    if (!bySignal && !listened) {
        err << "lorikeet-cli: serve: listening failed\n";
        return 2;
    }
    err << "lorikeet-cli: serve: stopped\n";
    return 0;
}

}  // namespace lorikeet
