#pragma once

namespace Pellimorne::App {

// Files the gameplay tables' categories with the table marker; called once at start, before the
// tables load.
class AppPlayTables {
public:
    static void Register();
};

}  // namespace Pellimorne::App
