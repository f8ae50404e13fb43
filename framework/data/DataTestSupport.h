/*
 * Gives data tests a gtest fixture with its own temporary data directory. SetUp points the engine
 * at that directory and at the shipped content, then subscribes a listener that gathers error
 * texts in m_errors. TearDown unsubscribes it before deleting the directory.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Delegate.h"
#include "engine/Files.h"
#include "framework/core/Log.h"
#include "framework/data/ClientSecrets.h"

namespace Pellimorne::Framework::Testing {

// A fresh persistent folder, the shipped content, and the console captured.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array.
        char pattern[] = "/tmp/blokora-data-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        Engine::Application::SetDataDirectory(m_dir);
        UseContent(BLOKORA_CONTENT_DIR);
        Engine::Debug::SetConsoleOutput(false);
        // Kept as a member so that TearDown can remove the same delegate; the lambda captures this
        // and must not outlive the fixture.
        m_listener = Engine::Delegate<Engine::Debug::LogHandler>(
            [this](const std::string& text, const std::string&, Engine::LogType type) {
                if (type == Engine::LogType::Error || type == Engine::LogType::Exception)
                    m_errors.push_back(text);
            });
        Engine::Debug::LogMessageReceived() += m_listener;
        Log::EnableLog(Log::LogFilter::logError);
    }

    void TearDown() override {
        Engine::Debug::LogMessageReceived() -= m_listener;
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    void UseContent(const std::string& dir) {
        Engine::Application::SetContentDirectory(dir);
        ClientSecrets::Reload();
    }

    static std::string Read(const std::string& path) {
        return Engine::Files::ReadAll(path).value_or("<missing>");
    }
    // ASSERT_TRUE returns from this helper alone, so after a failed write the calling test keeps
    // running.
    static void Write(const std::string& path, const std::string& text) {
        ASSERT_TRUE(Engine::Files::WriteAllAtomic(path, text));
    }

    std::string m_dir;
    std::vector<std::string> m_errors;
    Engine::Delegate<Engine::Debug::LogHandler> m_listener;
};

}  // namespace Pellimorne::Framework::Testing
