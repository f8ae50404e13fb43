#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

#include "framework/content/ITableConfig.h"
#include "framework/content/TableRowJson.h"

namespace Pellimorne::Framework::TableConfig {

// The common part of the table rows: the Id and an empty Reset. A row type adds its fields and a
// FromJson(row) that calls ReadId(row) and reads them.
class ATableConfig : public ITableConfig {
public:
    int32_t Id() const override { return m_Id; }
    void SetId(int32_t value) override { m_Id = value; }
    void Reset() override {}

protected:
    void ReadId(const nlohmann::json& row) { TableRowJson::Read(row, "Id", m_Id); }

    int32_t m_Id = 0;
};

}  // namespace Pellimorne::Framework::TableConfig
