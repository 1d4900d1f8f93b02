// ampsim: an Alpha 87A on a pseudo-terminal. Prints the device path (and makes a symlink to
// it when asked), answers the controller's commands as the amplifier does, paces its output
// at the line's character rate and logs the traffic on standard output. See --help.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "amplifier_model.h"
#include "help_and_version.h"
#include "line_io.h"
#include "monotonic_clock.h"

namespace {

// Set by the signal handler and by the hang-up count; the main loop checks it only at the top of
// each pass.
volatile sig_atomic_t stopRequested = 0;
void requestStop(int) {
    stopRequested = 1;
}

const char* const usage =
    "usage: ampsim [options]\n"
    "  --link PATH        also make PATH a symbolic link to the pseudo-terminal\n"
    "  --warmup SECONDS   length of the warm-up after AC ON (default 180)\n"
    "  --no-pacing        send replies at once instead of at 9600 baud (about 1 ms a character)\n"
    "  --split N[,N...]   cut every reply after these byte offsets, with a pause between pieces\n"
    "  --pause MS         the pause between the pieces of a split reply (default 40)\n"
    "  --soft-faults LIST eight fault numbers for SF, comma-separated\n"
    "  --hard-faults LIST eight fault numbers for HF, comma-separated\n"
    "  --noise            send a line of stray bytes before every reply\n"
    "  --hangup-after N   close the line after N commands (the far end goes away)\n"
    "  --log-meter        log the RM meter lines too (left out by default)\n"
    "  --log-raw          also log every received chunk as it arrived (=> lines)\n"
    "  --timestamps       start each -> line with the time its first byte arrived and each\n"
    "                     => line with the time of its chunk (CLOCK_MONOTONIC, microseconds)\n"
    "  --quiet            do not log the traffic\n"
    "  -h, --help         show this help and exit\n"
    "  -v, --version      show the version and exit\n";

// Splits on commas. Empty items are skipped and an item strtol cannot read gives 0, so "40,,x"
// gives {40, 0}.
std::vector<long> numberList(const char* text) {
    std::vector<long> values;
    std::string item;
    for (const char* p = text;; ++p) {
        if (*p == ',' || *p == '\0') {
            if (!item.empty())
                values.push_back(std::strtol(item.c_str(), nullptr, 10));
            item.clear();
            if (*p == '\0')
                break;
        } else {
            item += *p;
        }
    }
    return values;
}

// Control characters shown as <CR>, <LF> and hexadecimal, one log line per direction.
std::string visible(const std::string& bytes) {
    std::string out;
    // Bytes are read as unsigned so that values above 126 print as two hexadecimal digits, e.g.
    // byte 255 as <FF>.
    for (unsigned char c : bytes) {
        if (c == '\r')
            out += "<CR>";
        else if (c == '\n')
            out += "<LF>";
        else if (c < 32 || c >= 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", c);
            out += hex;
        } else
            out += static_cast<char>(c);
    }
    return out;
}

// The reply without its "RM" meter lines, which come several times a second.
std::string withoutMeterLines(const std::string& reply) {
    std::string out;
    std::size_t start = 0;
    while (start < reply.size()) {
        // Each line includes its CR LF, and a trailing part without one runs to the end. Only
        // lines that begin with RM are dropped, so "RM" inside a line is kept.
        std::size_t end = reply.find("\r\n", start);
        end = end == std::string::npos ? reply.size() : end + 2;
        if (reply.compare(start, 2, "RM") != 0)
            out += reply.substr(start, end - start);
        start = end;
    }
    return out;
}

std::int64_t nowMs() {
    using namespace std::chrono;
    // Milliseconds since the first call, on the steady clock, so a change of the wall clock cannot
    // move warm-up or pacing times.
    static const auto origin = steady_clock::now();
    return duration_cast<milliseconds>(steady_clock::now() - origin).count();
}

}  // namespace

int main(int argc, char** argv) {
    ampsim::AmplifierModel::Options model;
    std::string link;
    bool pacing = true, noise = false, quiet = false, logMeter = false, logRaw = false,
         timestamps = false;
    std::vector<std::size_t> splitAt;
    long pauseMs = 40, hangupAfter = -1;
    korvel::tools::handleHelpAndVersion(argc, argv, "ampsim", usage);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last matches no branch and falls through to the
        // usage text on standard error and exit 2.
        const bool hasValue = i + 1 < argc;
        if (arg == "--link" && hasValue) {
            link = argv[++i];
        } else if (arg == "--warmup" && hasValue) {
            // Seconds become milliseconds. A non-number gives 0, so the warm-up ends on the first
            // advance() after AC ON.
            model.warmUpMs = std::strtol(argv[++i], nullptr, 10) * 1000;
        } else if (arg == "--no-pacing") {
            pacing = false;
        } else if (arg == "--split" && hasValue) {
            // Offsets of 0 or below are dropped; PacedOutput sorts the rest.
            for (long v : numberList(argv[++i]))
                if (v > 0)
                    splitAt.push_back(static_cast<std::size_t>(v));
        } else if (arg == "--pause" && hasValue) {
            pauseMs = std::strtol(argv[++i], nullptr, 10);
        } else if ((arg == "--soft-faults" || arg == "--hard-faults") && hasValue) {
            std::vector<int> faults;
            for (long v : numberList(argv[++i]))
                faults.push_back(static_cast<int>(v));
            (arg == "--soft-faults" ? model.softFaults : model.hardFaults) = faults;
        } else if (arg == "--noise") {
            noise = true;
        } else if (arg == "--hangup-after" && hasValue) {
            hangupAfter = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--log-raw") {
            logRaw = true;
        } else if (arg == "--timestamps") {
            timestamps = true;
        } else if (arg == "--log-meter") {
            logMeter = true;
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            std::fputs(usage, arg == "--help" ? stdout : stderr);
            return arg == "--help" ? 0 : 2;
        }
    }

    // The master side is the simulator's end; the controller opens the device that ptsname names.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("ampsim: pseudo-terminal");
        return 1;
    }
    const std::string device = ptsname(master);
    // Holding the other side open keeps the line up between the controller's opens.
    const int keeper = open(device.c_str(), O_RDWR | O_NOCTTY);
    termios raw{};
    if (keeper >= 0 && tcgetattr(keeper, &raw) == 0) {
        // Raw mode turns off echo and line editing on the terminal side, so bytes pass unchanged
        // in both directions.
        cfmakeraw(&raw);
        tcsetattr(keeper, TCSANOW, &raw);
    }
    if (!link.empty()) {
        struct stat info {};
        // Only an existing symbolic link is replaced; any other file at PATH makes symlink fail
        // and the program exit with 1.
        if (lstat(link.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
            unlink(link.c_str());
        if (symlink(device.c_str(), link.c_str()) != 0) {
            std::perror(("ampsim: link " + link).c_str());
            return 1;
        }
    }
    signal(SIGINT, requestStop);
    signal(SIGTERM, requestStop);
    // With SIGPIPE ignored, a failed write returns an error, which ends the loop, instead of
    // killing the process.
    signal(SIGPIPE, SIG_IGN);
    std::printf("ampsim on %s%s%s\n", device.c_str(), link.empty() ? "" : " linked as ",
                link.c_str());
    std::fflush(stdout);

    ampsim::AmplifierModel amplifier(model);
    ampsim::CommandSplitter splitter;
    // At 9600 baud a character with its start and stop bits is ten bits, so 10000/9600 ≈ 1.04 ms.
    ampsim::PacedOutput output(pacing ? 10000.0 / 9600.0 : 0.0, splitAt, pauseMs);
    long commands = 0;
    // The noise line is queued ahead of each non-empty reply with the same time and is never
    // logged; the log shows each reply when it is queued, not when it leaves.
    auto send = [&](const std::string& reply, std::int64_t at) {
        if (reply.empty())
            return;
        if (noise)
            output.push(std::string("\x00\xff#?\b@", 6) + "\r\n", at);
        output.push(reply, at);
        const std::string shown = logMeter ? reply : withoutMeterLines(reply);
        if (!quiet && !shown.empty())
            std::printf("<- %s\n", visible(shown).c_str());
    };

    while (!stopRequested) {
        const std::int64_t now = nowMs();
        // advance() runs before take(), so a meter line or warm-up end due now can leave in this
        // same pass.
        send(amplifier.advance(now), now);
        const std::string due = output.take(now);
        if (!due.empty() && write(master, due.data(), due.size()) < 0)
            break;
        if (!quiet)
            std::fflush(stdout);

        // The sleep lasts at most 200 ms, less when output or the model is due sooner; a time
        // already past gives 0.
        int timeout = 200;
        for (std::int64_t next : {output.nextDueMs(), amplifier.nextEventMs()})
            if (next >= 0)
                timeout = static_cast<int>(
                    std::max<std::int64_t>(0, std::min<std::int64_t>(timeout, next - now)));
        pollfd fd{master, POLLIN, 0};
        // A timeout, an error, or an event without readable data goes back to the top of the loop.
        if (poll(&fd, 1, timeout) <= 0 || !(fd.revents & POLLIN))
            continue;
        char buffer[512];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        // Arrival times are microseconds and serve only the log; the model's times come from
        // nowMs() in milliseconds.
        const std::int64_t arrived = korvel::tools::monotonicMicroseconds();
        const std::string chunk(buffer, static_cast<std::size_t>(n));
        // With --timestamps a received line starts with its arrival time.
        auto stamp = [&](std::int64_t at) {
            return timestamps ? std::to_string(at) + " " : std::string();
        };
        if (logRaw && !quiet)
            std::printf("%s=> %s\n", stamp(arrived).c_str(), visible(chunk).c_str());
        // The splitter sees every received byte, so a command may span reads. The empty lines that
        // CR LF produces are skipped and not counted.
        for (const auto& line : splitter.takeLines(chunk, arrived)) {
            if (line.text.empty())
                continue;
            if (!quiet)
                std::printf("%s-> %s\n", stamp(line.firstByteAt).c_str(),
                            visible(line.text).c_str());
            // The command gets the time at which it is handled, not the time its first byte
            // arrived.
            send(amplifier.command(line.text, nowMs()), nowMs());
            // Only non-empty commands count, so --hangup-after 0 or 1 stops after the first one.
            if (hangupAfter >= 0 && ++commands >= hangupAfter)
                stopRequested = 1;
        }
    }
    close(master);
    if (keeper >= 0)
        close(keeper);
    if (!link.empty())
        unlink(link.c_str());
    if (!quiet)
        std::printf("ampsim: line closed\n");
    return 0;
}
