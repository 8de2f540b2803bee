#pragma once
// Internet reachability as the host reports it, unless an override (the automation
// protocol's online command) says otherwise.
#include <functional>
#include <optional>
#include <utility>

namespace engine {

class Reachability {
public:
    using Probe = std::function<bool()>;

    // Online, as the headless host reports (it has no network of its own).
    Reachability() = default;
    explicit Reachability(Probe probe) : probe_(std::move(probe)) {}
    // An empty probe means online.
    void SetProbe(Probe probe) { probe_ = std::move(probe); }
    const Probe& probe() const { return probe_; }

    bool IsOnline() const;
    // nullopt goes back to the probe.
    void SetOverride(std::optional<bool> online) { override_ = online; }
    std::optional<bool> overrideValue() const { return override_; }

    // The window host's probe: some network interface other than loopback is up and running
    // with an IPv4 or IPv6 address.
    static bool NetworkInterfaceUp();

private:
    Probe probe_;
    std::optional<bool> override_;
};

}  // namespace engine
