// Failures of the HTTP client come back as exceptions with the library's text.
#include <gtest/gtest.h>
#include <curl/curl.h>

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
    http.SetTimeout(1000);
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
