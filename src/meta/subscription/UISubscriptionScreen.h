#pragma once

#include "engine/base/Json.h"
#include "engine/ui/Ui.h"

namespace varnock::meta {

// The three VIP products and their web pages, from content/store/subscription.json.
class SubscriptionData : public Service<SubscriptionData> {
public:
    struct Settings {
        std::string weeklySubscriptionId;
        std::string weeklyBasePlanID;
        std::string monthlySubscriptionId;
        std::string yearlySubscriptionId;
        std::string privacyPolicyUrl;
        std::string termsAndConditionsUrl;
        std::string cancelSubscriptionUrl;

        void Members(json::Fields& field);
    };
    enum class Term { Weekly, Monthly, Yearly };

    static const Settings& Config();
    static std::string ProductId(Term term);
    static bool IsProductIdForSubscription(std::string_view productId);

    // Has the store prepare the products, so that their prices are known.
    void Initialize();
    bool IsInitialized() const { return isInitialized; }
    Signal<> Initialized;

private:
    bool isInitialized = false;
};

// Buys one term. All of them lock while any term is being bought.
class UISubscriptionButton : public Component {
public:
    static UISubscriptionButton& Create(ui::Parent parent, std::string_view name, SubscriptionData::Term term);

    void Initialize();

private:
    void Refresh();
    void OnPurchaseEnded(const std::string& productId, std::string_view outcome);

    SubscriptionData::Term term{};
    Ref<ui::Button> button;
    bool isInitialized = false;
};

// Sells the VIP subscription. It grants nothing: whoever places it listens to `Purchased`.
class UISubscriptionScreen : public Component {
public:
    // Fill `body` with what the subscription brings.
    static UISubscriptionScreen& Create(ui::Parent parent);

    // Hides the screen, and prepares its buttons as soon as the prices are known.
    void Initialize();
    bool IsInitialized() const { return isInitialized; }

    void Open();
    // Reports the closing, and fades out.
    void Close();
    void FadeOut();
    // Hides it at once.
    void OnCloseAnimationOver();

    Signal<> Initialized;
    Signal<> Opened;
    Signal<> Closed;
    Signal<> Purchased;  // also while the screen is hidden

    Ref<ui::Rect> body;

private:
    void OnUpdate() override;
    void Prepare();

    std::vector<Ref<UISubscriptionButton>> buttons;
    Ref<ui::Group> group;
    RoutineHandle closing;
    float timeSinceOpened = 0;
    bool isInitialized = false;
};

}  // namespace varnock::meta
