#pragma once

#include "sdk/PelkPlinthProxy.h"

namespace varnock::meta {

// Joins PelkPlinthProxy, through which the meta features ask for ads and send events, to the SDK.
class InternalPelkPlinthProxy : public Owner, public sdk::proxy::IPelkPlinthBridge, public sdk::proxy::IEvents {
public:
    // Makes one, and hands it to PelkPlinthProxy as both its bridge and its events.
    static void Inject();

    InternalPelkPlinthProxy();

    void ShowRewardedVideoAd(const std::string& placementName, const std::string& placementId) override;
    bool IsRewardedVideoAdAvailable(const std::string& placementId) override;
    void TrackDesignEvent(const std::string& eventName, float eventValue) override;
};

}  // namespace varnock::meta
