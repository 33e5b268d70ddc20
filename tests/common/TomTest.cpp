#include "common/Tom.h"

#include "tests/common/ImprimeQt.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Tones are queued from any thread and played in order; with or without a sound device the
// queue drains and nothing is reported.
TEST(Tom, QueuedTonesDrain) {
    std::vector<std::pair<int, int>> pedidos;
    ObservaTons([&](int hz, int ms) { pedidos.emplace_back(hz, ms); });
    TocaTom(850, 30);
    TocaTom(200, 20);
    EsperaTons();
    ObservaTons({});
    EXPECT_EQ(pedidos, (std::vector<std::pair<int, int>>{{850, 30}, {200, 20}}));

    std::thread outro([] { TocaTom(440, 10); });
    outro.join();
    TocaTom(0, 100);
    EsperaTons();
    // A tone left in the queue at exit must not keep the process alive.
    TocaTom(300, 950);
}

} // namespace
