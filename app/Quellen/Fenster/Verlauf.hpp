// The back-and-forward history of the window's places is the core's value.
#pragma once

#include "LesewerftKern/Ansicht/Verlauf.hpp"

using LesewerftKern::Verlauf;
