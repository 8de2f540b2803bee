/*
 * Runs RemoteConfigClient against temporary files, a loopback HTTP server and bad addresses, and
 * checks what reaches the callback, the getters and the log. The path under test is Configure,
 * Fetch, Dispatch, Activate and then the typed reads: a fetch answers during Dispatch or a scene
 * frame, and its values stay out of the getters until Activate. TinyServer answers from its own
 * thread, so tests that talk to it declare it before the client, which is then destroyed first.
 * FetchAndWait takes the place of the frame loop where a test has no Scene.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Scene.h"
#include "engine/services/RemoteConfigClient.h"
#include "engine/services/Services.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using Result = RemoteConfigClient::FetchResult;
using namespace std::chrono_literals;

namespace {

// A tiny HTTP server on 127.0.0.1 and an ephemeral port, serving one canned answer to each
// connection, or holding every connection open without a word when the answer is empty. It
// stops when destroyed, or after 30 s at the latest.
class TinyServer {
public:
    explicit TinyServer(std::string answer) : answer_(std::move(answer)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the kernel for a free port, and getsockname below reads back the one it
        // chose. If any step fails, the constructor returns with port_ still 0 and no thread
        // started.
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            listen(listener_, 8) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TinyServer() {
        // The order matters: Serve uses the listener until its loop ends, so the thread is joined
        // before the descriptor is closed. An idle loop notices stop_ within about 20 ms, the
        // length of its poll.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) close(listener_);
    }
    std::string url(const std::string& path = "/config.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }

private:
    void Serve() {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        std::vector<int> held;
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            pollfd p{listener_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[1024];
            // Reads up to the blank line that ends the request headers, which may arrive in
            // several pieces. Closing a socket with bytes still unread can reset the connection
            // and lose the answer. A second of silence, an error or a hang-up ends the reading
            // early.
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd q{client, POLLIN, 0};
                if (poll(&q, 1, 1000) <= 0) break;
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            if (answer_.empty()) {
                // Keeping the descriptor open makes the client see a silent connection, not an end
                // of stream. The held ones are closed once the loop ends.
                held.push_back(client);
                continue;
            }
            // Without MSG_NOSIGNAL a client that has already gone would raise SIGPIPE and end the
            // whole test process.
            send(client, answer_.data(), answer_.size(), MSG_NOSIGNAL);
            close(client);
        }
        for (int fd : held) close(fd);
    }

    std::string answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Content-Length is counted from the body, so HttpAnswer(404, "missing") starts with "HTTP/1.1 404
// X" and announces 7 bytes.
std::string HttpAnswer(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

struct RemoteConfigClientTest : ::testing::Test {
    std::filesystem::path dir;
    testing_support::LogCapture logs;

    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's files.
        dir = std::filesystem::temp_directory_path() /
              ("geargate-remote-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string File(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        // The temporary stream is flushed and closed at the end of this statement, so the text is
        // on disk before the path is handed out.
        std::ofstream(path) << text;
        return path.string();
    }

    // Fetches and dispatches until the answer comes, for at most a generous bound.
    static std::optional<Result> FetchAndWait(RemoteConfigClient& client) {
        // The callback writes into this local while the loop below dispatches. An empty optional
        // means that no answer came within 30 s, which differs from a failed fetch, where ok is
        // false.
        std::optional<Result> result;
        client.Fetch([&](const Result& r) { result = r; });
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!result && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
            client.Dispatch();
        }
        return result;
    }
};

TEST_F(RemoteConfigClientTest, FileValuesArriveInTheFrameOnTheMainThreadAndApplyOnActivate) {
    Scene scene;
    // The client belongs to the scene's services, so scene.Frame has to deliver the answer: this
    // test never calls Dispatch itself.
    RemoteConfigClient& client = scene.System<Services>().remoteConfig;
    client.Configure({File("remote.json", R"({"interCooldown": 45, "runnerSpeedAdjustment": 1.5})")});
    client.SetDefaults({{"interCooldown", 0}, {"dragRaceDifficultyAdjustment", 7.5}});

    std::optional<Result> result;
    std::thread::id calledOn;
    client.Fetch([&](const Result& r) {
        result = r;
        calledOn = std::this_thread::get_id();
    });
    // Gives the fetch time to finish before the first frame, so that a callback made straight from
    // another thread would show up here.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(result) << "answered outside the frame loop";
    // With 5 ms of sleep in each round, 3000 rounds wait at least 15 s before giving up.
    for (int i = 0; i < 3000 && !result; ++i) {
        std::this_thread::sleep_for(5ms);
        scene.Frame(1.0f / 60.0f);
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    ASSERT_TRUE(result->ok) << result->error;
    // The two keys of the file; the defaults set above are not counted in.
    EXPECT_EQ(result->values.size(), 2u);
    EXPECT_FALSE(client.fetching());

    EXPECT_EQ(client.GetLong("interCooldown"), 0) << "fetched values wait for Activate";
    EXPECT_TRUE(client.Activate());
    EXPECT_FALSE(client.Activate()) << "nothing new to activate";
    EXPECT_EQ(client.GetLong("interCooldown"), 45);
    EXPECT_EQ(client.GetDouble("runnerSpeedAdjustment"), 1.5);
    EXPECT_EQ(client.GetDouble("dragRaceDifficultyAdjustment"), 7.5)
        << "a key the source lacks keeps its default";
    // Neither the file nor the defaults hold this key, so the reads give the zero and the empty
    // string of their types.
    EXPECT_EQ(client.GetLong("unknown"), 0);
    EXPECT_EQ(client.GetString("unknown"), "");
}

TEST_F(RemoteConfigClientTest, BadSourcesGiveAnErrorAndKeepTheActiveValues) {
    // Puts 30 in force first, the value that must survive each failed fetch below.
    RemoteConfigClient client({File("good.json", R"({"interCooldown": 30})")});
    ASSERT_TRUE(FetchAndWait(client)->ok);
    client.Activate();

    struct Case {
        const char* name;
        std::string source;
    };
    // A directory with a .json name, so that the name alone cannot tell it from a file.
    std::filesystem::create_directories(dir / "folder.json");
    const Case cases[] = {
        {"malformed file", File("bad.json", R"({"interCooldown": 30,)")},
        {"not an object", File("list.json", "[1, 2, 3]")},
        // 300 KB, under the size cap: parsed, it would overflow the stack wherever it is walked.
        {"nested 150000 deep", File("deep.json", R"({"interCooldown": )" + std::string(150000, '[') +
                                                     std::string(150000, ']') + "}")},
        {"empty file", File("empty.json", "")},
        {"missing file", (dir / "missing.json").string()},
        {"folder", (dir / "folder.json").string()},
        {"other scheme", "ftp://127.0.0.1/config.json"},
        {"file address", "file://" + File("as-url.json", "{}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the lines captured so far, so that the count below covers this case alone.
        logs.Lines();
        // Reuses the same client: changing its source must leave the values already activated in
        // place.
        client.Configure({c.source});
        const auto result = FetchAndWait(client);
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->ok);
        EXPECT_FALSE(result->error.empty());
        EXPECT_TRUE(result->values.empty());
        const auto lines = logs.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("Remote config: fetch failed: ", 0), 0u) << lines[0];
        // A failed fetch leaves nothing to activate, so the read below still gives 30.
        EXPECT_FALSE(client.Activate());
        EXPECT_EQ(client.GetLong("interCooldown"), 30);
    }
}

TEST_F(RemoteConfigClientTest, DependencyCheckNeedsASourceAndAnswersInDispatch) {
    struct Case {
        std::string source;
        RemoteConfigClient::DependencyStatus want;
    };
    // Available does not depend on the source being reachable: the test neither starts a server on
    // port 1 nor writes a remote.json.
    const Case cases[] = {
        {"", RemoteConfigClient::DependencyStatus::Unavailable},
        {"https://127.0.0.1:1/config.json", RemoteConfigClient::DependencyStatus::Available},
        {"remote.json", RemoteConfigClient::DependencyStatus::Available}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        RemoteConfigClient client({c.source});
        std::optional<RemoteConfigClient::DependencyStatus> status;
        client.CheckDependencies([&](RemoteConfigClient::DependencyStatus s) { status = s; });
        EXPECT_FALSE(status);
        client.Dispatch();
        // An optional without a value differs from any status, so a callback that never came fails
        // here too.
        EXPECT_EQ(status, c.want);
    }
}

TEST_F(RemoteConfigClientTest, TypedReadsConvertOrFallBackToTheDefaultWithOneLine) {
    // The first four values have another JSON type than the one they are read as, yet convert: the
    // text "12" reads as the number 12, the number 1 as true and the number 5 as the text "5".
    RemoteConfigClient client({File(
        "typed.json", R"({"count": "12", "ratio": 2, "flag": 1, "name": 5, "broken": "abc", "list": [1]})")});
    client.SetDefaults({{"broken", 7}, {"list", "fallback"}});
    ASSERT_TRUE(FetchAndWait(client)->ok);
    client.Activate();
    logs.Lines();
    EXPECT_EQ(client.GetLong("count"), 12);
    EXPECT_EQ(client.GetDouble("ratio"), 2.0);
    EXPECT_TRUE(client.GetBool("flag"));
    EXPECT_EQ(client.GetString("name"), "5");
    EXPECT_TRUE(logs.Lines().empty());

    // Read twice on purpose: both reads give the default 7, but the log below holds a single line
    // for this key.
    EXPECT_EQ(client.GetLong("broken"), 7);
    EXPECT_EQ(client.GetLong("broken"), 7);
    EXPECT_EQ(client.GetString("list"), "fallback");
    EXPECT_EQ(logs.Lines(),
              (std::vector<std::string>{"Remote config: \"broken\" is not a number; using its default",
                                        "Remote config: \"list\" is not a string; using its default"}));
}

TEST_F(RemoteConfigClientTest, HttpAnswers) {
    struct Case {
        const char* name;
        std::string answer;  // empty: the server never answers
        bool ok;
        const char* error;
    };
    // The 500 answer carries a well-formed body, so the status alone must fail it. The run of 100
    // braces is not valid JSON either; the expected error shows that the depth limit of 64 is
    // reported ahead of the syntax.
    const Case cases[] = {
        {"good answer", HttpAnswer(200, R"({"interCooldown": 45})"), true, ""},
        {"server error", HttpAnswer(500, R"({"interCooldown": 45})"), false, "http status 500"},
        {"not found", HttpAnswer(404, "missing"), false, "http status 404"},
        {"malformed body", HttpAnswer(200, R"({"interCooldown": )"), false, "the answer is not valid JSON"},
        {"nested too deep", HttpAnswer(200, std::string(100, '{') + std::string(100, '}')), false,
         "the answer is nested more than 64 deep"},
        {"never answers", "", false, "timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TinyServer server(c.answer);
        ASSERT_NE(server.port(), 0);
        // The silent case has to end in the client's own time-out, well inside the 30 s that
        // FetchAndWait allows.
        RemoteConfigClient client({server.url(), 1.0f, 0.5f});
        const auto result = FetchAndWait(client);
        ASSERT_TRUE(result) << "no answer within the bound";
        EXPECT_EQ(result->ok, c.ok);
        EXPECT_EQ(result->error, c.error);
        if (c.ok) {
            client.Activate();
            EXPECT_EQ(client.GetLong("interCooldown"), 45);
        }
    }
}

TEST_F(RemoteConfigClientTest, RefusedConnectionIsAnError) {
    int port = 0;
    {
        // The inner block ends before the client is made, so the listener is closed by then and
        // nothing accepts on the port.
        TinyServer closed("x");  // takes a free port and gives it back
        port = closed.port();
    }
    RemoteConfigClient client({"http://127.0.0.1:" + std::to_string(port) + "/config.json", 1.0f, 2.0f});
    const auto result = FetchAndWait(client);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_FALSE(result->error.empty());
}

TEST_F(RemoteConfigClientTest, DestroyingTheClientCancelsAFetchInFlight) {
    TinyServer server("");
    // Lives outside the block, so it is still valid if the callback runs while the client is being
    // destroyed.
    bool called = false;
    {
        RemoteConfigClient client({server.url(), 60.0f, 60.0f});
        client.Fetch([&](const Result&) { called = true; });
        // Lets the fetch get under way, so that the destructor meets a request in flight and not
        // one that has yet to start.
        std::this_thread::sleep_for(100ms);
        client.Dispatch();
    }  // returns without waiting for the minute-long time-out
    EXPECT_FALSE(called);
}

}  // namespace
