#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace Engine {

// The animator stand-in: a switch that templates carry for looping UI animations such as a
// button's pulse; enabling and disabling it is all the game does with it.
class Animator : public Behaviour {
    PELLI_COMPONENT(Animator, "Engine.Animator")
public:
    const std::string& Controller() const { return m_controller; }
    void SetController(std::string c) { m_controller = std::move(c); }
    float Speed() const { return m_speed; }
    void SetSpeed(float s) { m_speed = s; }
    void Serialize(Archive& ar) override;

private:
    std::string m_controller;
    float m_speed = 1;
};

}  // namespace Engine
