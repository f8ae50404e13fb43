#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Pellimorne::Framework::UI {

// The parameters a spotlight mask is drawn with, by name: "_Center" (x, y in canvas units),
// "_Slider" (a circle's radius) or "_SliderX" and "_SliderY" (a rectangle's half sizes).
class GuideMaskMaterial {
public:
    void SetVector(const std::string& name, Engine::Vector4 v) { m_values[name] = v; }
    void SetFloat(const std::string& name, float v) { m_values[name] = {v, 0, 0, 0}; }
    Engine::Vector4 GetVector(const std::string& name) const;
    float GetFloat(const std::string& name) const { return GetVector(name).x; }
    bool HasProperty(const std::string& name) const { return m_values.count(name) != 0; }

private:
    std::map<std::string, Engine::Vector4> m_values;
};

// A full-screen spotlight mask: everything dark except a hole (a circle, or a rectangle once the
// rectangle parameters are set) around the material's centre. The software renderer has no
// shaders, so the dark part is drawn by five child images: four bands around the hole's box and,
// for a circle, a ring picture over the box itself. It takes the taps its tap filter lets it
// take (every tap without one).
class GuideMaskImage : public Engine::Graphic {
    PELLI_COMPONENT(GuideMaskImage, "Pellimorne.Framework.UI.GuideMaskImage")
public:
    GuideMaskMaterial& Material() { return m_material; }
    Engine::Color MaskColor() const { return m_maskColor; }

    bool Raycast(Engine::Vector2 screen, const Engine::Camera* eventCamera) const override;

    void Awake() override;
    void LateUpdate() override;
    // Places the bands and the ring for the current parameters.
    void Layout();

    void Serialize(Engine::Archive& ar) override;

private:
    Engine::Image* Piece(int index);

    GuideMaskMaterial m_material;
    Engine::Color m_maskColor{0.05f, 0.04f, 0.12f, 0.72f};
    std::shared_ptr<Engine::Sprite> m_holeSprite;
    Engine::Ref<Engine::Image> m_pieces[5];
};

}  // namespace Pellimorne::Framework::UI
