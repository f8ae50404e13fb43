/*
 * Simulates a rewarded video ad provider inside the engine. ShowAd queues a request with its
 * script and makes sure the driver object exists; the driver calls Tick each frame, which first
 * delivers messages from earlier frames, then starts the next due request, then advances the one
 * playing. Progress lives in NativeState, where current describes the ad in play. Finish ends an
 * ad, posts its answer if there is one and takes the overlay down. Requests and answers both wait
 * for a later frame, so an answer arrives after ShowAd has returned.
 */
#include "engine/android/AdProviderStandIn.h"

#include <cmath>

#include "engine/Behaviour.h"
#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/android/NativeState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Collider2D.h"

namespace Engine {

namespace {

// Drives the provider once a frame; lives on its own object across scene loads.
class AdProviderDriver : public Behaviour {
    PELLI_COMPONENT(AdProviderDriver, "Engine.AdProviderDriver")
public:
    // Unscaled time, so the length of the video does not depend on the game's time scale.
    void Update() override { AdProviderStandIn::Tick(Time::UnscaledDeltaTime()); }
};

class AdObject final : public AndroidJavaStandIn {
public:
    std::any Call(std::string_view method, const std::vector<std::any>& args) override;
};

class AdClass final : public AndroidJavaStandIn {
public:
    std::any Call(std::string_view method, const std::vector<std::any>&) override {
        if (method != "getInstance") return {};
        ++Native().getInstanceCalls;
        // Kept, so repeated calls return the same object while the counter still rises.
        if (!m_instance) m_instance = std::make_shared<AdObject>();
        // std::any matches types exactly, so the pointer is stored as the base type and not as
        // AdObject.
        return std::shared_ptr<AndroidJavaStandIn>(m_instance);
    }

private:
    std::shared_ptr<AdObject> m_instance;
};

// A missing argument, or one that is not exactly a std::string, such as a const char*, reads as
// empty.
std::string TextArg(const std::vector<std::any>& args, size_t i) {
    if (i >= args.size()) return {};
    if (auto* s = std::any_cast<std::string>(&args[i])) return *s;
    return {};
}

// Takes type and spot from current, so StartNext assigns current before it records anything.
void Record(AdEventKind kind) {
    NativeState& s = Native();
    s.events.push_back({kind, s.current.adType, s.current.adSpot, Time::FrameCount()});
}

void Post(const char* method) {
    Native().messages.push_back({method, Time::FrameCount()});
}

// Creates the driver on first use, and again if it was destroyed. The overlay hangs below it and
// so outlives scene loads too.
GameObject* Driver() {
    NativeState& s = Native();
    if (GameObject* g = s.driver.Get()) return g;
    GameObject* g = GameObject::Create("[AdProvider]");
    DontDestroyOnLoad(g);
    g->AddComponent<AdProviderDriver>();
    s.driver = g;
    return g;
}

RectTransform* Rect(GameObject* g) {
    return static_cast<RectTransform*>(g->ReplaceTransform(std::make_unique<RectTransform>()));
}

GameObject* Panel(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                  Vector2 size, Vector2 pos, Color color) {
    GameObject* g = GameObject::Create(name, parent);
    Rect(g)->SetLayout(anchorMin, anchorMax, {0.5f, 0.5f}, size, pos);
    auto* image = g->AddComponent<Image>();
    image->SetColor(color);
    // Off by default, so decoration takes no taps; OpenOverlay turns it on for the screen and the
    // close button.
    image->SetRaycastTarget(false);
    return g;
}

Text* Label(const char* name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 pos,
            const char* text, int fontSize, Color color) {
    GameObject* g = GameObject::Create(name, parent);
    Rect(g)->SetLayout(anchor, anchor, {0.5f, 0.5f}, size, pos);
    auto* label = g->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

// The simulated video: an opaque full screen, as the phone's own video screen is, that takes
// every tap (a tap is a click on the ad), with a title card, the seconds left and a progress bar.
void OpenOverlay() {
    NativeState& s = Native();
    if (s.overlay.Get() != nullptr) return;
    GameObject* root = GameObject::Create("AdOverlay", Driver()->GetTransform());
    Rect(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(32000);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0);
    root->AddComponent<GraphicRaycaster>();
    Transform* t = root->GetTransform();
    GameObject* screen =
        Panel("Screen", t, {0, 0}, {1, 1}, {0, 0}, {0, 0}, Color::FromRGBA32(0x0E0B1EFF));
    screen->GetComponent<Image>()->SetRaycastTarget(true);
    screen->AddComponent<Button>()->onClick += [] { AdProviderStandIn::TapAd(); };
    Panel("Card", t, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 506}, {0, 80},
          Color::FromRGBA32(0x2B2250FF));
    Label("Title", t, {0.5f, 0.5f}, {860, 90}, {0, 150}, "试玩广告", 64,
          Color::FromRGBA32(0xFFFFFFFF));
    Label("Sub", t, {0.5f, 0.5f}, {860, 60}, {0, 50}, "视频播放中，看完即可领取奖励", 36,
          Color::FromRGBA32(0xC9C0F2FF));
    s.countdown = Label("Countdown", t, {1, 1}, {420, 80}, {-240, -90}, "", 36,
                        Color::FromRGBA32(0xFFE27AFF));
    Panel("Track", t, {0.5f, 0}, {0.5f, 0}, {900, 16}, {0, 200}, Color::FromRGBA32(0xFFFFFF33));
    GameObject* bar = Panel("Progress", t, {0.5f, 0}, {0.5f, 0}, {900, 16}, {0, 200},
                            Color::FromRGBA32(0xFFC21AFF));
    auto* fill = bar->GetComponent<Image>();
    fill->SetType(ImageType::Filled);
    fill->SetFillMethod(FillMethod::Horizontal);
    fill->SetFillAmount(0);
    s.progress = fill;
    GameObject* close =
        Panel("Btn_Close", t, {1, 1}, {1, 1}, {96, 96}, {-80, -200}, Color::FromRGBA32(0xFFFFFF40));
    close->GetComponent<Image>()->SetRaycastTarget(true);
    close->AddComponent<Button>()->onClick += [] { AdProviderStandIn::CloseAd(); };
    Label("X", close->GetTransform(), {0.5f, 0.5f}, {96, 96}, {0, 0}, "✕", 48,
          Color::FromRGBA32(0xFFFFFFFF));
    // Hidden until RefreshOverlay sees the reward, so a tap on it ends an ad that has paid.
    close->SetActive(false);
    s.closeButton = close;
    s.overlay = root;
    // CloseOverlay releases this; the two calls must stay paired, or presses remain blocked after
    // the ad.
    Collider2D::SetPressesBlocked(true);
}

void CloseOverlay() {
    NativeState& s = Native();
    // Deferred: the close may come from the overlay's own button.
    if (GameObject* g = s.overlay.Get()) Destroy(g);
    // Cleared at once, although the object is deleted later, so that OpenOverlay does not take the
    // closing overlay for an open one.
    s.overlay = nullptr;
    Collider2D::SetPressesBlocked(false);
}

void RefreshOverlay() {
    NativeState& s = Native();
    if (Text* t = s.countdown.Get()) t->SetText(AdProviderStandIn::CountdownText());
    if (Image* bar = s.progress.Get()) {
        const float length = s.current.script.seconds;
        // A video of no length counts as full, which avoids dividing by zero.
        bar->SetFillAmount(length <= 0 ? 1.0f : s.elapsed / length);
    }
    if (GameObject* close = s.closeButton.Get()) close->SetActive(s.rewarded);
}

// A null answer ends the ad without a message. Clearing playing makes the later checks in Tick,
// and further taps, do nothing.
void Finish(const char* answer) {
    NativeState& s = Native();
    Record(AdEventKind::Closed);
    if (answer != nullptr) Post(answer);
    s.playing = false;
    s.rewarded = false;
    CloseOverlay();
}

void StartNext() {
    NativeState& s = Native();
    // Requests stand in the order asked, so if the front one is from this frame the rest are too.
    // A failing request never sets playing, so the loop goes on: two failures and a reward asked
    // for together are all handled in one call.
    while (!s.playing && !s.waiting.empty() && s.waiting.front().askedFrame < Time::FrameCount()) {
        s.current = s.waiting.front();
        s.waiting.pop_front();
        s.elapsed = 0;
        s.rewarded = false;
        s.clicked = false;
        if (s.current.script.outcome == AdOutcome::Fail) {
            Record(AdEventKind::Failed);
            Post("RewardAdFail");
            continue;
        }
        s.playing = true;
        Record(AdEventKind::Shown);
        OpenOverlay();
    }
}

void Deliver() {
    NativeState& s = Native();
    std::vector<NativeState::AdMessage> due;
    std::vector<NativeState::AdMessage> later;
    // Split before sending, so a message posted by a receiver joins s.messages and not the list
    // being walked. An answer posted in frame 10 goes out in frame 11 at the earliest.
    for (auto& m : s.messages) (m.postedFrame < Time::FrameCount() ? due : later).push_back(m);
    s.messages = std::move(later);
    for (const auto& m : due) {
        // Looked up for each message, so a receiver created after the request is still found; a
        // message with no receiver is logged and dropped.
        GameObject* receiver = GameObject::Find(s.receiver);
        if (receiver == nullptr) {
            Debug::LogWarning("ad answer " + m.method + " has no receiver \"" + s.receiver + "\"");
            continue;
        }
        receiver->SendMessage(m.method, {}, SendMessageOptions::DontRequireReceiver);
    }
}

}  // namespace

std::any AdObject::Call(std::string_view method, const std::vector<std::any>& args) {
    if (method != "ShowAd") return {};
    NativeState& s = Native();
    const std::string type = TextArg(args, 0), spot = TextArg(args, 1);
    s.showCalls.emplace_back(type, spot);
    // The script is fixed when the ad is asked for, not when it starts. With one script queued,
    // the first of two calls takes it and the second gets the default.
    AdScript script = s.defaultScript;
    if (!s.scripts.empty()) {
        script = s.scripts.front();
        s.scripts.pop_front();
    }
    s.waiting.push_back({type, spot, script, Time::FrameCount()});
    Driver();
    return {};
}

std::shared_ptr<AndroidJavaStandIn> AdProviderStandIn::ClassStandIn() {
    return std::make_shared<AdClass>();
}

void AdProviderStandIn::Script(AdScript script) {
    Native().scripts.push_back(script);
}

void AdProviderStandIn::SetDefaultScript(AdScript script) {
    Native().defaultScript = script;
}

void AdProviderStandIn::SetReceiver(std::string objectName) {
    Native().receiver = std::move(objectName);
}

void AdProviderStandIn::TapAd() {
    NativeState& s = Native();
    if (!s.playing) return;
    s.clicked = true;
    Record(AdEventKind::Clicked);
}

// A direct call before the reward skips the ad and answers with failure.
void AdProviderStandIn::CloseAd() {
    NativeState& s = Native();
    if (!s.playing) return;
    Finish(s.rewarded ? "RewardAdFinish" : "RewardAdFail");
}

int32_t AdProviderStandIn::GetInstanceCalls() {
    return Native().getInstanceCalls;
}

const std::vector<std::pair<std::string, std::string>>& AdProviderStandIn::ShowCalls() {
    return Native().showCalls;
}

const std::vector<AdEvent>& AdProviderStandIn::Events() {
    return Native().events;
}

bool AdProviderStandIn::IsShowing() {
    return Native().playing;
}

std::string AdProviderStandIn::CountdownText() {
    NativeState& s = Native();
    if (!s.playing) return {};
    if (s.rewarded) return "奖励已发放";
    // Rounded up, so 0 is not shown while time remains: 4.2 s into a 5 s video leaves 0.8, shown
    // as 1.
    const int left =
        static_cast<int>(std::ceil(std::max(0.0f, s.current.script.seconds - s.elapsed)));
    return std::to_string(left) + " 秒后可领取奖励";
}

void AdProviderStandIn::Tick(float unscaledDelta) {
    NativeState& s = Native();
    Deliver();
    StartNext();
    if (s.playing) {
        s.elapsed += unscaledDelta;
        const AdScript& script = s.current.script;
        // A player's tap sets clicked as well, so the scripted tap is dropped if the ad was
        // already tapped.
        if (script.clickAt >= 0 && !s.clicked && s.elapsed >= script.clickAt) TapAd();
        if (!s.rewarded && s.elapsed >= script.seconds) {
            switch (script.outcome) {
                case AdOutcome::Reward:
                    s.rewarded = true;
                    Record(AdEventKind::Rewarded);
                    break;
                case AdOutcome::Skip:
                    Finish("RewardAdFail");
                    break;
                // Fail is handled in StartNext and does not get here; Silent does, and closes with
                // no message.
                default:
                    Finish(nullptr);
                    break;
            }
        }
        // With seconds 5 and closeAfter 1, the reward comes at 5 s and the close at 6; one long
        // frame can do both. playing is tested again because the switch may have finished the ad.
        if (s.playing && s.rewarded && s.elapsed >= script.seconds + script.closeAfter)
            Finish("RewardAdFinish");
        if (s.playing) RefreshOverlay();
    }
}

}  // namespace Engine
