/*
 * Runs the server program for a test and ties its life to one object. The constructor returns only
 * once the child has printed its port, so port() has a value on any object that was built. Ending
 * goes through kill(), which also reaps the child; the destructor calls it with SIGKILL, so a test
 * that ends early leaves no process behind.
 */
#pragma once
// The server program as a child process: started on port 0 with a database file and the test's
// key in its environment, its port read from the line it prints, and ended by a signal.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace vostrel::server::testing {

class ServerProcess {
 public:
  ServerProcess(const std::filesystem::path& database, const std::string& key) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      // An inherited key is dropped first, so that the one added below is the only one the child
      // sees.
      if (!std::string_view(*e).starts_with("VOSTREL_API_API_KEY=")) env.emplace_back(*e);
    }
    env.push_back("VOSTREL_API_API_KEY=" + key);
    std::vector<char*> envp;
    // These pointers reach into the strings of env, which must not grow or change until the spawn
    // is done.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = VOSTREL_SERVER_PROGRAM;
    std::string db = database.string();
    std::vector<std::string> args{program, "--port", "0", "--db", db};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a child that exits early gives end of file in readPort
    // instead of a wait to the limit.
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      throw std::runtime_error("cannot start " + program);
    }
    port_ = readPort(out[0]);
    close(out[0]);
    if (!port_) {
      // A constructor that throws runs no destructor, so the child is ended here.
      kill(SIGKILL);
      throw std::runtime_error("the server printed no port");
    }
  }
  ~ServerProcess() { kill(SIGKILL); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return *port_; }

  // Sends the signal and waits for the process to end; its exit status.
  int kill(int signal) {
    // Once reaped, later calls return the kept status and signal nothing. It is the raw waitpid
    // status, to be read with WIFEXITED or WIFSIGNALED.
    if (pid_ <= 0) return status_;
    ::kill(pid_, signal);
    waitpid(pid_, &status_, 0);
    pid_ = -1;
    return status_;
  }

 private:
  static std::optional<int> readPort(int fd) {
    std::string text;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds{10};
    while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < limit) {
      pollfd poller{fd, POLLIN, 0};
      // Short polls let the loop look at its ten-second limit even when the child prints nothing.
      if (poll(&poller, 1, 100) <= 0) continue;
      char buffer[256];
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
    }
    const std::string prefix = "listening 127.0.0.1:";
    if (!text.starts_with(prefix)) return std::nullopt;
    return std::stoi(text.substr(prefix.size()));
  }

  pid_t pid_ = -1;
  int status_ = 0;
  std::optional<int> port_;
};

}  // namespace vostrel::server::testing
