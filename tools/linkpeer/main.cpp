// linkpeer: a peer of the suite's link on the session bus, for tests and for diagnosing a
// station. Serves a topic or calls one; see usage() and docs/link.md.
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <QDBusConnection>
#include <QDBusMessage>
#include "help_and_version.h"
#include "line_splitter.h"
#include "link/client_link.h"
#include "link/dbus_transport.h"
#include "monotonic_clock.h"
#include "peer_server.h"

using namespace korvel;

namespace {

// Exit codes: 1 for a failed call or a missing bus, 2 for bad arguments, 3 when an advised source
// closes its link.
constexpr int exitFailure = 1;
constexpr int exitUsage = 2;
constexpr int exitSourceGone = 3;

const char* const usageText =
    "usage: linkpeer serve APPLICATION|TOPIC [ITEM=VALUE ...]\n"
    "       linkpeer request APPLICATION|TOPIC ITEM\n"
    "       linkpeer advise [--timestamps] APPLICATION|TOPIC ITEM [ITEM ...]\n"
    "       linkpeer execute APPLICATION|TOPIC COMMAND\n"
    "       linkpeer poke APPLICATION|TOPIC ITEM VALUE\n"
    "       linkpeer close TITLE\n"
    "       linkpeer --help | --version\n"
    "serve: standard input lines ITEM=VALUE change items; every execute and poke\n"
    "received is printed. advise: prints ITEM=VALUE now and on every change;\n"
    "--timestamps starts each line with the time the value arrived (CLOCK_MONOTONIC,\n"
    "microseconds) and a space.\n";

void usage() {
    std::cerr << usageText;
}

// std::endl flushes each line, so a reader on a pipe sees it at once.
void printLine(const std::string& line) {
    std::cout << line << std::endl;
}

int fail(const link::Error& error) {
    std::cerr << "linkpeer: " << error.description << "\n";
    return exitFailure;
}

// Reads standard input as lines (see LineSplitter) and hands each to `onLine`; `onEnd` runs
// at end of input.
class LineReader : public QObject {
  public:
    // The notifier fires when standard input is readable; onLine goes to the splitter, which calls
    // it for each complete line.
    LineReader(std::function<void(const std::string&)> onLine, std::function<void()> onEnd)
        : notifier_(STDIN_FILENO, QSocketNotifier::Read), onEnd_(std::move(onEnd)) {
        splitter_.onLine = std::move(onLine);
        splitter_.onOverlong = [] {
            std::cerr << "linkpeer: a line longer than " << linkpeer::LineSplitter::maxLine
                      << " bytes is ignored\n";
        };
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { readSome(); });
    }

  private:
    void readSome() {
        char chunk[4096];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        // End of input and a read error both disable the notifier so it stops firing. They hand
        // any unfinished last line on through finish(), then run onEnd.
        if (n <= 0) {
            notifier_.setEnabled(false);
            splitter_.finish();
            onEnd_();
            return;
        }
        splitter_.feed(std::string_view(chunk, static_cast<std::size_t>(n)));
    }
    QSocketNotifier notifier_;
    linkpeer::LineSplitter splitter_;
    std::function<void()> onEnd_;
};

int serve(link::Transport& transport, const link::Address& address,
          const std::vector<std::string>& assignments) {
    linkpeer::PeerServer server(transport, address);
    server.report = printLine;
    // Initial assignments are applied before the server starts, and the first one that is not
    // ITEM=VALUE stops with exit 2 before anything is served.
    for (const auto& assignment : assignments)
        if (!server.setFromText(assignment)) {
            std::cerr << "linkpeer: not ITEM=VALUE: " << assignment << "\n";
            return exitUsage;
        }
    if (auto failure = server.start())
        return fail(*failure);
    printLine("serving " + address.text());
    // reader lives on this stack frame for the whole of exec(), which keeps its notifier and the
    // captured server alive; end of standard input quits the event loop.
    LineReader reader(
        [&server](const std::string& line) {
            if (line.empty())
                return;
            if (!server.setFromText(line))
                std::cerr << "linkpeer: not ITEM=VALUE: " << line << "\n";
        },
        [] { QCoreApplication::quit(); });
    return QCoreApplication::exec();
}

int advise(link::Transport& transport, const std::string& topic,
           const std::vector<std::string>& items, bool timestamps) {
    auto print = [timestamps](const std::string& line) {
        if (timestamps)
            printLine(std::to_string(tools::monotonicMicroseconds()) + " " + line);
        else
            printLine(line);
    };
    // Each entry is held by unique_ptr because the label's address goes to the ClientLink and into
    // onChange; moving the pointer into the vector keeps that address valid as the vector grows.
    struct Advised {
        ui::Label label;
        std::unique_ptr<link::ClientLink> link;
    };
    std::vector<std::unique_ptr<Advised>> advised;
    int status = 0;
    for (const auto& item : items) {
        auto entry = std::make_unique<Advised>();
        entry->link = std::make_unique<link::ClientLink>(transport, entry->label);
        entry->link->setLinkTopic(topic);
        entry->link->setLinkItem(item);
        entry->label.onChange = [label = &entry->label, item, print] {
            print(item + "=" + linkpeer::escapeLine(label->text()));
        };
        // status is captured by reference and stays alive through exec(). Only the first link to
        // close prints and exits with 3; later ones return at once.
        entry->link->onLinkClose = [&status] {
            if (status)
                return;
            std::cerr << "linkpeer: the source went away\n";
            status = exitSourceGone;
            QCoreApplication::exit(exitSourceGone);
        };
        // The first value is printed even when it is empty.
        if (auto failure = entry->link->setLinkMode(link::mode::automatic))
            return fail(*failure);
        if (entry->label.text().empty())
            print(item + "=");
        advised.push_back(std::move(entry));
    }
    const int code = QCoreApplication::exec();
    // A source that went away takes precedence over exec's own return code.
    return status ? status : code;
}

}  // namespace

int main(int argc, char** argv) {
    korvel::tools::handleHelpAndVersion(argc, argv, "linkpeer", usageText);
    QCoreApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2) {
        usage();
        return exitUsage;
    }
    const std::string verb = args[0];
    // --timestamps is recognised only right after advise and is removed from the arguments, so
    // their count is checked again.
    const bool timestamps = verb == "advise" && args[1] == "--timestamps";
    if (timestamps)
        args.erase(args.begin() + 1);
    if (args.size() < 2) {
        usage();
        return exitUsage;
    }
    link::DBusTransport transport;
    if (!transport.connected()) {
        std::cerr << "linkpeer: no session bus\n";
        return exitFailure;
    }
    if (verb == "close" && args.size() == 2) {
        // Unlike the programs, the tool waits for the answer, so it can say when nobody has
        // the title.
        auto message = QDBusMessage::createMethodCall(
            QString::fromStdString(link::busName(args[1])), QStringLiteral("/"),
            QString::fromUtf8(link::appInterface.data(), qsizetype(link::appInterface.size())),
            QStringLiteral("Close"));
        // Blocks for up to 3000 ms; any error reply, such as no owner for the title or no answer
        // in time, prints its message and exits 1.
        const auto reply = QDBusConnection::sessionBus().call(message, QDBus::Block, 3000);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            std::cerr << "linkpeer: " << reply.errorMessage().toStdString() << "\n";
            return exitFailure;
        }
        return 0;
    }
    const auto address = link::parseTopic(args[1]);
    if (!address) {
        std::cerr << "linkpeer: not APPLICATION|TOPIC: " << args[1] << "\n";
        return exitUsage;
    }
    // These are the arguments after APPLICATION|TOPIC. Each verb below checks how many it got, and
    // any other combination prints usage and exits 2.
    std::vector<std::string> rest(args.begin() + 2, args.end());
    if (verb == "serve")
        return serve(transport, *address, rest);
    if (verb == "advise" && !rest.empty())
        return advise(transport, args[1], rest, timestamps);
    if (verb == "request" && rest.size() == 1) {
        std::string value;
        if (auto failure = transport.request(*address, rest[0], value))
            return fail(*failure);
        // The value goes through escapeLine, as advise does for its values.
        printLine(linkpeer::escapeLine(value));
        return 0;
    }
    if (verb == "execute" && rest.size() == 1) {
        if (auto failure = transport.execute(*address, rest[0]))
            return fail(*failure);
        return 0;
    }
    if (verb == "poke" && rest.size() == 2) {
        if (auto failure = transport.poke(*address, rest[0], rest[1]))
            return fail(*failure);
        return 0;
    }
    usage();
    return exitUsage;
}
