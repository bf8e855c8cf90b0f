/*
 * Sells three subscription terms on a pop-up and keeps it in step with the store. The shared
 * product data waits for the store and announces once that it is ready; the screen then prepares
 * its buttons, which read their prices and listen to the store's purchase signals, and announces
 * its own readiness. A press on a button only starts a purchase: the outcome comes back through
 * those signals, to the buttons and to the screen, which passes a success on through `Purchased`.
 * Closing has two stages, a fade and then a delayed hide, and opening again cancels the second.
 */
#include "meta/subscription/UISubscriptionScreen.h"

#include "core/ui/LineInfo.h"
#include "engine/base/Content.h"
#include "engine/runtime/Time.h"
#include "meta/runtime/MetaServices.h"
#include "platform/Device.h"
#include "sdk/PelkPlinthProxy.h"
#include "theme/Shop.h"

namespace varnock::meta {

using Term = SubscriptionData::Term;

namespace {

constexpr float FadeSeconds = 0.2f;
// Longer than the fade: the screen is transparent after 0.2 s, and `Closed` and the switching off
// follow 0.3 s later.
constexpr float ClosingSeconds = 0.5f;
constexpr std::array PriceKeys{"price_per_week", "price_per_month", "price_per_year"};  // by Term

void Track(const std::string& event, float value = 0)
{
    sdk::PelkPlinthProxy::Instance().TrackDesignEvent("VIPSubscription:" + event, value);
}

void AddLink(ui::Parent row, std::string_view name, std::string_view key, const std::string& url)
{
    auto& link = theme::LinkButton(row, name, key).Flex();
    link.onClick.Connect(link, [url] { platform::Browser::OpenUrl(url); });
}

}  // namespace

void SubscriptionData::Settings::Members(json::Fields& field)
{
    field("weeklySubscriptionId", weeklySubscriptionId)("weeklyBasePlanID", weeklyBasePlanID);
    field("monthlySubscriptionId", monthlySubscriptionId)("yearlySubscriptionId", yearlySubscriptionId);
    field("privacyPolicyUrl", privacyPolicyUrl)("termsAndConditionsUrl", termsAndConditionsUrl);
    field("cancelSubscriptionUrl", cancelSubscriptionUrl);
}

const SubscriptionData::Settings& SubscriptionData::Config()
{
    return Content::Get<Settings>("store/subscription.json");
}

std::string SubscriptionData::ProductId(Term term)
{
    // Only the weekly product carries its base plan: the ids "vip" and "base" give "vip:base". The
    // ids in the store's signals are compared with this whole string.
    if (term == Term::Weekly)
        return Config().weeklySubscriptionId + ":" + Config().weeklyBasePlanID;
    return term == Term::Monthly ? Config().monthlySubscriptionId : Config().yearlySubscriptionId;
}

bool SubscriptionData::IsProductIdForSubscription(std::string_view productId)
{
    return std::ranges::any_of(std::array{Term::Weekly, Term::Monthly, Term::Yearly},
                               [&](Term term) { return ProductId(term) == productId; });
}

void SubscriptionData::Initialize()
{
    // The exchange lets two calls made before the store is ready raise the signal once. A call
    // after that raises nothing, so a caller has to ask `IsInitialized` first.
    const auto finish = [this] {
        if (!std::exchange(isInitialized, true))
            Initialized.Raise();
    };
    IStoreImplementation& store = MetaServices::Store();
    if (store.IsInitialised())
        return finish();
    // Connected before the store starts, so that an answer given within `Initialise` is not
    // missed.
    store.OnInitialised.ConnectOnce(*this, finish);
    store.Initialise();
}

UISubscriptionButton& UISubscriptionButton::Create(ui::Parent parent, std::string_view name, Term term)
{
    auto& button = term == Term::Weekly ? theme::Button(parent, name)  //
                                        : theme::SmallButton(parent, name, {}, theme::Tone::Premium).Flex();
    button.interactable = false;
    auto& self = button.GetObject().Add<UISubscriptionButton>();
    self.term = term;
    self.button = button;
    button.onClick.Connect(self, [term] { MetaServices::Store().PurchaseProduct(SubscriptionData::ProductId(term)); });
    return self;
}

void UISubscriptionButton::Initialize()
{
    Refresh();
    // A repeated call refreshes the price but must not connect the handlers twice, or one purchase
    // would be reported twice.
    if (std::exchange(isInitialized, true))
        return;
    IStoreImplementation& store = MetaServices::Store();
    store.OnPurchaseInitiatedForProduct.Connect(*this, [this](const std::string& id) {
        if (SubscriptionData::IsProductIdForSubscription(id))
            button->interactable = false;
    });
    store.OnPurchaseFinishedForProduct.Connect(*this, [this](const std::string& id) {
        if (SubscriptionData::IsProductIdForSubscription(id))
            Refresh();
    });
    store.OnPurchaseSuccessForProduct.Connect(*this, [this](const std::string& id) { OnPurchaseEnded(id, "Success"); });
    store.OnPurchaseCancelledForProduct.Connect(*this,
                                                [this](const std::string& id) { OnPurchaseEnded(id, "Cancelled"); });
    store.OnPurchaseFailedForProduct.Connect(*this, [this](const std::string& id) {
        OnPurchaseEnded(id, "Failed");
        // Each button hears of each failure; the test for its own term keeps the message from
        // showing three times.
        if (id == SubscriptionData::ProductId(term))
            core::LineInfo::Show(Translate("something_went_wrong"));
    });
    Translations::Instance().onLanguageChanged.Connect(*this, &UISubscriptionButton::Refresh);
}

void UISubscriptionButton::Refresh()
{
    button->interactable = true;
    const std::string price = MetaServices::Store().GetProductPriceString(SubscriptionData::ProductId(term));
    // The term's number picks the key: `Yearly` is 2 and gives "price_per_year". A new term needs
    // its key at the same place, or `at` throws.
    theme::LabelOf(*button).SetText(Translate(PriceKeys.at(static_cast<std::size_t>(term)), price));
}

void UISubscriptionButton::OnPurchaseEnded(const std::string& productId, std::string_view outcome)
{
    if (SubscriptionData::IsProductIdForSubscription(productId))
        Refresh();
    // Only the button of the bought term reports, for example
    // "VIPSubscription:Purchase:Success:Level_12" at level 12.
    if (productId == SubscriptionData::ProductId(term))
        Track(fmt::format("Purchase:{}:Level_{}", outcome, MetaServices::GameInfo().CurrentLevel()));
}

UISubscriptionScreen& UISubscriptionScreen::Create(ui::Parent parent)
{
    auto& group = ui::AddGroup(parent, "UISubscriptionScreen").Fill();
    auto popup = theme::Popup(group, "vip_title");
    auto& screen = group.GetObject().Add<UISubscriptionScreen>();
    screen.group = group;
    screen.body = popup.body;
    theme::CloseButton(popup.header, "closeButton").onClick.Connect(screen, &UISubscriptionScreen::Close);

    screen.buttons.emplace_back(UISubscriptionButton::Create(popup.footer, "weeklyButton", Term::Weekly));
    ui::AddShine(screen.buttons.front());
    auto& longer = ui::AddRow(popup.footer, "longerTerms", {.spacing = theme::Gap});
    screen.buttons.emplace_back(UISubscriptionButton::Create(longer, "monthlyButton", Term::Monthly));
    screen.buttons.emplace_back(UISubscriptionButton::Create(longer, "yearlyButton", Term::Yearly));

    auto& smallPrint = ui::AddColumn(popup.footer, "smallPrint", {.padding = {0, 0, 0, -theme::Gap}});
    theme::Caption(smallPrint, "subscription_renews");
    auto& links = ui::AddRow(smallPrint, "links");
    const auto& config = SubscriptionData::Config();
    AddLink(links, "privacyButton", "subscription_privacy", config.privacyPolicyUrl);
    AddLink(links, "termsButton", "subscription_terms", config.termsAndConditionsUrl);
    AddLink(links, "cancelSubscriptionButton", "subscription_cancel", config.cancelSubscriptionUrl);

    MetaServices::Store().OnPurchaseSuccessForProduct.Connect(screen, [&screen](const std::string& id) {
        if (SubscriptionData::IsProductIdForSubscription(id))
            screen.Purchased.Raise();
    });
    return screen;
}

void UISubscriptionScreen::Initialize()
{
    isInitialized = false;
    // Hides the screen before `Prepare` can run, because a listener to `Initialized` may open it
    // at once and would see it shut again. `Closed` is raised here too, even if the screen was
    // never opened.
    OnCloseAnimationOver();
    auto& data = SubscriptionData::Instance();
    if (data.IsInitialized())
        return Prepare();
    // Connected first, since `Initialize` raises the signal before it returns when the store is
    // already up.
    data.Initialized.Connect(*this, &UISubscriptionScreen::Prepare);
    data.Initialize();
}

void UISubscriptionScreen::Prepare()
{
    SubscriptionData::Instance().Initialized.Disconnect(*this);
    for (const Ref<UISubscriptionButton>& button : buttons)
        button->Initialize();
    // Set once the buttons have their prices, and before the signal, so that a listener finds the
    // screen ready to open.
    isInitialized = true;
    Initialized.Raise();
}

void UISubscriptionScreen::Open()
{
    // Without this a hide left over from a recent `FadeOut` would switch the reopened screen off.
    closing.Stop();
    GetObject().SetActive(true);
    GetObject().MoveToFront();
    tween::KillAll(*group);
    group->alpha = 0;
    group->blocking = true;
    tween::Fade(*group, 1, FadeSeconds).RealTime();
    timeSinceOpened = 0;
    Track("Opened");
    Opened.Raise();
}

void UISubscriptionScreen::Close()
{
    Track("Closed");
    Track("TimeSpent", timeSinceOpened);
    FadeOut();
}

void UISubscriptionScreen::FadeOut()
{
    // A second call during the fade must not start the delay anew, and a hidden screen has nothing
    // to fade.
    if (!GetObject().IsActive() || closing)
        return;
    group->blocking = false;
    tween::KillAll(*group);
    tween::Fade(*group, 0, FadeSeconds).RealTime();
    closing = After(ClosingSeconds, [this] { OnCloseAnimationOver(); });
}

void UISubscriptionScreen::OnCloseAnimationOver()
{
    // A listener must not open the screen again from here: it is switched off right after the
    // signal.
    Closed.Raise();
    GetObject().SetActive(false);
}

void UISubscriptionScreen::OnUpdate()
{
    timeSinceOpened += Time::RealDelta();
}

}  // namespace varnock::meta
