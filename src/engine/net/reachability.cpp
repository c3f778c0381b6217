#include "engine/net/reachability.hpp"

#include "engine/io/fields.hpp"
#include "engine/net/web_request.hpp"

namespace Engine {
namespace {

Reachability Judge(const WebRequest& probe, const std::string& expectedText) {
    if (probe.Succeeded()) {
        return probe.Body().starts_with(expectedText) ? Reachability::Verified : Reachability::Mismatch;
    }
    return probe.Status() == 0 ? Reachability::Offline : Reachability::Error;
}

}  // namespace

void ReachabilityVerifier::SetStatus(Reachability status) {
    if (std::exchange(status_, status) != status) statusChanged(status);
}

void ReachabilityVerifier::Describe(Fields& fields) {
    fields.Add("probeAddress", probeAddress);
    fields.Add("expectedText", expectedText);
    fields.Add("probeInterval", probeInterval);
    fields.Add("probeTimeout", probeTimeout);
}

void ReachabilityVerifier::OnStart() {
    if (!probeAddress.empty()) StartRoutine(KeepProbing());
}

Routine ReachabilityVerifier::KeepProbing() {
    // Later probes keep the last verdict until they have a new one, so a steady network raises nothing.
    SetStatus(Reachability::PendingVerification);
    while (true) {
        const auto probe = WebRequest::Send({.url = probeAddress, .timeoutSeconds = probeTimeout});
        co_await probe->UntilDone();
        SetStatus(Judge(*probe, expectedText));
        co_await RealSeconds(probeInterval);
    }
}

}  // namespace Engine
