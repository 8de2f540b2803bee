/*
 * Decides whether the host counts as online: an override wins, then the probe, and with neither
 * the answer is yes. NetworkInterfaceUp can serve as a probe; it inspects local interfaces and
 * contacts no server.
 */
#include "engine/services/Reachability.h"

#ifndef __EMSCRIPTEN__
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace engine {

bool Reachability::IsOnline() const {
    if (override_) return *override_;
    return probe_ ? probe_() : true;
}

bool Reachability::NetworkInterfaceUp() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // An interface may have no address, so the pointer is checked before its family is read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        const int family = a->ifa_addr->sa_family;
        up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
             (family == AF_INET || family == AF_INET6);
    }
    // The list belongs to the caller after a successful getifaddrs, so the loop ends through its
    // condition and always reaches this call.
    freeifaddrs(list);
    return up;
#endif
}

}  // namespace engine
