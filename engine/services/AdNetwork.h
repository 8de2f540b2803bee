#pragma once
// The stand-in ad network. Loads answer after a latency and may go unfilled; full-screen
// adverts run for a set length and close as the viewer policy says. Every outcome is raised
// from Update, never inside the call that asked for it, as a real network answers later.
//
// Time is real (unscaled) time: an advert pauses the game, and the game may freeze its own
// time while one loads or shows.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Signal.h"

namespace engine {

// Banner and MRec (a medium rectangle) are views that stay on screen while wanted; the other
// formats are full-screen adverts shown one at a time.
enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen, MRec };
constexpr int kAdFormatCount = 5;
const char* AdFormatName(AdFormat format);

// One impression or loaded advert, as the callbacks and the revenue report see it.
struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Banner;
    std::string networkName;
    std::string placement;
    double revenue = 0.0;
    std::string currency;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

struct AdNetworkSettings {
    float fillRate = 1.0f;            // chance in [0, 1] that a load is filled
    float loadLatency = 0.5f;         // seconds from a load to its answer
    float advertLength = 5.0f;        // seconds a full-screen advert runs until watched to the end
    float displayFailureRate = 0.0f;  // chance in [0, 1] that showing a loaded advert fails
};

// A data-processing setting of the network, as the game last set it.
struct DataProcessingOptions {
    std::vector<std::string> options;  // e.g. {"LDU"}: limited data use
    int country = 0;
    int state = 0;
};

// What the viewer does with a full-screen advert: watch it to the end and close it, close it
// half-way through (no reward), or, as a person at a window does, close it only through Close.
enum class AdViewer { Watch, CloseEarly, Person };

// The callbacks of one format. A load ends in exactly one of loaded or loadFailed. A show
// ends in exactly one of displayFailed or hidden; a displayed advert raises displayed and
// revenuePaid first and, when rewarded and watched to the end, rewardReceived before hidden.
// A banner raises displayed and revenuePaid each time it comes on screen, and never hidden.
struct AdEvents {
    Signal<const AdInfo&> loaded;
    Signal<const std::string& /*adUnitId*/, const AdError&> loadFailed;
    Signal<const AdInfo&> displayed;
    Signal<const AdInfo&, const AdError&> displayFailed;
    Signal<const AdInfo&> hidden;
    Signal<const AdInfo&> revenuePaid;
    Signal<const AdInfo&, const AdReward&> rewardReceived;
};

// The full-screen advert on screen, for an overlay that draws its countdown and close button.
struct ShowingAdvert {
    AdInfo info;
    float length = 0.0f;
    float secondsLeft = 0.0f;  // until watched to the end; 0 from then on
    // The close button shows: a rewarded or app-open advert at once (a rewarded one closed
    // before its end forfeits the reward), an interstitial after kSkipAfter seconds.
    bool closable = false;
    bool watched() const { return secondsLeft <= 0.0f; }
};

class AdNetwork {
public:
    static constexpr const char* kNetworkName = "Stand-in";
    static constexpr int kNoFill = 204;
    static constexpr int kNotInitialized = -1;
    static constexpr int kNotReady = -2;
    static constexpr int kAnotherShowing = -3;
    static constexpr int kDisplayFailed = -4;
    static constexpr float kSkipAfter = 3.0f;

    explicit AdNetwork(AdNetworkSettings settings = {});

    // Values outside their ranges are clamped (rates to [0, 1], times to >= 0).
    void SetSettings(const AdNetworkSettings& settings);
    const AdNetworkSettings& settings() const { return settings_; }
    void SetViewer(AdViewer viewer) { viewer_ = viewer; }
    AdViewer viewer() const { return viewer_; }

    // Starts the network; onInitialized is raised on the next Update. The key is not kept.
    void Initialize(const std::string& sdkKey);
    bool initialized() const { return initialized_; }
    Signal<> onInitialized;

    AdEvents& Events(AdFormat format) { return events_[static_cast<int>(format)]; }

    void SetDataProcessingOptions(DataProcessingOptions options) { dataProcessing_ = std::move(options); }
    const std::optional<DataProcessingOptions>& dataProcessingOptions() const { return dataProcessing_; }

    // A load while the same unit is loading adds no request: the load in flight answers.
    // A load of a unit that holds a loaded advert answers loaded at once (next Update).
    void Load(AdFormat format, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    // Shows a loaded full-screen advert and uses it up, unless another is on screen; a view
    // format means ShowView. A display that fails uses the advert up too.
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement = "");

    // A banner or MRec shows while wanted and loaded; it stays loaded when hidden.
    void ShowView(AdFormat format, const std::string& adUnitId);
    void HideView(AdFormat format, const std::string& adUnitId);
    bool IsViewShown(AdFormat format, const std::string& adUnitId) const;
    void ShowBanner(const std::string& adUnitId) { ShowView(AdFormat::Banner, adUnitId); }
    void HideBanner(const std::string& adUnitId) { HideView(AdFormat::Banner, adUnitId); }
    bool IsBannerShown(const std::string& adUnitId) const { return IsViewShown(AdFormat::Banner, adUnitId); }
    // Any banner of any unit is shown (wanted and loaded), covered or not.
    bool AnyBannerShown() const;
    // A banner is in sight: shown, and no full-screen advert over it.
    bool BannerInSight() const { return AnyBannerShown() && !showing(); }

    // A test advert of a full-screen format on the network's own test unit, as its debugger
    // shows one: no load needed, and no game unit hears of it. False while another is on screen.
    bool ShowTestAdvert(AdFormat format);
    static std::string TestUnit(AdFormat format) { return std::string("test-") + AdFormatName(format); }

    // The viewer closes the advert on screen, as its close button would.
    void Close();
    // Null when no full-screen advert is on screen; valid until the next Update.
    const ShowingAdvert* showing() const { return showing_ ? &showing_->advert : nullptr; }

    // Advances loads and the advert on screen by dt seconds and raises what is due.
    void Update(float dt);

    static double RevenueOf(AdFormat format);

private:
    enum class UnitState { Idle, Loading, Ready };
    struct Unit {
        UnitState state = UnitState::Idle;
        float loadLeft = 0.0f;
        bool viewWanted = false;
        bool viewShown = false;
    };
    struct Showing {
        ShowingAdvert advert;
        float elapsed = 0.0f;
        bool displayedRaised = false;
        bool closeRequested = false;
    };
    using Key = std::pair<AdFormat, std::string>;

    AdInfo Info(AdFormat format, const std::string& adUnitId, const std::string& placement) const;
    static bool Chance(float rate);
    void Due(std::function<void()> raise) { due_.push_back(std::move(raise)); }
    void RaiseViewShown(AdFormat format, const std::string& adUnitId);
    void UpdateShowing(float dt);

    AdNetworkSettings settings_;
    AdViewer viewer_ = AdViewer::Watch;
    bool initialized_ = false;
    AdEvents events_[kAdFormatCount];
    std::optional<DataProcessingOptions> dataProcessing_;
    std::map<Key, Unit> units_;
    std::vector<std::function<void()>> due_;  // outcomes raised at the next Update, in order
    std::optional<Showing> showing_;
};

}  // namespace engine
