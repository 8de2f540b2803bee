#pragma once
// Runs the geargate binary headless and talks to it through the automation protocol.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenario {

class GameProcess {
public:
    // Starts `geargate --headless --script - <args>`.
    explicit GameProcess(const std::vector<std::string>& args = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Sends one command and returns its answer; a null json when the process ended or
    // did not answer within the time-out.
    nlohmann::json Send(const nlohmann::json& command, int timeoutMs = 60000);
    nlohmann::json Step(int frames) { return Send({{"cmd", "step"}, {"frames", frames}}); }
    // Closes standard input and waits for the exit code.
    int Finish(int timeoutMs = 30000);
    // Ends the process at once with SIGKILL, as a phone's system would: nothing of it runs.
    void Kill();

    static std::string BinaryPath();

private:
    int pid_ = -1;
    int in_ = -1;   // our end of the child's standard input
    int out_ = -1;  // our end of the child's standard output
    std::string buffer_;
};

}  // namespace scenario
