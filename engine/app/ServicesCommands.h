#pragma once
// The automation protocol's commands for the platform stand-ins:
//   {"cmd":"ads","fill":true|false|RATE,"latency":S,"length":S,
//    "viewer":"watch"|"close_early"|"person","fail_display":true|false|RATE,
//    "show":"interstitial"|"rewarded"|"appopen"}
//       every member optional; sets how the stand-in ad network behaves from now on and
//       answers its behaviour and the advert on screen. person: only a tap on the close
//       button ends an advert; fail_display: the chance that a loaded advert asked to show
//       fails to display; show: a test advert of that format at once, on a unit that no
//       game controller uses (as the network's debugger shows one)
//   {"cmd":"online","value":true|false|null}   what reachability reports; null: the host's answer
//   {"cmd":"events"}   {"analytics":[...],"attribution":[...]}: the events since the last call
#include "engine/app/Protocol.h"

namespace engine {

class Services;
class Settings;

// The services must outlive the protocol (both belong to the host's run).
void RegisterServicesCommands(Protocol& protocol, Services& services);

// The stand-ins' settings: the ad network's fill rate, load latency and advert length, the
// remote-configuration address and time-out, and every SDK key and app id as a secret that
// no event may contain.
void ApplyServicesSettings(Services& services, const Settings& settings);

}  // namespace engine
