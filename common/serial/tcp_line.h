// A serial line served over TCP by a serial server (ser2net's raw tcp accepter): a client
// connection to host:port, opened without blocking the program's thread. The connect (name
// lookup included) either succeeds or fails within connectTimeoutMs; once connected, a
// command goes out at once (no delay for coalescing) and keep-alive probes find a far end
// that vanished without closing (a dropped network, a powered-off server) within about half
// a minute. Whatever ends the connection - refused, timed out, closed by the server, reset -
// is said once through onFailed, after the line has let the connection go. The suite only
// ever connects: nothing here listens. Held by QtSerialPort for ports mapped to host:port.
#pragma once

#include <QObject>
#include <QTcpSocket>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "clock/timer.h"
#include "serial/network_address.h"

namespace korvel {

class TcpLine : public QObject {
    Q_OBJECT
  public:
    explicit TcpLine(Clock& clock, QObject* parent = nullptr);
    ~TcpLine() override;

    static constexpr int connectTimeoutMs = 5000;
    // Bytes held on either side at most, as for a device: what arrives while the program
    // does not read waits in the system, and a write that would hold more is refused.
    static constexpr long bufferLimit = 64 * 1024;

    enum class State { Closed, Connecting, Connected };
    State state() const { return state_; }
    const NetworkAddress& address() const { return address_; }

    // Starts connecting to `address`, letting go of any connection held; the outcome comes
    // as onConnected or onFailed. Bytes written meanwhile go out once connected.
    void connectTo(const NetworkAddress& address);
    // Lets the connection (or the attempt) go, without a word.
    void close();

    long bytesAvailable() const;
    std::string readAll();
    // The failure, if the bytes cannot be taken (closed line, full output buffer).
    std::optional<std::string> write(std::string_view bytes);

    std::function<void()> onConnected;
    std::function<void()> onData;
    // The connection or the attempt ended; the line is closed by then.
    std::function<void(const std::string& cause)> onFailed;

  private:
    void connected();
    void socketFailed();
    void fail(const std::string& cause);
    void tuneSocket();

    QTcpSocket socket_;
    Timer connectTimer_;
    NetworkAddress address_;
    State state_ = State::Closed;
};

}  // namespace korvel
