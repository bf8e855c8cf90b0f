#pragma once

#include "core/startup/FeatureOrder.h"
#include "platform/Preferences.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/remote/ZephalConfig.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace varnock {

// The game's systems without its scenes. Seed the preferences and set remote values first, then call StartSystems.
class GameTest : public EngineTest {
protected:
    // As the start-up does when no remote configuration has come: loads the save and applies the values at hand.
    void StartSystems()
    {
        sdk::AnalyticsEventTracker::Instance().eventTracked.Connect(*this, [this](const sdk::AnalyticsEvent& event) {
            if (event.eventCategory == sdk::EventCategory::design_event)
                designEvents.push_back(fmt::format("{}={}", event.eventName, event.Property<float>("score")));
        });
        core::FeatureOrder::InitSystems();
        designEvents.clear();
    }

    // Takes a JSON object from key to value.
    static void SetRemote(std::string_view parameters)
    {
        sdk::Zephal::Config::Database().Update(json::Document::Parse(parameters));
    }
    static void Seed(std::string_view key, std::string_view record) { platform::Preferences::SetString(key, record); }
    static std::string Saved(std::string_view key) { return platform::Preferences::GetString(key); }

    std::vector<std::string> designEvents;  // "name=score", since the systems were started
};

}  // namespace varnock
