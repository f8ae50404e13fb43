#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace Pellimorne::Framework {

// Helpers on engine objects; angles in degrees.
class ExpandMethod {
public:
    // Values joined by "|".
    static std::string ToSaveString(const Engine::Vector3& v);
    static std::string ToSaveString(const Engine::Vector2& v);
    static std::string ToSaveString(const Engine::Color& color);
    static std::string ToSaveString(const std::vector<std::string>& list);

    static Engine::Vector3 Vector3RotateInXZ(const Engine::Vector3& dir, float angle);
    static Engine::Vector3 Vector3RotateInXZ2(const Engine::Vector3& dir, float angle);
    static Engine::Vector3 PostionRotateInXZ(const Engine::Vector3& pos,
                                             const Engine::Vector3& center, float angle);
    // 0 to 360: the angle between the directions, measured the other way round when the turn from
    // dir to aimDir is counter-clockwise in x-z.
    static float GetRotationAngle(const Engine::Vector3& dir, const Engine::Vector3& aimDir);

    static void SetScale(Engine::Transform* tr, const Engine::Vector3& scale, bool recursion);
    static void SetActiveOptimize(Engine::GameObject* go, bool isActive);
    // The layer of the object and, depth first, of every object below it (inactive ones too).
    static void SetLayer(Engine::GameObject* obj, int layer);
};

}  // namespace Pellimorne::Framework
