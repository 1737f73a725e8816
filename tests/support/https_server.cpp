/*
 * Gives network tests three servers on the loopback address: a real nginx speaking TLS, a plain
 * HTTP server that answers late, and a socket that accepts connections but never replies. Each
 * gets its port from the kernel through BoundSocket, so tests need no fixed numbers. HttpsServer
 * keeps its certificates, configuration and logs in one temporary folder, which lives as long as
 * the object; clients trust its ca.pem, and RequestUris reads back which requests arrived.
 */
#include "support/https_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testing_support {
namespace {

// The commands silence their own output, so the exception carries the whole command line. Paths go
// into it unquoted and must not contain spaces.
void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

// Writes the string's full length, embedded zero bytes included, which controls.txt relies on. The
// file is closed on return, so a command started next sees all of it.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
}

bool CanConnect(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(uint16_t(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  close(fd);
  return ok;
}

// Port 0 lets the kernel pick a free port, and getsockname then tells which. The socket is bound
// but not yet listening, and the caller has to close it.
int BoundSocket(int* port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = 0;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind");
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  *port = ntohs(addr.sin_port);
  return fd;
}

}  // namespace

std::string MakeTempDir(const std::string& prefix) {
  std::string pattern = "/tmp/" + prefix + "XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  return pattern;
}

// Nothing holds the port once this returns, so bind it soon.
int FreePort() {
  int port = 0;
  int fd = BoundSocket(&port);
  close(fd);
  return port;
}

// With an upstream port, every request is passed on to plain HTTP on that port. With 0, nginx
// answers by itself: "ok" by default, and fixed errors, redirects or control characters under
// their own paths.
HttpsServer::HttpsServer(int upstreamPort) {
  dir_ = MakeTempDir("rollchain-https-");
  caFile_ = dir_ + "/ca.pem";
  // A throwaway CA and a server certificate for 127.0.0.1 signed by it.
  Run("cd " + dir_ +
      " && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout ca.key -out "
      "ca.pem -days 2"
      " -subj /CN=rollchain-test-ca >/dev/null 2>&1");
  // Clients check an IP address against the certificate's subjectAltName, not its common name. The
  // entry comes from a file at signing time.
  WriteText(dir_ + "/san.ext", "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
  Run("cd " + dir_ +
      " && openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout server.key -out "
      "server.csr"
      " -subj /CN=127.0.0.1 >/dev/null 2>&1 && openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key"
      " -CAcreateserial -out server.pem -days 2 -extfile san.ext >/dev/null 2>&1");
  // An answer that would steer a terminal, were it logged as it came.
  WriteText(dir_ + "/controls.txt", std::string("ok\x1b[2J\x1b]0;title\x07\0end", 20));
  port_ = FreePort();
  // Without daemon or master process nginx stays the very process forked below, so the
  // destructor's signal and wait reach it. The temp paths all point into the folder, so no system
  // directory has to be writable. The log holds the bare request URI, one line per request.
  std::ostringstream conf;
  conf << "daemon off;\nmaster_process off;\nworker_processes 1;\n"
       << "error_log " << dir_ << "/error.log;\npid " << dir_ << "/nginx.pid;\n"
       << "events { worker_connections 128; }\n"
       << "http {\n  log_format uri '$request_uri';\n  access_log " << dir_ << "/access.log uri;\n"
       << "  client_body_temp_path " << dir_ << "/body;\n  proxy_temp_path " << dir_ << "/proxy;\n"
       << "  fastcgi_temp_path " << dir_ << "/fcgi;\n  uwsgi_temp_path " << dir_ << "/uwsgi;\n"
       << "  scgi_temp_path " << dir_ << "/scgi;\n"
       << "  server {\n    listen 127.0.0.1:" << port_ << " ssl;\n"
       << "    ssl_certificate " << dir_ << "/server.pem;\n    ssl_certificate_key " << dir_
       << "/server.key;\n"
       << (upstreamPort
               ? "    location / { proxy_pass http://127.0.0.1:" + std::to_string(upstreamPort) +
                     "; proxy_read_timeout 60s; }\n"
               : std::string("    location / { default_type text/plain; return 200 \"ok\"; }\n"
                             "    location /status500/ { default_type text/plain; return 500 \"broken\"; }\n"
                             "    location /status301/ { return 301 https://127.0.0.1:1/moved; }\n"
                             "    location /status302/ { return 302 http://127.0.0.1:1/plain; }\n"
                             "    location /status307/ { return 307 /elsewhere; }\n"
                             "    location /controls/ { default_type text/plain; root " +
                             dir_ + "; try_files /controls.txt =404; }\n"))
       << "  }\n}\n";
  WriteText(dir_ + "/nginx.conf", conf.str());
  pid_t pid = fork();
  if (pid == 0) {
    execl("/usr/sbin/nginx", "nginx", "-p", dir_.c_str(), "-c", (dir_ + "/nginx.conf").c_str(), nullptr);
    // Reached only when execl fails. _exit leaves without running the exit handlers or flushing
    // the buffers that the child copied from the test process.
    _exit(127);
  }
  pid_ = pid;
  // Polls until the port takes a connection, for at most 200 × 25 ms = 5 s of sleeping.
  for (int i = 0; i < 200 && !CanConnect(port_); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  if (!CanConnect(port_)) throw std::runtime_error("nginx did not start; see " + dir_ + "/error.log");
}

HttpsServer::~HttpsServer() {
  // A failed fork leaves -1 here, and kill with -1 would signal every process it may reach. The
  // wait reaps nginx before its folder is removed.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::system(("rm -rf " + dir_).c_str());
}

std::string HttpsServer::baseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }

// nginx logs a request after answering it, so the client may be ahead of the log. The file is read
// again every 20 ms, up to 100 times or about 2 s; after that whatever is there is returned, even
// if fewer than asked.
std::vector<std::string> HttpsServer::RequestUris(size_t atLeast) const {
  std::vector<std::string> uris;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Each attempt reads the file from the start, so keeping the earlier lines would count them
    // twice.
    uris.clear();
    std::ifstream in(dir_ + "/access.log");
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) uris.push_back(line);
    if (uris.size() >= atLeast) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return uris;
}

// Each connection gets its own thread, so the delays overlap: ten clients at once with a delay of
// 300 ms all hear back after about 300 ms, not 3 s.
SlowHttpServer::SlowHttpServer(int delayMs) : delayMs_(delayMs) {
  fd_ = BoundSocket(&port_);
  listen(fd_, 256);
  acceptor_ = std::thread([this] {
    while (!stop_) {
      int client = accept(fd_, nullptr, nullptr);
      if (client < 0) break;
      std::thread([this, client] {
        char buffer[4096];
        (void)!read(client, buffer, sizeof buffer);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_));
        // Content-Length counts the two bytes of "ok". The array also holds a closing zero, which
        // the write leaves out with sizeof reply - 1.
        const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        (void)!write(client, reply, sizeof reply - 1);
        close(client);
      }).detach();
    }
  });
}

SlowHttpServer::~SlowHttpServer() {
  stop_ = true;
  // Wakes the acceptor from a blocked accept, which on Linux close alone would not do. The failed
  // accept ends its loop, so the join below can return.
  shutdown(fd_, SHUT_RDWR);
  close(fd_);
  acceptor_.join();
  std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_ + 50));  // let answering threads end
}

SilentServer::SilentServer() {
  fd_ = BoundSocket(&port_);
  listen(fd_, 64);  // the kernel completes TCP handshakes; nobody ever reads or answers
}

SilentServer::~SilentServer() { close(fd_); }

}  // namespace testing_support
