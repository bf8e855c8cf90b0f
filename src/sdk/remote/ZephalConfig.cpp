#include "sdk/remote/ZephalConfig.h"

namespace varnock::sdk::Zephal {

Connection Config::OnInitialized(Owner& owner, std::function<void()> handler)
{
    Config& self = Instance();
    if (self.initialized)
        self.AfterReal(0, [&self] { self.onInitialized.RaiseGuarded(); });
    return self.onInitialized.ConnectOnce(owner, std::move(handler));
}

}  // namespace varnock::sdk::Zephal
