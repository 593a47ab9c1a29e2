// What the core's fuzz targets check alike: a finding ends the run with its
// reason on stderr.
#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace kernfuzz {

[[noreturn]] inline void befund(const QString& was) {
    std::fprintf(stderr, "Befund: %s\n", was.toUtf8().constData());
    std::abort();
}

}  // namespace kernfuzz
