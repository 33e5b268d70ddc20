#pragma once
// Starts an httplib server that is already bound on its own thread and returns once it accepts.
// httplib's stop() does nothing to a server that is not running yet, so a stop right after a start
// would leave accept() waiting forever and the thread's join with it.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

inline std::thread IniciaOuvinte(httplib::Server& servidor) {
    auto terminou = std::make_shared<std::atomic<bool>>(false);
    std::thread linha([&servidor, terminou] {
        servidor.listen_after_bind();
        *terminou = true;
    });
    while (!servidor.is_running() && !*terminou)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return linha;
}
