/*
 * Wraps a QTcpSocket in a three-state line (Closed, Connecting, Connected) whose state_ gates
 * every signal and call. connectTo starts an attempt bounded by a timer; the connected signal
 * moves to Connected, tunes the socket and flushes what was written meanwhile. Socket errors, a
 * disconnect and the timeout all end in fail, which closes the line first and reports once.
 */
#include "serial/tcp_line.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace korvel {

TcpLine::TcpLine(Clock& clock, QObject* parent)
    : QObject(parent), connectTimer_(clock, connectTimeoutMs, [this] {
          fail("no connection to " + address_.text() + " within " +
               std::to_string(connectTimeoutMs / 1000) + " s");
      }) {
    socket_.setReadBufferSize(bufferLimit);
    connect(&socket_, &QTcpSocket::connected, this, [this] { connected(); });
    connect(&socket_, &QTcpSocket::readyRead, this, [this] {
        if (state_ == State::Connected && onData)
            onData();
    });
    // Both signals may come for one ending; the second finds the line already Closed and is
    // dropped.
    connect(&socket_, &QTcpSocket::errorOccurred, this, [this] { socketFailed(); });
    connect(&socket_, &QTcpSocket::disconnected, this, [this] { socketFailed(); });
}

TcpLine::~TcpLine() {
    onFailed = nullptr;
    close();
}

void TcpLine::connectTo(const NetworkAddress& address) {
    // The old connection goes silently: close sets Closed before aborting, so any signal the abort
    // raises finds socketFailed returning at once.
    close();
    address_ = address;
    state_ = State::Connecting;
    connectTimer_.setEnabled(true);
    socket_.connectToHost(QString::fromStdString(address.host), address.port);
}

void TcpLine::close() {
    connectTimer_.setEnabled(false);
    state_ = State::Closed;
    socket_.abort();
}

long TcpLine::bytesAvailable() const {
    return state_ == State::Connected ? static_cast<long>(socket_.bytesAvailable()) : 0;
}

std::string TcpLine::readAll() {
    if (state_ != State::Connected)
        return {};
    const QByteArray bytes = socket_.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::optional<std::string> TcpLine::write(std::string_view bytes) {
    if (state_ == State::Closed)
        return "the connection to " + address_.text() + " is closed";
    // Counts bytes still queued: with 60000 queued, an 8000-byte write (68000 > 65536) is refused
    // whole rather than partly taken.
    if (socket_.bytesToWrite() + static_cast<qint64>(bytes.size()) > bufferLimit)
        return "output buffer full: " + address_.text() + " takes no more data";
    const auto written = socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written != static_cast<qint64>(bytes.size()))
        return "write failed: " + socket_.errorString().toStdString();
    // While Connecting the bytes stay queued in the socket until connected() flushes them.
    if (state_ == State::Connected)
        socket_.flush();
    return std::nullopt;
}

void TcpLine::connected() {
    // A connected signal that comes after a timeout or close is ignored.
    if (state_ != State::Connecting)
        return;
    connectTimer_.setEnabled(false);
    state_ = State::Connected;
    tuneSocket();
    // Bytes written while connecting go out now.
    socket_.flush();
    if (onConnected)
        onConnected();
}

void TcpLine::tuneSocket() {
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket_.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    // The keep-alive timing and the user timeout are set on the raw descriptor with setsockopt;
    // without a descriptor only the two Qt options above apply.
    const auto fd = static_cast<int>(socket_.socketDescriptor());
    if (fd < 0)
        return;
    // A silent far end is probed after 10 s of quiet, every 5 s, and given up after 3 misses;
    // bytes not acknowledged within 20 s end the connection too.
    const int idleSeconds = 10, intervalSeconds = 5, probes = 3;
    const unsigned int unacknowledgedMs = 20000;
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idleSeconds, sizeof idleSeconds);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &intervalSeconds, sizeof intervalSeconds);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
    ::setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &unacknowledgedMs, sizeof unacknowledgedMs);
}

void TcpLine::socketFailed() {
    if (state_ == State::Closed)
        return;
    // Taken before fail runs, since close resets state_.
    const bool wasConnected = state_ == State::Connected;
    std::string cause;
    switch (socket_.error()) {
        case QAbstractSocket::ConnectionRefusedError:
            cause = address_.text() + " refused the connection";
            break;
        case QAbstractSocket::HostNotFoundError:
            cause = "no such host: " + address_.host;
            break;
        case QAbstractSocket::RemoteHostClosedError:
            cause = "the connection was closed by " + address_.text();
            break;
        default:
            cause = (wasConnected ? "the connection to " : "no connection to ") + address_.text() +
                    ": " + socket_.errorString().toStdString();
            break;
    }
    // An unknown error on a connection that was up is reported as a close by the far end rather
    // than with the socket's error text.
    if (wasConnected && socket_.error() == QAbstractSocket::UnknownSocketError)
        cause = "the connection was closed by " + address_.text();
    fail(cause);
}

void TcpLine::fail(const std::string& cause) {
    if (state_ == State::Closed)
        return;
    // Closed before onFailed runs, so the callback sees a Closed line and may call connectTo
    // again.
    close();
    if (onFailed)
        onFailed(cause);
}

}  // namespace korvel
