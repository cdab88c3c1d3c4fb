/*
 * Carries bytes between two sockets per connection on one background thread, which sleeps in poll
 * on a wake pipe, the listener and both ends of each pair. A new client gets its own connection to
 * the target, and the two sockets are kept as a pair. The test's thread and the relay's thread
 * share the pairs, so the mutex guards them until the destructor has joined the thread.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// Passes TCP connections from a loopback port of its own on to a server,
// until the test drops them all: the server going away, as its clients see
// it, without stopping a server that other tests share.
class TcpRelay
{
public:
    TcpRelay(const QString &host, quint16 port)
    {
        m_target.sin_family = AF_INET;
        m_target.sin_port = htons(port);
        ::inet_pton(AF_INET, host.toLatin1().constData(), &m_target.sin_addr);
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // The local port stays 0, so the system picks a free one; getsockname then reads back
        // which one it was.
        sockaddr_in local = {};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&local), sizeof local);
        ::listen(m_listener, 16);
        socklen_t length = sizeof local;
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&local), &length);
        m_port = ntohs(local.sin_port);
        if (::pipe(m_wake) != 0)
            std::abort();
        m_thread = std::thread([this] { Run(); });
    }
    ~TcpRelay()
    {
        // Set before the byte is written, so the loop that the pipe wakes finds the flag already
        // true. The sockets are closed only after the join, when no poll uses them any more.
        m_stopping = true;
        if (::write(m_wake[1], "x", 1) != 1)
            std::abort(); // the relay's thread would never end
        m_thread.join();
        ::close(m_listener);
        ::close(m_wake[0]);
        ::close(m_wake[1]);
        for (const Pair &pair : m_pairs) {
            ::close(pair.client);
            ::close(pair.server);
        }
    }
    TcpRelay(const TcpRelay &) = delete;
    TcpRelay &operator=(const TcpRelay &) = delete;

    quint16 Port() const { return m_port; }

    // Cuts every connection relayed so far, both ways.
    void DropAll()
    {
        // Shuts the sockets down but leaves them open: the relay's thread may be polling these
        // descriptors. It wakes, reads the end of the stream in Pass, and closes and erases the
        // pair there.
        std::lock_guard lock(m_mutex);
        for (const Pair &pair : m_pairs) {
            ::shutdown(pair.client, SHUT_RDWR);
            ::shutdown(pair.server, SHUT_RDWR);
        }
    }

private:
    struct Pair
    {
        int client;
        int server;
    };

    void Run()
    {
        while (!m_stopping) {
            std::vector<pollfd> watched{{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
            {
                // The lock covers only the copying of the descriptors. Held through the endless
                // poll, it would block DropAll until some socket stirred.
                std::lock_guard lock(m_mutex);
                for (const Pair &pair : m_pairs) {
                    watched.push_back({pair.client, POLLIN, 0});
                    watched.push_back({pair.server, POLLIN, 0});
                }
            }
            if (::poll(watched.data(), watched.size(), -1) < 0)
                continue;
            if (watched[0].revents)
                continue; // the relay ends
            if (watched[1].revents)
                Accept();
            for (std::size_t i = 2; i < watched.size(); ++i) {
                if (watched[i].revents)
                    Pass(watched[i].fd);
            }
        }
    }

    void Accept()
    {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(server, reinterpret_cast<const sockaddr *>(&m_target), sizeof m_target) != 0) {
            ::close(client);
            ::close(server);
            return;
        }
        std::lock_guard lock(m_mutex);
        m_pairs.push_back({client, server});
    }

    // Passes what arrived on the socket to its other end; an end that
    // closed closes both.
    void Pass(int from)
    {
        std::lock_guard lock(m_mutex);
        // Looked up anew because both ends of a pair can be ready in one round: when the client's
        // end closes the pair, the server's descriptor is still in the watched list but no longer
        // found here.
        const auto pair = std::find_if(m_pairs.begin(), m_pairs.end(),
                                       [from](const Pair &p) { return p.client == from || p.server == from; });
        if (pair == m_pairs.end())
            return;
        const int to = pair->client == from ? pair->server : pair->client;
        char buffer[65536];
        const ssize_t got = ::recv(from, buffer, sizeof buffer, 0);
        bool open = got > 0;
        // A send may take only part: of 1000 bytes, 600 go first and the loop sends the other 400.
        // MSG_NOSIGNAL turns a vanished peer into an error return where SIGPIPE could end the test
        // program.
        for (ssize_t sent = 0; open && sent < got;) {
            const ssize_t n = ::send(to, buffer + sent, std::size_t(got - sent), MSG_NOSIGNAL);
            open = n > 0;
            sent += n;
        }
        if (!open) {
            ::close(pair->client);
            ::close(pair->server);
            m_pairs.erase(pair);
        }
    }

    sockaddr_in m_target = {};
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    quint16 m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::vector<Pair> m_pairs;
    std::thread m_thread;
};
