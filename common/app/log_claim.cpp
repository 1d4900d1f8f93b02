#include "app/log_claim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace korvel::app {

LogClaim::LogClaim(const std::string& folder, const std::string& program)
    : path_(folder + "/" + program + ".log") {
    for (int n = 1; n <= names; ++n) {
        const std::string name = n == 1 ? program : program + "-" + std::to_string(n);
        // The lock lives on a file of its own: the log itself is renamed by its rotation.
        const int fd = ::open((folder + "/." + name + ".lock").c_str(),
                              O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            lock_ = fd;
            path_ = folder + "/" + name + ".log";
            return;
        }
        ::close(fd);
    }
}

LogClaim::~LogClaim() {
    if (lock_ >= 0)
        ::close(lock_);
}

}  // namespace korvel::app
