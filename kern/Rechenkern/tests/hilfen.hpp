#pragma once

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "Rechenkern_wandler.hpp"
#include "kern_draht.hpp"

namespace grenze {

inline std::vector<std::uint8_t> bytes(const std::string& hex) {
    std::vector<std::uint8_t> b;
    std::istringstream in(hex);
    std::string teil;
    while (in >> teil) b.push_back(static_cast<std::uint8_t>(std::stoul(teil, nullptr, 16)));
    return b;
}

inline std::string hex(const std::vector<std::uint8_t>& b) {
    std::string t;
    char buf[4];
    for (std::size_t i = 0; i < b.size(); ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", b[i]);
        t += buf;
    }
    return t;
}

template <class B>
std::vector<std::uint8_t> bindungSchreibt(const B& wert) {
    Rechenkern::Writer w;
    Rechenkern::KernelConverter<B>::write(wert, w);
    return w.bytes();
}

template <class K>
std::vector<std::uint8_t> kernSchreibt(const K& wert) {
    rechenkern::draht::Schreiber s;
    rechenkern::draht::Wandler<K>::schreibe(s, wert);
    return s.bytes();
}

template <class B>
B bindungLiest(const std::vector<std::uint8_t>& b) {
    Rechenkern::Reader r(b.data(), b.size());
    B wert = Rechenkern::KernelConverter<B>::read(r);
    if (r.hasRemaining()) throw Rechenkern::KernelBoundaryError(Rechenkern::KernelBoundaryError::incompleteData);
    return wert;
}

template <class K>
K kernLiest(const std::vector<std::uint8_t>& b) {
    rechenkern::draht::Leser l(b.data(), b.size());
    K wert = rechenkern::draht::Wandler<K>::lies(l);
    l.pruefeEnde();
    return wert;
}

// The case of a boundary error that a call raises, or -1 when none.
template <class F>
int grenzfehler(F&& f) {
    try {
        f();
    } catch (const Rechenkern::KernelBoundaryError& e) {
        return e.errorCase();
    }
    return -1;
}

}  // namespace grenze
