/*
 * Swaps a tile's sprite between its looks and fires an event for each press. SetLook() makes every
 * sprite change here, and it falls back to the sprite stored by Awake() when the wanted look has
 * none. A release restores the normal look only if the pressed one is still shown, so it does not
 * wipe out a hint.
 */
#include "app/play/Block.h"

#include "app/play/GameMgr.h"
#include "app/play/GameplayEventArgs.h"
#include "app/shell/AppBoot.h"
#include "app/shell/EventComponent.h"
#include "engine/Archive.h"
#include "engine/GameObject.h"
#include "engine/world/SpriteRenderer.h"

void TileLooks::Serialize(Engine::Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("pressed", m_pressed);
    ar.Value("highlighted", m_highlighted);
}

// The sprite found now becomes the normal look. A pooled tile must therefore come back with its
// normal sprite, or the next Block on it would store a pressed one.
void Block::Awake() {
    if (auto* r = GetGameObject()->GetComponent<Engine::SpriteRenderer>())
        m_normal = r->GetSprite();
}

void Block::SetLook(Look look) {
    auto* r = GetGameObject()->GetComponent<Engine::SpriteRenderer>();
    if (!r || look == m_look) return;
    m_look = look;
    auto* looks = GetGameObject()->GetComponent<TileLooks>();
    std::shared_ptr<Engine::Sprite> sprite = m_normal;
    if (looks && look == Look::Pressed && looks->Pressed()) sprite = looks->Pressed();
    if (looks && look == Look::Highlighted && looks->Highlighted()) sprite = looks->Highlighted();
    r->SetSprite(sprite);
}

void Block::OnMouseDown() {
    if (_blockType != BlockType::Default) return;
    SetLook(Look::Pressed);
    auto* events = Pellimorne::AppComponent::AppBoot::Event();
    if (!events) return;
    using namespace Pellimorne::App;
    ::GameMgr* game = ::GameMgr::Instance();
    if (game && game->IsNewplayer()) {
        auto* e = ClickBlockInGuideEventArgs::Create(m_GroupId);
        events->Fire(e->Id(), e);
    } else {
        auto* e = ClickBlockEventArgs::Create(Engine::Ref<Block>(this));
        events->Fire(e->Id(), e);
    }
}

void Block::OnMouseUp() {
    if (m_look == Look::Pressed) SetLook(Look::Normal);
}

void Block::OnDestroy() {
    // The tile object goes back to its pool with its normal look.
    SetLook(Look::Normal);
}
