/*
 * Gives window tests a live scene and a window that logs its own hooks. WindowFixture::SetUp
 * registers the component types, copies the window root's template into the scratch content,
 * starts the engine and then initializes UIManager. After that, tests move time on with the Step
 * helpers, and each frame runs FrameDriver. The open helpers step until a window's template is in.
 * Every hook of UITestWindow appends to one static list shared by its instances, which TakeCalls
 * hands over and empties between checks.
 */
#pragma once

// The window system's test scene: the built content's bundles (windows, message box, toasts), a
// scratch content folder holding the window root and extra windows as built-in resources, the
// framework modules ticked every frame, and the error log collected.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/EngineContext.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiComponents.h"
#include "framework/content/AssetsTestSupport.h"
#include "framework/content/FrameworkContentModules.h"
#include "framework/content/UniUpdater.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/RegisterFrameworkCoreTypes.h"
#include "framework/pool/FrameworkPoolTypes.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/UIDoozyWindowBase.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UISystemEvent.h"

// The test window: records its hooks and answers the back key as its template says.
class UITestWindow : public Pellimorne::Framework::UI::UIDoozyWindowBase {
    PELLI_COMPONENT(UITestWindow, "UITestWindow")
public:
    // 0: refuses the key, 1: takes it and stays open, 2: closes itself.
    int32_t escapeAnswer = 2;

    // One list for all windows, so entries also show the order of hooks across different windows.
    // A window named Shop leaves entries such as "Shop:OnOpen".
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    void Record(const std::string& hook) {
        Calls().push_back(GetGameObject()->Name() + ":" + hook);
    }

    // The base runs first here and in OnOpen, so a hook triggered from inside the base would be
    // listed ahead of this one.
    void OnInit() override {
        UIDoozyWindowBase::OnInit();
        Record("OnInit");
    }
    void OnOpen() override {
        UIDoozyWindowBase::OnOpen();
        Record("OnOpen");
    }
    // From here on the recording hooks do not call the base, unlike OnInit and OnOpen. Work added
    // to the base versions will not run for this window.
    void OnClose() override { Record("OnClose"); }
    void OnShow() override { Record("OnShow"); }
    void OnHide() override { Record("OnHide"); }
    void OnRefresh() override { Record("OnRefresh"); }
    void OnCompleteEnterAnim() override { Record("OnCompleteEnterAnim"); }
    void OnCompleteExitAnim() override { Record("OnCompleteExitAnim"); }
    void OnUIDestroy() override { Record("OnUIDestroy"); }
    // True for 2 only. The answers 0 and 1 both give false here and are told apart in
    // OnEscapeActive.
    bool Escape2CloseWindow() const override { return escapeAnswer == 2; }
    // Records before deciding, so a refused key leaves an entry too. Answer 1 returns without
    // asking the base, while 0 and 2 take the base's path.
    bool OnEscapeActive() override {
        Record("OnEscapeActive");
        if (escapeAnswer == 1) return true;
        return UIDoozyWindowBase::OnEscapeActive();
    }
    void Serialize(Engine::Archive& ar) override {
        UIDoozyWindowBase::Serialize(ar);
        // The key must stay the same as the one WriteResourceWindow puts in its template, or the
        // requested answer never reaches the window.
        ar.Value("escapeAnswer", escapeAnswer);
    }
};

namespace Pellimorne::Framework::UI::Test {

// Ticks the framework modules and the frame relay, as the app's root object does.
class FrameDriver : public Engine::Behaviour {
    PELLI_COMPONENT(FrameDriver, "Pellimorne.Framework.UI.Test.FrameDriver")
public:
    // The framework modules tick before the relay within a frame, and both get scaled and unscaled
    // time.
    void Update() override {
        FrameworkBoot::Update(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
        UniUpdater::Instance()->Update(Engine::Time::DeltaTime(),
                                       Engine::Time::UnscaledDeltaTime());
    }
};

class WindowFixture : public vaxo::AssetsTest::Fixture {
protected:
    // Types are registered and the root template is written before UIManager::Init, because
    // templates name their components by type string.
    void SetUp() override {
        Fixture::SetUp();
        Engine::Application::SetStreamingAssetsDirectory(BLOKORA_BINARY_DIR "/app/StreamingAssets");
        Engine::RegisterUiComponents();
        RegisterFrameworkCoreTypes();
        ObjectPool::RegisterFrameworkPoolTypes();
        FrameworkContentModules::Register();
        RegisterFrameworkUiTypes();
        Engine::TypeRegistry<Engine::Component>::Instance().Register<UITestWindow>();
        const std::string rootTemplate = "Assets/Resources/UI/UIManager.prefab";
        auto bytes = Engine::Files::ReadAll(std::string(BLOKORA_CONTENT_DIR) + "/" + rootTemplate);
        // A missing template ends SetUp here. The test body is then skipped, but TearDown still
        // runs.
        ASSERT_TRUE(bytes.has_value());
        Write("content/" + rootTemplate, *bytes);
        Start();
        // Exists before UIManager::Init, so the step after Init already ticks the modules.
        Engine::GameObject::Create("FrameDriver")->AddComponent<FrameDriver>();
        UIManager::Init();
        Step();
        // The list is static and outlives a fixture, so this drops both start-up hooks and
        // leftovers of an earlier test in the same process.
        UITestWindow::Calls().clear();
    }
    void TearDown() override {
        Engine::ResetContext();
        Fixture::TearDown();
    }

    // A window template as a built-in resource at the window path for its name: a stretched root
    // with the test window component and a close button, plus what `window` adds to the
    // component's fields.
    void WriteResourceWindow(const std::string& name, UIType type, int32_t escapeAnswer = 2,
                             bool animated = false,
                             nlohmann::json window = nlohmann::json::object()) {
        nlohmann::json component = {{"type", "UITestWindow"},
                                    {"m_UIType", static_cast<int32_t>(type)},
                                    {"escapeAnswer", escapeAnswer},
                                    {"m_objectList", {"Btn_Close"}}};
        // Keys in `window` win over the ones above: {"escapeAnswer": 0} beats the parameter, and
        // an "m_objectList" replaces the whole list instead of adding to it.
        component.update(window);
        nlohmann::json comps = nlohmann::json::array({{{"type", "Engine.RectTransform"},
                                                       {"anchorMin", {0, 0}},
                                                       {"anchorMax", {1, 1}},
                                                       {"sizeDelta", {0, 0}}},
                                                      component});
        // At the default step of 1/30 second, 0.2 seconds is 6 frames, so an animated window needs
        // several steps to finish showing or hiding.
        if (animated)
            comps.push_back(
                {{"type", "Engine.UIView"}, {"showDuration", 0.2}, {"hideDuration", 0.2}});
        nlohmann::json root = {{"name", name},
                               {"components", comps},
                               {"children",
                                {{{"name", "Btn_Close"},
                                  {"components",
                                   {{{"type", "Engine.RectTransform"}, {"sizeDelta", {200, 100}}},
                                    {{"type", "Engine.Image"}, {"color", "#FF9A2E"}},
                                    {{"type", "Engine.Button"}}}}}}}};
        Write("content/Assets/Resources/UI/Window/" + name + "/" + name + ".prefab", root.dump(2));
    }

    static void Step(int frames = 1, float dt = 1.0f / 30) {
        for (int i = 0; i < frames; ++i) Engine::Player::Step(dt);
    }
    static void StepSeconds(float seconds, float dt = 1.0f / 30) {
        // Adding 0.5 before the cut rounds to the nearest frame: a quotient of 14.9999 gives 15,
        // not 14. Times under half a frame give 0 and step nothing.
        int frames = static_cast<int>(seconds / dt + 0.5f);
        Step(frames, dt);
    }
    // Presses the back key; it is handled in the next frame.
    static void PressBack() {
        Engine::Input::PressKey(Engine::KeyCode::Escape);
        Step();
    }
    // Opens from the bundles and steps until the template has loaded.
    static UIWindowBase* OpenAndLoad(const std::string& name, UICallBack callback = nullptr,
                                     std::vector<std::any> objs = {}) {
        UIWindowBase* w = UIManager::OpenUIWindow(name, callback, objs);
        // Null from the open call means the template is still loading, so the manager is asked
        // again after each frame. It gives up after 10 frames, a third of a second at the default
        // step, and the result can then be null.
        for (int i = 0; i < 10 && w == nullptr && UIManager::GetUI(name) == nullptr; ++i) Step();
        return w != nullptr ? w : UIManager::GetUI(name);
    }
    static UIWindowBase* OpenResourceAndLoad(const std::string& name, UICallBack callback = nullptr,
                                             std::vector<std::any> objs = {}) {
        UIWindowBase* w = UIManager::OpenUIWindowFromResourcesAsync(name, callback, objs);
        // The same wait as in OpenAndLoad, for windows such as those WriteResourceWindow makes.
        for (int i = 0; i < 10 && w == nullptr && UIManager::GetUI(name) == nullptr; ++i) Step();
        return w != nullptr ? w : UIManager::GetUI(name);
    }
    static std::vector<std::string> TakeCalls() {
        std::vector<std::string> calls = std::move(UITestWindow::Calls());
        // A moved-from vector is valid but its content is unspecified, so it is cleared
        // explicitly.
        UITestWindow::Calls().clear();
        return calls;
    }
};

}  // namespace Pellimorne::Framework::UI::Test
