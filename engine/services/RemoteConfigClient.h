#pragma once
// The remote-configuration client: values by key, fetched from a JSON file or an http(s)
// address, with defaults for keys the source does not give.
//
// Http(s) fetches run on a worker thread natively and through the browser's fetch in the
// browser; a file (in the browser, one of the page's own files) is read in the call and answered
// at the next Dispatch. Every answer of this client is handed over by Dispatch, which the frame
// loop calls on the main thread: no callback ever runs on another thread or inside the call
// that asked for it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class RemoteConfigClient {
public:
    using Json = nlohmann::json;
    using Values = std::map<std::string, Json>;

    enum class DependencyStatus { Available, Unavailable };

    struct FetchResult {
        bool ok = false;
        Values values;      // the source's JSON object, key by key, when ok
        std::string error;  // one line, when not ok
    };

    struct Options {
        // A JSON file path or an http(s) address; empty: no source, the services are unavailable.
        std::string source;
        float connectTimeout = 3.0f;  // seconds
        float totalTimeout = 10.0f;   // seconds for the whole answer
    };

    // The largest answer accepted, in bytes.
    static constexpr size_t kMaxAnswerBytes = 1 << 20;

    RemoteConfigClient() = default;
    explicit RemoteConfigClient(Options options) : options_(std::move(options)) {}
    // Cancels the fetches still running and waits for their workers (a second at most).
    ~RemoteConfigClient();
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    // Applies to fetches started from now on.
    void Configure(Options options) { options_ = std::move(options); }
    const Options& options() const { return options_; }

    // Available when a source is configured.
    void CheckDependencies(std::function<void(DependencyStatus)> done);
    void SetDefaults(Values defaults) { defaults_ = std::move(defaults); }
    // Reads the source; done gets the values or an error, never both. A failed fetch logs one
    // line and changes nothing.
    void Fetch(std::function<void(const FetchResult&)> done);
    // Makes the values of the last successful fetch the active ones. False when no fetch has
    // succeeded since the last activation (the active values stay).
    bool Activate();

    // The active value of the key, else its default, else null.
    Json GetValue(const std::string& key) const;
    // Typed reads: numbers, booleans and numeric strings convert; a value that does not falls
    // back to the default (one line per key and activation), then to 0, "" or false.
    long long GetLong(const std::string& key) const;
    double GetDouble(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    bool GetBool(const std::string& key) const;

    // Runs, on the calling thread, every answer that is due.
    void Dispatch();
    bool fetching() const { return !jobs_.empty(); }

    // Reads a source as a fetch does, on the calling thread; cancel aborts an http transfer.
    static FetchResult Read(const Options& options, const std::atomic<bool>& cancel);

private:
    struct Shared {
        std::mutex mutex;
        std::vector<std::pair<uint64_t, FetchResult>> finished;
        std::atomic<bool> cancel{false};
    };
    struct Job {
        std::thread worker;
        std::function<void(const FetchResult&)> done;
    };
    template <class T>
    T Typed(const std::string& key, const char* kind, bool (*convert)(const Json&, T&), T zero) const;

    Options options_;
    Values defaults_;
    Values active_;
    std::unique_ptr<Values> fetched_;  // the last successful fetch not yet activated
    std::vector<std::function<void()>> due_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::map<uint64_t, Job> jobs_;
    uint64_t nextJob_ = 1;
    mutable std::set<std::string> warned_;
};

}  // namespace engine
