/*
 * Serves the page and its API over HTTP on 127.0.0.1. Each request passes guard before a route
 * sees it. Routes that need the host post a task to the UI thread through onUi and wait for its
 * JSON, while files are read on the server's own threads. The event stream is a long-lived
 * response that waits for newer states. start binds, sets the handlers and then listens on a
 * thread of its own, which stop ends and joins.
 */
#include "host/web/web_server.h"

#include <httplib.h>

#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace host::web {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr char kCookie[] = "varda_token";
// A request waits this long for the UI thread before it is answered busy.
constexpr auto kAnswerTimeout = std::chrono::seconds(120);
// The longest silence on the event stream before a keep-alive line is written.
constexpr auto kKeepAlive = std::chrono::seconds(15);
// With a parameter, so that the server does not compress them: compressing a
// document of a few hundred kilobytes took longer than sending it on loopback.
constexpr char kSvgType[] = "image/svg+xml; charset=utf-8";
constexpr char kJsonType[] = "application/json; charset=utf-8";

// Goes through all bytes and gathers the differences, so the time taken does not tell where the
// first mismatch is. Only a difference in length returns early.
bool sameSecret(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// In "a=1; varda_token=x" the parts are cut at the semicolons and lose their leading spaces. The
// name is matched together with its "=", so a longer name with the same start is passed over. A
// missing cookie gives an empty string.
std::string cookieValue(const httplib::Request& req, const std::string& name) {
  const std::string header = req.get_header_value("Cookie");
  size_t pos = 0;
  while (pos < header.size()) {
    size_t end = header.find(';', pos);
    if (end == std::string::npos) end = header.size();
    std::string part = header.substr(pos, end - pos);
    const size_t first = part.find_first_not_of(' ');
    part = first == std::string::npos ? std::string() : part.substr(first);
    if (part.rfind(name + "=", 0) == 0) return part.substr(name.size() + 1);
    pos = end + 1;
  }
  return {};
}

// An empty file succeeds with empty bytes; a file that cannot be opened leaves *bytes as it was.
bool readFile(const fs::path& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  *bytes = out.str();
  return true;
}

std::string mimeOf(const fs::path& path) {
  std::string ext = path.extension().string();
  // The cast matters: std::tolower is undefined for the negative values a plain char may hold.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".js" || ext == ".mjs") return "text/javascript; charset=utf-8";
  if (ext == ".css") return "text/css; charset=utf-8";
  if (ext == ".html") return "text/html; charset=utf-8";
  if (ext == ".svg") return kSvgType;
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".gif") return "image/gif";
  return "application/octet-stream";
}

}  // namespace

// 32 random bytes give 64 hex digits; a byte of 0xA7 adds 'a' (10) and then '7'.
std::string randomToken() {
  std::random_device rd;
  static const char kHex[] = "0123456789abcdef";
  std::string t;
  for (int i = 0; i < 32; ++i) {
    const unsigned v = rd() & 0xFFu;
    t += kHex[v >> 4];
    t += kHex[v & 15];
  }
  return t;
}

// The route handlers capture this, so the object must keep its address while the server runs;
// WebServer holds it by pointer. host is a reference and must outlive it.
struct WebServer::Impl {
  WebHost& host;
  ServerOptions options;
  httplib::Server server;
  std::thread thread;

  Impl(WebHost& h, ServerOptions o) : host(h), options(std::move(o)) {}

  // The answer of a task run on the UI thread.
  json onUi(UiLoop::Task task) {
    std::future<json> f = host.loop().post(std::move(task));
    // After a timeout the task stays queued and may still run when the request is gone. Tasks must
    // therefore capture request data by value, as the routes do. Calling this on the UI thread
    // would block the thread that has to answer.
    if (f.wait_for(kAnswerTimeout) != std::future_status::ready) return {{"error", "busy"}};
    return f.get();
  }

  // The port is part of the match: with 8080, "localhost:8080" passes and a bare "localhost" does
  // not.
  bool loopback(const std::string& authority, int port) const {
    const std::string p = ":" + std::to_string(port);
    return authority == "127.0.0.1" + p || authority == "localhost" + p;
  }

  httplib::Server::HandlerResponse guard(const httplib::Request& req, httplib::Response& res,
                                         int port) {
    const auto deny = [&res](const char* why) {
      res.status = 403;
      res.set_content(std::string("403 Forbidden: ") + why + "\n", "text/plain");
      return httplib::Server::HandlerResponse::Handled;
    };
    // A request that reached this port under another host name is refused before its token is
    // looked at.
    if (!loopback(req.get_header_value("Host"), port)) return deny("Host");
    const std::string origin = req.get_header_value("Origin");
    if (req.has_header("Origin") &&
        !(origin.rfind("http://", 0) == 0 && loopback(origin.substr(7), port)))
      return deny("Origin");
    // Changes come from the page itself: browsers name it in Origin.
    if (req.method != "GET" && !req.has_header("Origin")) return deny("Origin");
    // Unhandled tells the library to go on to the routes; Handled ends the request with the
    // response set here.
    if (sameSecret(cookieValue(req, kCookie), options.token))
      return httplib::Server::HandlerResponse::Unhandled;
    // The token in the query counts just for a GET of "/", so API calls need the cookie.
    if (req.method == "GET" && req.path == "/" && req.has_param("token") &&
        sameSecret(req.get_param_value("token"), options.token)) {
      // The token leaves the address bar; the cookie carries it from now on.
      res.set_header("Set-Cookie", std::string(kCookie) + "=" + options.token +
                                       "; Path=/; HttpOnly; SameSite=Strict");
      res.set_redirect("/");
      return httplib::Server::HandlerResponse::Handled;
    }
    return deny("token");
  }

  void routes() {
    server.Get("/", [this](const httplib::Request&, httplib::Response& res) {
      serveStatic("index.html", res);
    });
    server.Get(R"(/(style\.css))", [this](const httplib::Request& req, httplib::Response& res) {
      serveStatic(req.matches[1], res);
    });
    // The pattern admits no slash, and a dot just before "js", so a name cannot lead out of the js
    // folder.
    server.Get(R"(/js/([a-z][a-z0-9_-]*\.js))",
               [this](const httplib::Request& req, httplib::Response& res) {
                 serveStatic("js/" + std::string(req.matches[1]), res);
               });
    server.Get("/api/state", [this](const httplib::Request&, httplib::Response& res) {
      const json s = onUi([this] { return host.state(); });
      res.set_content(s.dump(-1, ' ', false, json::error_handler_t::replace), kJsonType);
    });
    server.Post("/api/event", [this](const httplib::Request& req, httplib::Response& res) {
      // With exceptions off, a parse failure gives a discarded value, which is not an object and
      // so ends in the 400 below.
      json event = json::parse(req.body, nullptr, false);
      json answer;
      if (!event.is_object()) {
        res.status = 400;
        answer = {{"error", "the body is not a JSON object"}};
      } else {
        answer = onUi([this, event] { return host.handle(event); });
      }
      res.set_content(answer.dump(-1, ' ', false, json::error_handler_t::replace), kJsonType);
    });
    server.Get("/api/document.svg", [this](const httplib::Request&, httplib::Response& res) {
      // The document travels as a JSON string. An error from onUi is an object, so the type alone
      // tells the two apart.
      const json s = onUi([this] { return json(host.documentSvg()); });
      if (!s.is_string()) {
        res.status = 503;
        return;
      }
      res.set_header("Cache-Control", "no-store");
      res.set_content(s.get<std::string>(), kSvgType);
    });
    server.Get(R"(/api/linked/(\d{1,9}))",
               [this](const httplib::Request& req, httplib::Response& res) {
                 // At most nine digits match, and 999999999 fits an int, so stoi cannot overflow.
                 const int n = std::stoi(req.matches[1]);
                 const json p = onUi([this, n] {
                   auto f = host.linkedFile(n);
                   return f ? json(f->string()) : json(nullptr);
                 });
                 serveFile(p, res);
               });
    server.Get(R"(/api/picture/([A-Za-z0-9_]{1,64})/(\d{1,9}))",
               [this](const httplib::Request& req, httplib::Response& res) {
                 const std::string plugin = req.matches[1];
                 const int id = std::stoi(req.matches[2]);
                 const json p = onUi([this, plugin, id] {
                   auto f = host.pictureFile(plugin, id);
                   return f ? json(f->string()) : json(nullptr);
                 });
                 serveFile(p, res);
               });
    server.Get("/api/events", [this](const httplib::Request&, httplib::Response& res) {
      res.set_header("Cache-Control", "no-store");
      // The provider is called again for each message, so its place in the stream has to outlive
      // this handler; the provider shares ownership of it.
      auto seen = std::make_shared<uint64_t>(0);
      res.set_chunked_content_provider(
          "text/event-stream", [this, seen](size_t, httplib::DataSink& sink) {
            std::string message;
            bool closed = false;
            if (host.stream().waitNewer(
                    seen.get(), &message,
                    std::chrono::duration_cast<std::chrono::milliseconds>(kKeepAlive), &closed)) {
              // One "data:" line is enough, because JSON dumped without indent holds no raw line
              // breaks.
              const std::string frame = "data: " + message + "\n\n";
              return sink.write(frame.data(), frame.size());
            }
            if (closed) {
              sink.done();
              return true;
            }
            // A line that starts with a colon is a comment to the browser's event reader. The size
            // leaves out the closing NUL.
            static const char kPing[] = ": keep-alive\n\n";
            return sink.write(kPing, sizeof kPing - 1);
          });
    });
  }

  void serveStatic(const std::string& name, httplib::Response& res) {
    std::string bytes;
    if (!readFile(options.webDir / name, &bytes)) {
      res.status = 404;
      return;
    }
    res.set_header("Cache-Control", "no-store");
    res.set_content(std::move(bytes), mimeOf(name));
  }

  // A null path, an error such as busy and an unreadable file all end as 404.
  void serveFile(const json& path, httplib::Response& res) {
    std::string bytes;
    if (!path.is_string() || !readFile(path.get<std::string>(), &bytes)) {
      res.status = 404;
      return;
    }
    res.set_content(std::move(bytes), mimeOf(path.get<std::string>()));
  }
};

WebServer::WebServer(WebHost& host, ServerOptions options)
    : impl_(std::make_unique<Impl>(host, std::move(options))) {
  // The token must not stay empty, since guard compares it with an empty string when the cookie is
  // missing.
  if (impl_->options.token.empty()) impl_->options.token = randomToken();
}

WebServer::~WebServer() {
  stop();
}

bool WebServer::start(std::string* error) {
  Impl& i = *impl_;
  // Small answers go out at once instead of waiting for the last one's ACK.
  i.server.set_tcp_nodelay(true);
  if (i.options.port == 0) {
    // Binding comes before the thread starts, so a taken port is reported to the caller, and guard
    // gets the real port when 0 asked for any free one.
    port_ = i.server.bind_to_any_port("127.0.0.1");
  } else {
    port_ = i.server.bind_to_port("127.0.0.1", i.options.port) ? i.options.port : -1;
  }
  if (port_ <= 0) {
    if (error) *error = "cannot listen on 127.0.0.1:" + std::to_string(i.options.port);
    return false;
  }
  const int port = port_;
  i.server.set_pre_routing_handler([&i, port](const httplib::Request& req, httplib::Response& res) {
    return i.guard(req, res, port);
  });
  i.routes();
  i.thread = std::thread([&i] { i.server.listen_after_bind(); });
  return true;
}

void WebServer::stop() {
  // Covers a second call and a start that failed, where no thread exists to join.
  if (!impl_->thread.joinable()) return;
  // Closed first, to wake the event requests that wait in waitNewer; the join would otherwise be
  // held up by them.
  impl_->host.stream().close();
  impl_->server.stop();
  impl_->thread.join();
}

std::string WebServer::url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/?token=" + impl_->options.token;
}

}  // namespace host::web
