/*
 * Sets up a pseudo-terminal for the simulator. open() creates and unlocks the master, opens the
 * device side itself in raw mode and, if asked, links a path to it. The destructor removes the
 * link and closes both ends. Any failing step returns its error text, and whatever was opened by
 * then is left for the destructor.
 */
#include "pseudo_terminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "stale_path.h"

namespace rigsim {

PseudoTerminal::~PseudoTerminal() {
    if (!link_.empty())
        ::unlink(link_.c_str());
    if (keeper_ >= 0)
        ::close(keeper_);
    if (master_ >= 0)
        ::close(master_);
}

std::string PseudoTerminal::open(const std::string& link) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0)
        return std::string("posix_openpt: ") + std::strerror(errno);
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        return std::string("grantpt/unlockpt: ") + std::strerror(errno);
    const char* name = ::ptsname(master_);
    if (!name)
        return std::string("ptsname: ") + std::strerror(errno);
    device_ = name;
    keeper_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (keeper_ < 0)
        return "open " + device_ + ": " + std::strerror(errno);
    termios raw{};
    if (::tcgetattr(keeper_, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(keeper_, TCSANOW, &raw);
    }
    ::tcflush(keeper_, TCIOFLUSH);
    if (!link.empty()) {
        if (auto error = removeStale(link, PathKind::SymbolicLink); !error.empty())
            return error;
        if (::symlink(device_.c_str(), link.c_str()) != 0)
            return "symlink " + link + ": " + std::strerror(errno);
        // This is recorded only after symlink succeeds, so the destructor never unlinks a path
        // this object did not create.
        link_ = link;
    }
    return {};
}

}  // namespace rigsim
