#pragma once

#include <utility>  // before Asio: its awaitable.hpp misses it under C++20
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <memory>

namespace platform {

// A game-server link's socket, read and written as it is or through the TLS
// stream over it; the client and the local peer share it.
struct LinkStream {
    explicit LinkStream(boost::asio::io_context& context) : socket(context) {}

    template <class Buffer, class Handler>
    void read(const Buffer& buffer, Handler&& handler)
    {
        if (tls)
            boost::asio::async_read(*tls, buffer, std::forward<Handler>(handler));
        else
            boost::asio::async_read(socket, buffer, std::forward<Handler>(handler));
    }

    template <class Buffer, class Handler>
    void write(const Buffer& buffer, Handler&& handler)
    {
        if (tls)
            boost::asio::async_write(*tls, buffer, std::forward<Handler>(handler));
        else
            boost::asio::async_write(socket, buffer, std::forward<Handler>(handler));
    }

    boost::asio::ip::tcp::socket socket;
    std::unique_ptr<boost::asio::ssl::stream<boost::asio::ip::tcp::socket&>> tls;  // when the link is secured
};

}  // namespace platform
