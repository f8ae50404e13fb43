#pragma once

// Test support for the table loader: an in-memory table asset handed to the loader, the errors
// logged, and the table events delivered. Used by the tests of every library with tables.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "framework/content/FrameworkContentModules.h"
#include "framework/content/OnTableConfigDelayReadFinishEventArgs.h"
#include "framework/content/OnTableConfigInitLoadFinishedEventArgs.h"
#include "framework/content/OnTableConfigLanguageConfigReadFinishEventArgs.h"
#include "framework/content/OnTableConfigLanguageRelatedConfigsReadFinishEventArgs.h"
#include "framework/content/OnTableConfigPreReadFinishEventArgs.h"
#include "framework/content/TableConfigHelper.h"
#include "framework/content/TablePathConfig.h"
#include "framework/core/EventManager.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/core/Log.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/DataTestSupport.h"
#include "framework/data/Encrypt.h"
#include "framework/data/EncryptHelper.h"

namespace Pellimorne::Framework::TableConfig::Testing {

// A fresh persistent folder, the shipped content, the errors logged (DataTest), and the loader
// fed from `asset`.
class TableTest : public Framework::Testing::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        Engine::TypeRegistry<PellimorneFrameworkModule>::Instance().Register<Event::EventManager>();
        FrameworkContentModules::Register();
        Subscribe(OnTableConfigInitLoadFinishedEventArgs::EventId(), "init");
        Subscribe(OnTableConfigPreReadFinishEventArgs::EventId(), "pre");
        Subscribe(OnTableConfigDelayReadFinishEventArgs::EventId(), "delay");
        Subscribe(OnTableConfigLanguageConfigReadFinishEventArgs::EventId(), "language");
        Subscribe(OnTableConfigLanguageRelatedConfigsReadFinishEventArgs::EventId(), "related");
        asset = std::make_shared<TableJsonConfig>();
        TableConfigHelper::SetAssetSource([this](const std::string& path) {
            requestedPaths.push_back(path);
            return available ? std::shared_ptr<const TableJsonConfig>(asset) : nullptr;
        });
        helper = std::make_shared<TableConfigHelper>();
    }
    void TearDown() override {
        for (const auto& [id, recorder] : m_handlers)
            FrameworkBoot::Event()->Unsubscribe(
                id, Engine::MakeDelegate(recorder.get(), &Recorder::On));
        TableConfigHelper::SetAssetSource(nullptr);
        DataTest::TearDown();
    }

    // A table text as the content compiler stores it: framed, and enciphered with the table key
    // pair when table encryption is on.
    static std::string Stored(const std::string& name, const std::string& table) {
        std::string payload = table;
        if (TablePathConfig::S_IsEncryptConfigJson())
            payload = *Encrypt::AesStr(table, *ClientSecrets::Get(ClientSecrets::kTableConfigKey),
                                       *ClientSecrets::Get(ClientSecrets::kTableConfigVector));
        auto bytes =
            EncryptHelper::Instance()->OffsetByte(payload, static_cast<uint32_t>(name.size()));
        return std::string(bytes.begin(), bytes.end());
    }
    void AddTable(const std::string& name, const std::string& table) {
        asset->ConfigTextAssets.push_back({name, Stored(name, table)});
    }

    // Delivers the queued events (the event module's update).
    static void DeliverEvents() { FrameworkBoot::Update(0.02f, 0.02f); }
    // One engine frame of `seconds`, then the event update, as the root object runs them.
    static void Frame(float seconds) {
        Engine::Player::Step(seconds);
        DeliverEvents();
    }

    // InitLoad, then the pre-read and delayed phases over the given row types, as the start-up
    // does once the initial load's event has arrived.
    void LoadAll(std::vector<TableType> preLoad, std::vector<TableType> delayLoad = {}) {
        helper->InitLoad();
        DeliverEvents();
        helper->SetLoadTableTypes(std::move(preLoad), std::move(delayLoad), {});
        helper->PreRead();
        helper->DelayRead();
        DeliverEvents();
    }

    bool Logged(const std::string& text) const {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
    std::string AllErrors() const {
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        return all;
    }

    std::shared_ptr<TableJsonConfig> asset;
    bool available = true;
    std::vector<std::string> requestedPaths;
    std::shared_ptr<TableConfigHelper> helper;
    std::vector<std::string>& errors = m_errors;
    std::vector<std::string> events;  // the table events in delivery order

private:
    void Subscribe(int32_t id, const char* name) {
        m_handlers.emplace_back(id, std::make_unique<Recorder>(Recorder{this, name}));
        FrameworkBoot::Event()->Subscribe(
            id, Engine::MakeDelegate(m_handlers.back().second.get(), &Recorder::On));
    }
    struct Recorder {
        TableTest* owner;
        const char* name;
        void On(const std::any&, Event::AppEventArgs*) { owner->events.push_back(name); }
    };
    std::vector<std::pair<int32_t, std::unique_ptr<Recorder>>> m_handlers;
};

}  // namespace Pellimorne::Framework::TableConfig::Testing
