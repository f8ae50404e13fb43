#pragma once

#include <string>

namespace Engine {

// One running copy of the game per data folder. The game takes the lock at start and holds it
// until the process ends (the system lets it go even after a crash); a second copy on the same
// folder is refused, so it never writes over the first one's saves.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "blokora.lock";

    // Locks Application::PersistentDataPath() for the rest of the run (true at once when this
    // process holds it already). False with a reason a player can read when another process
    // holds it, or when the lock file cannot be made.
    static bool Acquire(std::string* error);
    static bool IsHeld();
    // Lets the lock go (tests; a process that is about to end need not call it).
    static void Release();
};

}  // namespace Engine
