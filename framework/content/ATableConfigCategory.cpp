/*
 * Turns the stored text of a table into rows held by Id. The text is looked up by name, deciphered
 * and split into lines; each line is parsed as a JSON object, made into a row by the caller's
 * function and added to a dictionary that keeps line order. Failures leave as
 * PellimorneFrameworkException, so a category does not carry on after a bad line.
 */
#include "framework/content/ATableConfigCategory.h"

#include <stdexcept>
#include <string>

#include "framework/content/TableConfigHelper.h"
#include "framework/content/TableRowJson.h"
#include "framework/content/TableText.h"
#include "framework/core/PellimorneFrameworkException.h"

namespace Pellimorne::Framework::TableConfig {

bool TableConfigDict::Add(std::shared_ptr<ITableConfig> record) {
    // The index holds the row's position, which is the size before the push. A duplicate id
    // changes neither container, and positions stay valid because rows are only removed all
    // together, by Clear.
    if (!m_index.emplace(record->Id(), m_values.size()).second) return false;
    m_values.push_back(std::move(record));
    return true;
}

std::shared_ptr<ITableConfig> TableConfigDict::Find(int32_t id) const {
    auto it = m_index.find(id);
    return it == m_index.end() ? nullptr : m_values[it->second];
}

void TableConfigDict::Clear() {
    m_values.clear();
    m_index.clear();
}

void ATableConfigCategory<void>::ReadTable(std::string_view textName, TableConfigDict& rows,
                                           const MakeRow& make) {
    auto stored = TableConfigHelper::GetText(textName);
    if (!stored)
        throw PellimorneFrameworkException("load config file fail, key: " + std::string(textName),
                                           std::make_exception_ptr(std::runtime_error(
                                               "the table asset holds no text of that name")));
    ReadTableText(textName, *stored, rows, make);
}

void ATableConfigCategory<void>::ReadTableText(std::string_view textName, std::string_view stored,
                                               TableConfigDict& rows, const MakeRow& make) {
    std::string text = TableText::Decipher(textName, stored);
    TableText::ForEachLine(text, [&](std::string_view trimmed, std::string_view raw) {
        try {
            std::shared_ptr<ITableConfig> record = make(TableRowJson::ParseObject(trimmed));
            // Reset runs after the fields are read and before the row is filed, so Add uses the Id
            // that Reset leaves.
            record->Reset();
            // Passed as a copy, because the message below still needs the record. The throw is
            // inside the try, so a duplicate Id is also reported with its line.
            if (!rows.Add(record))
                throw std::runtime_error("the Id " + std::to_string(record->Id()) +
                                         " is already in the table");
        } catch (const std::exception&) {
            throw PellimorneFrameworkException("parser json fail: " + std::string(raw),
                                               std::current_exception());
        }
    });
}

void ATableConfigCategory<void>::AddToCache(TableConfigDict& cache,
                                            std::shared_ptr<ITableConfig> record) {
    // Read before the move, which leaves `record` null.
    int32_t id = record->Id();
    if (!cache.Add(std::move(record))) ThrowDuplicateKey(std::to_string(id));
}

void ATableConfigCategory<void>::ThrowDuplicateKey(const std::string& key) {
    throw PellimorneFrameworkException("An item with the same key has already been added. Key: " +
                                       key);
}

void ATableConfigCategory<void>::ThrowEmpty(const Engine::TypeInfo& rowType) {
    throw PellimorneFrameworkException("Sequence contains no elements: the table " +
                                       std::string(rowType.fullName) + " is empty");
}

}  // namespace Pellimorne::Framework::TableConfig
