#pragma once
// A real HTTPS server on 127.0.0.1 for tests: nginx from Debian with a throwaway CA made by the
// openssl command line. Every request's URI is written to a log the test can read.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class HttpsServer {
 public:
  /// Starts nginx and waits until it accepts connections; throws on failure. With an upstream
  /// port, requests are passed on to a plain HTTP server there (to make slow answers).
  explicit HttpsServer(int upstreamPort = 0);
  ~HttpsServer();  // stops it by its process id
  HttpsServer(const HttpsServer&) = delete;
  HttpsServer& operator=(const HttpsServer&) = delete;

  int port() const { return port_; }
  /// Below baseUrl() + "/status500" every answer is a 500; likewise "/status301", "/status302" and
  /// "/status307" (redirects) and "/controls" (an answer with ESC, BEL and NUL bytes).
  std::string baseUrl() const;  // "https://127.0.0.1:PORT"
  const std::string& caFile() const { return caFile_; }
  /// URIs of the requests answered so far, in order (waits briefly for the log to catch up).
  std::vector<std::string> RequestUris(size_t atLeast = 0) const;

 private:
  std::string dir_;
  std::string caFile_;
  int port_ = 0;
  int pid_ = -1;
};

/// A TCP server on 127.0.0.1 that accepts connections and never answers, for time-out tests.
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

/// A plain HTTP server on 127.0.0.1 that answers every request with "ok" after a delay.
class SlowHttpServer {
 public:
  explicit SlowHttpServer(int delayMs);
  ~SlowHttpServer();
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
  int delayMs_;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
};

/// A free TCP port on 127.0.0.1 (nothing listens on it right after the call).
int FreePort();
/// Makes a fresh temporary directory.
std::string MakeTempDir(const std::string& prefix);

}  // namespace testing_support
