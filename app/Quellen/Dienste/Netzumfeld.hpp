// Where the application hands the core its network: the service layer that
// every piece of network work receives (live counts, search runs, re-checks,
// look-ups), assembled on the main thread each time such work starts, with
// the PubMed and OpenAlex keys from the keyring (the probe build reads them
// from its settings). In the probe build the shared client answers from
// recorded answers or goes without network, as its launch arguments say.
#pragma once

#include "LesewerftKern/Netz/Netz.hpp"
#include "LesewerftKern/Netz/Probenetz.hpp"

namespace Netzumfeld {

// The network mode of this process, fixed on first use: the ordinary build
// always has the real network; the probe build follows "-netz" and
// "-antworten" and else the path of its library.
LesewerftKern::Probenetz probenetz();

// The service layer for one piece of work. Call it on the main thread when
// the work starts and hand the value to the worker; a key stored or removed
// meanwhile takes effect with the next call.
LesewerftKern::Netz netz();

}  // namespace Netzumfeld
