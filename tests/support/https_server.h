#pragma once
// A real HTTPS server on 127.0.0.1 for tests: nginx from Debian with a throwaway CA made by the
// openssl command line. Every request's URI is written to a log the test can read.
#include <string>
#include <vector>

namespace testing_support {

class HttpsServer {
 public:
  HttpsServer();   // starts nginx and waits until it accepts connections; throws on failure
  ~HttpsServer();  // stops it by its process id
  HttpsServer(const HttpsServer&) = delete;
  HttpsServer& operator=(const HttpsServer&) = delete;

  int port() const { return port_; }
  std::string baseUrl() const;      // "https://127.0.0.1:PORT"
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

/// A free TCP port on 127.0.0.1 (nothing listens on it right after the call).
int FreePort();
/// Makes a fresh temporary directory.
std::string MakeTempDir(const std::string& prefix);

}  // namespace testing_support
