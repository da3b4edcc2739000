// The local web server of the browser host: one page and its modules, the
// state as server-sent events, the page's events as JSON. It listens on
// 127.0.0.1 only. Every request needs the run's token: the page's address
// carries it once, the first load turns it into a cookie, and a request
// without it gets 403. A Host or Origin header that names anything but the
// loopback address and this port gets 403 too, so that a page of another
// site cannot reach the server through a name that resolves to it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "host/web/web_host.h"

namespace host::web {

struct ServerOptions {
  std::filesystem::path webDir;  // index.html, style.css, js/*.js
  int port = 0;                  // 0: any free port
  std::string token;             // empty: a random one
};

class WebServer {
 public:
  WebServer(WebHost& host, ServerOptions options);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Binds and starts serving on a thread of its own. False with a message.
  bool start(std::string* error);
  void stop();
  int port() const { return port_; }
  // The address to open, with the token.
  std::string url() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

// 32 random bytes in hexadecimal.
std::string randomToken();

}  // namespace host::web
