/*
 * Runs the game as a child process joined by two pipes and exchanges one line of text per command
 * and answer over them. The constructor forks and keeps the parent's ends in in_ and out_; Send
 * writes to the first and gathers bytes from the second in buffer_ until a whole line is there.
 * Finish closes the child's input and waits for it to exit, while Kill, which the destructor also
 * runs, ends a child that is still there and closes the descriptors. What has been released goes
 * back to -1, so Kill can follow Finish or another Kill.
 */
#include "tests/scenario/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace scenario {

std::string GameProcess::BinaryPath() { return GEARGATE_BINARY; }

GameProcess::GameProcess(const std::vector<std::string>& args) {
    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    std::vector<std::string> argv = {BinaryPath(), "--headless", "--script", "-"};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        // The child must drop its own copy of the write end too, or it would never see end of file
        // on its input when Finish closes in_.
        close(toChild[0]);
        close(toChild[1]);
        close(fromChild[0]);
        close(fromChild[1]);
        std::vector<char*> cargs;
        for (auto& a : argv) cargs.push_back(a.data());
        cargs.push_back(nullptr);
        execv(cargs[0], cargs.data());
        // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied
        // from the test program.
        _exit(127);
    }
    close(toChild[0]);
    // With this copy left open, read would not report end of file after the child has gone.
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
    // Writing to a child that has ended now fails, and Send returns null, instead of the signal
    // ending the whole test program.
    signal(SIGPIPE, SIG_IGN);
}

GameProcess::~GameProcess() { Kill(); }

void GameProcess::Kill() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    in_ = out_ = -1;
}

nlohmann::json GameProcess::Send(const nlohmann::json& command, int timeoutMs) {
    if (in_ < 0) return nullptr;
    const std::string line = command.dump() + "\n";
    if (write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return nullptr;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const size_t nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            std::string answer = buffer_.substr(0, nl);
            // Bytes after the newline stay for the next call.
            buffer_.erase(0, nl + 1);
            // The false turns exceptions off: a line that is not JSON comes back as a json string
            // holding its raw text.
            auto parsed = nlohmann::json::parse(answer, nullptr, false);
            return parsed.is_discarded() ? nlohmann::json(answer) : parsed;
        }
        // The deadline is set once, so an answer arriving in pieces cannot stretch the wait.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) return nullptr;
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) return nullptr;
        char chunk[65536];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) return nullptr;
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

int GameProcess::Finish(int timeoutMs) {
    if (in_ >= 0) close(in_);
    in_ = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            pid_ = -1;
            // A death by signal is reported as shells do: SIGKILL, 9, gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        usleep(10000);
    }
    // pid_ is kept on a time-out, so that Kill can still end the child.
    return -1;
}

}  // namespace scenario
