// A project's re-entry point as the window receives it: the stored point
// resolved against the project's current sheets and sources. One type with
// the core's record.
#pragma once

#include "LesewerftKern/Blaetter/Wiedereinstieg.hpp"

using Wiederlage = LesewerftKern::Wiederlage;
