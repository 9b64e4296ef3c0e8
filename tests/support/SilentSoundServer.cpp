// SPDX-License-Identifier: MIT
#include "SilentSoundServer.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tavrel::testing {
SilentSoundServer::SilentSoundServer() : listener_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, (folder_ / "native").c_str(), sizeof(address.sun_path) - 1);
    // The kernel completes a connection to a listening socket by itself; nobody accepts it.
    if (listener_ < 0 ||
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listener_, 16) != 0) {
        const std::string error = std::strerror(errno);
        if (listener_ >= 0) {
            close(listener_);
        }
        throw std::runtime_error("cannot listen on a socket: " + error);
    }
    pointedAt_.emplace("PULSE_SERVER", Address());
}

SilentSoundServer::~SilentSoundServer() {
    pointedAt_.reset();  // nobody is sent to the socket once it is gone
    close(listener_);
}

std::string SilentSoundServer::Address() const {
    return "unix:" + (folder_ / "native").string();
}

}  // namespace tavrel::testing
