/*
 * Fills the mediation module with its ad monitors, one kind of them made once for each ad format,
 * and provides the desktop ad plugins.
 */
#include "ads/mediation/MaxServiceProvider.h"

#include "ads/mediation/AmazonAdMonitor.h"
#include "ads/mediation/AppHarbrAdMonitor.h"
#include "platform/ads/DesktopAdPlugins.h"

namespace varnock::ads {

namespace {

AdMonitors InstantiateMonitors()
{
    return {
        std::make_shared<PreInitializationAdMonitor>(),
        std::make_shared<AmazonAdMonitor>(),
        std::make_shared<AppHarbrAdMonitor>(AdFormat::Interstitial),
        std::make_shared<AppHarbrAdMonitor>(AdFormat::Rewarded),
        std::make_shared<AppHarbrAdMonitor>(AdFormat::Banner),
    };
}

}  // namespace

MaxServiceProvider::MaxServiceProvider() : module{.monitors = InstantiateMonitors()}
{
    // Runs after the three providers are built, so their constructors must not count on a plugin.
    platform::ProvideDesktopAdPlugins();
}

}  // namespace varnock::ads
