// The literature filter the windows keep is the core's; a window hands its
// filter to the workspace through `Filterhalter`, so that the workspace can
// describe it without knowing windows.
#pragma once

#include "LesewerftKern/Literatur/Literaturfilter.hpp"

using Literaturfilter = LesewerftKern::Literaturfilter;
using Literaturlage = LesewerftKern::Literaturlage;

class Filterhalter {
public:
    virtual ~Filterhalter() = default;
    virtual const Literaturfilter& filter() const = 0;
};
