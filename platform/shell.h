// Shell services: open a document or address, explore a folder, "is a program associated", start a file.
#pragma once

#include <functional>
#include <memory>
#include <string>

class IShell {
public:
    virtual ~IShell() = default;
    // Opens a document, folder or address with its associated program; true when handed over. Whether the
    // desktop then manages to open it is known only later: the system shell reports a failure through the
    // handler it was made with.
    virtual bool Open(const std::string& target) = 0;
    // Opens a folder in the file manager; true when handed over (a later failure is reported like Open's).
    virtual bool Explore(const std::string& folder) = 0;
    // True when some program is associated with the file's type.
    virtual bool HasAssociatedProgram(const std::string& file) = 0;
    // Starts a program file without waiting; true when it started.
    virtual bool StartFile(const std::string& file) = 0;
    // True when a top-level window with exactly this title exists.
    virtual bool FindWindowByTitle(const std::string& title) = 0;
};

namespace Shell {
IShell& Service();
// Installs a shell (the system one without window lookup when none was installed); returns the one it
// replaces.
std::unique_ptr<IShell> Install(std::unique_ptr<IShell> shell);
} // namespace Shell

// Looks a top-level window up by its exact title.
using TWindowFinder = std::function<bool(const std::string& title)>;

// Told, on the event loop, the target of an Open or Explore that the desktop could not open.
using TOpenFailed = std::function<void(const std::string& target)>;

// The system shell: xdg-open (or gio open), xdg-mime and QProcess. Looking a window up needs the display, so
// the lookup is the caller's: the GUI program passes FindTopLevelWindowByTitle (windowfinder.h); without one
// no window is ever found. The opener runs in a session of its own, so it outlives the program and a Ctrl+C
// on the program's terminal; its exit status is watched without waiting, and an opener that ends with a
// failure is passed to `openFailed`.
std::unique_ptr<IShell> MakeSystemShell(TWindowFinder findWindow = {}, TOpenFailed openFailed = {});
