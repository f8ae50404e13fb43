#pragma once

// The tests' debugger: a fresh one on a 1080 x 1920 screen, drawn with the recording GUI.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debugger/Debugger.h"
#include "debugger/DebuggerGui.h"
#include "debugger/DebuggerPages.h"
#include "debugger/RecordingGui.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/EngineContext.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/WallClock.h"

namespace Pellimorne::Debugger::Testing {

// Every message of the engine log while it lives.
class LogCapture {
public:
    struct Line {
        std::string text;
        Engine::LogType type;
    };
    LogCapture() {
        m_handler = [this](const std::string& text, const std::string&, Engine::LogType type) {
            lines.push_back({text, type});
        };
        Engine::Debug::LogMessageReceived() += m_handler;
    }
    ~LogCapture() { Engine::Debug::LogMessageReceived() -= m_handler; }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Has(const std::string& text, Engine::LogType type) const {
        for (const Line& l : lines)
            if (l.text == text && l.type == type) return true;
        return false;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Line& l : lines) out.push_back(l.text);
        return out;
    }
    std::vector<Line> lines;

private:
    Engine::Delegate<Engine::Debug::LogHandler> m_handler;
};

class DebuggerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleOutput(false);
        Engine::Screen::SetResolution(1080, 1920);
        // 2026-03-02 10:00:00 local (UTC+8).
        Engine::WallClock::SetFixed(Engine::WallClock::FromFields(2026, 3, 2, 2, 0, 0), 8 * 3600);
        auto fake = std::make_unique<RecordingGui>();
        gui = fake.get();
        DebuggerGui::Install(std::move(fake));
    }
    void TearDown() override {
        Engine::ResetContext();
        DebuggerGui::Reset();
    }

    // A debugger of type T on a new object, through its creation and start steps.
    template <class T = Debugger>
    T* Make(float initScale = 1.5f) {
        Engine::GameObject* g = Engine::GameObject::Create("Debugger");
        g->SetActive(false);
        T* d = g->AddComponent<T>();
        d->m_initWindowScale = initScale;
        g->SetActive(true);
        Step();
        return d;
    }
    // Frames of 1/32 s: exact in binary, so sums of them are too.
    void Step(float dt = 1.0f / 32) { Engine::Player::Step(dt); }
    // Presses a control in the next pass and runs it; the press must hit something.
    void Press(const std::string& text) {
        gui->Press(text);
        Step();
        EXPECT_TRUE(gui->MissedPresses().empty()) << "nothing to press: " << text;
    }
    // Opens the full window on a page given by its toolbar path ("Debug", "Code").
    void Open(Debugger* d, const std::vector<std::string>& path) {
        d->SetShowFullWindow(true);
        Step();
        for (const std::string& tab : path) Press("<b>" + tab + "</b>");
    }

    RecordingGui* gui = nullptr;
};

}  // namespace Pellimorne::Debugger::Testing
