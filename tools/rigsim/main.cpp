// rigsim: a transceiver on a pseudo-terminal for tests and the demo. It answers as a Kenwood
// radio or an FT-2000, or as an IC-7000 or IC-7800 on a CI-V bus (civ_radio.h), or plays a
// logging program's traffic on the line, and takes control commands on standard input and on
// an optional control socket (see control_commands.h).
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "civ_radio.h"
#include "command_splitter.h"
#include "control_commands.h"
#include "help_and_version.h"
#include "logger_traffic.h"
#include "monotonic_clock.h"
#include "paced_output.h"
#include "pseudo_terminal.h"
#include "rig_state.h"
#include "stale_path.h"

namespace {

// Set only by the handler; the main loop tests it on each pass, and a signal during poll makes
// poll fail, which restarts the loop.
volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) {
    stopRequested = 1;
}

const char* usage =
    "usage: rigsim [--radio kenwood|ft2000|ic7000|ic7800]\n"
    "              [--logger "
    "dx4win-kenwood|dx4win-ft2000|dx4win-ic7000|dx4win-ic7800|ucx|antenna]\n"
    "              [--interval MS] [--link PATH] [--control SOCKET] [--baud BITS_PER_SECOND]\n"
    "              [--no-pace] [--split-at N] [--split-gap MS] [--set COMMAND]...\n"
    "              [--no-echo] [--collision | --nak] [--transceive] [--transceive-between]\n"
    "              [--address HEX] [--timestamps]\n"
    "       rigsim --help | --version\n"
    "--no-echo, --collision, --nak, --transceive: the CI-V radios (ic7000, ic7800) without the\n"
    "bus echo, answering with the jam code FCh or with FAh, sending command 00h when the\n"
    "frequency changes.\n"
    "--transceive-between: the command 00h frame waits for the next request and goes between\n"
    "its echo and its answer.\n"
    "--address HEX: the CI-V radio answers at this address (94 for an IC-7300) instead of its\n"
    "own; without --radio it is an IC-7000 there.\n"
    "Kenwood and FT-2000: after \"AI2;\" (Kenwood) or \"AI1;\" (FT-2000) the radio sends its\n"
    "IF answer by itself whenever it changes, until \"AI0;\".\n"
    "--timestamps: print \"TIME sent ANSWER\" for each answer that carries a frequency (IF,\n"
    "FA, FB; CI-V 03h and 00h in hexadecimal) once its last character is written to the line;\n"
    "and \"TIME changed COMMAND\" when a freq control command has changed the radio;\n"
    "TIME is CLOCK_MONOTONIC in microseconds.\n";

// Steady-clock milliseconds drive pacing and logger rounds; the --timestamps lines use
// monotonicMicroseconds instead.
std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A source of control lines (standard input or one socket connection).
struct ControlPeer {
    int fd;
    bool replies;  // socket peers get the answer; standard input answers on standard output
    // Bytes read after the last newline, kept until the line is complete.
    std::string pending;
};

struct Options {
    rigsim::Protocol protocol = rigsim::Protocol::Kenwood;
    std::optional<rigsim::civ::Radio> civRadio;
    bool echo = true;
    rigsim::civ::Reply civReply = rigsim::civ::Reply::Normal;
    bool transceive = false;
    bool transceiveBetween = false;
    std::optional<unsigned char> address;
    std::optional<rigsim::Logger> logger;
    long intervalMs = 1000;
    std::string link;
    std::string control;
    long baud = 9600;
    bool pace = true;
    std::size_t splitAt = 0;
    long splitGapMs = 30;
    std::vector<std::string> setCommands;
    bool timestamps = false;
};

// Any unknown option, missing value or bad value gives nullopt, and main then prints the usage and
// exits with 2.
std::optional<Options> parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Consumes the next argument by advancing i, so the loop skips it.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc)
                return std::nullopt;
            return std::string(argv[++i]);
        };
        // stol must use the whole text and give a non-negative value; its exceptions for bad or
        // out-of-range text become false.
        auto numberOf = [&](long& target) {
            auto v = value();
            if (!v)
                return false;
            try {
                std::size_t used = 0;
                target = std::stol(*v, &used);
                return used == v->size() && target >= 0;
            } catch (...) {
                return false;
            }
        };
        if (arg == "--radio") {
            auto v = value();
            // Comparing the optional with a string literal is false when the value is missing, so
            // a missing value reaches the last branch and fails.
            if (v == "kenwood")
                o.protocol = rigsim::Protocol::Kenwood;
            else if (v == "ft2000")
                o.protocol = rigsim::Protocol::Ft2000;
            else if (!v || !(o.civRadio = rigsim::civ::radioNamed(*v)))
                return std::nullopt;
        } else if (arg == "--logger") {
            auto v = value();
            if (!v || !(o.logger = rigsim::loggerNamed(*v)))
                return std::nullopt;
        } else if (arg == "--interval") {
            if (!numberOf(o.intervalMs) || o.intervalMs < 10)
                return std::nullopt;
        } else if (arg == "--link") {
            auto v = value();
            if (!v)
                return std::nullopt;
            o.link = *v;
        } else if (arg == "--control") {
            auto v = value();
            if (!v)
                return std::nullopt;
            o.control = *v;
        } else if (arg == "--baud") {
            // At least 10 so that lineRate, baud / 10, is at least 1.
            if (!numberOf(o.baud) || o.baud < 10)
                return std::nullopt;
        } else if (arg == "--no-pace") {
            o.pace = false;
        } else if (arg == "--split-at") {
            long n = 0;
            if (!numberOf(n))
                return std::nullopt;
            o.splitAt = static_cast<std::size_t>(n);
        } else if (arg == "--split-gap") {
            if (!numberOf(o.splitGapMs) || o.splitGapMs < 0 ||
                o.splitGapMs > rigsim::PacedOutput::maxGapMs)
                return std::nullopt;
        } else if (arg == "--no-echo") {
            o.echo = false;
        } else if (arg == "--collision" || arg == "--nak") {
            // --collision and --nak exclude each other, and giving either one twice also fails.
            if (o.civReply != rigsim::civ::Reply::Normal)
                return std::nullopt;
            o.civReply =
                arg == "--nak" ? rigsim::civ::Reply::Refusal : rigsim::civ::Reply::Collision;
        } else if (arg == "--transceive") {
            o.transceive = true;
        } else if (arg == "--transceive-between") {
            // --transceive-between implies --transceive.
            o.transceive = o.transceiveBetween = true;
        } else if (arg == "--address") {
            auto v = value();
            if (!v || !(o.address = rigsim::civ::addressNamed(*v)))
                return std::nullopt;
        } else if (arg == "--timestamps") {
            o.timestamps = true;
        } else if (arg == "--set") {
            auto v = value();
            if (!v)
                return std::nullopt;
            o.setCommands.push_back(*v);
        } else {
            return std::nullopt;
        }
    }
    // --address alone gives IC-7000 behaviour at that address.
    if (o.address && !o.civRadio)
        o.civRadio = rigsim::civ::Radio::Ic7000;
    return o;
}

int listenOn(const std::string& path, std::string& error) {
    sockaddr_un address{};
    // sun_path needs room for the terminating NUL, which strncpy below leaves from the zeroed
    // struct.
    if (path.size() >= sizeof(address.sun_path)) {
        error = "control socket path too long";
        return -1;
    }
    error = rigsim::removeStale(path, rigsim::PathKind::Socket);
    if (!error.empty())
        return -1;
    // The socket result is tested together with bind and listen below, so a single error path
    // closes and reports.
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd, 4) != 0) {
        error = "control socket " + path + ": " + std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

// Loops over partial writes and stops silently on an error or a zero write; with SIGPIPE ignored,
// a vanished socket peer gives an error here instead of killing the process.
void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

// The --timestamps lines for the answers that have just left whole.
void printSent(const std::vector<std::string>& answers, std::int64_t microseconds) {
    // Flushes only when a line was printed.
    bool any = false;
    for (const auto& text : answers) {
        if (rigsim::carriesFrequency(text))
            std::cout << microseconds << " sent " << text << "\n";
        else if (rigsim::civ::carriesFrequency(text))
            std::cout << microseconds << " sent " << rigsim::civ::hexBytes(text) << "\n";
        else
            continue;
        any = true;
    }
    if (any)
        std::cout << std::flush;
}

}  // namespace

int main(int argc, char** argv) {
    korvel::tools::handleHelpAndVersion(argc, argv, "rigsim", usage);
    auto options = parseOptions(argc, argv);
    if (!options) {
        std::cerr << usage;
        return 2;
    }
    // The handler only sets the flag; no flags are set, so interrupted calls return an error
    // instead of restarting.
    struct sigaction action {};
    action.sa_handler = requestStop;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN);

    rigsim::PseudoTerminal line;
    if (auto error = line.open(options->link); !error.empty()) {
        std::cerr << "rigsim: " << error << "\n";
        return 1;
    }
    int controlFd = -1;
    if (!options->control.empty()) {
        std::string error;
        controlFd = listenOn(options->control, error);
        if (controlFd < 0) {
            std::cerr << "rigsim: " << error << "\n";
            return 1;
        }
    }

    // Ten bits a character on the line, so 9600 baud gives 960 characters a second.
    const long lineRate = options->baud / 10;
    rigsim::RigState state;
    rigsim::PacedOutput output(options->pace ? lineRate : 0);
    output.setSplit(options->splitAt, options->splitGapMs);
    rigsim::ControlTarget target{state, output, lineRate};
    // --set commands run in order before the loop; the first error reply ends the program with
    // exit code 2.
    for (const auto& command : options->setCommands) {
        const std::string reply = rigsim::runControlCommand(command, target);
        if (reply.rfind("error", 0) == 0) {
            std::cerr << "rigsim: --set " << command << ": " << reply << "\n";
            return 2;
        }
    }
    rigsim::CommandSplitter splitter;
    rigsim::civ::FrameSplitter frames;
    // 0 when no CI-V radio is chosen; it is used only when civRadio is set.
    const unsigned char civAddress = options->address ? *options->address
                                     : options->civRadio
                                         ? rigsim::civ::addressOf(*options->civRadio)
                                         : 0;
    // Starts at the current frequency, so no transceive frame goes out at start-up.
    std::int64_t announcedHz = state.receiveHz();
    // What the text radio last told by itself (reports on).
    std::string reportedIf;

    std::vector<ControlPeer> peers;
    // Standard input is the first control peer and answers on standard output.
    peers.push_back({STDIN_FILENO, false, {}});

    // std::endl flushes, so a process waiting for the ready line sees it at once.
    std::cout << "rigsim: ready " << line.path() << std::endl;

    std::int64_t nextRound = nowMs() + options->intervalMs;
    // More than this many characters queued means nobody reads the line: drop them.
    constexpr std::size_t queueLimit = 8192;

    while (!stopRequested && !target.quit) {
        const std::int64_t now = nowMs();
        // All pieces of a round are queued at the same time; output spaces them out.
        if (options->logger && now >= nextRound) {
            for (const auto& piece : rigsim::loggerRound(*options->logger, state))
                output.push(piece, now);
            nextRound = now + options->intervalMs;
        }
        // A CI-V radio in transceive mode tells the bus each new frequency by itself.
        if (options->civRadio && options->transceive && !options->transceiveBetween &&
            state.receiveHz() != announcedHz) {
            output.push(rigsim::civ::transceiveFrame(civAddress, state), now);
            announcedHz = state.receiveHz();
        }
        // A text radio with reports on sends its IF answer whenever it changes.
        if (!options->civRadio && !options->logger) {
            if (rigsim::reportsChanges(options->protocol, state)) {
                const std::string current = rigsim::readAnswer(options->protocol, state, "IF");
                // The first IF answer after reports are switched on is only recorded, not sent;
                // clearing it when reports are off makes the next switch-on record it afresh.
                if (current != reportedIf && !reportedIf.empty())
                    output.push(current, now);
                reportedIf = current;
            } else {
                reportedIf.clear();
            }
        }
        // Drops everything queued, including partly sent answers.
        if (output.queuedCharacters() > queueLimit)
            output.clear();
        const std::string due = output.take(now);
        // Finished answers are collected on every pass, even when nothing is due.
        const std::vector<std::string> finished = output.takeFinished();
        if (!due.empty()) {
            // Non-blocking: what the line cannot take now is lost, as on a real line.
            const ssize_t written = ::write(line.masterFd(), due.data(), due.size());
            // Timestamps are printed only when the whole due chunk was written; after a short
            // write they are lost.
            if (options->timestamps && written == static_cast<ssize_t>(due.size()))
                printSent(finished, korvel::tools::monotonicMicroseconds());
        }

        // Sleeps at most one second, no later than the next logger round, and no later than the
        // next due output, with at least 1 ms so that a due time just passed does not spin the
        // loop.
        std::int64_t wait = 1000;
        if (options->logger)
            wait = std::min(wait, std::max<std::int64_t>(0, nextRound - now));
        if (auto next = output.nextDueMs(); next >= 0)
            wait = std::min(wait, std::max<std::int64_t>(1, next - now));

        std::vector<pollfd> fds;
        // The order is the line, then the control socket if there is one, then the peers in vector
        // order; the index walk below relies on this order.
        fds.push_back({line.masterFd(), POLLIN, 0});
        if (controlFd >= 0)
            fds.push_back({controlFd, POLLIN, 0});
        for (const auto& peer : peers)
            fds.push_back({peer.fd, POLLIN, 0});
        // A failed poll, for example one interrupted by a signal, goes back to the loop test.
        if (::poll(fds.data(), fds.size(), static_cast<int>(wait)) < 0)
            continue;

        std::size_t index = 0;
        if (fds[index].revents & POLLIN) {
            char buffer[512];
            ssize_t n = ::read(line.masterFd(), buffer, sizeof buffer);
            // Every byte read is counted, in logger mode too, where nothing is answered.
            if (n > 0)
                target.received += static_cast<std::size_t>(n);
            const std::string_view bytes(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
            if (n > 0 && !options->logger && options->civRadio) {
                // A CI-V bus: every byte sent comes back to its sender before any answer.
                if (options->echo)
                    output.push(std::string(bytes), nowMs());
                for (const auto& frame : frames.feed(bytes)) {
                    const std::string reply =
                        rigsim::civ::answer(civAddress, state, frame, options->civReply);
                    // The knob turned while the request was on its way: the radio's own frame
                    // goes out between the echo and the answer.
                    if (options->transceiveBetween && !reply.empty() &&
                        state.receiveHz() != announcedHz) {
                        output.push(rigsim::civ::transceiveFrame(civAddress, state), nowMs());
                        announcedHz = state.receiveHz();
                    }
                    output.push(reply, nowMs());
                }
            } else if (n > 0 && !options->logger) {
                for (const auto& command : splitter.feed(bytes))
                    output.push(rigsim::answer(options->protocol, state, command), nowMs());
            }
        }
        ++index;
        if (controlFd >= 0) {
            if (fds[index].revents & POLLIN) {
                int client = ::accept4(controlFd, nullptr, nullptr, SOCK_CLOEXEC);
                // A new peer joins the end of peers but has no pollfd in this pass, so peerCount
                // below leaves it out.
                if (client >= 0)
                    peers.push_back({client, true, {}});
            }
            ++index;
        }
        const std::size_t peerCount = fds.size() - index;
        std::vector<int> closed;
        for (std::size_t p = 0; p < peerCount; ++p) {
            const pollfd& entry = fds[index + p];
            // POLLHUP and POLLERR are included so that a closed peer is read, gets 0 or an error,
            // and is dropped.
            if (!(entry.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // peers[p] matches fds[index + p] because peers only grows at the end during the walk,
            // and removals wait until after it.
            ControlPeer& peer = peers[p];
            char buffer[512];
            ssize_t n = ::read(peer.fd, buffer, sizeof buffer);
            // End of input on standard input drops that peer too, while the simulator keeps
            // running.
            if (n <= 0) {
                closed.push_back(peer.fd);
                continue;
            }
            peer.pending.append(buffer, static_cast<std::size_t>(n));
            std::size_t end;
            while ((end = peer.pending.find('\n')) != std::string::npos) {
                std::string command = peer.pending.substr(0, end);
                peer.pending.erase(0, end + 1);
                // Accepts CRLF line ends; blank lines get no answer.
                if (!command.empty() && command.back() == '\r')
                    command.pop_back();
                if (command.empty())
                    continue;
                const std::string reply = rigsim::runControlCommand(command, target) + "\n";
                // A "changed" line is printed only for a freq command that succeeded.
                if (options->timestamps && reply == "ok\n" && command.rfind("freq ", 0) == 0)
                    std::cout << korvel::tools::monotonicMicroseconds() << " changed " << command
                              << std::endl;
                if (peer.replies)
                    writeAll(peer.fd, reply);
                else
                    std::cout << reply << std::flush;
            }
            // More than 1024 bytes without a newline are discarded.
            if (peer.pending.size() > 1024)
                peer.pending.clear();
        }
        for (int fd : closed) {
            for (auto it = peers.begin(); it != peers.end(); ++it) {
                if (it->fd != fd)
                    continue;
                // Standard input is removed from the peers but never closed.
                if (fd != STDIN_FILENO)
                    ::close(fd);
                peers.erase(it);
                break;
            }
        }
    }
    for (const auto& peer : peers)
        if (peer.fd != STDIN_FILENO)
            ::close(peer.fd);
    if (controlFd >= 0) {
        ::close(controlFd);
        ::unlink(options->control.c_str());
    }
    return 0;
}
