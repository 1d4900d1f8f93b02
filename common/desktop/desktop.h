// Desktop services a program asks of its surroundings: asking another program to close by its
// window title (without waiting), a snapshot of the running processes, and starting a program
// by bare name. Korvel's source selection and shutdown use them; DesktopServices is the real
// one, FakeDesktop records the calls for tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::desktop {

// A description of what failed; nothing on success.
using Failure = std::optional<std::string>;

// One running process: its executable's file name and its argv[0] as the process gave it
// (a program under a Windows compatibility layer shows its ".exe" path there).
struct ProcessInfo {
    long pid = 0;
    std::string executableName;
    std::string argv0;
};

// Exact-case substring test on the executable name or argv[0] of any process.
bool anyProcessContains(const std::vector<ProcessInfo>& processes, std::string_view text);

class Desktop {
  public:
    virtual ~Desktop() = default;
    // Asks the program whose title is exactly `title` to close; returns at once. A title
    // nobody carries closes nothing.
    virtual void closeWindowByTitle(const std::string& title) = 0;
    virtual std::vector<ProcessInfo> processSnapshot() = 0;
    // Starts the program `name` (a bare file name such as "dovrel") detached: from the
    // caller's own folder if it is there, else from PATH. A missing program is a failure.
    virtual Failure startProgram(const std::string& name) = 0;
};

class FakeDesktop : public Desktop {
  public:
    void closeWindowByTitle(const std::string& title) override { closed.push_back(title); }
    std::vector<ProcessInfo> processSnapshot() override { return processes; }
    Failure startProgram(const std::string& name) override {
        started.push_back(name);
        for (const auto& missing : missingPrograms)
            if (missing == name)
                return "The program " + name + " was not found";
        return std::nullopt;
    }
    std::vector<std::string> closed;
    std::vector<std::string> started;
    std::vector<std::string> missingPrograms;
    std::vector<ProcessInfo> processes;
};

}  // namespace korvel::desktop
