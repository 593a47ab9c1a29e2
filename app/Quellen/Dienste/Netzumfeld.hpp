// Where the application hands the core its network: the service layer that
// every piece of network work receives (live counts, search runs, re-checks,
// look-ups), assembled on the main thread each time such work starts, with
// the PubMed and OpenAlex keys from the keyring (the probe build reads them
// from its settings). In the probe build the shared client answers from
// recorded answers or goes without network, as its launch arguments say.
#pragma once

#include "LesewerftKern/KI/KIZugang.hpp"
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

// The AI access of one request, built on the main thread from the stored
// choice and the keyring: the quota service's address (in the probe build
// the local test service after "-kiDienst", when it is one), the AI client
// as transport, and the report of the remaining quota to `KIKontingent`.
// In the probe build every AI request other than to that test service fails
// as if offline: its recorded AI answers are not set up here.
LesewerftKern::KIZugang kiZugang();

}  // namespace Netzumfeld
