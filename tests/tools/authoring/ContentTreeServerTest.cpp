// `crosswise-author serve`'s server against hostile requests: only regular files inside its tree,
// never a path cut at a NUL, and no stall from connections that send nothing.
#include "tools/server/ContentTreeServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/web/WebClient.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

int Connect(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Sends `target` exactly as written (no client normalises it) and returns the whole answer.
std::string RawGet(int port, const std::string& target) {
  int fd = Connect(port);
  if (fd < 0) return "no connection";
  const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  (void)!write(fd, request.data(), request.size());
  std::string answer;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return answer;
}

std::string StatusLine(const std::string& answer) { return answer.substr(0, answer.find('\r')); }

class ContentTreeServerHardeningTest : public ::testing::Test {
 protected:
  ContentTreeServerHardeningTest() {
    fs::create_directories(tree / "Daily/2026_12");
    std::ofstream(tree / "Config.json") << "{\"Container\":{}}";
    std::ofstream(tree / "Daily/2026_12/a.json") << "{\"inside\":true}";
    std::ofstream(dir.Path() / "secret.txt") << "outside the tree";
    fs::create_directory_symlink(dir.Path(), tree / "etclink");                  // a folder out of the tree
    fs::create_symlink(dir.Path() / "secret.txt", tree / "secret.json");        // a file out of the tree
    fs::create_symlink(tree / "Daily/2026_12/a.json", tree / "alias.json");    // a file inside it
  }

  test::TempDir dir;
  fs::path tree = dir.Path() / "tree";
};

TEST_F(ContentTreeServerHardeningTest, OnlyRegularFilesInsideTheTreeAreServed) {
  ContentTreeServer server(tree);
  const int port = server.Start();
  struct Case {
    const char* target;
    const char* status;
  };
  for (const Case& c : std::vector<Case>{{"/Config.json", "HTTP/1.1 200 OK"},
                                         {"/Daily/2026_12/a.json", "HTTP/1.1 200 OK"},
                                         {"/alias.json", "HTTP/1.1 200 OK"},
                                         {"/etclink/secret.txt", "HTTP/1.1 404 Not Found"},
                                         {"/secret.json", "HTTP/1.1 404 Not Found"},
                                         {"/../secret.txt", "HTTP/1.1 404 Not Found"},
                                         {"/Daily/../../secret.txt", "HTTP/1.1 404 Not Found"},
                                         {"/%2e%2e/secret.txt", "HTTP/1.1 404 Not Found"},
                                         {"/Daily", "HTTP/1.1 404 Not Found"},
                                         {"/", "HTTP/1.1 404 Not Found"},
                                         {"/Config.json%00.txt", "HTTP/1.1 400 Bad Request"},
                                         {"/Config%0a.json", "HTTP/1.1 400 Bad Request"},
                                         {"/Config%7f.json", "HTTP/1.1 400 Bad Request"}}) {
    SCOPED_TRACE(c.target);
    const std::string answer = RawGet(port, c.target);
    EXPECT_EQ(StatusLine(answer), c.status);
    EXPECT_EQ(answer.find("outside the tree"), std::string::npos);
  }
  EXPECT_NE(RawGet(port, "/alias.json").find("{\"inside\":true}"), std::string::npos);
}

// 64 connections that never send a request: the server still answers at once, and closes them
// once they have been idle for its time-out.
TEST_F(ContentTreeServerHardeningTest, HalfOpenConnectionsNeitherStallTheServerNorStayOpen) {
  ContentTreeServer server(tree);
  server.SetIdleTimeout(std::chrono::seconds(1));
  const int port = server.Start();
  std::vector<int> idle;
  for (int i = 0; i < 64; ++i) {
    int fd = Connect(port);
    ASSERT_GE(fd, 0);
    idle.push_back(fd);
    // Paced: the library listens with a backlog of five, and a burst past it only makes the
    // kernel drop connection requests, which then come again a second later.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  WebResponse answer = CurlWebClient::Fetch({.url = "http://127.0.0.1:" + std::to_string(port) + "/Config.json",
                                             .timeoutSeconds = 10});
  EXPECT_TRUE(answer.ok) << answer.error;
  EXPECT_EQ(answer.body, "{\"Container\":{}}");

  int closedByTheServer = 0;
  for (int fd : idle) {
    pollfd waiting{fd, POLLIN, 0};
    char byte = 0;
    if (poll(&waiting, 1, 10000) == 1 && read(fd, &byte, 1) == 0) ++closedByTheServer;
    close(fd);
  }
  EXPECT_EQ(closedByTheServer, 64);
  server.Stop();
}

}  // namespace
}  // namespace cw
