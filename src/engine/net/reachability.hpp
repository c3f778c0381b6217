#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/base/delegate.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

enum class Reachability { Offline, PendingVerification, Error, Mismatch, Verified };

constexpr auto EnumNames(Reachability) {
    return std::to_array<std::string_view>({"Offline", "PendingVerification", "Error", "Mismatch", "Verified"});
}

// Tells whether the internet can really be reached, by fetching an address whose answer is known. Without an address,
// as by default, it is verified from the start, sends nothing and raises nothing.
class ReachabilityVerifier final : public Component {
public:
    // Read when it starts. A page that does not begin with `expectedText`, such as a hotspot's login, is a mismatch.
    std::string probeAddress;
    std::string expectedText;
    // Real seconds.
    float probeInterval = 10;
    float probeTimeout = 5;

    // Only on a change.
    Event<Reachability> statusChanged;

    Reachability Status() const { return status_; }
    // Holds until the next probe, if any.
    void SetStatus(Reachability status);

    void Describe(Fields& fields) override;
    void OnStart() override;

private:
    Routine KeepProbing();

    Reachability status_ = Reachability::Verified;
};

}  // namespace Engine
