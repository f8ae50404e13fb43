/*
 * Adapts the view to the screen's proportions: Awake sets the orthographic size of both cameras
 * through FitSize, and Start scales the background. Absent cameras or background are skipped.
 */
#include "app/play/MainSceneCamera.h"

#include <algorithm>

#include "app/shell/AppBoot.h"
#include "engine/Application.h"
#include "engine/Archive.h"
#include "engine/Transform.h"
#include "engine/world/Camera.h"
#include "framework/ui/UIManager.h"

float MainSceneCamera::FitSize(float width, float height, float current) {
    // The width test comes first, so a zero width never reaches the division.
    if (width <= 0 || height / width <= 1.5f) return current;
    // A 1080 x 1920 screen gives about 9.6, and 1080 x 2400 about 12.
    return (height / width) / 1.777775f * 9.6f;
}

void MainSceneCamera::Awake() {
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    if (Engine::Camera* cam = mainCamera.Get())
        cam->SetOrthographicSize(FitSize(w, h, cam->OrthographicSize()));
    if (Engine::Camera* ui = Pellimorne::Framework::UI::UIManager::GetCamera())
        ui->SetOrthographicSize(FitSize(w, h, ui->OrthographicSize()));
}

void MainSceneCamera::Start() {
    Engine::Transform* bg = _imageBg.Get();
    if (!bg) return;
    float f = 1;
    if (auto* boot = Pellimorne::AppComponent::AppBoot::ExistingInstance()) f = boot->ScaleFactor();
    // The larger of the boot's factor and the safe-height scale wins, with 1 standing in when
    // there is no boot.
    if (auto* ui = Pellimorne::Framework::UI::UIManager::Instance())
        f = std::max(f, ui->GetSafeHeightScale());
    bg->SetLocalScale({f, f, 1});
}

void MainSceneCamera::Serialize(Engine::Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("mainCamera", mainCamera);
    ar.Value("_imageBg", _imageBg);
}
