// A stand-in for the system's speech service that never answers: a Unix socket that accepts
// every connection, reads what it is sent and replies nothing, like a service stuck on a
// missing sound device. Clients find it through the speech library's address variable
// (SPEECHD_ADDRESS, set by Export).
//
// Tests only: POSIX sockets, one accepting thread, everything closed by the destructor.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

class SilentSpeechService {
 public:
  // Listens at `path` (removed first); ok() tells whether it could.
  explicit SilentSpeechService(std::string path) : path_(std::move(path)) {
    ::unlink(path_.c_str());
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (listener_ < 0 || path_.size() >= sizeof(address.sun_path)) return;
    std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 8) != 0)
      return;
    ok_ = true;
    thread_ = std::thread([this] { Serve(); });
  }
  ~SilentSpeechService() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (int fd : clients_) ::close(fd);
    if (listener_ >= 0) ::close(listener_);
    ::unlink(path_.c_str());
  }
  SilentSpeechService(const SilentSpeechService&) = delete;
  SilentSpeechService& operator=(const SilentSpeechService&) = delete;

  bool ok() const { return ok_; }
  // Connections accepted so far.
  int connections() const { return connections_; }
  // Points the speech library of this process (and of the children it starts) here.
  void Export() const { ::setenv("SPEECHD_ADDRESS", ("unix_socket:" + path_).c_str(), 1); }

 private:
  void Serve() {
    while (!stop_) {
      std::vector<pollfd> fds{{listener_, POLLIN, 0}};
      for (int fd : clients_) fds.push_back({fd, POLLIN, 0});
      if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
      if (fds[0].revents & POLLIN) {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client >= 0) {
          clients_.push_back(client);
          ++connections_;
        }
      }
      char sink[512];
      for (size_t i = 1; i < fds.size(); ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
        if (::read(fds[i].fd, sink, sizeof(sink)) > 0) continue;
        ::close(fds[i].fd);  // the client went away
        std::erase(clients_, fds[i].fd);
      }
    }
  }

  std::string path_;
  int listener_ = -1;
  bool ok_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::vector<int> clients_;  // only the serving thread touches it until the join
  std::thread thread_;
};
