#pragma once

namespace Pellimorne::App {

// Files the app tables' categories with the table marker; called once at start, before the tables
// load.
class AppShellTables {
public:
    static void Register();
};

}  // namespace Pellimorne::App
