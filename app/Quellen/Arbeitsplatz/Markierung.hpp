// A highlight in a source's PDF as the window's sheets and quick look carry
// it: the core's record itself, so that what the library stores and what
// the window shows are one type.
#pragma once

#include "LesewerftKern/Quellen/Markierung.hpp"

using LesewerftKern::Markierung;
using LesewerftKern::Rechteck;
