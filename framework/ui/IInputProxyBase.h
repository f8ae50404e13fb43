#pragma once

// The global switch of UI and operation input: while it is off no input event is dispatched.
// The framework itself never turns it off.
class IInputProxyBase {
public:
    static bool IsActive() { return s_isActive; }
    static void SetIsActive(bool value) { s_isActive = value; }

protected:
    static inline bool s_isActive = true;
};
