#pragma once

// A small SMTP server on 127.0.0.1 for tests: EHLO/HELO, AUTH PLAIN and LOGIN, MAIL FROM,
// RCPT TO, DATA, RSET, NOOP, QUIT. It runs on its own thread (libcurl blocks the test's thread)
// and records every session. Header-only, so the core tests can use it too.

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace smtptest {

struct Session
{
    QByteArray mailFrom; // without angle brackets
    QList<QByteArray> rcptTo;
    QByteArray data; // after removing the dot stuffing, without the closing "."
    QByteArray authUser;
    QByteArray authPassword;
    QList<QByteArray> commands; // every command line as received (AUTH secrets included)
};

struct Options
{
    bool advertiseAuth = true;
    QByteArray mailFromReply = "250 OK";
    QByteArray rcptReply = "250 OK";
    QByteArray authReply = "235 Authentication successful";
};

class Server
{
public:
    explicit Server(Options options = {})
        : options_(std::move(options))
    {
        std::promise<quint16> ready;
        std::future<quint16> port = ready.get_future();
        thread_ = std::thread([this, &ready] { run(ready); });
        port_ = port.get();
    }
    ~Server()
    {
        stop_ = true;
        thread_.join();
    }
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    quint16 port() const { return port_; }

    // The sessions recorded so far, after waiting (up to 5 s) until there are at least `count`:
    // the client may return before the server has finished its side of QUIT.
    std::vector<Session> sessions(std::size_t count = 0) const
    {
        for (int i = 0; i < 500; ++i) {
            {
                std::lock_guard lock(mutex_);
                if (sessions_.size() >= count)
                    return sessions_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::lock_guard lock(mutex_);
        return sessions_;
    }

private:
    void run(std::promise<quint16> &ready)
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        ready.set_value(server.serverPort());
        while (!stop_) {
            if (!server.waitForNewConnection(20))
                continue;
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            Session session;
            serve(*socket, session);
            std::lock_guard lock(mutex_);
            sessions_.push_back(session);
        }
    }

    // One line without CR LF; false when the client went away or took too long.
    bool readLine(QTcpSocket &socket, QByteArray &line)
    {
        while (!buffer_.contains("\r\n")) {
            if (stop_ || !socket.waitForReadyRead(5000))
                return false;
            buffer_ += socket.readAll();
        }
        qsizetype end = buffer_.indexOf("\r\n");
        line = buffer_.left(end);
        buffer_.remove(0, end + 2);
        return true;
    }

    static void reply(QTcpSocket &socket, const QByteArray &text)
    {
        socket.write(text + "\r\n");
        socket.waitForBytesWritten(5000);
    }

    static QByteArray between(const QByteArray &line)
    {
        qsizetype open = line.indexOf('<');
        qsizetype close = line.lastIndexOf('>');
        return open >= 0 && close > open ? line.mid(open + 1, close - open - 1) : QByteArray();
    }

    void serve(QTcpSocket &socket, Session &session)
    {
        buffer_.clear();
        reply(socket, "220 127.0.0.1 ESMTP test");
        QByteArray line;
        while (readLine(socket, line)) {
            session.commands.append(line);
            QByteArray verb = line.split(' ').value(0).toUpper();
            if (verb == "EHLO" || verb == "HELO") {
                reply(socket,
                      options_.advertiseAuth
                          ? "250-127.0.0.1\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME"
                          : "250-127.0.0.1\r\n250 8BITMIME");
            } else if (verb == "AUTH") {
                QList<QByteArray> words = line.split(' ');
                if (words.value(1).toUpper() == "PLAIN") {
                    QByteArray initial = words.value(2);
                    if (initial.isEmpty()) {
                        reply(socket, "334 ");
                        if (!readLine(socket, initial))
                            return;
                    }
                    QList<QByteArray> parts = QByteArray::fromBase64(initial).split('\0');
                    session.authUser = parts.value(1);
                    session.authPassword = parts.value(2);
                } else {
                    QByteArray user = words.value(2);
                    if (user.isEmpty()) {
                        reply(socket, "334 VXNlcm5hbWU6");
                        if (!readLine(socket, user))
                            return;
                    }
                    QByteArray password;
                    reply(socket, "334 UGFzc3dvcmQ6");
                    if (!readLine(socket, password))
                        return;
                    session.authUser = QByteArray::fromBase64(user);
                    session.authPassword = QByteArray::fromBase64(password);
                }
                reply(socket, options_.authReply);
            } else if (verb == "MAIL") {
                session.mailFrom = between(line);
                reply(socket, options_.mailFromReply);
            } else if (verb == "RCPT") {
                session.rcptTo.append(between(line));
                reply(socket, options_.rcptReply);
            } else if (verb == "DATA") {
                reply(socket, "354 End data with <CR><LF>.<CR><LF>");
                QByteArray data;
                while (readLine(socket, line) && line != ".")
                    data += (line.startsWith('.') ? line.mid(1) : line) + "\r\n";
                session.data = data;
                reply(socket, "250 OK queued");
            } else if (verb == "QUIT") {
                reply(socket, "221 Bye");
                socket.disconnectFromHost();
                return;
            } else if (verb == "RSET" || verb == "NOOP") {
                reply(socket, "250 OK");
            } else {
                reply(socket, "502 Command not implemented");
            }
        }
    }

    Options options_;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    quint16 port_ = 0;
    QByteArray buffer_;
    mutable std::mutex mutex_;
    std::vector<Session> sessions_;
};

// A port on 127.0.0.1 that refuses connections: bound for a moment, then closed again.
inline quint16 refusedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace smtptest
