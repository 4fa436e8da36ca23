// Failures of the HTTP client come back as exceptions with the library's text.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/net/HttpClient.h"

namespace {

// A loopback port with nothing listening on it.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace

TEST(NetHttpClient, NoAnswerRaisesWithTheLibraryMessage) {
    net::HttpClient http;
    // A closed port refuses at once; the time given is only for a busy machine.
    http.SetTimeout(10000);
    try {
        http.Send("GET", "https://127.0.0.1:" + std::to_string(ClosedPort()) + "/x");
        ADD_FAILURE();
    } catch (const net::Error& e) {
        EXPECT_EQ(e.Code(), CURLE_COULDNT_CONNECT);
        EXPECT_NE(std::string(e.what()).find("127.0.0.1"), std::string::npos) << e.what();
    }
    // Only HTTP and HTTPS are spoken.
    try {
        http.Send("GET", "ftp://127.0.0.1/x");
        ADD_FAILURE();
    } catch (const net::Error& e) {
        EXPECT_EQ(e.Code(), CURLE_UNSUPPORTED_PROTOCOL);
    }
    EXPECT_EQ(net::HeaderValue({"Content-Type: a", "content-encoding:  gzip "}, "Content-Encoding"), "gzip");
}

// ---------------------------------------------------------------------------
// Through a proxy: a small CONNECT proxy on loopback that wants credentials.

#include <arpa/inet.h>
#include <poll.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "BankStandIn.h"

namespace {

class ConnectProxy {
public:
    // `answer` is the proxy's answer to CONNECT, blank line included.
    explicit ConnectProxy(std::string answer) : answer_(std::move(answer)) {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(listen_, 4);
        thread_ = std::thread([this] { Run(); });
    }
    ~ConnectProxy() {
        stop_ = true;
        shutdown(listen_, SHUT_RDWR);
        close(listen_);
        thread_.join();
    }
    int Port() const { return port_; }
    std::string Head() {
        std::lock_guard lock(mutex_);
        return head_;
    }

private:
    void Run() {
        while (!stop_) {
            const int client = accept(listen_, nullptr, nullptr);
            if (client < 0) return;
            Serve(client);
            close(client);
        }
    }
    void Serve(int client) {
        std::string head;
        char c;
        while (head.find("\r\n\r\n") == std::string::npos && read(client, &c, 1) == 1) head += c;
        {
            std::lock_guard lock(mutex_);
            head_ = head;
        }
        const auto sp = head.find(' ');
        const auto colon = head.find(':', sp);
        const int port = std::atoi(head.substr(colon + 1).c_str());
        const int target = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(target, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            close(target);
            return;
        }
        (void)!write(client, answer_.data(), answer_.size());
        pollfd fds[2] = {{client, POLLIN, 0}, {target, POLLIN, 0}};
        char buf[16384];
        while (poll(fds, 2, 2000) > 0) {
            bool done = false;
            for (int i = 0; i < 2; ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
                const ssize_t n = read(fds[i].fd, buf, sizeof buf);
                if (n <= 0 || write(fds[1 - i].fd, buf, static_cast<size_t>(n)) != n) done = true;
            }
            if (done) break;
        }
        close(target);
    }

    std::string answer_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::string head_;
};

}  // namespace

TEST(NetHttpClient, HttpsGoesThroughTheProxyWithItsCredentials) {
    testpki::Authority ca("proxy");
    const testpki::KeyAndCert server = ca.Server("proxy-servidor", {"localhost"}, {});
    standin::BankStandIn bank(server, ca);
    bank.On("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("pelo proxy", "text/plain"); });
    // The proxy's own answer, with or without headers, never passes for the
    // server's: only the final answer's headers are kept.
    const char* const answers[] = {
        "HTTP/1.1 200 Connection established\r\n\r\n",
        "HTTP/1.1 200 Connection established\r\nProxy-Agent: proxy-teste/1.0\r\nContent-Type: text/html\r\n\r\n",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        ConnectProxy proxy(answer);
        net::HttpClient http;
        http.SetCAFile(ca.CaFile());
        http.SetTimeout(5000);
        http.SetProxy({"127.0.0.1", std::to_string(proxy.Port()), "usuario", "s3nha"});
        http.Send("GET", bank.Url() + "/x");
        EXPECT_EQ(http.ResultCode, 200);
        EXPECT_EQ(http.ResultString, "OK");
        EXPECT_EQ(http.ResponseBody, "pelo proxy");
        EXPECT_EQ(net::HeaderValue(http.ResponseHeaders, "Proxy-Agent"), "");
        EXPECT_EQ(net::HeaderValue(http.ResponseHeaders, "Content-Type"), "text/plain");
        const std::string head = proxy.Head();
        EXPECT_EQ(head.rfind("CONNECT localhost:" + std::to_string(bank.Port()) + " HTTP/1.1\r\n", 0), 0u) << head;
        // "usuario:s3nha" in base64.
        EXPECT_NE(head.find("Proxy-Authorization: Basic dXN1YXJpbzpzM25oYQ=="), std::string::npos) << head;
    }
}
