/*
 * Fetches a set of configuration values from a file or web address, holds it until it is
 * activated, and answers typed lookups from the active values, then the defaults. Each fetch is a
 * job under its own id; its result, success or failure, waits in a mutex-guarded list until
 * Dispatch hands it to the callback on the calling thread. New values therefore become visible
 * only after a fetch, a Dispatch and an Activate, in that order.
 */
#include "engine/services/RemoteConfigClient.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>
#else
#include <curl/curl.h>
#endif

#include "engine/core/FileRead.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/services/WebPage.h"

namespace engine {

namespace {

using Json = RemoteConfigClient::Json;
using FetchResult = RemoteConfigClient::FetchResult;

FetchResult Failure(std::string why) {
    FetchResult r;
    r.error = std::move(why);
    return r;
}

// Excessive depth and a non-object top level keep the reader's own wording; other faults share one
// general message.
FetchResult Parse(const std::string& text) {
    JsonParse<Json> doc = ParseJsonObject<Json>(text);
    if (doc.fault == JsonParseFault::TooDeep || doc.fault == JsonParseFault::NotObject)
        return Failure("the answer is " + doc.error);
    if (!doc.ok()) return Failure("the answer is not valid JSON");
    FetchResult r;
    r.ok = true;
    for (auto& [key, value] : doc.value.items()) r.values[key] = value;
    return r;
}

FetchResult ReadFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return Failure("cannot read file " + path);
    // The size is checked before reading, so an oversized file is refused without being loaded.
    // The error_code overloads report a failure through ec instead of throwing.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return Failure("cannot read file " + path);
    if (size > RemoteConfigClient::kMaxAnswerBytes) return Failure("file " + path + " is too large");
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text) return Failure("cannot read file " + path);
    return Parse(*text);
}

#ifndef __EMSCRIPTEN__
// State the curl callbacks share for one transfer. It lives on HttpGet's stack, and the cancel
// flag it points to must outlive the transfer.
struct Transfer {
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so the body never exceeds the cap. Curl reports the short return
    // only as a write error, so tooLarge keeps the real reason.
    if (t->body.size() + n > RemoteConfigClient::kMaxAnswerBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

// Curl also calls this while no data arrives, so a stalled transfer still notices the cancel flag;
// a non-zero return aborts it.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

// Converts seconds to whole milliseconds from 1 to 86400000. 2.5 gives 2500; 0.0004 truncates to 0
// and is raised to 1; zero, negative and NaN input all fail the first test and give 1.
long Milliseconds(float seconds) {
    if (!(seconds > 0.0f)) return 1;  // curl reads 0 as "no limit"
    return std::max(1L, static_cast<long>(std::min(seconds, 86400.0f) * 1000.0f));
}

// The address is never part of an error: it may carry a token.
FetchResult HttpGet(const RemoteConfigClient::Options& options, const std::atomic<bool>& cancel) {
    CURL* curl = curl_easy_init();
    if (!curl) return Failure("cannot start an http transfer");
    Transfer t;
    t.cancel = &cancel;
    curl_easy_setopt(curl, CURLOPT_URL, options.source.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same protocols, so an answer cannot lead the transfer to a file
    // address, for example.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeout));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(options.totalTimeout));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "GearGate");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // Curl calls the progress function only with this option off; without it cancelling would have
    // no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // This test comes before those of rc because an oversized answer also makes rc an error, whose
    // text would hide the cause.
    if (t.tooLarge) return Failure("the answer is too large");
    if (rc == CURLE_OPERATION_TIMEDOUT) return Failure("timed out");
    if (rc == CURLE_ABORTED_BY_CALLBACK) return Failure("cancelled");
    if (rc != CURLE_OK) return Failure(curl_easy_strerror(rc));
    if (status != 200) return Failure("http status " + std::to_string(status));
    return Parse(t.body);
}

// Curl's global setup should run once, before other threads use the library, so Fetch calls this
// before it starts a worker.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
#endif

#ifdef __EMSCRIPTEN__
// The browser's fetch answers on the page's event loop, between frames; its result waits for
// Dispatch like a worker's. The address is never part of an error: it may carry a token.
struct BrowserFetch {
    // Allocated in BrowserGet, carried through the request's userData, and deleted in BrowserDone
    // once the result is handed over.
    std::function<void(FetchResult)> finish;
};

FetchResult BrowserAnswer(const emscripten_fetch_t* fetch) {
    if (fetch->status == 0) return Failure("no answer (timed out or unreachable)");
    if (fetch->status != 200) return Failure("http status " + std::to_string(fetch->status));
    if (fetch->numBytes > RemoteConfigClient::kMaxAnswerBytes) return Failure("the answer is too large");
    return Parse(std::string(fetch->data, static_cast<size_t>(fetch->numBytes)));
}

// Serves both success and error, as the status tells them apart. The body is parsed before the
// close, which frees the fetch's data.
void BrowserDone(emscripten_fetch_t* fetch) {
    auto* job = static_cast<BrowserFetch*>(fetch->userData);
    job->finish(BrowserAnswer(fetch));
    delete job;
    emscripten_fetch_close(fetch);
}

void BrowserGet(const RemoteConfigClient::Options& options, std::function<void(FetchResult)> finish) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The browser has one time-out for the whole answer; the connection's is part of it.
    const float seconds = std::clamp(options.totalTimeout, 0.001f, 86400.0f);
    attr.timeoutMSecs = static_cast<unsigned long>(seconds * 1000.0f);
    attr.userData = new BrowserFetch{std::move(finish)};
    attr.onsuccess = BrowserDone;
    attr.onerror = BrowserDone;
    emscripten_fetch(&attr, options.source.c_str());
}
#endif

// Accepts a string only if the number reaches its end: "12.5" passes, "12abc" does not. Overflow
// such as "1e999" sets errno, and "inf" or "nan" fails the finite test. On failure out is left
// untouched.
bool FullNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double d = std::strtod(s.c_str(), &end);
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(d)) return false;
    out = d;
    return true;
}

bool ToDouble(const Json& v, double& out) {
    if (v.is_number()) {
        out = v.get<double>();
        return true;
    }
    if (v.is_boolean()) {
        out = v.get<bool>() ? 1.0 : 0.0;
        return true;
    }
    return v.is_string() && FullNumber(v.get<std::string>(), out);
}

// Signed integers are copied exactly. Everything else goes through double, so an unsigned value
// too big for long long is clamped rather than wrapping negative.
bool ToLong(const Json& v, long long& out) {
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        out = v.get<long long>();
        return true;
    }
    double d = 0.0;
    if (!ToDouble(v, d) || std::isnan(d)) return false;
    constexpr double kLimit = 9.2e18;  // inside long long, so that the cast is defined
    // Truncates toward zero: "3.9" gives 3 and -2.7 gives -2, while 1e30 is held at 9.2e18.
    out = static_cast<long long>(std::clamp(std::trunc(d), -kLimit, kLimit));
    return true;
}

bool ToString(const Json& v, std::string& out) {
    if (v.is_string())
        out = v.get<std::string>();
    else if (v.is_number() || v.is_boolean())
        out = v.dump();
    else
        return false;
    return true;
}

// Strings must match one of four spellings exactly; "True" or "yes" is refused, which sends the
// lookup on to the default. Any non-zero number, even 0.5, is true.
bool ToBool(const Json& v, bool& out) {
    if (v.is_boolean()) {
        out = v.get<bool>();
        return true;
    }
    if (v.is_number()) {
        out = v.get<double>() != 0.0;
        return true;
    }
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    if (s == "true" || s == "1")
        out = true;
    else if (s == "false" || s == "0")
        out = false;
    else
        return false;
    return true;
}

}  // namespace

// The flag is raised before joining so that running transfers abort instead of holding the
// destructor until their time-out. Callbacks still waiting are not run.
RemoteConfigClient::~RemoteConfigClient() {
    shared_->cancel = true;
    for (auto& [id, job] : jobs_)
        if (job.worker.joinable()) job.worker.join();
}

// The status is settled now but delivered at the next Dispatch, so done never runs inside this
// call.
void RemoteConfigClient::CheckDependencies(std::function<void(DependencyStatus)> done) {
    const DependencyStatus status =
        options_.source.empty() ? DependencyStatus::Unavailable : DependencyStatus::Available;
    due_.push_back([done = std::move(done), status] {
        if (done) done(status);
    });
}

RemoteConfigClient::FetchResult RemoteConfigClient::Read(const Options& options,
                                                         const std::atomic<bool>& cancel) {
    if (options.source.empty()) return Failure("no source configured");
    if (WebPage::IsWebAddress(options.source)) {
#ifdef __EMSCRIPTEN__
        (void)cancel;
        return Failure("http sources are fetched asynchronously in the browser");
#else
        return HttpGet(options, cancel);
#endif
    }
    if (options.source.find("://") != std::string::npos)
        return Failure("only http and https addresses are accepted");
    return ReadFile(options.source);
}

// The job is stored before the reading starts, so Dispatch finds its callback whenever the result
// comes.
void RemoteConfigClient::Fetch(std::function<void(const FetchResult&)> done) {
    const uint64_t id = nextJob_++;
    Job& job = jobs_[id];
    job.done = std::move(done);
#ifdef __EMSCRIPTEN__
    // Holds the shared state rather than this, so an answer that arrives after the client is
    // destroyed still has a valid list to go to.
    auto finish = [shared = shared_, id](FetchResult result) {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->finished.emplace_back(id, std::move(result));
    };
    if (WebPage::IsWebAddress(options_.source))
        BrowserGet(options_, std::move(finish));
    else
        finish(Read(options_, shared_->cancel));
#else
    // A local file is small (capped) and quick: read now, so that its answer always arrives at
    // the next Dispatch and a headless run with it is repeatable.
    if (!WebPage::IsWebAddress(options_.source)) {
        FetchResult result = Read(options_, shared_->cancel);
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->finished.emplace_back(id, std::move(result));
        return;
    }
    GlobalInit();
    // The worker gets its own copy of the options, so later changes to the client's cannot race
    // with it.
    job.worker = std::thread([shared = shared_, options = options_, id] {
        FetchResult result = Read(options, shared->cancel);
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->finished.emplace_back(id, std::move(result));
    });
#endif
}

// Replaces the whole active set: a key absent from the new answer falls back to its default.
// Clearing warned_ lets the new values be reported afresh. A second call without another
// successful fetch returns false.
bool RemoteConfigClient::Activate() {
    if (!fetched_) return false;
    active_ = std::move(*fetched_);
    fetched_.reset();
    warned_.clear();
    return true;
}

void RemoteConfigClient::Dispatch() {
    std::vector<std::function<void()>> due;
    // Swapped out first, so an answer that queues another does not change the list being walked;
    // the new one waits for the next Dispatch.
    due.swap(due_);
    for (auto& answer : due) answer();

    std::vector<std::pair<uint64_t, FetchResult>> finished;
    {
        // The lock covers only the swap. Callbacks run without it, since one that fetches a local
        // file takes the same mutex.
        std::lock_guard<std::mutex> lock(shared_->mutex);
        finished.swap(shared_->finished);
    }
    for (auto& [id, result] : finished) {
        auto it = jobs_.find(id);
        if (it == jobs_.end()) continue;
        if (it->second.worker.joinable()) it->second.worker.join();  // it has just finished
        // The callback is moved out and the job erased before the call, so the callback may start
        // another fetch freely.
        auto done = std::move(it->second.done);
        jobs_.erase(it);
        // Stored before done runs, so the callback can call Activate at once. A failed fetch
        // leaves an earlier result that awaits activation in place.
        if (result.ok)
            fetched_ = std::make_unique<Values>(result.values);
        else
            Debug::Log("Remote config: fetch failed: " + result.error);
        if (done) done(result);
    }
}

// Returns the stored value unconverted, or JSON null when neither set has the key.
Json RemoteConfigClient::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return nullptr;
}

// Tries the active value, then the default, then zero. With "abc" active and 5 as default, GetLong
// logs once and returns 5. The warning is counted per key, not per kind, until the next Activate;
// a default that does not convert gives zero silently.
template <class T>
T RemoteConfigClient::Typed(const std::string& key, const char* kind, bool (*convert)(const Json&, T&),
                            T zero) const {
    T out{};
    if (auto it = active_.find(key); it != active_.end()) {
        if (convert(it->second, out)) return out;
        if (warned_.insert(key).second)
            Debug::Log("Remote config: \"" + key + "\" is not " + kind + "; using its default");
    }
    if (auto it = defaults_.find(key); it != defaults_.end() && convert(it->second, out)) return out;
    return zero;
}

long long RemoteConfigClient::GetLong(const std::string& key) const {
    return Typed<long long>(key, "a number", ToLong, 0);
}
double RemoteConfigClient::GetDouble(const std::string& key) const {
    return Typed<double>(key, "a number", ToDouble, 0.0);
}
std::string RemoteConfigClient::GetString(const std::string& key) const {
    return Typed<std::string>(key, "a string", ToString, std::string());
}
// False also stands for a key with no usable value, so callers cannot tell that from a configured
// false.
bool RemoteConfigClient::GetBool(const std::string& key) const {
    return Typed<bool>(key, "true or false", ToBool, false);
}

}  // namespace engine
