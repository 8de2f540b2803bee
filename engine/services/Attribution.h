#pragma once
// The attribution stand-in: started with an app token, then custom events and ad revenue.
//
// Lines, after "time":
//   {"type":"start","environment":"Sandbox"|"Production","sendInBackground":B}
//   {"type":"event","token":T,"parameters":{K:"V",...}}
//   {"type":"device_token","token":T}
//   {"type":"ad_revenue","source":S,"revenue":R,"currency":C,"network":N,"adUnit":U,"placement":P}
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/EventLog.h"

namespace engine {

enum class AttributionEnvironment { Sandbox = 0, Production = 1 };

struct AdRevenueRecord {
    std::string source;  // the mediation platform's source identifier
    double revenue = 0.0;
    std::string currency;
    std::string network;
    std::string adUnit;
    std::string placement;
};

class Attribution {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // The app token becomes a secret of the log and is not written. An empty token logs one
    // line and leaves attribution stopped.
    void Start(const std::string& appToken, AttributionEnvironment environment, bool sendInBackground = true);
    bool started() const { return started_; }
    // Before Start, events are dropped with one console line each, as the real service would
    // not send them.
    void TrackEvent(std::string_view eventToken, const Parameters& callbackParameters = {});
    void TrackAdRevenue(const AdRevenueRecord& record);
    // The push token that lets the service reach this device, a secret of the log from then on
    // (recorded as set, never written); before Start, dropped as events.
    void SetDeviceToken(const std::string& token);

    EventLog log;

private:
    bool Ready(std::string_view what);
    bool started_ = false;
};

}  // namespace engine
