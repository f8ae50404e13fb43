#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ui/UIWindowBase.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Gorsewick {
class SpawnPool;
}

class InputUIOnClickEvent;

namespace Pellimorne::Framework::UI {

// The overlay window a running guide opens as "GuideWindow": the dimming mask, the main tip with
// its typewriter text, further tip texts, the pointing hands and arrows placed over the objects
// of other windows, and effects from the window manager's pool group.
class GuideWindowBase : public UIWindowBase {
    PELLI_COMPONENT(GuideWindowBase, "Pellimorne.Framework.UI.GuideWindowBase")
public:
    static constexpr const char* kName = "GuideWindow";
    static constexpr float kSecondsPerCharacter = 0.1f;

    void OnInit() override;
    void OnOpen() override;
    void OnUIDestroy() override {}

    virtual void OnInitUI() {}
    virtual void OnOpenUI() {}
    virtual void ShowDefaultTips(const std::string& defaultContent, Engine::Vector3 decaultPos);
    virtual void ShowCustomTips(const std::vector<std::optional<std::string>>& textObjects,
                                const std::vector<std::optional<std::string>>& textContents);
    virtual void ClearTips();
    virtual void SetMaskAlpha(float alpha);

    void ShowTips(const std::string& defaultContent, Engine::Vector3 decaultPos,
                  const std::vector<std::optional<std::string>>& textObjects,
                  const std::vector<std::optional<std::string>>& textContents);
    // The guide window's node uiName points at object objName of window ui (false when either is
    // missing, which is logged).
    bool ShowGuideUIByObject(const std::string& uiName, UIBase* ui, const std::string& objName,
                             Engine::Vector3 offset, bool isFollow);
    bool ShowGuideUIByItem(const std::string& uiName, UIBase* ui, const std::string& itemName,
                           Engine::Vector3 offset, bool isFollow);
    void ShowGuideUI(Engine::GameObject* guideUI, Engine::GameObject* aimUI, Engine::Vector3 offset,
                     bool isFollow);
    void HideGuideUI(const std::string& uiName);
    void HideAllGuideUI();

    Engine::GameObject* CreateEffect(const std::string& effectName);
    Engine::GameObject* CreateEffect(const std::string& effectName, UIBase* ui,
                                     Engine::Vector3 offset, bool isFollow);
    void ClearEffect();

    static Gorsewick::SpawnPool* UIPoolGroup();

    void OnClickMask(InputUIOnClickEvent* e);

    std::vector<Engine::Ref<Engine::GameObject>> m_effectList;
    std::vector<Engine::Ref<Engine::GameObject>> m_guideUiList;
    std::vector<Engine::Ref<Engine::Text>> m_customTxtList;
    Engine::Ref<Engine::Button> maskBtn;
    Engine::Ref<Engine::Image> m_mask;
    Engine::Ref<Engine::Text> m_TipText;
    Engine::Ref<Engine::GameObject> m_TipTransfrom;

protected:
    // Types the text in at the window's pace (rich text on).
    static void TypeIn(Engine::Text* text, const std::string& content);
    Engine::Transform* RootTransform();
};

}  // namespace Pellimorne::Framework::UI
