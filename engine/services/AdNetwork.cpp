/*
 * Simulates an ad service whose answers arrive through Update. Load and Show change a unit's state
 * and put immediate answers in a queue. Update raises that queue first, then counts down the loads
 * and announces their results, and lastly advances the one full-screen advert. Units are keyed by
 * format and id and move from Idle through Loading to Ready; a full-screen show returns its unit
 * to Idle, while a view stays Ready. Queued callbacks hold a pointer to this object, so it must
 * stay in place while they wait.
 */
#include "engine/services/AdNetwork.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace engine {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::AppOpen:
            return "AppOpen";
        case AdFormat::MRec:
            return "MRec";
    }
    return "Unknown";
}

double AdNetwork::RevenueOf(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return 0.0005;
        case AdFormat::Interstitial:
            return 0.01;
        case AdFormat::Rewarded:
            return 0.02;
        case AdFormat::AppOpen:
            return 0.005;
        case AdFormat::MRec:
            return 0.001;
    }
    return 0.0;
}

AdNetwork::AdNetwork(AdNetworkSettings settings) { SetSettings(settings); }

// New times do not touch a load in flight or the advert on screen, which hold their own copies.
// The fill rate is read when a load is answered, so it does affect loads already started.
void AdNetwork::SetSettings(const AdNetworkSettings& settings) {
    settings_.fillRate = std::clamp(settings.fillRate, 0.0f, 1.0f);
    settings_.loadLatency = std::max(settings.loadLatency, 0.0f);
    settings_.advertLength = std::max(settings.advertLength, 0.0f);
    settings_.displayFailureRate = std::clamp(settings.displayFailureRate, 0.0f, 1.0f);
}

namespace {
bool IsView(AdFormat format) { return format == AdFormat::Banner || format == AdFormat::MRec; }
}  // namespace

// The flag is set at once, so a Load straight after this call is accepted before onInitialized is
// raised. Later calls do nothing.
void AdNetwork::Initialize(const std::string&) {
    if (initialized_) return;
    initialized_ = true;
    Due([this] { onInitialized.Invoke(); });
}

AdInfo AdNetwork::Info(AdFormat format, const std::string& adUnitId, const std::string& placement) const {
    return AdInfo{adUnitId, format, kNetworkName, placement, RevenueOf(format), "USD"};
}

bool AdNetwork::Chance(float rate) {
    // Certain answers draw nothing, so that they leave the game's random sequence alone.
    if (rate >= 1.0f) return true;
    if (rate <= 0.0f) return false;
    return Random::value() < rate;
}

void AdNetwork::Load(AdFormat format, const std::string& adUnitId) {
    if (!initialized_) {
        Due([this, format, adUnitId] {
            Events(format).loadFailed.Invoke(adUnitId, AdError{kNotInitialized, "network not initialised"});
        });
        return;
    }
    Unit& unit = units_[Key{format, adUnitId}];
    if (unit.state == UnitState::Loading) return;
    if (unit.state == UnitState::Ready) {
        Due([this, format, adUnitId] { Events(format).loaded.Invoke(Info(format, adUnitId, "")); });
        return;
    }
    // The countdown starts at the next Update, so a latency of 0 is still answered there and not
    // inside this call.
    unit.state = UnitState::Loading;
    unit.loadLeft = settings_.loadLatency;
}

bool AdNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
    auto it = units_.find(Key{format, adUnitId});
    return it != units_.end() && it->second.state == UnitState::Ready;
}

void AdNetwork::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    if (IsView(format)) {
        ShowView(format, adUnitId);
        return;
    }
    const AdInfo info = Info(format, adUnitId, placement);
    auto fail = [this, info](int code, const char* why) {
        Due([this, info, code, why] { Events(info.format).displayFailed.Invoke(info, AdError{code, why}); });
    };
    // Checked before the unit is touched, so an advert refused here stays loaded for a later Show.
    if (showing_) return fail(kAnotherShowing, "another advert is on screen");
    auto it = units_.find(Key{format, adUnitId});
    if (it == units_.end() || it->second.state != UnitState::Ready)
        return fail(kNotReady, "no advert loaded");
    // Cleared before the failure draw, so the advert is used up whichever way the draw goes.
    it->second.state = UnitState::Idle;
    if (Chance(settings_.displayFailureRate)) return fail(kDisplayFailed, "the advert failed to display");
    showing_ = Showing{ShowingAdvert{info, settings_.advertLength, settings_.advertLength,
                                     format != AdFormat::Interstitial || settings_.advertLength <= 0.0f}};
}

// Marks the test unit Ready and goes through the ordinary Show, so the display failure rate
// applies here too and can also make this return false.
bool AdNetwork::ShowTestAdvert(AdFormat format) {
    if (showing_ || IsView(format)) return false;
    units_[Key{format, TestUnit(format)}].state = UnitState::Ready;
    Show(format, TestUnit(format), "test");
    return showing_.has_value();
}

void AdNetwork::ShowView(AdFormat format, const std::string& adUnitId) {
    Unit& unit = units_[Key{format, adUnitId}];
    // The wish is kept even when nothing is loaded; Update puts the view on screen once a load
    // fills. The viewShown test keeps a repeated call from raising displayed and revenuePaid
    // again.
    unit.viewWanted = true;
    if (unit.state == UnitState::Ready && !unit.viewShown) {
        unit.viewShown = true;
        Due([this, format, adUnitId] { RaiseViewShown(format, adUnitId); });
    }
}

// The unit stays Ready, so a later ShowView needs no new load and raises displayed and revenuePaid
// afresh. An unknown unit is ignored and not created.
void AdNetwork::HideView(AdFormat format, const std::string& adUnitId) {
    auto it = units_.find(Key{format, adUnitId});
    if (it == units_.end()) return;
    it->second.viewWanted = false;
    it->second.viewShown = false;
}

bool AdNetwork::IsViewShown(AdFormat format, const std::string& adUnitId) const {
    auto it = units_.find(Key{format, adUnitId});
    return it != units_.end() && it->second.viewShown;
}

bool AdNetwork::AnyBannerShown() const {
    for (const auto& [key, unit] : units_)
        if (key.first == AdFormat::Banner && unit.viewShown) return true;
    return false;
}

void AdNetwork::RaiseViewShown(AdFormat format, const std::string& adUnitId) {
    const AdInfo info = Info(format, adUnitId, "");
    Events(format).displayed.Invoke(info);
    Events(format).revenuePaid.Invoke(info);
}

void AdNetwork::Close() {
    if (showing_) showing_->closeRequested = true;
}

void AdNetwork::Update(float dt) {
    dt = std::max(dt, 0.0f);
    // Listeners may load, show or close again: everything they cause is queued for the next
    // Update, so each pass works on a copy.
    std::vector<std::function<void()>> due;
    due.swap(due_);
    for (auto& raise : due) raise();

    // Results are gathered first and raised after the loop, because a listener may call Load and
    // add units to the map being walked.
    std::vector<std::pair<Key, bool>> answered;  // key, filled
    for (auto& [key, unit] : units_) {
        if (unit.state != UnitState::Loading) continue;
        unit.loadLeft -= dt;
        if (unit.loadLeft > 0.0f) continue;
        const bool filled = Chance(settings_.fillRate);
        unit.state = filled ? UnitState::Ready : UnitState::Idle;
        answered.emplace_back(key, filled);
    }
    for (const auto& [key, filled] : answered) {
        const auto& [format, adUnitId] = key;
        if (!filled) {
            Events(format).loadFailed.Invoke(adUnitId, AdError{kNoFill, "no fill"});
            continue;
        }
        Events(format).loaded.Invoke(Info(format, adUnitId, ""));
        // Looked up again because a loaded listener may have shown or hidden the view itself. If
        // it called ShowView, viewShown is already set and the events are queued, so they are not
        // raised twice here.
        auto it = units_.find(key);
        if (IsView(format) && it != units_.end() && it->second.state == UnitState::Ready &&
            it->second.viewWanted && !it->second.viewShown) {
            it->second.viewShown = true;
            RaiseViewShown(format, adUnitId);
        }
    }
    UpdateShowing(dt);
}

void AdNetwork::UpdateShowing(float dt) {
    if (!showing_) return;
    Showing& s = *showing_;
    if (!s.displayedRaised) {
        // The countdown starts with the frame after the advert came on screen.
        s.displayedRaised = true;
        const AdInfo info = s.advert.info;
        Events(info.format).displayed.Invoke(info);
        Events(info.format).revenuePaid.Invoke(info);
    } else {
        s.elapsed += dt;
        s.advert.secondsLeft = std::max(s.advert.secondsLeft - dt, 0.0f);
        // An interstitial of 5 seconds becomes closable after 3, one of 2 seconds after 2.
        if (s.elapsed >= std::min(kSkipAfter, s.advert.length)) s.advert.closable = true;
    }
    // Read after the events above, so a Close from a displayed listener takes effect in this same
    // pass. With a length of 5, CloseEarly ends the advert once 2.5 seconds have elapsed.
    const bool watched = s.advert.secondsLeft <= 0.0f;
    const bool closes = s.closeRequested || (viewer_ == AdViewer::Watch && watched) ||
                        (viewer_ == AdViewer::CloseEarly && s.elapsed >= s.advert.length * 0.5f);
    if (!closes) return;
    // The info is copied and the slot emptied before the last events, so that a listener to hidden
    // can show the next advert without being refused.
    const AdInfo info = s.advert.info;
    showing_.reset();
    if (info.format == AdFormat::Rewarded && watched)
        Events(info.format).rewardReceived.Invoke(info, AdReward{"Reward", 1});
    Events(info.format).hidden.Invoke(info);
}

}  // namespace engine
