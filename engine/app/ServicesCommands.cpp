#include "engine/app/ServicesCommands.h"

#include <algorithm>
#include <optional>

#include "engine/config/Settings.h"
#include "engine/services/Services.h"

namespace engine {

namespace {

using Json = Protocol::Json;

// The same words that Ads accepts, so a viewer taken from an answer can be sent back in a command.
const char* ViewerName(AdViewer viewer) {
    switch (viewer) {
        case AdViewer::Watch:
            return "watch";
        case AdViewer::CloseEarly:
            return "close_early";
        case AdViewer::Person:
            return "person";
    }
    return "watch";
}

Json AdsState(const AdNetwork& ads) {
    const AdNetworkSettings& s = ads.settings();
    // Stays null in the answer while no advert is on screen.
    Json showing = nullptr;
    // The ad unit id is a key: never part of an answer.
    if (const ShowingAdvert* advert = ads.showing())
        showing = Json{{"format", AdFormatName(advert->info.format)},
                       {"placement", advert->info.placement},
                       {"length", advert->length},
                       {"secondsLeft", advert->secondsLeft},
                       {"closable", advert->closable}};
    // The names match the command's members except one: the answer says failDisplay where the
    // command takes fail_display.
    return Json{{"ok", true},
                {"fill", s.fillRate},
                {"failDisplay", s.displayFailureRate},
                {"latency", s.loadLatency},
                {"length", s.advertLength},
                {"viewer", ViewerName(ads.viewer())},
                {"showing", showing}};
}

// Works on copies of the settings and the viewer and hands them over only once every member has
// passed, so a refused command changes nothing: {"fill": true, "latency": -1} fails at the latency
// and leaves the fill rate as it was. Members left out keep their current values.
Json Ads(AdNetwork& ads, const Json& c) {
    AdNetworkSettings s = ads.settings();
    AdViewer viewer = ads.viewer();
    for (auto [name, rate] :
         {std::pair{"fill", &s.fillRate}, std::pair{"fail_display", &s.displayFailureRate}}) {
        if (!c.contains(name)) continue;
        const Json& v = c[name];
        // A flag is shorthand for the ends of the range: true gives 1, false gives 0, 0.25 is
        // taken as it is, and 1.5 or a text is refused.
        if (v.is_boolean())
            *rate = v.get<bool>() ? 1.0f : 0.0f;
        else if (v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 1.0)
            *rate = v.get<float>();
        else
            return Protocol::Fail(std::string("\"") + name + "\" must be true, false or a rate from 0 to 1");
    }
    for (auto [name, field] : {std::pair{"latency", &s.loadLatency}, std::pair{"length", &s.advertLength}}) {
        if (!c.contains(name)) continue;
        const Json& v = c[name];
        // The type is tested first because reading a double out of a JSON text would throw.
        if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 3600.0)
            return Protocol::Fail(std::string("\"") + name + "\" must be seconds from 0 to 3600");
        *field = v.get<float>();
    }
    if (c.contains("viewer")) {
        const Json& v = c["viewer"];
        // A value that is not a string equals none of the names and ends in the same refusal.
        if (v == "watch")
            viewer = AdViewer::Watch;
        else if (v == "close_early")
            viewer = AdViewer::CloseEarly;
        else if (v == "person")
            viewer = AdViewer::Person;
        else
            return Protocol::Fail("\"viewer\" must be \"watch\", \"close_early\" or \"person\"");
    }
    std::optional<AdFormat> test;
    if (c.contains("show")) {
        const Json& v = c["show"];
        if (v == "interstitial")
            test = AdFormat::Interstitial;
        else if (v == "rewarded")
            test = AdFormat::Rewarded;
        else if (v == "appopen")
            test = AdFormat::AppOpen;
        else
            return Protocol::Fail("\"show\" must be \"interstitial\", \"rewarded\" or \"appopen\"");
        // Asked before the settings are applied, so a refused test advert leaves them untouched as
        // well. Without "show", settings may change while an advert is up.
        if (ads.showing()) return Protocol::Fail("an advert is on screen already");
    }
    ads.SetSettings(s);
    ads.SetViewer(viewer);
    // Settings first: a test advert runs for the length just given.
    if (test) ads.ShowTestAdvert(*test);
    return AdsState(ads);
}

Json Online(Reachability& reachability, const Json& c) {
    // A missing value is an error, unlike an explicit null, which removes the override.
    if (!c.contains("value")) return Protocol::Fail("missing \"value\" (true, false or null)");
    const Json& v = c["value"];
    if (v.is_null())
        reachability.SetOverride(std::nullopt);
    else if (v.is_boolean())
        reachability.SetOverride(v.get<bool>());
    else
        return Protocol::Fail("\"value\" must be true, false or null");
    // Asked after the override is set, so this is what the game would now be told; after a null it
    // is the host's own answer.
    return Json{{"ok", true}, {"online", reachability.IsOnline()}};
}

// Take hands the events over, so each appears in one answer only and a caller has to keep what it
// gets.
Json Events(Services& services) {
    Json analytics = Json::array();
    for (auto& e : services.analytics.log.Take()) analytics.push_back(std::move(e));
    Json attribution = Json::array();
    for (auto& e : services.attribution.log.Take()) attribution.push_back(std::move(e));
    return Json{{"ok", true}, {"analytics", analytics}, {"attribution", attribution}};
}

}  // namespace

void RegisterServicesCommands(Protocol& protocol, Services& services) {
    protocol.Register("ads", [&services](const Json& c) { return Ads(services.ads, c); });
    protocol.Register("online", [&services](const Json& c) { return Online(services.reachability, c); });
    protocol.Register("events", [&services](const Json&) { return Events(services); });
}

// Starts from what the services hold now and replaces only the values whose keys are set, so
// absent keys keep the current behaviour. The display failure rate has no key here and passes
// through unchanged.
void ApplyServicesSettings(Services& services, const Settings& settings) {
    AdNetworkSettings ads = services.ads.settings();
    if (settings.Has("ads_fill_rate")) ads.fillRate = static_cast<float>(settings.GetNumber("ads_fill_rate"));
    if (settings.Has("ads_load_latency_seconds"))
        ads.loadLatency = static_cast<float>(settings.GetNumber("ads_load_latency_seconds"));
    if (settings.Has("ads_advert_seconds"))
        ads.advertLength = static_cast<float>(settings.GetNumber("ads_advert_seconds"));
    services.ads.SetSettings(ads);

    RemoteConfigClient::Options remote = services.remoteConfig.options();
    if (settings.Has("remote_config_url")) remote.source = settings.GetString("remote_config_url");
    if (settings.Has("remote_config_timeout_seconds")) {
        remote.totalTimeout = static_cast<float>(settings.GetNumber("remote_config_timeout_seconds"));
        // Connecting may not take longer than the whole request: with a total of 5 a connect
        // time-out of 10 becomes 5, while with a total of 30 it stays 10.
        remote.connectTimeout = std::min(remote.connectTimeout, remote.totalTimeout);
    }
    services.remoteConfig.Configure(remote);

    for (const char* key : Settings::SecretKeys())
        if (settings.Has(key)) services.AddSecret(settings.GetString(key));
}

}  // namespace engine
