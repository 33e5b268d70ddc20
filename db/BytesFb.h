#pragma once
// Unaligned reads and writes of the values inside message buffers and packed rows.
#include <cstring>

template <class T, class P> T LeBytes(const P* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T, class P> void GravaBytes(P* p, T v) {
    std::memcpy(p, &v, sizeof v);
}
