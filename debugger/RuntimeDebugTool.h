#pragma once

#include "debugger/Debugger.h"
#include "framework/content/SDKTools.h"

// The app's runtime debugger: the debugger with the testers' commands on its button page. One
// lives at a time, made by the main window's hidden gesture and kept until the app ends.
class RuntimeDebugTool : public Pellimorne::Debugger::Debugger {
    PELLI_COMPONENT(RuntimeDebugTool, "RuntimeDebugTool")
public:
    // The first call makes the scene object with the tool (its start step runs in the next frame
    // and its icon shows); later calls return the same one while it lives.
    static RuntimeDebugTool* Instance();
    // The tool if it was made and still lives; never makes one.
    static RuntimeDebugTool* Existing();
    // Makes Instance what the main window's gesture opens.
    static void Install();

    const Pellimorne::Debugger::DebuggerType& GetDebuggerType() const override;
    static const Pellimorne::Debugger::DebuggerType& StaticDebuggerType();
    void StartForPartialCustomMethods() override;

    // The button commands.
    void Common_ShowUserInfo();
    void Common_OpenQAMode();
    void Common_CloseQAMode();
    void Common_ShowRankTime();
    void Common_ShowAdInfo();
    void Common_SMss();

    void OnDestroy() override;

private:
    // The device check's listener: it must outlive the call, which keeps it.
    Pellimorne::Framework::SDKTools::DeviceValidCallback m_deviceValidCallback;
};
